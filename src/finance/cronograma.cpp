#include "finance/cronograma.h"

#include "finance/execucao.h"
#include "platform/sql/database.h"

std::vector<TLinha> CronogramaEspecial(std::vector<TParcelaEspecial> parcelas)
{
    if (parcelas.empty())
        parcelas.push_back({.parcela = 1, .intervaloDias = 0, .percentual = 100});
    std::ranges::stable_sort(parcelas, {}, &TParcelaEspecial::parcela);
    std::vector<TLinha> linhas;
    for (const TParcelaEspecial& parcela : parcelas) {
        TLinha& linha = linhas.emplace_back();
        linha.Define("PARCELA", parcela.parcela);
        linha.Define("INTERV_DIAS_ESPECIAL", parcela.intervaloDias);
        linha.Define("QUANTIDADE_DIAS", parcela.intervaloDias * (parcela.parcela - 1));
        linha.Define("PERAMORTIZA", parcela.percentual);
    }
    return linhas;
}

void CarregaCondicaoDias(TExecucaoIntegracao& execucao, int empresa)
{
    const Value condicao = execucao.Condicao()["CONDICAO"];
    if (execucao.bandeiras.clienteEspecial) {
        Cursor linhas = execucao.banco.Query(
            "select PE.PARCELA, CP.INTERV_DIAS_ESPECIAL, PE.PER_AMORT_ESPECIAL from FAT_PARCELAS_PAGTO_ESPECIAL PE"
            " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = PE.EMPRESA and CP.CONDICAO = PE.CONDICAO"
            " where PE.EMPRESA = ? and PE.CONDICAO = ?",
            {empresa, condicao});
        std::vector<TParcelaEspecial> parcelas;
        while (linhas.Next())
            parcelas.push_back({linhas[0].AsInteger(), linhas[1].AsInteger(), linhas[2].AsFloat()});
        execucao.cronograma = CronogramaEspecial(std::move(parcelas));
    } else {
        Cursor linhas = execucao.banco.Query("select QUANTIDADE_DIAS, PERAMORTIZA from FAT_CONDICAO_DIAS"
                                             " where EMPRESA = ? and CONDICAO = ? order by QUANTIDADE_DIAS",
                                             {empresa, condicao});
        execucao.cronograma = CarregaLinhas(linhas);
    }
    execucao.parcelaAtual = 0;
}
