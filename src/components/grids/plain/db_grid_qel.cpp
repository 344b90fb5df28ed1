#include "components/grids/plain/db_grid_qel.h"

#include "components/edits/busca_dir_exp.h"
#include "components/forms/modal.h"
#include "components/forms/theme.h"
#include "components/forms/widgets.h"
#include "components/grids/owner_form.h"
#include "components/grids/view_definition.h"
#include "platform/data/dataset_model.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/windows1252.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr auto CampoDeMarca = "SEL";
constexpr auto CampoDeOrdemDaLinha = "_ORDEMLINHA";
constexpr auto MarcaDeOrdem = "[*]";
constexpr int FolgaDaCelula = 24;

constexpr Bilingual RotuloDaColuna{"Rótulo da Coluna", "Rótulo de la Columna"};
constexpr Bilingual InformeORotulo{"Informe o Rótulo da Coluna", "Informe el Rótulo de la Columna"};
constexpr Bilingual SemArquivo{"Campo requerido não informado: [Diretorio/Nome do arquivo de exportação]",
                               "Campo necesario no informado: [Directorio/Nombre del archivo de exportación]"};
constexpr Bilingual ArquivoGerado{"Arquivo Texto [%1] gerado.", "Archivo Texto [%1] generado."};
constexpr Bilingual ArquivoNaoGerado{"Não foi possível gerar o arquivo de exportação!",
                                     "¡No fue posible generar el archivo de exportación!"};

QString LinhaDeTexto(QStringList valores)
{
    return valores.replaceInStrings(";", "").join(';') + "\r\n";
}

} // namespace

/// Adds the grid's titles, indicator, stripes and marks to the dataset's cells.
class TDBGridQEL::Modelo : public DatasetModel
{
public:
    Modelo(Dataset& dataset, TDBGridQEL& grade) : DatasetModel(dataset, &grade), m_grade(grade) {}

    QVariant data(const QModelIndex& celula, int papel) const override
    {
        const int coluna = m_grade.ColunaDe(celula.column());
        if (papel == Qt::BackgroundRole && m_grade.Zebrar && celula.row() % 2 == 1
            && coluna >= m_grade.m_estado.congeladas)
            return Theme::Zebra;
        if (!EMarca(coluna))
            return DatasetModel::data(celula, papel);
        if (papel != Qt::CheckStateRole)
            return {};
        return Value::FromVariant(DatasetModel::data(celula, Qt::EditRole)).AsBoolean() ? Qt::Checked : Qt::Unchecked;
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return DatasetModel::headerData(secao, orientacao, papel);
        if (orientacao == Qt::Vertical)
            return secao == m_grade.currentIndex().row() ? "›" : "";
        const int coluna = m_grade.ColunaDe(secao);
        if (coluna < 0 || EMarca(coluna))
            return QString();
        const ColunaDaGrade& mostrada = m_grade.Colunas()[coluna];
        return mostrada.campo == m_grade.m_campoOrdenado ? mostrada.titulo + MarcaDeOrdem : mostrada.titulo;
    }

    Qt::ItemFlags flags(const QModelIndex& celula) const override
    {
        return EMarca(m_grade.ColunaDe(celula.column())) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                         : DatasetModel::flags(celula);
    }

private:
    bool EMarca(int coluna) const { return coluna >= 0 && m_grade.EColunaDeMarca(m_grade.Colunas()[coluna].campo); }

    const TDBGridQEL& m_grade;
};

TDBGridQEL::TDBGridQEL(QWidget* parent) : FrozenTableView(parent)
{
    for (QTableView* painel : Panes())
        PreparaPainel(*painel);
    verticalHeader()->setFixedWidth(fontMetrics().height() + 4);
    // The corner stands for the indicator's title.
    findChild<QAbstractButton*>({}, Qt::FindDirectChildrenOnly)->installEventFilter(this);
}

