#include "components/pickers/find_registro.h"

#include "components/forms/modal.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "platform/prompts.h"
#include "utils/accents.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

namespace {

const QString CampoSel = "Sel";

QPushButton* Botao(const QString& nome, const QString& texto, const QString& dica = {})
{
    auto* botao = new QPushButton(texto);
    botao->setObjectName(nome);
    botao->setToolTip(dica);
    botao->setAutoDefault(false);
    return botao;
}

QStringList Partes(const QString& texto, QChar separador)
{
    QStringList partes = texto.split(separador);
    for (QString& parte : partes)
        parte = parte.remove('"').remove('\'').trimmed();
    return partes;
}

} // namespace

TfrmFindRegistro::TfrmFindRegistro(QWidget* parent)
    : QDialog(parent ? parent : FrontWindow()),
      m_layout(new QVBoxLayout(this)),
      m_paineis(new QSplitter(Qt::Vertical)),
      grdConsulta(new GridWidget),
      btnTodos(Botao("btnTodos", "&Todos", "Marca Todos os Itens")),
      btnNenhum(Botao("btnNenhum", "&Nenhum", "Desmarca Todos os Itens"))
{
    setObjectName("frmFindRegistro");
    setWindowTitle("Selecione um registro");
    resize(411, 431);

    grdConsulta->setObjectName("grdConsulta");
    m_paineis->setChildrenCollapsible(false);
    m_paineis->addWidget(grdConsulta);
    m_layout->addWidget(m_paineis, 1);

    QPushButton* ok = Botao("btnOK", "OK");
    QPushButton* cancelar = Botao("btnCancelar", "Cancelar");
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnTodos);
    botoes->addWidget(btnNenhum);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    m_layout->addLayout(botoes);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnTodos, &QPushButton::clicked, this, [this] { Guarded([this] { MarcaTodos(true); }); });
    connect(btnNenhum, &QPushButton::clicked, this, [this] { Guarded([this] { MarcaTodos(false); }); });
    cdsConsRegistro.On(DatasetEvent::AfterPost, this, [this] { m_marcasMudaram = m_mostrado; });
    connect(grdConsulta, &GridWidget::RowDoubleClicked, this, [this] {
        if (!SelecaoMultipla && m_duploCliqueConfirma)
            accept();
    });
}

Field& TfrmFindRegistro::CriaCampos(const QString& nome, FieldType tipo, int tamanho)
{
    if (SelecaoMultipla && cdsConsRegistro.FieldCount() == 0)
        cdsConsRegistro.AddField({.name = CampoSel, .type = FieldType::Boolean, .label = "Sel."});
    return cdsConsRegistro.AddField({nome, tipo, tamanho});
}

void TfrmFindRegistro::CriaDataSet()
{
    cdsConsRegistro.Open();
}

void TfrmFindRegistro::Povoa(const Dataset& linhas, const TCamposColumns& colunas,
                             const std::function<bool(const Row&)>& marcado)
{
    for (const Field* origem : linhas.Fields()) {
        const bool descrita = origem->Index() < std::ssize(colunas);
        const TCamposColumn coluna = descrita ? colunas[origem->Index()] : TCamposColumn{origem->Name()};
        CriaCampos(NomeDoCampo(coluna.Titulo), coluna.Mascara.isEmpty() ? origem->Type() : FieldType::Float)
            .SetLabel(coluna.Titulo)
            .SetWidth(std::max(coluna.Tamanho, 0))
            .SetDisplayFormat(coluna.Mascara);
    }
    CriaDataSet();

    std::vector<RowId> aMarcar;
    for (const Row linha : linhas.Rows()) {
        Cells celulas(TemCampoSel() ? 1 : 0, false);
        for (const Field* origem : linhas.Fields())
            celulas.push_back(linha[*origem]);
        const RowId id = cdsConsRegistro.AppendRow(std::move(celulas));
        if (TemCampoSel() && marcado && marcado(cdsConsRegistro.RowById(id)))
            aMarcar.push_back(id);
    }
    Marca(aMarcar, true);
}

QString TfrmFindRegistro::NomeDoCampo(const QString& titulo)
{
    return QELUtils::SubstituiAcentos(titulo).trimmed();
}

Field& TfrmFindRegistro::Coluna(int posicao) const
{
    return cdsConsRegistro.FieldAt(posicao + (TemCampoSel() ? 1 : 0));
}

void TfrmFindRegistro::SelecionaRegistros(const QString& selecionados)
{
    QString texto = selecionados == u"-1" ? SelecaoString : selecionados;
    if (texto.isEmpty())
        return;
    static const QRegularExpression virgulaNaPonta("^,|,$");
    SelecaoString = texto.remove(virgulaNaPonta);

    QSet<QStringList> chaves;
    for (const QString& registro : Partes(SelecaoString, ','))
        chaves << Partes(registro, '.').mid(0, ListaCamposChave.size());

    std::vector<RowId> aMarcar;
    for (const Row linha : cdsConsRegistro.Rows()) {
        QStringList chave;
        for (const QString& campo : std::as_const(ListaCamposChave))
            chave << linha[campo].AsString().remove('.');
        if (chaves.contains(chave))
            aMarcar.push_back(linha.Id());
    }
    Marca(aMarcar, true);
}

