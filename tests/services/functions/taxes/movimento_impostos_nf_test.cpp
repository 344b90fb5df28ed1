// The reform's taxes of an invoice's lines: computed through the back end's tax route or copied from the document
// referred to, stored per line and summed into the header.

#include "services/functions/integrations/movimento_impostos.h"
#include "services/functions/taxes/movimento_impostos_nf.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

using namespace testing;
using namespace Impostos;

namespace {

class ItensFixos : public IItensNotaReforma
{
public:
    QList<TItemNotaReforma> itens;
    QList<TItemNotaReforma> RetornaItensDaNF(const TNotaReforma&) override { return itens; }
};

TItemNotaReforma Item(int ordem, double valor, double impostos)
{
    return {.EMPRESA = 1,
            .REVENDA = 1,
            .NUMERO_NOTA_FISCAL = 10,
            .CONTADOR = 1,
            .ORDEM = ordem,
            .SERIE_NOTA_FISCAL = "1",
            .TIPO_TRANSACAO = "P21",
            .TIPO = "S",
            .CLIENTE = 900,
            .ITEM_ESTOQUE = 70 + ordem,
            .CODIGO_ITEM = QString::number(70 + ordem),
            .QUANTIDADE = 1,
            .VALOR_ITEM = valor,
            .VAL_IMPOSTOS = impostos};
}

struct MovimentoNF : Test, TestServices
{
    MovimentoNF()
    {
        LogIn();
        aplicacao.DataProcessamento = QDate(2026, 2, 3);
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        db.Run(QString(R"(
            update GER_REVENDA set DIR_ARQUIVOS = '%1', COD_REGIME_TRIBUTARIO = 3 where EMPRESA = 1 and REVENDA = 1;
            insert into GER_PARAM_CORINGA (PARAMETRO, VALOR, NIVEL) values ('REFORMA_HOM_OBRIGATORIO', '01/01/2026', 'B');
            insert into FAT_CEP (CEP, COD_MUNICIPIO, UF) values ('90000-000', '4314902', 'RS');
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CEP_ENTREGA, CATEGORIA, ENDERECO_MALA)
                values (900, 'RS', '90000-000', 3, 1);
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CEP_ENTREGA, CATEGORIA) values (901, 'RS', null, 3);
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR) values (1, 1, 10, '1', 'P21', 1);
        )")
                   .arg(pasta.path()));
        // The back end's figures per line: CBS 0.9 % and state IBS 0.1 % of the base it was sent.
        server.Handle("/api/fiscal/tributacao", [](const ReceivedRequest& pedido) {
            const IJsonNode item = JsonParse(pedido.body);
            const double base = item.GetD("BaseCalculo");
            const QString resposta =
                IJsonNode(TJsonNameTable{{"CstCbsIbs", item.GetI("OrdemItem") == 9 ? 400 : 0},
                                         {"CodClassifIbsCbs", item.GetI("OrdemItem") == 4 ? 410026 : 1},
                                         {"BaseCbsIbs", base},
                                         {"AliquotaCbs", 0.9},
                                         {"ValorCbs", base * 0.009},
                                         {"ValorIs", base * 0.1},
                                         {"AliquotaIbsEstadual", 0.1},
                                         {"ValorIbsEstadual", base * 0.001},
                                         {"VItemRefTrib", base + 10},
                                         {"EhNullGrupoIs", true},
                                         {"EhNullGrupoRegular", true},
                                         {"TipoEnteGov", 7},
                                         {"EhSuframa", true}})
                    .AsJSon();
            return HttpResponse{.body = resposta.toUtf8()};
        });
        itens.itens = {Item(1, 100, 10), Item(2, 50, 0), Item(3, 20, 30)};
    }

    bool Insere(TSaidaMovimentoImpostos& saida, const QString& origem = "P", int contato = 0)
    {
        return movimento.InsereMovimentoImpostos(
            {.nota = {.NumeroNota = 10, .SerieNota = "1", .TipoTransacao = "P21", .TipoItem = "P", .Contador = 1},
             .OrigemDaTabelaImpostos = origem,
             .Contato = contato},
            saida);
    }

    QTemporaryDir pasta;
    ScriptedPrompts prompts;
    HttpServer server;
    ItensFixos itens;
    TCalculoMovimentoImpostos calculo{conexao, geral.Web()};
    TMovimentoImpostosNF movimento{geral, geral.Tributos().Reforma(), itens, calculo};
};

