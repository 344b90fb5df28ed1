#include "billing/stock/pendencias.h"

#include "platform/sql/database.h"

namespace {

/// One request that the entry served, with what it gave.
struct TAlocada
{
    int revenda = 0;
    int contato = 0;
    int contador = 0;
    int item = 0;
    int nroOs = 0;
    int solicitacao = 0;
    int lancamento = 0;
    double quantidade = 0;
    bool parcial = false;
};

std::vector<TAlocada> Alocadas(TExecucaoEstoque& x)
{
    Parameters nota;
    x.ChavesNota(nota);
    Cursor cursor = x.banco.Query(
        "select A.REVENDA_PENDENTE, A.CONTATO, A.CONTADOR_PENDENTE, A.QUANTIDADE, A.PARCIAL, PP.ITEM_ESTOQUE,"
        " PP.NRO_OS, PP.NRO_SOLICITACAO, PP.NRO_LANCAMENTO from OFI_PECA_PENDENTE_ALOCACAO A join OFI_PECA_PENDENTE PP"
        " on PP.EMPRESA = A.EMPRESA and PP.REVENDA = A.REVENDA_PENDENTE and PP.CONTATO = A.CONTATO and"
        " PP.CONTADOR = A.CONTADOR_PENDENTE where "
            + x.FiltroNota("A.") + " order by A.REVENDA_PENDENTE, A.CONTATO, A.CONTADOR_PENDENTE",
        nota);
    std::vector<TAlocada> alocadas;
    while (cursor.Next())
        alocadas.push_back({.revenda = cursor["REVENDA_PENDENTE"].AsInteger(),
                            .contato = cursor["CONTATO"].AsInteger(),
                            .contador = cursor["CONTADOR_PENDENTE"].AsInteger(),
                            .item = cursor["ITEM_ESTOQUE"].AsInteger(),
                            .nroOs = cursor["NRO_OS"].AsInteger(),
                            .solicitacao = cursor["NRO_SOLICITACAO"].AsInteger(),
                            .lancamento = cursor["NRO_LANCAMENTO"].AsInteger(),
                            .quantidade = cursor["QUANTIDADE"].AsFloat(),
                            .parcial = cursor["PARCIAL"].AsString() == "S"});
    return alocadas;
}

void Desfaz(TExecucaoEstoque& x, const TAlocada& a)
{
    const Parameters chave = Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                                {"REVENDA", a.revenda},
                                                {"CONTATO", a.contato},
                                                {"CONTADOR", a.contador},
                                                {"SOLICITACAO", a.solicitacao},
                                                {"LANCAMENTO", a.lancamento},
                                                {"ITEM", a.item},
                                                {"Q", a.quantidade}});
    const QString q = "cast(:Q as numeric(18,4))";
    const auto espera = [&](const QString& de) {
        x.banco.Execute("update OFI_PECA_PENDENTE set DTA_CONCLUSAO = null, STATUS_PROVIDENCIA = '3' where"
                        " EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and CONTADOR = :CONTADOR"
                            + (de.isEmpty() ? QString() : " and STATUS_PROVIDENCIA = '" + de + "'"),
                        chave);
    };
    if (a.nroOs == 0) {
        const bool fechado =
            a.contato == 0
            || x.banco.Scalar("select SITUACAO from CAC_CONTATO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                              " CONTATO = :CONTATO",
                              chave)
                       .AsString()
                   == "F";
        if (!fechado) {
            const QString linhaBalcao = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                                        " ATENDE_BALCAO = :CONTATO and ORDEM = :LANCAMENTO and ITEM_ESTOQUE = :ITEM";
            x.banco.Execute("update PEC_PECA_BALCAO set COMPROMETIDO = 'N', QTDE_COMPROMETIDA ="
                            " coalesce(QTDE_COMPROMETIDA, 0) - "
                                + q + linhaBalcao,
                            chave);
            x.banco.Execute(
                "update PEC_PECA_BALCAO set QTDE_DISPONIVEL = :DISPONIVEL" + linhaBalcao,
                Parameters(chave).Set("DISPONIVEL", DisponivelBalcao(x, x.argumentos.empresa, a.revenda, a.item)));
            x.banco.Execute("update PEC_ITEM_REVENDA set QTD_NEGOCIACAO = QTD_NEGOCIACAO - " + q + ChaveItemSql, chave);
        }
        espera({});
        return;
    }
    if (OrdemFechada(x, chave)) {
        espera("8");
        return;
    }
    const QString linhaSolicitada = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                                    " NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO = :LANCAMENTO";
    const QString linhaOs = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                            " NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO_SOL = :LANCAMENTO";
    if (a.parcial) {
        // The entry added to a line that had some already: the line, its part line and its picking line keep the
        // rest.
        if (x.banco.Execute("update OFI_PECA_SOLICITADA set QTD_ALOCADA = coalesce(QTD_ALOCADA, 0) - " + q
                                + linhaSolicitada + " and SITUACAO in (2, 9)",
                            chave)
            == 0)
            return;
        const Value lancamento = x.banco.Scalar("select max(NRO_LANCAMENTO) from OFI_PECA_OS" + linhaOs, chave);
        x.banco.Execute("update OFI_PECA_OS set QUANTIDADE = QUANTIDADE - " + q + linhaOs, chave);
        if (!lancamento.IsNull())
            x.banco.Execute("update PEC_ROMANEIO set QUANTIDADE = coalesce(QUANTIDADE, 0) - " + q
                                + " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                                  " ITEM_ESTOQUE = :ITEM and NRO_LANCAMENTO = :OS_LANCAMENTO",
                            Parameters(chave).Set("OS_LANCAMENTO", lancamento));
        x.banco.Execute("update PEC_ITEM_REVENDA set QTD_ALOCADA = QTD_ALOCADA - " + q + ChaveItemSql, chave);
        espera("7");
        return;
    }
    if (x.banco.Execute("update OFI_PECA_SOLICITADA set SITUACAO = 4, QTD_ALOCADA = coalesce(QTD_ALOCADA, 0) - " + q
                            + linhaSolicitada + " and SITUACAO = 2",
                        chave)
        == 0)
        return;
    x.banco.Execute("delete from OFI_PECA_OS" + linhaOs, chave);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_ORCADA = QTD_ORCADA - " + q + ChaveItemSql, chave);
    espera("7");
}

} // namespace

void DesfazAlocacao(TExecucaoEstoque& x)
{
    for (const TAlocada& alocada : Alocadas(x))
        Desfaz(x, alocada);
    Parameters nota;
    x.ChavesNota(nota);
    x.banco.Execute("delete from OFI_PECA_PENDENTE_ALOCACAO where " + x.FiltroNota(), nota);
}
