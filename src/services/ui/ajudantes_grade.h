#pragma once

// Helpers of the query windows around their grids and charts: a view's layout kept per user, a saved query handed
// to other users, the grid as a workbook, the colour of a days-in-stock figure, a legend in a dialog, the series a
// chart shows, groups opened or closed, the sorted column, the cells that callers gather for a workbook writer, and a
// dialog that lists functions.

#include "components/grids/print/grid_report.h"

#include <QColor>
#include <QString>
#include <QStringList>

class Dataset;
class Database;
class GridChart;
class GridView;
class GridWidget;
class QWidget;
class TdmConexao;

/// Leaves the view as it is when that layout was never stored.
void RestauraPadraoGrid(Database& banco, int usuario, const QString& unit, GridView& view, int contador);
/// A blank description is stored as the default one; names and description in upper case. All or nothing.
void GravaPadraoGrid(Database& banco, int usuario, const QString& unit, const GridView& view, int contador,
                     const QString& descricao);

/// Copies the current user's saved query to each login, under its next number, in one transaction. False, with
/// nothing copied, when a login or the query is not found or a statement fails.
bool PlublicaConsultaCxGrid(TdmConexao& conexao, const QStringList& logins, const QString& formulario,
                            int consultaSalvar);

/// Groups open, every record, numbers as such. Opens the file when asked and the user holds function 269.
void ExportaGridExcel(TdmConexao& conexao, const QString& arquivo, GridWidget& grid, bool abreAuto);

/// The cells for a workbook writer, keyed by sheet and address: a second cell of the same address is refused.
void CriaDatasetPlanilhaExcel(Dataset& planilha);
struct TCelulaPlanilha
{
    QString workSheet;
    QString celula;
    QString valor;
    QString alinhamento;
    int cor = 0;
    bool negrito = false;
    QString nomeFonte;
    int tamanhoFonte = 0;
    int corFonte = 0;
    bool borda = false;
    bool merge = false;
    QString versaoPlanilha;
};
void GravaDatasetPlanilhaExcel(Dataset& planilha, const TCelulaPlanilha& celula);

/// Black below 16 days, grey to 30, teal to 60, blue to 90, red from 91.
QColor CorDiasEstoque(double dias);

/// Shows the panel alone in a dialog in the middle of the screen, then gives it back to its parent, hidden: the
/// legend is a window's own only while that dialog is open.
void AbreFormLegenda(const QString& caption, QWidget& painel);

/// 0 the amounts, 1 the quantities, 2 the percentages, 3 every series; another kind changes nothing.
void ConfiguraGrafico(GridChart& grafico, int item);

/// "spdExpande" opens every group, "spdAgrupa" closes them; another name does nothing.
void AgrupaExpandeGrid(const QString& botao, GridWidget& grid);

struct TIndiceGrade
{
    QString campo;
    /// "A" or "D".
    QString ascDesc;
};
/// The last sorted column in column order, whatever the order of the sort; nothing when none is sorted.
std::optional<TIndiceGrade> RetornarIndiceCxGridQEL(const GridView& grade);

/// The standard report page with up to five filter lines: the first three keep their lines even when empty, so the
/// title stays on the third; an empty fourth or fifth takes no line.
GridReport PaginaGridGrafico(const QString& titulo, const QString& usuario, const QString& empresa,
                             const QString& revenda, const QStringList& filtros);

/// The preview of the grid, or of the chart when that is what the window shows, on that page.
void ImprimeGridGrafico(GridWidget& grid, GridChart* grafico, const QString& titulo, const QString& usuario,
                        const QString& empresa, const QString& revenda, const QStringList& filtros);

/// The functions of a list of numbers, with their descriptions, in a small dialog.
void MostraGrigFuncoes(TdmConexao& conexao, const QString& funcoes, const QString& caption, QWidget* janela = nullptr);