TEST_F(MovimentoNF, StoresEachLineAndSumsThemIntoTheHeader)
{
    ASSERT_TRUE(conexao.IniciaTransacao());
    TSaidaMovimentoImpostos saida;
    EXPECT_TRUE(Insere(saida)) << saida.MsgException.toStdString();
    ASSERT_TRUE(conexao.ComitaTransacao());

    // The third line's base would be negative: it takes the item value.
    QList<double> bases;
    for (const ReceivedRequest& pedido : server.requests)
        bases << JsonParse(pedido.body).GetD("BaseCalculo");
    EXPECT_THAT(bases, ElementsAre(90, 50, 20));
    EXPECT_THAT(db.Rows("select ORDEM_ITEM, ORDEM_SERVICO, ORIGEM_DA_TABELA_IMPOSTOS, BASE_CBSIBS, VAL_CBS, VAL_IBS,"
                        " CST_IS, VAL_VITEM_REF_TRIB, IND_DOACAO from FAT_MOVIMENTO_IMPOSTOS order by ORDEM_ITEM"),
                ElementsAre("1|null|P|90|0,81|0,09|null|100|0", "2|null|P|50|0,45|0,05|null|60|0",
                            "3|null|P|20|0,18|0,02|null|30|0"));
    EXPECT_THAT(db.Rows("select BASE_CBSIBS, VAL_CBS, VAL_IBS_ESTADUAL, VAL_IBS, VAL_VNFTOT_REF_TRIB,"
                        " TIPO_ENTIDADE_GOVERNO, EH_SUFRAMA, EH_ORGAO_PUBLICO, IND_BEM_MOVEL_USADO"
                        " from FAT_MOVIMENTO_CAPA"),
                ElementsAre("160|1,44|0,16|0,16|190|null|S|N|null"));

    // A second run adds rows under new ids.
    EXPECT_TRUE(Insere(saida));
    EXPECT_THAT(db.Rows("select count(distinct ID_MOV_IMP) from FAT_MOVIMENTO_IMPOSTOS"), ElementsAre("6"));
}

TEST_F(MovimentoNF, TheCustomerIsTheOneWhereTheGoodsGo)
{
    // Delivered to another customer: its code goes with its location.
    db.Run(R"(
        insert into FAT_CEP (CEP, COD_MUNICIPIO, UF) values ('88000-000', '4205407', 'SC');
        insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CEP_ENTREGA, CATEGORIA) values (903, 'SC', '88000-000', 5);
        insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, COD_LOCAL_ENTREGA) values (1, 1, 66, 'P', 903);
    )");
    itens.itens = {Item(1, 100, 10)};
    TSaidaMovimentoImpostos saida;
    EXPECT_TRUE(Insere(saida, "P", 66)) << saida.MsgException.toStdString();
    ASSERT_EQ(server.requests.size(), 1);
    const IJsonNode pedido = JsonParse(server.requests.at(0).body);
    EXPECT_EQ(pedido.GetI("CodigoCliente"), 903);
    EXPECT_EQ(pedido.GetS("UFCliente"), "SC");
    EXPECT_EQ(pedido.GetI("CategoriaCliente"), 5);

    // Abroad: a first call finds the selective tax, which the second one's base carries with the imported values.
    db.Run("insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CATEGORIA) values (902, 'EX', 3)");
    TItemNotaReforma exterior = Item(2, 100, 10);
    exterior.CLIENTE = 902;
    exterior.VAL_ITEM_IMPORTADOS = 5;
    exterior.VAL_IMPOSTOS_IMPORTADOS = 1;
    itens.itens = {exterior};
    server.requests.clear();
    EXPECT_TRUE(Insere(saida)) << saida.MsgException.toStdString();
    QList<double> bases;
    for (const ReceivedRequest& chamada : server.requests)
        bases << JsonParse(chamada.body).GetD("BaseCalculo");
    // 100 - 10, then (100 + 5 + 9) - (10 + 1).
    EXPECT_THAT(bases, ElementsAre(90, 103));
    EXPECT_EQ(JsonParse(server.requests.at(1).body).GetI("CodigoCliente"), 902);
    EXPECT_THAT(db.Rows("select BASE_CBSIBS, BASE_IS, VAL_IS from FAT_MOVIMENTO_IMPOSTOS where ORDEM_ITEM = 2"),
                ElementsAre("103|90|9"));
}