void TfrmFindRegistro::MarcaTodos(bool marca)
{
    m_marcasMudaram = m_mostrado;
    std::vector<RowId> registros;
    if (m_mostrado) {
        grdConsulta->Synchronize();
        for (const int posicao : grdConsulta->PassingRows())
            registros.push_back(cdsConsRegistro.RowAt(posicao).Id());
    } else {
        std::ranges::transform(cdsConsRegistro.Rows(), std::back_inserter(registros), &Row::Id);
    }
    Marca(registros, marca);
    cdsConsRegistro.First();
}

void TfrmFindRegistro::Marca(const std::vector<RowId>& registros, bool marca)
{
    const Dataset::QuietScope quieto(cdsConsRegistro);
    const RowId atual = cdsConsRegistro.Bookmark();
    for (const RowId id : registros) {
        cdsConsRegistro.GotoBookmark(id);
        cdsConsRegistro.Edit();
        cdsConsRegistro[CampoSel].Set(marca);
        cdsConsRegistro.Post();
    }
    cdsConsRegistro.GotoBookmark(atual);
}

void TfrmFindRegistro::CriaIndice(const QString& indice)
{
    if (!cdsConsRegistro.Active())
        CriaDataSet();
    cdsConsRegistro.SetIndexFieldNames(indice);
    vIndice = indice;
}

std::vector<Row> TfrmFindRegistro::Marcados() const
{
    std::vector<Row> marcados;
    for (const Row linha : cdsConsRegistro.Rows())
        if (linha[CampoSel].AsBoolean())
            marcados.push_back(linha);
    return marcados;
}

std::optional<Row> TfrmFindRegistro::Destacada() const
{
    grdConsulta->Synchronize();
    if (m_marcasMudaram || cdsConsRegistro.IsEmpty() || grdConsulta->LineCount() == 0)
        return std::nullopt;
    return cdsConsRegistro.Current();
}

void TfrmFindRegistro::setVisible(bool visible)
{
    if (visible && !m_mostrado) {
        Guarded([this] { FormShow(); });
        m_mostrado = true;
    }
    QDialog::setVisible(visible);
}

void TfrmFindRegistro::accept()
{
    grdConsulta->Synchronize();
    // The current record would be one that the user does not see.
    const bool tudoOculto = !cdsConsRegistro.IsEmpty() && grdConsulta->LineCount() == 0;
    if (SelecaoMultipla || !tudoOculto)
        QDialog::accept();
}

void TfrmFindRegistro::FormShow()
{
    if (VAbrirOrdenada) {
        cdsConsRegistro.SetIndexFieldNames(Coluna(0).Name());
        Coluna(0).SetLabel(Coluna(0).Label() + "[*]");
        cdsConsRegistro.First();
    }
    ViewDefinition vista = VistaDe(cdsConsRegistro);
    vista.options.findPanel = true;
    vista.options.editable = SelecaoMultipla;
    if (TemCampoSel()) {
        vista.Column(CampoSel).readOnly = false;
        vista.Column(CampoSel).visible = SelecaoMultipla;
    }
    AjustaLargura(vista);
    grdConsulta->AddView(vista).SetDataset(&cdsConsRegistro);
    grdConsulta->FindEdit()->setFocus();
    btnTodos->setVisible(SelecaoMultipla);
    btnNenhum->setVisible(SelecaoMultipla);
}

ViewDefinition TfrmFindRegistro::VistaDe(const Dataset& dataset) const
{
    constexpr int Margens = 22;
    ViewDefinition vista{.options = {.stretchLastColumn = true}};
    for (const Field* campo : dataset.Fields()) {
        const int conteudo = campo->Definition().width * fontMetrics().horizontalAdvance('0');
        const int largura = std::max(conteudo, fontMetrics().horizontalAdvance(campo->Label())) + Margens;
        vista.columns.push_back({.field = campo->Name(), .width = conteudo > 0 ? largura : 0, .readOnly = true});
    }
    return vista;
}

bool TfrmFindRegistro::TemCampoSel() const
{
    const Field* campo = cdsConsRegistro.FindField(CampoSel);
    return campo && campo->Type() == FieldType::Boolean;
}

void TfrmFindRegistro::AjustaLargura(const ViewDefinition& vista)
{
    constexpr int Moldura = 70;
    constexpr int ColunaSemLargura = 50;
    int largura = Moldura;
    for (const GridColumn* coluna : vista.ShownColumns())
        largura += coluna->width > 0 ? coluna->width : ColunaSemLargura;
    resize(std::max(width(), std::min(largura, screen()->availableSize().width() * 4 / 5)), height());
}
