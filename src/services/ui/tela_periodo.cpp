#include "services/ui/tela_periodo.h"

#include "components/edits/check_list_box.h"
#include "components/edits/date_picker.h"
#include "components/edits/form_defaults.h"
#include "components/edits/form_field.h"
#include "components/edits/radio_group.h"
#include "components/grids/grid_view.h"
#include "components/grids/plain/db_grid_qel.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"
#include "services/ui/centro_da_tela.h"
#include "utils/json/dataset_json.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace TelaPeriodo {

namespace {

/// "Aguarde, ..." while the work runs; nothing without `exibe`.
class TJanelaAguarde
{
public:
    TJanelaAguarde(bool exibe, const QString& texto, int tamanhoFonte = 14)
    {
        if (!exibe)
            return;
        m_janela = std::make_unique<QFrame>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_janela->setObjectName("frmAguarde");
        m_janela->setFrameShape(QFrame::Box);
        auto* rotulo = new QLabel(texto, m_janela.get());
        rotulo->setObjectName("lblAguarde");
        QFont fonte = rotulo->font();
        fonte.setPointSize(tamanhoFonte);
        rotulo->setFont(fonte);
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setWordWrap(true);
        auto* layout = new QVBoxLayout(m_janela.get());
        layout->setContentsMargins(50, 50, 50, 50);
        layout->addWidget(rotulo);
        m_janela->setMinimumSize(500, 200);
        m_janela->adjustSize();
        CentraNaTela(*m_janela);
        m_janela->show();
        m_janela->repaint();
        QApplication::processEvents();
    }
    ~TJanelaAguarde()
    {
        m_janela.reset();
        QApplication::processEvents();
    }
    TJanelaAguarde(const TJanelaAguarde&) = delete;
    TJanelaAguarde& operator=(const TJanelaAguarde&) = delete;

private:
    std::unique_ptr<QFrame> m_janela;
};

QString MarcaDeCheck(const QString& valor)
{
    return valor == "True" ? "Marcado" : "Desmarcado";
}

/// The text of the item at a stored index; empty when it is none.
std::function<QString(const QString&)> TextoDoItem(std::function<QString(int)> item, int quantos)
{
    return [item = std::move(item), quantos](const QString& valor) {
        bool numero = false;
        const int indice = valor.toInt(&numero);
        return numero && indice >= 0 && indice < quantos ? item(indice) : QString();
    };
}

TEntradaTela EntradaDoLog(const TValorControle& valor)
{
    QWidget& controle = *valor.controle;
    TEntradaTela entrada{valor.entrada, controle.accessibleName(), {}};
    if (auto* lista = qobject_cast<TCheckListBox*>(&controle)) {
        const QString nome = entrada.descricao.trimmed().isEmpty() ? controle.objectName() : entrada.descricao;
        entrada.descricao = nome + " Item: " + lista->item(valor.item)->text();
        entrada.exibicao = MarcaDeCheck;
    } else if (qobject_cast<QCheckBox*>(&controle)) {
        entrada.exibicao = MarcaDeCheck;
    } else if (auto* combo = qobject_cast<QComboBox*>(&controle)) {
        entrada.exibicao = TextoDoItem([combo](int i) { return combo->itemText(i); }, combo->count());
    } else if (auto* grupo = qobject_cast<TRadioGroup*>(&controle)) {
        int quantos = 0;
        while (grupo->Button(quantos))
            ++quantos;
        entrada.exibicao = TextoDoItem([grupo](int i) { return grupo->Button(i)->text(); }, quantos);
    }
    return entrada;
}

QList<Dataset*> DatasetsDaJanela(const QWidget& janela)
{
    QList<Dataset*> datasets = janela.findChildren<Dataset*>();
    datasets.removeIf([](const Dataset* dataset) { return dataset->objectName().isEmpty(); });
    return datasets;
}

/// The open datasets that the window's grids show, one for each grid, in the window's order. A dataset without a
/// name is left out: its row could be restored into none, and its empty name is the one of the controls' row.
QList<const Dataset*> DatasetsDasGrades(const QWidget& janela)
{
    QList<const Dataset*> datasets;
    for (const QObject* objeto : janela.findChildren<QObject*>()) {
        const Dataset* dataset = nullptr;
        if (const auto* grade = qobject_cast<const TDBGridQEL*>(objeto))
            dataset = grade->BoundDataset();
        else if (const auto* vista = qobject_cast<const GridView*>(objeto))
            dataset = vista->BoundDataset();
        if (dataset && dataset->Active() && !dataset->objectName().isEmpty())
            datasets << dataset;
    }
    return datasets;
}

/// A text that is no JSON array leaves the rows as they were.
void CarregaDataset(Dataset& dataset, const QString& json)
{
    try {
        DataSetFromJson(dataset, IJsonNode(json));
    } catch (const Error&) {
    }
}

/// Where a saved screen has no entry for a control.
void Reinicia(FormField& campo)
{
    QWidget* controle = &campo.Widget();
    if (auto* grupo = qobject_cast<TRadioGroup*>(controle)) {
        grupo->SetItemIndex(0);
        return;
    }
    if (qobject_cast<TCustomDatePicker*>(controle) || qobject_cast<QSpinBox*>(controle)
        || qobject_cast<QComboBox*>(controle))
        return;
    try {
        campo.Restore({});
    } catch (const ConversionError&) {
    }
}

/// Every control takes its entry, or is reset; every dataset takes its rows, when they were saved.
void Aplica(const TTelaGravada& tela, QWidget& janela)
{
    for (FormField* campo : FormField::Under(janela)) {
        const QString nome = campo->Widget().objectName();
        if (!nome.isEmpty() && !campo->Binding())
            ConfiguraComponente(campo->Widget(), EstadoControles::LeValor(nome, tela.texto), tela.texto);
    }
    for (Dataset* dataset : DatasetsDaJanela(janela))
        ConfiguraComponente(*dataset, tela.Dados(dataset->objectName()));
}

} // namespace