TEST_F(MovimentoNF, ADonationCodeMarksTheLineAndAGovernmentPurchaseUpdatesTheLinesItHas)
{
    itens.itens = {Item(4, 100, 10)};
    TSaidaMovimentoImpostos saida;
    EXPECT_TRUE(Insere(saida)) << saida.MsgException.toStdString();
    EXPECT_THAT(db.Rows("select IND_DOACAO from FAT_MOVIMENTO_IMPOSTOS"), ElementsAre("1"));

    // A purchase by the government keeps the line entered and writes the government's figures into it.
    server.Handle("/api/fiscal/tributacao", [](const ReceivedRequest&) {
        return HttpResponse{.body = IJsonNode(TJsonNameTable{{"CstCbsIbs", 0},
                                                             {"AliquotaCbsGov", 0.5},
                                                             {"TribCbsGov", 0.45},
                                                             {"AliquotaIbsUfGov", 0.05},
                                                             {"TribIbsUfGov", 0.05},
                                                             {"VItemRefTrib", 120},
                                                             {"EhNullGrupoIs", true},
                                                             {"EhNullGrupoRegular", true}})
                                        .AsJSon()
                                        .toUtf8()};
    });
    itens.itens[0].MODALIDADE = "F";
    EXPECT_TRUE(Insere(saida)) << saida.MsgException.toStdString();
    EXPECT_THAT(db.Rows("select count(*), max(ALIQCBS_GOV), max(VAL_TRIBCBS_GOV), max(VAL_TRIBIBSUF_GOV),"
                        " max(VAL_VITEM_REF_TRIB) from FAT_MOVIMENTO_IMPOSTOS"),
                ElementsAre("1|0,5|0,45|0,05|120"));
    EXPECT_THAT(db.Rows("select TIPO_OPERACAO_GOVERNO from FAT_MOVIMENTO_CAPA"), ElementsAre("2"));
}

TEST_F(MovimentoNF, AHeaderThatCannotBeWrittenFailsTheRunAndRollsItBack)
{
    db.Run("delete from FAT_MOVIMENTO_CAPA");
    ASSERT_TRUE(conexao.IniciaTransacao());
    TSaidaMovimentoImpostos saida;
    EXPECT_FALSE(Insere(saida));
    EXPECT_EQ(saida.MsgException, "[Erro 2133] Erro ao gravar a capa da nota fiscal.");
    EXPECT_FALSE(conexao.EmTransacao());
    EXPECT_THAT(db.Rows("select count(*) from FAT_MOVIMENTO_IMPOSTOS"), ElementsAre("0"));
}

TEST_F(MovimentoNF, StopsWhereTheCustomerTheServiceOrTheCodeSaysSo)
{
    TSaidaMovimentoImpostos saida;
    itens.itens[0].CLIENTE = 901;
    EXPECT_FALSE(Insere(saida));
    EXPECT_EQ(saida.Mensagem, "Cliente não possui CEP\r\nAtualize o cadastro do cliente e emita a nota novamente!");

    // Code 400 is for service invoices only: the run stops, true, without a header.
    itens.itens = {Item(9, 100, 0)};
    saida = {};
    EXPECT_TRUE(Insere(saida));
    EXPECT_TRUE(saida.Mensagem.startsWith("O CST CBS/IBS = 400, só poderá ser utilizado em notas fiscais de Serviço!"));
    EXPECT_THAT(db.Rows("select count(*) from FAT_MOVIMENTO_IMPOSTOS"), ElementsAre("0"));

    server.Answer("/api/fiscal/tributacao", R"({"MensagemDeErro":"NCM sem regra"})", 400);
    EXPECT_FALSE(Insere(saida));
    EXPECT_THAT(prompts.TakeTexts(), Contains("NCM sem regra. [Erro: 400]"));

    db.Run("delete from GER_PARAM_CORINGA");
    saida = {};
    EXPECT_TRUE(Insere(saida));
    EXPECT_TRUE(saida.EmitiuNFeDePecas);
    EXPECT_THAT(db.Rows("select BASE_CBSIBS from FAT_MOVIMENTO_CAPA"), ElementsAre("null"));
}

