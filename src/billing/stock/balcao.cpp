#include "billing/stock/balcao.h"

#include "billing/stock/garantia.h"
#include "billing/stock/item_estoque.h"
#include "platform/error.h"
#include "platform/sql/database.h"
#include "suite/geral01.h"
#include "suite/pecas01.h"

namespace {

Parameters Atendimento(const TExecucaoEstoque& x)
{
    return Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                              {"REVENDA", x.argumentos.revenda},
                              {"CONTATO", x.capa.contato},
                              {"DATA", x.argumentos.dataHora}});
}

} // namespace

void GravaBoutique(TExecucaoEstoque& x, const std::vector<TLinhaNota>& linhas)
{
    const int documento = ZGGeral01::Current().DLL_BuscaProximoNumeroTran(
        x.banco, {x.contexto.empresa, x.contexto.revenda, "PEC_BOUTIQUE_CAPA", "DOCUMENTO"}, 1);
    const bool cancela = x.Cancelamento();
    const Parameters chave = Parameters::Named({{"EMPRESA", x.contexto.empresa},
                                                {"REVENDA", x.contexto.revenda},
                                                {"DOCUMENTO", documento},
                                                {"DATA", x.contexto.dataProcessamento},
                                                {"USUARIO", x.contexto.usuario}});
    x.banco.Execute(
        "insert into PEC_BOUTIQUE_CAPA (EMPRESA, REVENDA, DOCUMENTO, DATA_EMISSAO, USUARIO, TIPO,"
        " ENTRADA_SAIDA, OBSERVACAO) values (:EMPRESA, :REVENDA, :DOCUMENTO, :DATA, :USUARIO, 'A',"
        " :ES, :OBSERVACAO)",
        Parameters(chave)
            .Set("ES", cancela ? "E" : "S")
            .Set("OBSERVACAO", (cancela ? "CANCELAMENTO DE NOTA BOUTIQUE - CONTATO: " : "VENDA DA BOUTIQUE - CONTATO: ")
                                   + QString::number(x.capa.contato)));
    for (const TLinhaNota& linha : linhas)
        x.banco.Execute("insert into PEC_BOUTIQUE_ITEM (EMPRESA, REVENDA, DOCUMENTO, SEQUENCIA, ITEM_ESTOQUE,"
                        " QUANTIDADE) values (:EMPRESA, :REVENDA, :DOCUMENTO, :SEQUENCIA, :ITEM, :Q)",
                        Parameters(chave)
                            .Set("SEQUENCIA", linha.ordem)
                            .Set("ITEM", ItemSubstituto(x, linha.item))
                            .Set("Q", x.sinalEstoque.Subtrai() ? -linha.quantidade : linha.quantidade));
}

void ArquivaAtendimentoBalcao(TExecucaoEstoque& x, int empresa, int revenda, int contato, int item)
{
    Parameters chave =
        Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"CONTATO", contato}, {"ITEM", item}});
    const QString atendimento = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and ATENDE_BALCAO = :CONTATO";
    const QString linhas = atendimento + (item == -1 ? "" : " and ITEM_ESTOQUE = :ITEM");
    const bool guarda =
        x.banco.Scalar("select CANCEL_NF_RET_PECAS_E_CONTATO from PEC_PARAMETRO where EMPRESA = :EMPRESA and"
                       " REVENDA = :REVENDA",
                       chave)
                .AsString()
            == "S"
        && x.banco.Scalar("select count(*) from PEC_PECA_BALCAO" + atendimento, chave).AsInteger() > 0;
    if (!guarda)
        return;
    // Both tables have the same columns; naming them keeps the copy right whatever their order.
    QStringList colunas;
    const Cursor modelo = x.banco.Query("select * from PEC_PECA_BALCAO where 1 = 0");
    for (const Column& coluna : modelo.Columns())
        colunas << coluna.name;
    const QString lista = colunas.join(", ");
    x.banco.Execute("insert into PEC_PECA_BALCAO_NFEMITIDA (" + lista + ") select " + lista + " from PEC_PECA_BALCAO"
                        + linhas,
                    chave);
    x.banco.Execute("delete from PEC_PECA_BALCAO_NFEMITIDA where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                    " ATENDE_BALCAO in (select FMC.CONTATO from FAT_MOVIMENTO_CAPA FMC where FMC.EMPRESA = :EMPRESA"
                    " and FMC.REVENDA = :REVENDA and FMC.CONTATO is not null and FMC.STATUS <> 'C' and"
                    " FMC.DTA_DOCUMENTO < :LIMITE)",
                    Parameters(chave).Set("LIMITE", x.contexto.dataProcessamento.addDays(-1440)));
}