TTelaSalva CapturaTela(const QWidget& janela)
{
    TTelaSalva tela;
    for (const TValorControle& valor : ValoresControles(janela))
        tela.entradas << EntradaDoLog(valor);
    for (const Dataset* dataset : DatasetsDasGrades(janela))
        tela.dados.append({dataset->objectName(), DataSetToJsonString(*dataset)});
    return tela;
}

void ConfiguraComponente(QWidget& componente, const QString& valor, const QString& config)
{
    if (auto* lista = qobject_cast<TCheckListBox*>(&componente)) {
        for (int i = 0; i < lista->count(); ++i)
            lista->SetChecked(i, EstadoControles::LeValor(EstadoControles::NomeItem(lista->objectName(), i), config)
                                     == "True");
        return;
    }
    FormField* campo = FormField::Of(componente);
    if (!campo)
        return;
    if (valor.isEmpty())
        return Reinicia(*campo);
    try {
        campo->Restore(valor);
    } catch (const ConversionError&) {
    }
}

void ConfiguraComponente(Dataset& dataset, const QString& valor)
{
    if (!valor.isEmpty())
        CarregaDataset(dataset, valor);
}

void SalvaPeriodo(TPeriodos& periodos, const TChavePeriodo& periodo, const QString& status, const QWidget& janela,
                  const QString& arquivo, bool exibeTela)
{
    const TJanelaAguarde aguarde(exibeTela, "Aguarde, salvando os dados para exportação...");
    periodos.SalvaPeriodo(periodo, status, status == "G" ? CapturaTela(janela) : TTelaSalva{}, arquivo);
}

QString CarregaConfTelaPeriodo(TPeriodos& periodos, const TChavePeriodo& periodo, QWidget& janela)
{
    const std::optional<TTelaGravada> tela = periodos.TelaGravada(periodo);
    if (!tela || tela->texto.isEmpty())
        return {};
    // Controls and datasets are restored in the window's order, so that the name answered is that of the last one
    // that the window holds.
    const QList<QObject*> ordem = janela.findChildren<QObject*>();
    struct Componente
    {
        qsizetype posicao;
        const TValorControle* valor;
        Dataset* dataset;
    };
    const QList<TValorControle> valores = ValoresControles(janela);
    QList<Componente> componentes;
    for (const TValorControle& valor : valores)
        componentes.append({ordem.indexOf(valor.controle), &valor, nullptr});
    for (Dataset* dataset : DatasetsDaJanela(janela))
        componentes.append({ordem.indexOf(dataset), nullptr, dataset});
    std::ranges::stable_sort(componentes, {}, &Componente::posicao);

    QString ultimo;
    for (const auto& [posicao, valor, dataset] : componentes) {
        if (dataset) {
            const QString json = tela->Dados(dataset->objectName());
            if (json.isEmpty())
                continue;
            ultimo = dataset->objectName();
            CarregaDataset(*dataset, json);
            continue;
        }
        auto* lista = qobject_cast<QListWidget*>(valor->controle);
        if (lista && !qobject_cast<TCheckListBox*>(lista))
            lista->clear();
        ultimo = valor->controle->objectName();
        const std::optional<QString> salvo = EstadoControles::Valor(tela->texto, valor->entrada.nome);
        if (!salvo)
            continue;
        try {
            valor->restaura(*salvo);
        } catch (const ConversionError& erro) {
            if (qobject_cast<TRadioGroup*>(valor->controle) || qobject_cast<QSpinBox*>(valor->controle))
                throw ConversionError(ultimo + ": " + erro.Message());
        }
    }
    return ultimo;
}

void CarregaConfTelaPeriodoExt(TPeriodos& periodos, const TChavePeriodo& periodo, QWidget& janela)
{
    try {
        if (const std::optional<TTelaGravada> tela = periodos.TelaGravada(periodo))
            Aplica(*tela, janela);
    } catch (const Error&) {
    }
}

void GravaConfig(TPeriodos& periodos, const QString& arquivo, const TChavePeriodo& periodo, const QWidget& janela,
                 bool exibeTela, bool limpaTabelas)
{
    const TJanelaAguarde aguarde(exibeTela, "Aguarde, gerando o arquivo...");
    try {
        if (!periodos.GravaConfig(arquivo, periodo, janela.objectName()))
            return;
        if (limpaTabelas)
            periodos.LimpaTelas(periodo);
    } catch (const Error& erro) {
        Prompts::Current().Show({.kind = MessageKind::Custom, .text = erro.Message()});
    }
}

void CarregaConfig(const QString& arquivo, QWidget& janela, bool exibeTela)
{
    const TJanelaAguarde aguarde(exibeTela, "Aguarde, carregando o arquivo...", 16);
    try {
        Aplica(TPeriodos::LeConfig(arquivo), janela);
    } catch (const Error&) {
    }
}

} // namespace TelaPeriodo