void TDBGridQEL::SetDataset(Dataset& dataset)
{
    if (m_dataset)
        m_dataset->disconnect(this);
    m_dataset = &dataset;
    const std::unique_ptr<QAbstractItemModel> anterior(model());
    setModel(new Modelo(dataset, *this));
    connect(&dataset, &Dataset::Reset, this, &TDBGridQEL::CriaColunas);
    connect(&dataset, &Dataset::CurrentChanged, this, &TDBGridQEL::SegueRegistro);
    CriaColunas();
    SegueRegistro();
}

Dataset* TDBGridQEL::BoundDataset() const
{
    return m_dataset;
}

void TDBGridQEL::SetFixedCols(int colunas)
{
    m_estado.congeladas = std::max(0, colunas - 1);
    MostraColunas();
}

bool TDBGridQEL::GravaEstado()
{
    try {
        if (const auto gravado = EstadoGravado(); gravado && !Colunas().isEmpty())
            gravado->Grava(m_estado);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void TDBGridQEL::LeEstado()
{
    m_estadoLido = true;
    if (const auto gravado = EstadoGravado()) {
        gravado->Le(m_estado);
        estado_gravado = true;
    }
    MostraColunas();
}

void TDBGridQEL::AplicaEstado(const QList<ColunaGravada>& linhas)
{
    m_estadoLido = true;
    EstadoDasColunas::Aplica(linhas, objectName(), m_estado);
    estado_gravado = true;
    MostraColunas();
}

void TDBGridQEL::ExportToTxt()
{
    if (!m_dataset || m_dataset->IsEmpty())
        return;
    TBuscaDirExp dialogo(this);
    dialogo.bPbForcarCSV = true;
    dialogo.iPbIdioma = Idioma;
    if (RunModal(dialogo) != QDialog::Accepted)
        return;
    if (dialogo.Arquivo().isEmpty())
        return ShowWarning(SemArquivo.In(Idioma));

    try {
        const WaitCursor espera;
        SaveFile(dialogo.Arquivo(), ToWindows1252(TextoExportado()));
    } catch (const Error&) {
        return ShowError(ArquivoNaoGerado.In(Idioma));
    }
    ShowInformation(ArquivoGerado.In(Idioma).arg(dialogo.Arquivo()));
}

void TDBGridQEL::showEvent(QShowEvent* event)
{
    FrozenTableView::showEvent(event);
    CriaColunas();
}

void TDBGridQEL::keyPressEvent(QKeyEvent* event)
{
    if (event->keyCombination() == (Qt::SHIFT | Qt::Key_E))
        ExportToTxt();
    else if (event->keyCombination() != (Qt::SHIFT | Qt::Key_R))
        FrozenTableView::keyPressEvent(event);
    else if (const auto gravado = EstadoGravado())
        Guarded([&] { gravado->Apaga(); });
}

bool TDBGridQEL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* titulos = qobject_cast<QHeaderView*>(watched->parent());
        if (mouse->button() == Qt::RightButton)
            nao_ordena = true;
        if (mouse->button() == Qt::RightButton && (titulos || qobject_cast<QAbstractButton*>(watched)))
            CliqueDireitoNoTitulo(titulos ? ColunaDe(titulos->logicalIndexAt(mouse->pos())) : -1, mouse->modifiers());
        // After the header has ended the drag that this may be the end of.
        QTimer::singleShot(0, this, &TDBGridQEL::GravaEstado);
    }
    return FrozenTableView::eventFilter(watched, event);
}

void TDBGridQEL::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    FrozenTableView::currentChanged(current, previous);
    verticalHeader()->viewport()->update();
    if (m_dataset && current.isValid() && current.row() != m_dataset->Position()
        && !Guarded([&] { m_dataset->MoveTo(current.row()); }))
        SegueRegistro();
}