TEST_F(MovimentoNF, AReturnCopiesTheReferencedLineScaledByTheQuantity)
{
    db.Run(R"(
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, NFE_CHAVE_ACESSO) values (1, 1, 5, '1', 'P21', 1, '43260100000000000000550010000000051000000050');
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 5, '1', 'P21', 1, 2, 77, 4);
        insert into FAT_MOVIMENTO_IMPOSTOS (ID_MOV_IMP, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
            TIPO_TRANSACAO, CONTADOR, ORIGEM_DA_TABELA_IMPOSTOS, ORDEM_ITEM, CST_CBSIBS, COD_CLASSIF_CBSIBS,
            BASE_CBSIBS, ALIQ_CBS, VAL_CBS, CST_IS, BASE_IS, ALIQ_IS, VAL_IS, VAL_VITEM_REF_TRIB)
            values (900000, 1, 1, 5, '1', 'P21', 1, 'P', 2, 0, 1, 400, 0.9, 3.6, 0, 10, 20, 2, 400);
    )");
    TItemNotaReforma devolucao = Item(1, 100, 0);
    devolucao.SUBTIPO_TRANSACAO = "D";
    devolucao.NFE_REFERENCIAL_CHAVE_ACESSO = "43260100000000000000550010000000051000000050";
    devolucao.ITEM_ESTOQUE = 77;
    devolucao.CODIGO_ITEM = "77";
    itens.itens = {devolucao};
    TSaidaMovimentoImpostos saida;
    EXPECT_TRUE(Insere(saida)) << saida.MsgException.toStdString();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_THAT(db.Rows("select BASE_CBSIBS, ALIQ_CBS, VAL_CBS, BASE_IS, ALIQ_IS, VAL_IS from FAT_MOVIMENTO_IMPOSTOS"
                        " where NUMERO_NOTA_FISCAL = 10"),
                ElementsAre("100|0,9|0,9|10|20|2"));

    // Nothing to copy: the run stops without a header.
    itens.itens[0].NFE_REFERENCIAL_CHAVE_ACESSO = "outra";
    EXPECT_TRUE(Insere(saida));
    EXPECT_THAT(db.Rows("select count(*) from FAT_MOVIMENTO_IMPOSTOS where NUMERO_NOTA_FISCAL = 10"), ElementsAre("1"));

    // An adjustment, and a transfer entry, that name no document have nothing to copy: no call, no row, no header,
    // not even from a document stored with an empty key.
    db.Run("update FAT_MOVIMENTO_CAPA set NFE_CHAVE_ACESSO = '' where NUMERO_NOTA_FISCAL = 5");
    itens.itens[0].SUBTIPO_TRANSACAO.clear();
    itens.itens[0].NFE_REFERENCIAL_CHAVE_ACESSO.clear();
    itens.itens[0].NF_AJUSTE_ESTORNO = "S";
    TItemNotaReforma transferencia = Item(2, 100, 0);
    transferencia.TIPO = "E";
    transferencia.SUBTIPO_TRANSACAO = "T";
    for (const TItemNotaReforma& semChave : {itens.itens[0], transferencia}) {
        itens.itens = {semChave};
        saida = {};
        EXPECT_TRUE(Insere(saida)) << saida.MsgException.toStdString();
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_THAT(db.Rows("select count(*) from FAT_MOVIMENTO_IMPOSTOS where NUMERO_NOTA_FISCAL = 10"),
                    ElementsAre("1"));
    }
}

TEST(ReformaItem, BasesReferenceValuesAndIndicators)
{
    const struct
    {
        double valor, impostos, auxOutros;
        const char* tipoItem;
        double base;
    } bases[] = {{100, 10, 0, "P", 90}, {100, 10, 5, "P", 85}, {20, 30, 0, "P", 20}, {20, 30, 0, "L", 30}};
    for (const auto& c : bases) {
        TItemNotaReforma item{.VALOR_ITEM = c.valor,
                              .VAL_IMPOSTOS = c.impostos,
                              .VALOR_ICMS_AUX_OUTROS = c.auxOutros,
                              .CALCULAICMS_NAOGRAVA_NANF = "S"};
        EXPECT_DOUBLE_EQ(BaseDoItemReforma(item, c.tipoItem), c.base) << c.valor << c.tipoItem;
    }

    TItemNotaReforma item{.VALOR_ITEM = 100, .SOMA_PIS_COFINS = "S", .VAL_PIS_ST = 1, .VAL_COFINS_ST = 2};
    EXPECT_DOUBLE_EQ(ValorReferenciaItem(item, 55), 55);
    item.TOT_SERVICOS = 1;
    item.VAL_IPI = 5;
    item.ICMSDESONERADO_DESCONTADONOTA = "S";
    item.VAL_ICMS_COMO_DESCONTO = 4;
    EXPECT_DOUBLE_EQ(ValorReferenciaItem(item, 55), 104);

    EXPECT_EQ(IndicadorDoacao(410026, item), "1");
    EXPECT_EQ(IndicadorDoacao(1, item), "0");
    item.CODIGO_LIVROFISCAL = "6910";
    EXPECT_EQ(IndicadorDoacao(1, item), "1");

    TItemNotaReforma usado{.TIPO = "E", .INDICADOR_IE = "9", .FISJUR = "F"};
    EXPECT_EQ(IndicadorBemMovelUsado(usado), "1");
    usado.PRODUTOR_RURAL = "S";
    EXPECT_EQ(IndicadorBemMovelUsado(usado), "null");
    usado = {.TIPO = "E", .EH_MEI = "S", .UTILIZA_VEICULOS_USADOS = "N", .FISJUR = "J"};
    EXPECT_EQ(IndicadorBemMovelUsado(usado), "null");
}

} // namespace
