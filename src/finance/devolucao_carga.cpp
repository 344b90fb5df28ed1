#include "finance/devolucao_automatica.h"
#include "finance/devolucao_linhas.h"

#include "finance/caixa.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

#include <cmath>

using namespace DevolucaoAutomatica;

void TNotaFiscalDevolucao::CarregaAdiantamentosTrocoNaTroca(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    Cursor linhas = execucao.banco.Query(
        QString("select distinct ") + ColunasOrigem
            + ", OC.CONDICAO, CP.DES_CONDICAO, CP.DEVOLUCAO_AUTOMATICA,"
              " coalesce(FT.VAL_TITULO, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER"
              " from FAT_MOVIMENTO_CAPA FMC join FIN_TITULO FT on FT.EMPRESA = FMC.EMPRESA"
              " and FT.REVENDA = FMC.REVENDA and FT.OPERACAO = FMC.OPERACAO"
            + SomasDoTitulo
            + " join (select EMPRESA, REVENDA, OPERACAO, VAL_OPERACAO_CONDICAO, TIPO_OPERACAO, max(CONDICAO)"
              " as CONDICAO from FAT_OPERACAO_CONDICAO group by EMPRESA, REVENDA, OPERACAO, VAL_OPERACAO_CONDICAO,"
              " TIPO_OPERACAO) OC on OC.EMPRESA = FMC.EMPRESA and OC.REVENDA = FMC.REVENDA"
              " and OC.OPERACAO = FMC.FATOPERACAO and OC.VAL_OPERACAO_CONDICAO < 0"
              " and OC.VAL_OPERACAO_CONDICAO = FT.VAL_TITULO * -1"
              " and (OC.TIPO_OPERACAO <> 'S' or OC.TIPO_OPERACAO is null)"
              " join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = OC.EMPRESA and CP.CONDICAO = OC.CONDICAO"
              " and CP.TIPO_PAGTO = 'A'"
              " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.FATOPERACAO = ? and FMC.STATUS = 'F'"
              " and FT.TIPO = 'AD' and FT.STATUS <> 'CA' and FT.PROPOSTA is null"
              " and not exists (select 1 from FIN_TITULO CR where CR.EMPRESA = FT.EMPRESA"
              " and CR.REVENDA = FT.REVENDA and CR.TITULO = FT.TITULO and CR.DUPLICATA = FT.DUPLICATA"
              " and CR.CLIENTE = FT.CLIENTE and CR.TIPO = 'CR')"
              " order by FT.TIPO",
        {contexto.empresa, contexto.revenda, fatOperacao});
    const bool integra = execucao.Condicao().Texto("INT_CONTABIL_DEV") == u"T";
    for (const TLinha& linha : CarregaLinhas(linhas)) {
        TTituloOrigem titulo = Origem(linha);
        titulo.operacao = 0;
        titulo.condicao = linha["CONDICAO"].AsInteger();
        titulo.descricaoCondicao = linha.Texto("DES_CONDICAO");
        titulo.devolucaoAutomatica = linha.Texto("DEVOLUCAO_AUTOMATICA") == u"S";
        titulo.valorPagamento = linha["VALOR_DEVOLVER"].AsFloat();
        titulo.integraPeloTitulo = integra;
        execucao.totais.valorAdTroco += titulo.valorPagamento;
        adiantamentosTrocoNaTroca.push_back(titulo);
    }
}

void TNotaFiscalDevolucao::CarregaTitulosCartao(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    const TLinha& condicao = execucao.Condicao();
    Cursor linhas = execucao.banco.Query(
        QString("select distinct ") + ColunasOrigem
            + ", coalesce(FT.VAL_TITULO, 0) - coalesce(DV.VALOR, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER"
              " from FAT_MOVIMENTO_CAPA FMC join FIN_TITULO FT on FT.EMPRESA = FMC.EMPRESA"
              " and FT.REVENDA = FMC.REVENDA and FT.OPERACAO = FMC.OPERACAO"
            + SomasDoTitulo
            + " join FAT_OPERACAO_CONDICAO OC on OC.EMPRESA = FMC.EMPRESA and OC.REVENDA = FMC.REVENDA"
              " and OC.OPERACAO = FMC.FATOPERACAO and OC.CONDICAO = FT.CONDICAO"
              " and (OC.TIPO_OPERACAO <> 'S' or OC.TIPO_OPERACAO is null)"
              " join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = OC.EMPRESA and CP.CONDICAO = OC.CONDICAO"
              " and CP.TIPO_PAGTO in ('T', 'Q') and CP.TIPO_CARTAO = 'C'"
              " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.FATOPERACAO = ? and FMC.STATUS = 'F'"
              " and FT.STATUS <> 'CA' and FT.TIPO = 'CT' and FT.ORIGEM_FORMULA_CUSTEIO is null"
              " order by FT.TIPO, FT.DUPLICATA",
        {contexto.empresa, contexto.revenda, fatOperacao});
    const std::vector<TLinha> titulos = CarregaLinhas(linhas);
    if (titulos.empty())
        return;
    double resta = condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
    // Spent is a flag of its own: a condition of 9999.00 is an amount like any other.
    bool gasto = false;
    TTituloOrigem titulo;
    for (const TLinha& linha : titulos) {
        const TTituloOrigem lido = Origem(linha);
        titulo.empresa = lido.empresa;
        titulo.revenda = lido.revenda;
        titulo.titulo = lido.titulo;
        titulo.duplicata = lido.duplicata;
        titulo.cliente = lido.cliente;
        titulo.tipo = lido.tipo;
        titulo.status = lido.status;
        titulo.caixa = lido.caixa;
        titulo.banco = lido.banco;
        titulo.origem = lido.origem;
        titulo.tipoCobranca = lido.tipoCobranca;
        titulo.operacao = lido.operacao;
        titulo.condicao = condicao["CONDICAO"].AsInteger();
        titulo.descricaoCondicao = condicao.Texto("DES_CONDICAO");
        titulo.devolucaoAutomatica = true;
        const double aberto = linha["VALOR_DEVOLVER"].AsFloat();
        if (!gasto && aberto > Tolerancia) {
            titulo.devolver = true;
            titulo.historicoDevolucao = HistoricoDevolucao;
            if (resta < aberto - Tolerancia) {
                titulo.valorDevolucao = resta;
                titulo.statusDevolucao = titulo.status;
                gasto = true;
            } else {
                titulo.valorDevolucao = aberto;
                titulo.statusDevolucao = titulo.status == u"EM" ? "DE" : "PT";
                resta -= aberto;
                gasto = std::abs(resta) < Tolerancia;
            }
        } else
            titulo.devolver = false;
        titulosCartao.push_back(titulo);
    }
    if (!gasto && resta > Tolerancia) {
        const auto [tipo, origem] = TipoDoRestante();
        TTituloDiferenca restante = Diferenca(tipo, resta);
        if (!origem.isEmpty())
            restante.origem = origem;
        restante.dataVencimento = execucao.Nota()["DTA_ENTRADA_SAIDA"].AsDate();
        restante.historico = "Título gerado no processo de devolução automática.";
        titulosDiferenca.push_back(restante);
    }
}

