#include "components/grids/bar/exportacao_da_barra.h"

#include "components/forms/widgets.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/chart/grid_chart.h"
#include "components/grids/export/grid_export.h"
#include "components/grids/export/xls_workbook.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/aplicacao.h"
#include "platform/clock.h"
#include "platform/formats.h"

#include <QDir>

namespace {

constexpr Bilingual NomeDoArquivo{"ArquivoExportação", "ArchivoExportación"};

QString ComExtensaoCsv(QString caminho)
{
    if (caminho.endsWith(".xls", Qt::CaseInsensitive))
        caminho.chop(4);
    return caminho + ".csv";
}

} // namespace

void ExportacaoDaBarra::Excel()
{
    const QString caminho =
        Caminho({.nome = NomeDoArquivo.In(m_grade.Idioma) + '_' + FormatDateTime(u"yymmddhhnnssz", Clock::Now()),
                 .extensao = "xls",
                 .daGrade = m_grade.ArqExcelExporta,
                 .daBarra = m_barra.ArqExcelExporta});
    if (m_grade.GraficoAtivo() || m_grade.PassingRows().size() <= XlsWorkbook::RowsPerSheet) {
        Grava([&](GridWidget& grade) {
            ExportGridToExcel(grade, caminho, {.native = m_barra.FormatoNativo, .sheetName = m_barra.NomeAbaExcel});
        });
        OpenExportedFile(caminho);
        return;
    }

    ShowWarning("Quantidade de registros excede o limite de 65.536 para exportação em XLS. "
                "O arquivo de exportação será gerado em CSV.");
    const QString csv = ComExtensaoCsv(caminho);
    Grava([&](GridWidget& grade) { ExportGridToCsv(grade, csv); });
    ShowInformation(QString("Arquivo [%1] gerado com sucesso!").arg(csv));
}

void ExportacaoDaBarra::ExcelEmLinhaUnica()
{
    const QString caminho = Caminho({.nome = NomeDoArquivo.In(m_grade.Idioma),
                                     .extensao = "xls",
                                     .daGrade = m_grade.ArqExcelExporta,
                                     .daBarra = m_barra.ArqExcelExporta,
                                     .usaDiretorioDeExportacao = false});
    Grava([&](GridWidget& grade) { ExportFlatGridToExcel(grade, caminho, {.native = m_barra.FormatoNativo}); });
    OpenExportedFile(caminho);
}

void ExportacaoDaBarra::Html()
{
    const QString caminho = Caminho({.nome = NomeDoArquivo.In(m_grade.Idioma),
                                     .extensao = "html",
                                     .daGrade = m_grade.ArqHTMLExporta,
                                     .daBarra = m_barra.ArqHTMLExporta});
    Grava([&](GridWidget& grade) { ExportGridToHtml(grade, caminho); });
    OpenExportedFile(caminho);
}

QString ExportacaoDaBarra::Caminho(const Destino& destino) const
{
    const QString arquivo = destino.nome + '.' + destino.extensao;
    const QString& diretorio = Aplicacao->DadosRevenda.DirArquivosExportacao;

    QString caminho = destino.daGrade.isEmpty() ? destino.daBarra : destino.daGrade;
    if (destino.usaDiretorioDeExportacao && !diretorio.isEmpty())
        caminho = QDir(diretorio).filePath(arquivo);
    if (caminho.isEmpty() || !QFileInfo(caminho).dir().exists())
        caminho = Aplicacao->JuntoAoExecutavel(arquivo);
    if (m_grade.Idioma != Spanish)
        return caminho;

    // Cancelling keeps the proposed name; it does not call the export off.
    const QString tipo = "Archivo " + destino.extensao.toUpper();
    return Prompts::Current()
        .AskFile({.mode = FilePrompt::Save,
                  .caption = "Exportación de " + tipo,
                  .path = caminho,
                  .filter = QString("%1 (*.%2);;Otros (*)").arg(tipo, destino.extensao),
                  .defaultSuffix = destino.extensao})
        .value_or(caminho);
}

/// A chart is exported as the table of its values.
void ExportacaoDaBarra::Grava(const std::function<void(GridWidget&)>& exporta)
{
    const WaitCursor espera;
    if (const GridChart* grafico = m_grade.GraficoAtivo())
        exporta(*grafico->AsTable());
    else
        exporta(m_grade);
}