void TDBGridQEL::PreparaPainel(QTableView& painel)
{
    painel.setSelectionMode(SingleSelection);
    painel.setWordWrap(false);
    painel.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    painel.verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 9);
    painel.viewport()->installEventFilter(this);
    connect(&painel, &QTableView::clicked, this,
            [this](const QModelIndex& celula) { Guarded([&] { InverteMarca(celula); }); });

    QHeaderView* titulos = painel.horizontalHeader();
    titulos->setSectionsMovable(true);
    titulos->setHighlightSections(false);
    titulos->viewport()->installEventFilter(this);
    // A click on a title sorts; it must not also select the column, which would go to the first record.
    disconnect(titulos, &QHeaderView::sectionPressed, &painel, nullptr);
    disconnect(titulos, &QHeaderView::sectionEntered, &painel, nullptr);
    connect(titulos, &QHeaderView::sectionClicked, this, [this](int campo) { Guarded([&] { OrdenaColuna(campo); }); });
    connect(titulos, &QHeaderView::sectionResized, this, [this](int campo, int, int largura) {
        if (m_mostrando || largura == 0 || ColunaDe(campo) < 0)
            return;
        nao_ordena = true;
        m_estado.colunas[ColunaDe(campo)].largura = largura;
        MostraColunas();
    });
    connect(titulos, &QHeaderView::sectionMoved, this, [this](int, int de, int para) {
        if (m_mostrando || std::max(de, para) >= Colunas().size())
            return;
        nao_ordena = true;
        m_estado.colunas.move(de, para);
        MostraColunas();
    });
}

/// A column keeps its place, width and title for as long as the dataset has its field.
void TDBGridQEL::CriaColunas()
{
    if (!m_dataset)
        return;
    m_estado.colunas.removeIf([this](const ColunaDaGrade& coluna) { return !m_dataset->FindField(coluna.campo); });
    for (const Field* campo : m_dataset->Fields()) {
        if (!campo->Visible() || m_estado.IndexOf(campo->Name()) >= 0)
            continue;
        const int texto = std::max(campo->Width() * fontMetrics().averageCharWidth(),
                                   fontMetrics().horizontalAdvance(campo->Label() + MarcaDeOrdem));
        m_estado.colunas.append({campo->Name(), campo->Label(), texto + FolgaDaCelula});
    }
    if (isVisible() && !m_estadoLido && !Colunas().isEmpty())
        Guarded([this] { LeEstado(); });
    MostraColunas();
}

void TDBGridQEL::MostraColunas()
{
    if (!m_dataset)
        return;
    const QScopedValueRollback mostrando(m_mostrando, true);
    for (QTableView* painel : Panes()) {
        QHeaderView& titulos = *painel->horizontalHeader();
        for (int campo = 0; campo < titulos.count(); ++campo)
            titulos.setSectionHidden(campo, ColunaDe(campo) < 0);
        for (int coluna = 0; coluna < Colunas().size(); ++coluna) {
            const int campo = (*m_dataset)[Colunas()[coluna].campo].Index();
            titulos.moveSection(titulos.visualIndex(campo), coluna);
            titulos.resizeSection(campo, std::max(Colunas()[coluna].largura, titulos.minimumSectionSize()));
        }
        titulos.viewport()->update();
        painel->viewport()->update();
    }

    int largura = 0;
    for (int coluna = 0; coluna < std::min<int>(m_estado.congeladas, int(Colunas().size())); ++coluna)
        largura += columnWidth(horizontalHeader()->logicalIndex(coluna));
    SetFrozenWidth(largura);
}

void TDBGridQEL::SegueRegistro()
{
    const int campo = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    setCurrentIndex(model()->index(m_dataset->Position(), campo));
}

int TDBGridQEL::ColunaDe(int campo) const
{
    const bool existe = m_dataset && campo >= 0 && campo < m_dataset->FieldCount();
    return existe ? m_estado.IndexOf(m_dataset->FieldAt(campo).Name()) : -1;
}

