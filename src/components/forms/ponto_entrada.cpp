#include "components/forms/ponto_entrada.h"

#include "components/edits/combo_boxes.h"
#include "components/edits/edit_numero.h"
#include "components/edits/field_binding.h"
#include "components/edits/radio_group.h"
#include "components/edits/standard_fields.h"
#include "components/forms/widgets.h"
#include "components/pickers/edit_sel_registro.h"
#include "core/aplicacao.h"
#include "utils/json/parser.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QLibrary>
#include <QPushButton>
#include <QScopeGuard>

#include <typeinfo>

namespace {

constexpr auto PropriedadeSaidaPropria = "saidaPropria";

/// Empty when there is none.
QString ArquivoDaCustomizacao(const TAplicacao& aplicacao)
{
    const QDir pasta(aplicacao.JuntoAoExecutavel("CustomizacaoDLL"));
    const QStringList arquivos = pasta.entryList(QDir::Files);
    for (const char* extensao : {"dll", "so"}) {
        const QString nome = QString("customizacao_%1.%2").arg(aplicacao.Execucao.UltimoMenuChamado).arg(extensao);
        if (arquivos.contains(nome))
            return pasta.absoluteFilePath(nome);
    }
    return {};
}

/// Without a request, asks for the list. A library that does not load, or lacks either export, answers nothing.
IJsonNode ChamaDLL(const QString& arquivo, const IJsonNode& pedido = {})
{
    const WaitCursor espera;
    QLibrary biblioteca(arquivo);
    const auto descarrega = qScopeGuard([&] { biblioteca.unload(); });
    const auto lista = reinterpret_cast<const char* (*)()>(biblioteca.resolve("DLLListaCamposBotoes"));
    const auto customizado = reinterpret_cast<const char* (*)(const char*)>(biblioteca.resolve("DLLCustomizado"));
    if (!lista || !customizado)
        return {};
    const QByteArray texto = pedido.AsJSon({.escape = true}).toUtf8();
    const QString resposta = QString::fromUtf8(pedido.IsPresent() ? customizado(texto.constData()) : lista());
    return ParseString(resposta, {.order = JsonOrder::Insertion});
}

TJsonNodeArray Elementos(const IJsonNode& objeto, const QString& membro)
{
    const TJsonNodeArray* elementos = objeto.GetA(membro);
    return elementos ? *elementos : TJsonNodeArray();
}

/// A code edit is only ever read, with its description.
const TEditSelRegistro* ComoEditDeCodigo(const FormField& campo)
{
    return dynamic_cast<const TEditSelRegistro*>(&campo);
}

QString ValorEnviado(const FormField& campo)
{
    if (const TEditSelRegistro* codigo = ComoEditDeCodigo(campo))
        return codigo->Text() + " - " + codigo->LabelCaption();
    // A bound check box sends what its field holds, which may be neither "S" nor "N".
    if (const Field* ligado = campo.Binding() ? campo.Binding()->BoundField() : nullptr;
        ligado && qobject_cast<const QCheckBox*>(&campo.Widget()))
        return ligado->AsString();
    return campo.Text();
}

/// The suite's data-aware edit and combo: a bound plain edit or number edit, or the in-house combo.
bool EditOuComboLigado(const FormField& campo)
{
    const QWidget& controle = campo.Widget();
    return campo.Binding()
           && (typeid(controle) == typeid(QLineEdit) || dynamic_cast<const TDBEditNumero*>(&controle)
               || dynamic_cast<const TDBComboBoxQEL*>(&controle));
}

void Aplica(FormField& campo, const QString& valor)
{
    if (ComoEditDeCodigo(campo))
        return;
    // An option, and an item of a plain drop-down list, is answered by its name before "=": a plain item has none, so
    // answering the chosen one's own text chooses nothing.
    if (auto* grupo = dynamic_cast<TRadioGroup*>(&campo))
        return grupo->SetItemIndex(IndexOfName(grupo->Captions(), valor));
    if (auto* lista = qobject_cast<QComboBox*>(&campo.Widget()); lista && typeid(*lista) == typeid(QComboBox))
        return lista->setCurrentIndex(IndexOfName(ItemTexts(*lista), valor));
    if (campo.Text() == valor)
        return;
    // Any other bound control, by what its field stores.
    Field* ligado = campo.Binding() ? campo.Binding()->BoundField() : nullptr;
    if (!ligado)
        return campo.SetText(valor);
    ligado->Owner().Edit();
    ligado->SetText(valor);
}

} // namespace

