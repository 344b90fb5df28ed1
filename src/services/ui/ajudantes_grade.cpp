#include "services/ui/ajudantes_grade.h"

#include "components/forms/modal.h"
#include "components/grids/chart/grid_chart.h"
#include "components/grids/export/grid_export.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "components/grids/layouts/stored_layouts.h"
#include "components/grids/print/grid_report.h"
#include "components/grids/view_layout.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "services/general/direitos.h"
#include "services/ui/centro_da_tela.h"
#include "utils/sql_filters.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int FuncaoAbreExportacao = 269;

} // namespace

void RestauraPadraoGrid(Database& banco, int usuario, const QString& unit, GridView& view, int contador)
{
    const StoredLayouts layouts(banco, usuario, unit, view.Definition().name);
    const std::optional<QByteArray> guardado = layouts.Read(contador);
    if (!guardado)
        return;
    ViewDefinition definicao = view.Definition();
    if (RestoreLayout(definicao, *guardado))
        view.SetDefinition(definicao);
}

void GravaPadraoGrid(Database& banco, int usuario, const QString& unit, const GridView& view, int contador,
                     const QString& descricao)
{
    const StoredLayouts layouts(banco, usuario, unit, view.Definition().name);
    const QString texto = descricao.trimmed().isEmpty() ? QString(DefaultLayoutDescription.portuguese) : descricao;
    layouts.Write({contador, texto.toUpper()}, StoreLayout(view.Definition()));
}

bool PlublicaConsultaCxGrid(TdmConexao& conexao, const QStringList& logins, const QString& formulario,
                            int consultaSalvar)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    Database& banco = conexao.Banco();
    try {
        Transaction transacao(banco);
        Cursor origem =
            banco.Query("select CONFIGURACAO, TITULO from GER_DEFAULT where EMPRESA = ? and REVENDA = ?"
                        " and FORMULARIO = ? and USUARIO = ? and CONTADOR = ?",
                        {aplicacao.Empresa, aplicacao.Revenda, formulario, aplicacao.Usuario, consultaSalvar});
        if (!origem.Next())
            return false;
        const Value configuracao = origem[0];
        const Value titulo = origem[1];
        for (const QString& login : logins) {
            Cursor usuario = banco.Query("select USUARIO from GER_USUARIO where LOGIN = ?", {login});
            if (!usuario.Next())
                return false;
            const int destino = usuario[0].AsInteger();
            const int contador = banco
                                     .Scalar("select coalesce(max(CONTADOR), 0) + 1 from GER_DEFAULT where EMPRESA = ?"
                                             " and REVENDA = ? and USUARIO = ? and FORMULARIO = ?",
                                             {aplicacao.Empresa, aplicacao.Revenda, destino, formulario})
                                     .AsInteger();
            banco.Execute("insert into GER_DEFAULT (EMPRESA, REVENDA, FORMULARIO, USUARIO, CONTADOR, CONFIGURACAO,"
                          " TITULO) values (?, ?, ?, ?, ?, ?, ?)",
                          {aplicacao.Empresa, aplicacao.Revenda, formulario, destino, contador, configuracao, titulo});
        }
        transacao.Commit();
        return true;
    } catch (const Error&) {
        return false;
    }
}

void ExportaGridExcel(TdmConexao& conexao, const QString& arquivo, GridWidget& grid, bool abreAuto)
{
    const QString caminho = QFileInfo(arquivo).suffix().compare("xls", Qt::CaseInsensitive) == 0
                                ? arquivo
                                : QFileInfo(arquivo).path() + "/" + QFileInfo(arquivo).completeBaseName() + ".xls";
    ExportGridToExcel(grid, caminho, {.expand = true, .native = true});
    if (QFileInfo::exists(caminho) && abreAuto
        && TDireitos(conexao).PermissaoFuncao(conexao.Contexto().Usuario, FuncaoAbreExportacao)
        && !Launcher::Current().OpenFile(caminho)) {
        ShowInformation(QString("Não há programa para abrir a planilha. Ela foi gravada em %1.")
                            .arg(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath())));
    }
}

void CriaDatasetPlanilhaExcel(Dataset& planilha)
{
    planilha.Close();
    planilha.ClearFields();
    for (const FieldDef& campo : std::initializer_list<FieldDef>{{.name = "WORKSHEET", .size = 100},
                                                                 {.name = "CELULA", .size = 10},
                                                                 {.name = "VALOR", .size = 500},
                                                                 {.name = "ALINHAMENTO", .size = 3},
                                                                 {.name = "COR", .type = FieldType::Integer},
                                                                 {.name = "NEGRITO", .type = FieldType::Boolean},
                                                                 {.name = "NOME_FONTE", .size = 50},
                                                                 {.name = "TAMANHO_FONTE", .type = FieldType::Integer},
                                                                 {.name = "COR_FONTE", .type = FieldType::Integer},
                                                                 {.name = "BORDA", .type = FieldType::Boolean},
                                                                 {.name = "MERGE", .type = FieldType::Boolean},
                                                                 {.name = "VERSAO_PLANILHA", .size = 10}})
        planilha.AddField(campo);
    planilha.Open();
    planilha.SetIndexFieldNames("WORKSHEET;CELULA");
}

