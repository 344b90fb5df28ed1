#include "commissions/ui/calculo_comissao.h"

#include "commissions/payroll/metadados.h"
#include "commissions/payroll/payroll_file.h"
#include "commissions/payroll/rorever.h"
#include "commissions/ui/dialogos_folha.h"
#include "components/forms/widgets.h"
#include "core/aplicacao.h"
#include "platform/prompts.h"
#include "services/functions/funcoes_gerais.h"

#include <QCheckBox>

void TfrmCalculoComissao::Exporta()
{
    const TTipoFolha tipo = EscolheTipoFolha(this);
    const std::vector<TChaveFormula> marcadas = m_estado.FormulasMarcadas();
    if (tipo == TTipoFolha::Rorever) {
        ExportaRorever(marcadas);
        return;
    }
    const TLinhasFolha linhas = LinhasFolha(m_estado.resultados, marcadas);
    if (linhas.empty()) {
        ShowWarning(CalculoNaoExecutado);
        return;
    }

    const TAplicacao& aplicacao = *Aplicacao;
    if (tipo == TTipoFolha::Metadados) {
        const std::optional<TDatasFolha> datas = PedeDatasFolha(this);
        if (!datas)
            return;
        {
            const WaitCursor espera;
            GravaMetadados(m_estado.banco, linhas,
                           {datas->vencimento, datas->lancamento, aplicacao.DataProcessamento, aplicacao.DataHora()});
            FiltraRegrasExportadas();
        }
        ShowInformation("Atualização Online Efetuada com Sucesso !");
        return;
    }

    const TFormatoFolha formato = tipo == TTipoFolha::Csv ? TFormatoFolha::Csv : TFormatoFolha::Texto;
    const QString dirExportacao = aplicacao.DadosRevenda.DirArquivosExportacao;
    const std::optional<QString> informado = PedeArquivoFolha(this, dirExportacao, formato);
    if (!informado)
        return;
    const QString arquivo = NomeArquivoFolha(*informado, dirExportacao, formato);
    {
        const WaitCursor espera;
        ExportaArquivoFolha(m_estado.banco, linhas, formato, arquivo);
        FiltraRegrasExportadas();
    }
    ShowInformation(QString("Arquivo Texto [%1] gerado.").arg(arquivo));
}

void TfrmCalculoComissao::ExportaRorever(const std::vector<TChaveFormula>& marcadas)
{
    // Formulas without rules leave results that hold no rule row, and those are what the export reads.
    if (std::ranges::all_of(m_estado.resultados,
                            [](const TResultadoFormula& resultado) { return resultado.regras.empty(); })) {
        ShowWarning(CalculoNaoExecutado);
        return;
    }
    const QString codigo = SolicitaCodigo("Código da Folha de Pagto.", 4);
    if (codigo.isEmpty())
        return;

    TRetornoRorever retorno;
    {
        const WaitCursor espera;
        retorno = ::ExportaRorever(*dmFuncoesGerais, LinhasFolha(m_estado.resultados, marcadas),
                                   {.codPagamento = codigo, .incluiZerados = chkMostrarZerados->isChecked()});
    }
    switch (retorno.situacao) {
    case TRetornoRorever::Situacao::NadaAIntegrar: ShowInformation("Não há informações para integrar."); break;
    case TRetornoRorever::Situacao::Concluida: ShowInformation("Integração concluída."); break;
    case TRetornoRorever::Situacao::ComProblemas:
        MostraMensagem(this, "Problemas encontrados na integração.", retorno.erros, 500, 220);
        break;
    }
}