TPontoEntrada::TPontoEntrada(QWidget& form) : QDialog(&form), m_form(form)
{
    setObjectName("PontoEntrada");
    setWindowTitle("Ponto de entrada");
    setMinimumWidth(240);
}

void TPontoEntrada::SaidaPropria(QWidget& controle)
{
    controle.setProperty(PropriedadeSaidaPropria, true);
}

void TPontoEntrada::DLLPontoEntrada(const TAplicacao& aplicacao)
{
    m_aplicacao = &aplicacao;
    if (aplicacao.Instalacao.Desenvolvimento == u"S" && aplicacao.DadosUsuario.GrupoUsu == 0)
        MostraNomesDosCampos();
    m_arquivo = ArquivoDaCustomizacao(aplicacao);
    if (m_arquivo.isEmpty())
        return;

    const IJsonNode lista = ChamaDLL(m_arquivo);
    IncluiEventosCampos(lista);
    MontaFormPontoEntrada(lista);
    if (auto* botao = m_form.findChild<QWidget*>("btnPontoEntrada"))
        botao->show();
    m_form.setWindowTitle(m_form.windowTitle() + " - DLL Customizada");
}

void TPontoEntrada::MostraNomesDosCampos() const
{
    for (const FormField* campo : FormField::Under(m_form))
        if (QWidget& controle = campo->Widget(); EditOuComboLigado(*campo))
            controle.setToolTip(QString("Campo de ponto de entrada: (%1)").arg(controle.objectName()));
}

void TPontoEntrada::IncluiEventosCampos(const IJsonNode& lista)
{
    QStringList nomes;
    for (const IJsonNode& item : Elementos(lista, "INCLUIREVENTOBTN"))
        nomes << item.GetS("CAMPO");

    for (const FormField* campo : FormField::Under(m_form)) {
        QWidget* controle = &campo->Widget();
        if (!nomes.contains(controle->objectName()) || ComoEditDeCodigo(*campo)
            || controle->property(PropriedadeSaidaPropria).toBool())
            continue;
        // Unlike the focus event, this comes after a bound control has written its field.
        connect(qApp, &QApplication::focusChanged, this, [this, controle](QWidget* de, QWidget* para) {
            const bool saiu = de && controle->isAncestorOf(de) && !controle->isAncestorOf(para);
            if (saiu && m_form.isAncestorOf(para))
                Guarded([&] { ExecutaPontoEntrada(controle->objectName()); });
        });
    }
}

void TPontoEntrada::MontaFormPontoEntrada(const IJsonNode& lista)
{
    auto* botoes = new QVBoxLayout(this);
    for (const IJsonNode& item : Elementos(lista, "BOTAOCUSTOMIZADO")) {
        auto* botao = new QPushButton(item.GetS("TEXTO"));
        botao->setObjectName(item.GetS("EVENTO"));
        connect(botao, &QPushButton::clicked, this,
                [this, botao] { Guarded([&] { ExecutaPontoEntrada(botao->objectName()); }); });
        botoes->addWidget(botao);
    }
    botoes->addStretch();
}

void TPontoEntrada::ExecutaPontoEntrada(const QString& origem) const
{
    TJsonNameTable valores(JsonOrder::Insertion);
    for (const FormField* campo : FormField::Under(m_form))
        if (const QString nome = campo->Widget().objectName(); !nome.isEmpty())
            valores.PutO(nome, ValorEnviado(*campo));
    TJsonNodeArray valoresCampos;
    valoresCampos.Add(valores);

    const TJsonNameTable pedido({{"FORMNAME", m_form.windowTitle()},
                                 {"CAMPOCHAMADADLL", origem},
                                 {"EMPRESA", QString::number(m_aplicacao->Empresa)},
                                 {"REVENDA", QString::number(m_aplicacao->Revenda)},
                                 {"VALORESCAMPOS", valoresCampos}},
                                JsonOrder::Insertion);
    AtualizaCamposRetorno(ChamaDLL(m_arquivo, pedido));
}

void TPontoEntrada::AtualizaCamposRetorno(const IJsonNode& resposta) const
{
    const QList<FormField*> campos = FormField::Under(m_form);
    for (const IJsonNode& item : Elementos(resposta, "CAMPORETORNO")) {
        if (!item.AsObject())
            continue;
        for (const auto& [nome, valor] : item.AsObject()->Members())
            for (FormField* campo : campos)
                if (!nome.isEmpty() && campo->Widget().objectName() == nome)
                    Aplica(*campo, valor.AsString());
    }
}