bool TDBGridQEL::EColunaDeMarca(const QString& campo) const
{
    return GridSelecao && SameField(campo, CampoDeMarca);
}

std::optional<EstadoDasColunas> TDBGridQEL::EstadoGravado() const
{
    const QString form = NomeFormPai.isEmpty() ? RetornaNomeFormPai(*this) : NomeFormPai;
    if (!GravarEstado || !SQLConnection || form.trimmed().isEmpty())
        return {};
    return EstadoDasColunas(*SQLConnection, Usuario, form, objectName());
}

void TDBGridQEL::CliqueDireitoNoTitulo(int coluna, Qt::KeyboardModifiers teclas)
{
    if (teclas & Qt::ControlModifier)
        m_estado.congeladas = coluna + 1;
    else if (coluna >= 0) {
        const QString titulo = Colunas()[coluna].titulo;
        m_estado.colunas[coluna].titulo =
            Prompts::Current().AskText(RotuloDaColuna.In(Idioma), InformeORotulo.In(Idioma), titulo).value_or(titulo);
    }
    MostraColunas();
}

/// A field "X_ORD" gives the order of the column X, and "_ORDEMLINHA" keeps kinds of lines apart.
void TDBGridQEL::OrdenaColuna(int campo)
{
    const Field& clicado = m_dataset->FieldAt(campo);
    if (!Ordenar || SameField(clicado.Name(), CampoDeMarca) || clicado.Kind() == FieldKind::Calculated)
        return;
    QStringList ordem{clicado.Name()};
    if (m_dataset->FindField(clicado.Name() + "_ORD"))
        ordem.first() += "_ORD";
    else if (m_dataset->FindField(CampoDeOrdemDaLinha))
        ordem.prepend(CampoDeOrdemDaLinha);
    if (!CamposOrdenacaoFixa.trimmed().isEmpty())
        ordem.prepend(CamposOrdenacaoFixa.trimmed());

    m_dataset->SetIndexFieldNames(ordem.join(';'));
    m_campoOrdenado = clicado.Name();
    MostraColunas();
}

void TDBGridQEL::InverteMarca(const QModelIndex& celula)
{
    Field& campo = m_dataset->FieldAt(celula.column());
    if (!EColunaDeMarca(campo.Name()) || celula.row() != m_dataset->Position())
        return;
    m_dataset->Edit();
    campo.Set(!campo.AsBoolean());
    m_dataset->Post();
}

/// By bookmark, since a mark may move its record in the dataset's order or out of its filter.
void TDBGridQEL::MarcaTodos(bool marca)
{
    if (!GridSelecao || !m_dataset || m_dataset->IsEmpty())
        return;
    m_dataset->CheckBrowseMode();
    std::vector<RowId> registros;
    for (const Row registro : m_dataset->Rows())
        registros.push_back(registro.Id());

    const RowId atual = m_dataset->Bookmark();
    const Dataset::QuietScope silencio(*m_dataset);
    for (const RowId registro : registros) {
        m_dataset->GotoBookmark(registro);
        m_dataset->Edit();
        (*m_dataset)[CampoDeMarca].Set(marca);
        m_dataset->Post();
    }
    m_dataset->GotoBookmark(atual);
}

QString TDBGridQEL::TextoExportado() const
{
    QStringList titulos;
    for (const ColunaDaGrade& coluna : Colunas())
        titulos.append(EColunaDeMarca(coluna.campo) ? QString() : coluna.titulo);

    QString texto = LinhaDeTexto(titulos);
    for (const Row registro : m_dataset->Rows()) {
        QStringList valores;
        for (const ColunaDaGrade& coluna : Colunas()) {
            const Value valor = registro[coluna.campo];
            valores.append(EColunaDeMarca(coluna.campo) ? QString(valor.AsBoolean() ? "X" : "") : valor.AsString());
        }
        texto += LinhaDeTexto(valores);
    }
    return texto;
}