void GravaDatasetPlanilhaExcel(Dataset& planilha, const TCelulaPlanilha& c)
{
    if (planilha.FindKey({c.workSheet, c.celula}))
        throw Error(QString("A célula %1 da planilha %2 já foi gravada.").arg(c.celula, c.workSheet));
    planilha.AppendRecord({c.workSheet, c.celula, c.valor, c.alinhamento, c.cor, c.negrito, c.nomeFonte, c.tamanhoFonte,
                           c.corFonte, c.borda, c.merge, c.versaoPlanilha});
}

QColor CorDiasEstoque(double dias)
{
    if (dias < 16)
        return Qt::black;
    if (dias < 31)
        return Qt::gray;
    if (dias < 61)
        return Qt::darkCyan;
    if (dias < 91)
        return Qt::blue;
    return Qt::red;
}

void AbreFormLegenda(const QString& caption, QWidget& painel)
{
    QWidget* pai = painel.parentWidget();
    const QRect geometria = painel.geometry();
    QDialog dialogo(FrontWindow());
    dialogo.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(&painel);
    painel.show();
    CentraNaTela(dialogo);
    RunModal(dialogo);
    layout->removeWidget(&painel);
    painel.hide();
    painel.setParent(pai);
    painel.setGeometry(geometria);
}

void ConfiguraGrafico(GridChart& grafico, int item)
{
    static constexpr const char* tipos[] = {"_VLR", "_QTD", "_PER", ""};
    if (item >= 0 && item <= 3)
        grafico.ShowSeriesNamed(tipos[item]);
}

void AgrupaExpandeGrid(const QString& botao, GridWidget& grid)
{
    if (botao == u"spdExpande")
        grid.ExpandGroups(true);
    else if (botao == u"spdAgrupa")
        grid.ExpandGroups(false);
}

std::optional<TIndiceGrade> RetornarIndiceCxGridQEL(const GridView& grade)
{
    const ViewDefinition& definicao = grade.Definition();
    std::optional<TIndiceGrade> indice;
    for (const GridColumn& coluna : definicao.columns) {
        const auto chave = std::ranges::find(definicao.sorting, coluna.field, &SortKey::field);
        if (chave != definicao.sorting.end())
            indice = TIndiceGrade{coluna.field, chave->order == Qt::AscendingOrder ? "A" : "D"};
    }
    return indice;
}

GridReport PaginaGridGrafico(const QString& titulo, const QString& usuario, const QString& empresa,
                             const QString& revenda, const QStringList& filtros)
{
    GridReport relatorio;
    SetStandardPage(relatorio,
                    {.title = titulo, .user = usuario, .company = empresa, .dealership = revenda, .filters = filtros});
    return relatorio;
}

void ImprimeGridGrafico(GridWidget& grid, GridChart* grafico, const QString& titulo, const QString& usuario,
                        const QString& empresa, const QString& revenda, const QStringList& filtros)
{
    GridReport relatorio = PaginaGridGrafico(titulo, usuario, empresa, revenda, filtros);
    if (grafico && grafico->isVisible()) {
        relatorio.autoWidth = true;
        PreviewChart(*grafico, relatorio);
        return;
    }
    relatorio.shrinkToWidth = true;
    PreviewGrid(grid, relatorio);
}

void MostraGrigFuncoes(TdmConexao& conexao, const QString& funcoes, const QString& caption, QWidget* janela)
{
    const QString condicao = QELUtils::MontaSQLIn("FUNCAO", funcoes, 0, false);
    Dataset lista{{{.name = "FUNCAO", .type = FieldType::Integer, .label = "Função", .width = 8},
                   {.name = "DES_FUNCAO", .size = 100, .label = "Descrição"}}};
    lista.Open();
    if (!condicao.isEmpty())
        for (Cursor linha = conexao.Banco().Query("select FUNCAO, DES_FUNCAO from GER_FUNCAO where " + condicao
                                                  + " order by FUNCAO");
             linha.Next();)
            lista.AppendRecord({linha[0], linha[1]});
    lista.First();

    QDialog dialogo(janela ? janela : FrontWindow());
    dialogo.setObjectName("frmFuncoes");
    dialogo.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialogo);
    auto* grade = new GridWidget;
    grade->setObjectName("grdFuncoes");
    grade->setFocusPolicy(Qt::NoFocus);
    ViewDefinition vista{.options = {.stretchLastColumn = true}};
    for (const char* campo : {"FUNCAO", "DES_FUNCAO"})
        vista.columns.push_back({.field = campo, .readOnly = true});
    grade->AddView(vista).SetDataset(&lista);
    layout->addWidget(grade, 1);
    auto* rodape = new QHBoxLayout;
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialogo, &QDialog::accept);
    rodape->addStretch();
    rodape->addWidget(ok);
    rodape->addStretch();
    layout->addLayout(rodape);
    constexpr int AlturaLinha = 25;
    constexpr int AlturaMaxima = 400;
    const int rodapeAltura = ok->sizeHint().height() + 2 * layout->spacing();
    dialogo.resize(500, std::min(lista.RecordCount() * AlturaLinha + 2 * rodapeAltura, AlturaMaxima));
    RunModal(dialogo);
}