void FechaAtendimentoBalcao(TExecucaoEstoque& x)
{
    const Parameters chave = Atendimento(x);
    const Value regimes = x.banco.Scalar("select coalesce(PECA_MAIS_DE_UMA_TRIBUTACAO, 'N') from PEC_PARAMETRO where"
                                         " EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                                         chave);
    if (!regimes.IsNull() && regimes.AsString() != "S") {
        ArquivaAtendimentoBalcao(x, x.argumentos.empresa, x.argumentos.revenda, x.capa.contato, -1);
        x.banco.Execute("delete from PEC_PECA_BALCAO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                        " ATENDE_BALCAO = :CONTATO",
                        chave);
    }
    // The sale closes on the movement's day: the contact and its action carry the date, not the time.
    FechaContatoVendaExecutada(x.banco, x.argumentos.empresa, x.argumentos.revenda, x.capa.contato, "P",
                               x.argumentos.dataHora.date().startOfDay());
}

void FechaContatoVendaExecutada(Database& banco, int empresa, int revenda, int contato, const QString& origem,
                                const QDateTime& data, const TEscrita& escreve)
{
    const TEscrita executa = escreve ? escreve : [&banco](const QString& sql, const Parameters& parametros) {
        banco.Execute(sql, parametros);
    };
    const Parameters chave = Parameters::Named(
        {{"EMPRESA", empresa}, {"REVENDA", revenda}, {"CONTATO", contato}, {"ORIGEM", origem}, {"DATA", data}});
    executa("update CAC_CONTATO set SITUACAO = 'F', RESULTADO = 'R', DTA_FECHAMENTO = :DATA where"
            " EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and ORIGEM = :ORIGEM",
            chave);
    executa("update OFI_ATENDIMENTO set SITUACAO = 9 where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
            " CONTATO = :CONTATO and ORIGEM = 'P'",
            chave);
    Cursor dono = banco.Query("select USUARIO_ABRIU, FORMA_CONTATO from CAC_CONTATO where EMPRESA = :EMPRESA and"
                              " REVENDA = :REVENDA and CONTATO = :CONTATO and ORIGEM = :ORIGEM",
                              chave);
    if (!dono.Next() || dono["USUARIO_ABRIU"].AsInteger() <= 0 || dono["FORMA_CONTATO"].AsInteger() <= 0)
        return;
    const int providencia = banco
                                .Scalar("select coalesce(max(PROVIDENCIA), 0) + 1 from CAC_PROVIDENCIA where"
                                        " EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO",
                                        chave)
                                .AsInteger();
    executa("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, USUARIO, FORMA_CONTATO,"
            " TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA, DTA_PROVIDENCIA, DES_PROVIDENCIA, ATIVO_PASSIVO,"
            " USUARIO_ENCAMINHADO) values (:EMPRESA, :REVENDA, :CONTATO, :PROVIDENCIA, :USUARIO, :FORMA,"
            " 'F', 'N', :DATA, 'VENDA EXECUTADA', 'P', :USUARIO)",
            Parameters(chave)
                .Set("PROVIDENCIA", providencia)
                .Set("USUARIO", dono["USUARIO_ABRIU"])
                .Set("FORMA", dono["FORMA_CONTATO"]));
}

void RecalculaReservas(TExecucaoEstoque& x, const std::vector<TLinhaNota>& linhas,
                       const std::function<void(int item)>& acertaEstoque)
{
    // The warranty order of the invoice's last entry line: its request keeps either the allocated or the budgeted
    // quantity as the warranty movement left it.
    const TLinhaNota* garantia = nullptr;
    if (x.parametros.novaGarantia && x.capa.tipo == 'E' && !linhas.empty() && linhas.back().pedido != 0
        && PedidoGarantia(x, RevendaPedido(x, linhas.back()), linhas.back().pedido))
        garantia = &linhas.back();
    for (const TLinhaNota& linha : linhas) {
        for (int publico : {linha.item, linha.itemRecebTransf}) {
            if (publico <= 0)
                continue;
            const int item = ItemSubstituto(x, publico);
            Parameters chave = Atendimento(x);
            chave.Set("ITEM", item).Set("NRO_OS", x.nroOs).Set("TIPO_OS", x.capa.tipoOs);
            const QString naoRecall = " join OFI_SOLICITACAO S on S.EMPRESA = %1.EMPRESA and S.REVENDA = %1.REVENDA"
                                      " and S.CONTATO = %1.CONTATO and S.NRO_SOLICITACAO = %1.NRO_SOLICITACAO where"
                                      " %1.EMPRESA = :EMPRESA and %1.REVENDA = :REVENDA and %1.ITEM_ESTOQUE = :ITEM"
                                      " and coalesce(S.GAR_RECALL_FCA, 'N') = 'N'";
            const double orcada = x.banco
                                      .Scalar("select coalesce(sum(PS.QTD_ALOCADA), 0) from OFI_PECA_SOLICITADA PS"
                                                  + naoRecall.arg("PS") + " and PS.SITUACAO in (2, 4)",
                                              chave)
                                      .AsFloat();
            const QString pecasOs = "select coalesce(sum(PO.QUANTIDADE), 0) from OFI_PECA_OS PO" + naoRecall.arg("PO")
                                    + " and PO.SITUACAO = 'R' and PO.TIPO_LANCAMENTO in (1, 2)";
            const double alocada = std::max(
                0.0, x.banco.Scalar(pecasOs + " and PO.CONTATO <> :CONTATO and PO.NRO_OS <> :NRO_OS", chave).AsFloat()
                         + x.banco
                               .Scalar(pecasOs
                                           + " and PO.CONTATO = :CONTATO and PO.NRO_OS = :NRO_OS and"
                                             " coalesce(S.TIPO_SERVICO_OS, '') <> coalesce(:TIPO_OS, '')",
                                       chave)
                               .AsFloat());
            x.banco.Execute("update PEC_PECA_BALCAO set QTDE_COMPROMETIDA = 0 where EMPRESA = :EMPRESA and"
                            " REVENDA = :REVENDA and ATENDE_BALCAO = :CONTATO and ITEM_ESTOQUE = :ITEM and"
                            " COMPROMETIDO = 'S'",
                            chave);
            const QString negociada = "select coalesce(sum(QTDE_COMPROMETIDA), 0) from PEC_PECA_BALCAO where"
                                      " EMPRESA = :EMPRESA and REVENDA = :REVENDA and ITEM_ESTOQUE = :ITEM and"
                                      " COMPROMETIDO = 'S' and CONTATO_BOUTIQUE = ";
            chave.Set("ORCADA", orcada)
                .Set("ALOCADA", alocada)
                .Set("BOUTIQUE", x.banco.Scalar(negociada + "'S'", chave).AsFloat())
                .Set("NEGOCIACAO", x.banco.Scalar(negociada + "'N'", chave).AsFloat());
            QString reservas = "QTD_ORCADA = :ORCADA, QTD_ALOCADA = :ALOCADA, ";
            if (garantia) {
                const bool semEstoque =
                    LeGarantiaRenault(x, RevendaPedido(x, *garantia), garantia->pedido, item).semEstoque;
                reservas = semEstoque ? "QTD_ALOCADA = :ALOCADA, " : "QTD_ORCADA = :ORCADA, ";
            }
            x.banco.Execute("update PEC_ITEM_REVENDA set " + reservas
                                + "QTD_NEGOCIACAO_BOUTIQUE = :BOUTIQUE, QTD_NEGOCIACAO = :NEGOCIACAO where"
                                  " EMPRESA = :EMPRESA and REVENDA = :REVENDA and ITEM_ESTOQUE = :ITEM",
                            chave);
            // On the movement's own connection, so that a movement that fails later keeps no closing entry.
            ZGPecas01& pecas = ZGPecas01::Current();
            if (!pecas.DLL_LancaEncerramentoItem(x.banco, x.argumentos.empresa, x.argumentos.revenda, item,
                                                 x.capa.dtaEntradaSaida.startOfDay(), false))
                throw Error(pecas.DLL_MensagemErro());
            if ((!x.pertenceTerceiros && !x.capa.fechaMovInterna) || x.capa.subtipo == 'P' || x.capa.subtipo == 'R')
                acertaEstoque(item);
        }
    }
}
