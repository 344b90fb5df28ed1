#include "finance/cronograma.h"

#include "finance/execucao.h"
#include "platform/sql/database.h"

std::vector<TLinha> CronogramaEspecial(std::vector<TLinha> parcelas)
{
    if (parcelas.empty()) {
        TLinha unica;
        unica.Define("PARCELA", 1);
        unica.Define("INTERV_DIAS_ESPECIAL", 0);
        unica.Define("QUANTIDADE_DIAS", 0);
        unica.Define("PERAMORTIZA", 100.0);
        parcelas.push_back(std::move(unica));
    }
    return parcelas;
}

void CarregaCondicaoDias(TExecucaoIntegracao& execucao, int empresa)
{
    const Value condicao = execucao.Condicao()["CONDICAO"];
    if (execucao.clienteEspecial) {
        Cursor linhas = execucao.banco.Query(
            "select PE.PARCELA, CP.INTERV_DIAS_ESPECIAL,"
            " coalesce(CP.INTERV_DIAS_ESPECIAL, 0) * (PE.PARCELA - 1) as QUANTIDADE_DIAS,"
            " PE.PER_AMORT_ESPECIAL as PERAMORTIZA"
            " from FAT_PARCELAS_PAGTO_ESPECIAL PE"
            " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = PE.EMPRESA and CP.CONDICAO = PE.CONDICAO"
            " where PE.EMPRESA = ? and PE.CONDICAO = ? order by PE.PARCELA",
            {empresa, condicao});
        execucao.cronograma = CronogramaEspecial(CarregaLinhas(linhas));
    } else {
        Cursor linhas = execucao.banco.Query("select QUANTIDADE_DIAS, PERAMORTIZA from FAT_CONDICAO_DIAS"
                                             " where EMPRESA = ? and CONDICAO = ? order by QUANTIDADE_DIAS",
                                             {empresa, condicao});
        execucao.cronograma = CarregaLinhas(linhas);
    }
    execucao.parcelaAtual = 0;
}