void TNotaFiscalDevolucao::CarregaTitulosFormulaCusteio(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    const TLinha& nota = execucao.Nota();
    Cursor linhas = execucao.banco.Query(
        QString("select ") + ColunasOrigem
            + ", FT.EXCLUI_TITULO_NA_DEVOLUCAO, FT.VAL_TITULO as VALOR_TITULO,"
              " coalesce(FT.VAL_TITULO, 0) - coalesce(DV.VALOR, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER"
              " from FIN_TITULO FT"
            + SomasDoTitulo
            + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.FATOPERACAO = ? and FT.STATUS <> 'CA'"
              " and FT.ORIGEM_FORMULA_CUSTEIO is not null",
        {contexto.empresa, contexto.revenda, fatOperacao});
    for (const TLinha& linha : CarregaLinhas(linhas)) {
        if (linha.Texto("EXCLUI_TITULO_NA_DEVOLUCAO") != u"S")
            continue;
        TTituloOrigem titulo = Origem(linha);
        titulo.devolucaoAutomatica = true;
        titulo.valorDevolucao = linha["VALOR_DEVOLVER"].AsFloat();
        titulo.statusDevolucao = titulo.status == u"EM" ? "DE" : "PT";
        titulo.devolver = titulo.valorDevolucao > Tolerancia;
        if (titulo.devolver)
            titulo.historicoDevolucao =
                "Devolução efetuada devido ao fato de ter sido gerado pela fórmula de custeio e a linha da fórmula"
                " que gerou o mesmo, estava com a opção <Devolver título na devolução do veículo> marcada.";
        titulosFormulaCusteio.push_back(titulo);
        const double diferenca = linha["VALOR_TITULO"].AsFloat() - titulo.valorDevolucao;
        if (diferenca <= Tolerancia)
            continue;
        const QDate hoje = Clock::Today();
        TTituloDiferenca pagar{.empresa = contexto.empresa,
                               .revenda = contexto.revenda,
                               .fatOperacao = nota["FATOPERACAO"].AsInteger(),
                               .tipo = "CP",
                               .pagarReceber = "P",
                               .titulo = nota["NUMERO_NOTA_FISCAL"].AsLargeInt(),
                               .duplicata = BuscaDuplicataLivre("CP"),
                               .valorTitulo = diferenca,
                               .tipoCobranca = "S",
                               .cliente = titulo.cliente,
                               .operacao = nota["OPERACAO"].AsInteger(),
                               .departamento = nota["DEPARTAMENTO"].AsInteger(),
                               .usuario = nota["USUARIO"].AsInteger(),
                               .dataEmissao = nota["DTA_ENTRADA_SAIDA"].AsDate(),
                               .dataContabil = nota["DTA_ENTRADA_SAIDA"].AsDate(),
                               .dataVencimento = hoje,
                               .historico = "Título gerado porque na nota fiscal de venda tiveram títulos de bônus e a"
                                            " linha da fórmula que gerou o título estava com a opção <Devolver título"
                                            " na devolução do veículo> marcada.",
                               .previsao = "N",
                               .origem = titulo.origem,
                               .dataUltimaAtualizacao = hoje};
        // The payable is always posted with its cross reference.
        bool numero = false;
        const int origem = titulo.origem.toInt(&numero);
        const std::optional<TRefCruzada> referencia = Escrita::RefCruzada(execucao.banco, execucao.erro,
                                                                          {.empresa = pagar.empresa,
                                                                           .revenda = pagar.revenda,
                                                                           .origem = numero ? origem : -1,
                                                                           .tipoTitulo = "CP",
                                                                           .tipoMovimento = "LC",
                                                                           .tipoCobranca = "S",
                                                                           .pagarReceber = "P"});
        if (!referencia)
            return;
        pagar.refCruzada = referencia->refCruzada;
        pagar.revendaRefCruzada = referencia->revenda;
        titulosDiferenca.push_back(pagar);
    }
}
