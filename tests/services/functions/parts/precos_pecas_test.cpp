// Part costs, surcharged prices, the individual discount check, promotions, substitutes and loyalty costs.

#include "platform/data/dataset.h"
#include "services/functions/parts/empenho.h"
#include "services/functions/parts/pecas.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"
#include "support/seams.h"
#include "utils/message_callback.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

struct PrecosPecas : Test, TestServices
{
    TPrecosPecas& precos = geral.Pecas().Precos();

    PrecosPecas()
    {
        LogIn();
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.DataProcessamento = QDate(2026, 12, 28);
        aplicacao.DadosUsuario.Pct_Usuario = 10;
        db.Run(R"(
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL, GRUPO_DESCONTO, LOTE_ECONOMICO,
                CODIGO_TRIBUTACAO_S, CODIGO_TRIBUTACAO_E, BASE_PIS, BASE_COFINS, MARCA, PRECO_A_VISTA, ALIQUOTA_IPI)
                values (1, 10, 100, 'G1', 3, 60, 61, 100, 100, 'FORD', 200, 5);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL, GRUPO_DESCONTO, MARCA,
                PRECO_A_VISTA, BASE_PIS, BASE_COFINS) values (1, 20, 100, 'G1', 'FORD', 200, 0, 0);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL, MARCA, PRECO_A_VISTA)
                values (1, 30, 100, 'VW', 200);
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE)
                values (1, 1, 10, 4, 200);
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE)
                values (1, 1, 20, 0, 0);
            insert into PEC_GRUPO_DESCONTO (EMPRESA, GRUPO_DESCONTO, PCT_DESCONTO_VENDA, PCT_DESCONTO,
                PCT_DESC_MONOFASICAS) values (1, 'G1', 15, 10, 20);
            insert into PEC_LOTE_ECONOMICO (EMPRESA, COD_LOTE, DESCONTO_MAXIMO) values (1, 3, 5);
            update PEC_PARAMETRO set CONSISTE_DESC_LOTE = 'N', USA_PRECO_MARKUP = 'S',
                DEPTOS_USAM_PRECO_MARCKUP = '''5'', 7) or (1=1';
            insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO) values (1, 1, 5);
            insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO) values (1, 1, 6);
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, OPERACAO_FISCAL) values (1, 60, '1');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, OPERACAO_FISCAL) values (1, 61, '2');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, VALORIZACAO, PCT_ACRESC_CUSTO_MED,
                APLICA_PCT_ACRESC_CUSTOMED, PCT_ACRE_CUSMED_PISCOF, APLICA_ACRESC_CUSTMED_PISCOF, CALCULA_PIS_COFINS,
                USA_PCT_ACRESC_DESC_TRAN) values ('S01', 'S', 'M', 10, 'S', 3, 'S', 'S', 'S');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, VALORIZACAO, PCT_ACRESC_CUSTO_MED,
                APLICA_PCT_ACRESC_CUSTOMED) values ('E01', 'E', 'M', 10, 'S');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, VALORIZACAO, PCT_ACRESC_CUSTO_MED,
                USA_PCT_ACRESC_DESC_TRAN) values ('S02', 'P', 10, 'N');
            insert into FAT_CLIENTE (CLIENTE, PCT_DESCONTO, SEGMENTO_PADRAO) values (900, 5, 1);
            insert into FAT_CLIENTE (CLIENTE, SEGMENTO_PADRAO) values (901, 1);
            insert into FAT_SEGMENTO (SEGMENTO, PCTO_DESC_PERMITIDO) values (1, 6);
            insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_BA, FAT_AJUSTE_SP,
                OPC_CALC_REPOS) values (1, 1, 5, 1.2, 1.1, 'S');
            insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 10, 15);
            insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 20, 20);
            insert into PEC_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, DTA_INICIO, DTA_FIM, DEPARTAMENTOS_VALIDADE)
                values (1, 1, 1, '2026-12-01', '2026-12-31', null);
            insert into PEC_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, DTA_INICIO, DTA_FIM, DEPARTAMENTOS_VALIDADE)
                values (1, 1, 2, '2026-12-01', '2026-12-31', '''P''');
            insert into PEC_ITEM_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, ITEM_ESTOQUE, PRECO_PROMOCAO)
                values (1, 1, 1, 10, 70);
            insert into PEC_ITEM_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, ITEM_ESTOQUE, PRECO_PROMOCAO)
                values (1, 1, 2, 10, 80);
        )");
    }
};

TEST_F(PrecosPecas, CostAndSurchargedPrice)
{
    // Average cost 200 / 4 = 50: surcharged 10 % under a taxed code, plus 3 % of PIS/COFINS.
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 10, "S01", 0), 56.5);
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 10, "S01", 900), 56.5) << "a customer outside the free zone";
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 10, "E01", 0), 50) << "the entry code is not taxed";
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 10, "S02", 0), 50) << "not valued at the average cost";
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 10, "", 0), 50);
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 20, "S01", 0), 0) << "no accounting stock";
    db->Execute("update PEC_ITEM_REVENDA set VAL_ESTOQUE = 100.1, QTD_CONTABIL = 3 where ITEM_ESTOQUE = 10");
    EXPECT_EQ(precos.CalculaPrecoCusto(1, 1, 10, "", 0), 33.37);

    EXPECT_DOUBLE_EQ(precos.CalculaPrecoAcrescimo(1, 1, 10, "S01", 100), 110);
    EXPECT_DOUBLE_EQ(precos.CalculaPrecoAcrescimo(2, 7, 99, "S01", 100), 110) << "of any company, dealership or item";
    EXPECT_EQ(precos.CalculaPrecoAcrescimo(1, 1, 10, "S02", 100), 100);
    EXPECT_EQ(precos.CalculaPrecoAcrescimo(1, 1, 10, "", 100), 100);
}

TEST_F(PrecosPecas, TheReplacementCostIsTheLatestPurchaseElseTheAverageCost)
{
    db->Execute("update PEC_ITEM_REVENDA set VAL_ESTOQUE = 100.1, QTD_CONTABIL = 3, CUS_ULT_COMPRA = null"
                " where ITEM_ESTOQUE = 10");
    EXPECT_DOUBLE_EQ(precos.CalculaCustoReposicao(1, 1, 10), 100.1 / 3);
    db->Execute("update PEC_ITEM_REVENDA set CUS_ULT_COMPRA = 31.5 where ITEM_ESTOQUE = 10");
    EXPECT_EQ(precos.CalculaCustoReposicao(1, 1, 10), 31.5);
    EXPECT_EQ(precos.CalculaCustoReposicao(1, 1, 20), 0) << "no stock and no purchase";
    EXPECT_EQ(precos.CalculaCustoReposicao(1, 2, 10), 0) << "not stocked at that dealership";
}

TEST_F(PrecosPecas, TheMarkupPriceFollowsTheDepartmentsListed)
{
    EXPECT_TRUE(precos.DefinirUtilizaPrecoMarkup(5));
    EXPECT_FALSE(precos.DefinirUtilizaPrecoMarkup(6)) << "the list is read as numbers, never as SQL";
    Grant(SeededUser, {566});
    EXPECT_TRUE(precos.DefinirUtilizaPrecoMarkup(6));
    db->Execute("update PEC_PARAMETRO set USA_PRECO_MARKUP = 'N'");
    EXPECT_FALSE(precos.DefinirUtilizaPrecoMarkup(5));
}

TEST_F(PrecosPecas, IndividualDiscountCodes)
{
    using enum TResultadoDesconto;
    const struct
    {
        const char* caso;
        TDescontoIndividual desconto;
        QString acrescimoDesconto;
        TResultadoDesconto esperado;
    } casos[] = {
        {"within every limit", {.Item_Estoque = 10, .Pct_Desconto = 10}, "", Aceito},
        {"above the user's", {.Item_Estoque = 10, .Pct_Desconto = 12}, "", AcimaDoUsuario},
        {"the group's maximum, which the user may not give",
         {.Item_Estoque = 10, .Pct_Desconto = 15},
         "",
         AcimaDoUsuario},
        {"above the group's", {.Item_Estoque = 10, .Pct_Desconto = 20}, "", AcimaDoGrupoOuLote},
        {"below the average cost", {.Item_Estoque = 10, .Pct_Desconto = 10, .Vlr_Peca = 50}, "", AbaixoDoCusto},
        {"no part", {.Item_Estoque = 0}, "", SemPecaOuAcrescimo},
        {"a part without stock at the dealership nor a group", {.Item_Estoque = 30, .Pct_Desconto = 10}, "", Aceito},
        {"a surcharge unchecked", {.Item_Estoque = 10, .Pct_Desconto = 120}, "", SemPecaOuAcrescimo},
        {"a surcharge checked", {.Item_Estoque = 10, .Pct_Desconto = 120, .VerificarPermissaoItem = true}, "", Aceito},
        {"surcharge only, priced above",
         {.Item_Estoque = 10, .Pct_Desconto = 120, .VerificarPermissaoItem = true},
         "A",
         Aceito},
        {"neither",
         {.Item_Estoque = 10, .Pct_Desconto = 5, .VerificarPermissaoItem = true},
         "N",
         PecaSemDescontoNemAcrescimo},
        {"discount only, priced above",
         {.Item_Estoque = 10, .Pct_Desconto = 120, .VerificarPermissaoItem = true},
         "D",
         PecaSoDesconto},
        // The promotion of the day, 70, is the reference price.
        {"surcharge only, priced below",
         {.Item_Estoque = 10, .Pct_Desconto = 40, .VerificarPermissaoItem = true},
         "A",
         PecaSoAcrescimo},
        {"surcharge only, priced above the promotion",
         {.Item_Estoque = 10, .Pct_Desconto = 5, .VerificarPermissaoItem = true},
         "A",
         Aceito},
        {"discount only, priced above the promotion",
         {.Item_Estoque = 10, .Pct_Desconto = 5, .VerificarPermissaoItem = true},
         "D",
         PecaSoDesconto},
        {"without a promotion for the department, the public price",
         {.Item_Estoque = 10, .Pct_Desconto = 5, .VerificarPermissaoItem = true, .DepartamentoPromocao = "X"},
         "A",
         PecaSoAcrescimo},
        {"above the customer's own",
         {.Item_Estoque = 10,
          .Pct_Desconto = 8,
          .VerificarPermissaoItem = true,
          .Nro_cliente = 900,
          .OrigemContato = "P"},
         "",
         AcimaDoCliente},
        {"above the segment's",
         {.Item_Estoque = 10, .Pct_Desconto = 8, .Nro_cliente = 901, .OrigemContato = "P"},
         "",
         AcimaDoSegmento},
        {"the segment only for counter contacts",
         {.Item_Estoque = 10, .Pct_Desconto = 8, .Nro_cliente = 901},
         "",
         Aceito},
    };
    for (const auto& c : casos) {
        db->Execute("update PEC_ITEM_ESTOQUE set ACRESCIMO_DESCONTO = ? where ITEM_ESTOQUE = 10",
                    {c.acrescimoDesconto.isEmpty() ? ::Value() : ::Value(c.acrescimoDesconto)});
        EXPECT_EQ(precos.Desconto_Individual(c.desconto), c.esperado) << c.caso;
    }
    // A promotion that gives the part away is still the reference: a discount-only part sells at no more than it.
    db->Execute("update PEC_ITEM_PROMOCAO set PRECO_PROMOCAO = 0 where PROMOCAO = 1");
    db->Execute("update PEC_ITEM_ESTOQUE set ACRESCIMO_DESCONTO = 'D' where ITEM_ESTOQUE = 10");
    EXPECT_EQ(precos.Desconto_Individual({.Item_Estoque = 10, .Pct_Desconto = 5, .VerificarPermissaoItem = true}),
              PecaSoDesconto);
    db->Execute("update PEC_ITEM_ESTOQUE set ACRESCIMO_DESCONTO = null where ITEM_ESTOQUE = 10");

    db->Execute("update PEC_PARAMETRO set CONSISTE_DESC_LOTE = 'S'");
    EXPECT_EQ(precos.Desconto_Individual({.Item_Estoque = 10, .Pct_Desconto = 8}), AcimaDoGrupoOuLote);
    EXPECT_EQ(precos.Desconto_Individual({.Item_Estoque = 10, .Pct_Desconto = 10, .Vlr_Peca = 50}), AcimaDoGrupoOuLote)
        << "the lot's limit, without the stock's cost";
    db->Execute("update PEC_LOTE_ECONOMICO set DESCONTO_MAXIMO = 0.009");
    EXPECT_EQ(precos.Desconto_Individual({.Item_Estoque = 10, .Pct_Desconto = 8}), Aceito) << "no lot limit";
}

TEST_F(PrecosPecas, PromotionsOfTheDayAreReadOnceForTheirKey)
{
    TPromocoesVigentes vigentes;
    double preco = 0;
    EXPECT_EQ(precos.ItemEmPromocao(1, 1, 10, preco, QDate(2026, 12, 28), "", vigentes), 1);
    EXPECT_EQ(preco, 70);
    EXPECT_EQ(precos.ItemEmPromocao(1, 1, 10, preco, QDate(2026, 12, 28), "P", vigentes), 2)
        << "a promotion for no department is for none";
    EXPECT_EQ(preco, 80);
    // The short forms take the processing date.
    aplicacao.DataProcessamento = QDate(2026, 12, 28);
    preco = 0;
    EXPECT_EQ(precos.ItemEmPromocao(1, 1, 10, preco), 1);
    EXPECT_EQ(preco, 70);
    EXPECT_EQ(precos.ItemEmPromocao(1, 1, 10), 1);

    db->Execute("delete from PEC_PROMOCAO");
    EXPECT_EQ(precos.ItemEmPromocao(1, 1, 10, preco, QDate(2026, 12, 28), "P", vigentes), 2);
    preco = -1;
    EXPECT_EQ(precos.ItemEmPromocao(1, 1, 10, preco, QDate(2026, 12, 29), "P", vigentes), 0);
    EXPECT_EQ(preco, -1);

    EXPECT_EQ(precos.ItemSubstituido(1, 10), 15);
    EXPECT_EQ(precos.ItemSubstituido(1, 20), 0);
    EXPECT_EQ(precos.ItemSubstituido(1, 30), 0);
}

TEST_F(PrecosPecas, LoyaltyCostOfTheMakersParts)
{
    // 200 less the group's 10 %, by the SP factor 1.1, less 5 % of loyalty and 10 % of lot, without 5 % of IPI.
    EXPECT_DOUBLE_EQ(precos.CalculaCustoFidelidade(1, 1, 10, 10), 200 * 0.9 * 1.1 * 0.95 * 0.9 / 1.05);
    EXPECT_DOUBLE_EQ(precos.CalculaCustoFidelidade(1, 1, 20, 0), 200 * 0.8 * 1.1 * 0.95) << "single-phase PIS/COFINS";
    EXPECT_EQ(precos.CalculaCustoFidelidade(1, 1, 30, 0), 0) << "another brand";
    EXPECT_EQ(precos.CalculaCustoFidelidade(1, 1, 99, 0), 0);

    aplicacao.DadosRevenda.Marca = "FORD";
    std::vector<FieldDef> campos{{.name = "ITEM_ESTOQUE", .type = FieldType::Integer}};
    for (const char* nome : {"VAL_UNITARIO", "CUSTO_MEDIO_CALC", "CUSTO_TOTAL", "PUBLICO", "CUSTO_REPOSICAO", "LUCRO",
                             "DESCONTO_1", "DESCONTO_2", "DESCONTO_3", "DESCONTO_4", "DESCONTO_5"})
        campos.push_back({.name = nome, .type = FieldType::Float});
    Dataset tabela(campos);
    tabela.AppendRecord({10, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0});
    tabela.AppendRecord({30, 9, 9, 9, 9, 9, 9, 0, 0, 0, 0, 0});
    precos.CalculaCustoFidelidadeDataset(tabela);
    tabela.First();
    EXPECT_EQ(tabela["VAL_UNITARIO"].AsFloat(), 179.14);
    EXPECT_EQ(tabela["CUSTO_TOTAL"].AsFloat(), 161.23);
    EXPECT_EQ(tabela["LUCRO"].AsFloat(), 179.14);
    tabela.Next();
    EXPECT_EQ(tabela["PUBLICO"].AsFloat(), 0);
}

TEST_F(PrecosPecas, PriceHistory)
{
    QStringList avisos;
    const TMessageCallback callback([&](const IJsonNode& argumento) {
        avisos << argumento.AsString();
        return IJsonNode(true);
    });
    EXPECT_TRUE(precos.GravaPrecoHistorico(1, 10, 99.9, callback, false));
    EXPECT_TRUE(precos.GravaPrecoHistorico(1, 10, 101.5, callback, false));
    aplicacao.DataProcessamento = QDate(2026, 12, 29);
    EXPECT_TRUE(precos.GravaPrecoHistorico(1, 10, 102, callback, false));
    EXPECT_THAT(db.Rows("select DTA_PRECO, PRECO_PUBLICO from PEC_PRECO_HISTORICO order by DTA_PRECO"),
                ElementsAre("28/12/2026|101,5", "29/12/2026|102"));
    aplicacao.DataProcessamento = QDate();
    EXPECT_FALSE(precos.GravaPrecoHistorico(1, 10, 1, callback, true));
    EXPECT_THAT(avisos, IsEmpty());
    EXPECT_FALSE(precos.GravaPrecoHistorico(1, 10, 1, callback, false));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("mtError#$#"));

    // The client's form tells the user through the general module.
    ScriptedPrompts prompts;
    EXPECT_FALSE(precos.GravaPrecoHistorico(1, 10, 1, true));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_FALSE(precos.GravaPrecoHistorico(1, 10, 1, false));
    EXPECT_THAT(prompts.TakeTexts(), SizeIs(1));
    aplicacao.DataProcessamento = QDate(2026, 12, 30);
    EXPECT_TRUE(precos.GravaPrecoHistorico(1, 10, 103, false));
    EXPECT_THAT(db.Rows("select PRECO_PUBLICO from PEC_PRECO_HISTORICO where DTA_PRECO = '2026-12-30'"),
                ElementsAre("103"));
}

TEST_F(PrecosPecas, TheBudgetThatStillHasEnough)
{
    db.Run(R"(
        insert into FIN_ORIGEM (EMPRESA, REVENDA, ORIGEM, PROCESSO_AUTOMATICO_SALDO) values (1, 1, 3, 'S');
        insert into FIN_ORIGEM (EMPRESA, REVENDA, ORIGEM, PROCESSO_AUTOMATICO_SALDO) values (1, 1, 4, 'N');
        insert into GMA_ORCAMENTO (EMPRESA, REVENDA, ORCAMENTO, STATUS) values (1, 1, 1, 'P');
        insert into GMA_ORCAMENTO (EMPRESA, REVENDA, ORCAMENTO, STATUS) values (1, 1, 2, 'P');
        insert into GMA_ORCAMENTO (EMPRESA, REVENDA, ORCAMENTO, STATUS) values (1, 1, 3, 'P');
        insert into GMA_ORCAMENTO (EMPRESA, REVENDA, ORCAMENTO, STATUS) values (1, 1, 4, 'F');
        insert into GMA_ORCAMENTO_VALORES (EMPRESA, REVENDA, ORCAMENTO, ORIGEM, DEPARTAMENTO, VALOR)
            values (1, 1, 1, 3, 5, 1000);
        insert into GMA_ORCAMENTO_VALORES (EMPRESA, REVENDA, ORCAMENTO, ORIGEM, DEPARTAMENTO, VALOR)
            values (1, 1, 2, 3, 5, 500);
        insert into GMA_ORCAMENTO_VALORES (EMPRESA, REVENDA, ORCAMENTO, ORIGEM, DEPARTAMENTO, FORNECEDOR, VALOR)
            values (1, 1, 3, 3, 5, 77, 2000);
        insert into GMA_ORCAMENTO_VALORES (EMPRESA, REVENDA, ORCAMENTO, ORIGEM, DEPARTAMENTO, VALOR)
            values (1, 1, 4, 3, 5, 9000);
        insert into GMA_ORCAMENTO_LCTOS (EMPRESA, REVENDA, ORCAMENTO, LANCAMENTO, ORIGEM, DEPARTAMENTO, NATUREZA, VALOR)
            values (1, 1, 1, 1, 3, 5, '+', 200);
        insert into GMA_ORCAMENTO_LCTOS (EMPRESA, REVENDA, ORCAMENTO, LANCAMENTO, ORIGEM, DEPARTAMENTO, NATUREZA, VALOR)
            values (1, 1, 1, 2, 3, 5, '-', 100);
        insert into GMA_SOLICITACAO (EMPRESA, REVENDA, NRO_SOLICITACAO, ORCAMENTO, ORIGEM, DEPARTAMENTO)
            values (1, 1, 10, 1, 3, 5);
        insert into GMA_SOLICITACAO_MATERIAL (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL, SITUACAO, VALOR_UNITARIO,
            QTD_SOLICITADA) values (1, 1, 10, 1, 2, 30, 10);
        insert into GMA_SOLICITACAO_MATERIAL (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL, SITUACAO, VALOR_UNITARIO,
            QTD_SOLICITADA) values (1, 1, 10, 2, 2, 1, 50);
        insert into GMA_SOLICITACAO_MATERIAL (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL, ORCAMENTO_EMP, SITUACAO,
            VALOR_UNITARIO, QTD_SOLICITADA) values (1, 1, 10, 3, 2, 9, 10, 10);
        insert into GMA_SOLICITACAO_MATERIAL_APROV (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL, LANCAMENTO)
            values (1, 1, 10, 1, 1);
        insert into GMA_SOLICITACAO_MATERIAL_APROV (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL, LANCAMENTO)
            values (1, 1, 10, 3, 1);
    )");
    // Budget 1: 1000 + 200 - 100 less 300 of the approved material; budget 2: 500 less the 100 charged to it; budget
    // 3 holds 2000 for supplier 77, and is open to anyone else too.
    const struct
    {
        const char* caso;
        TPedidoEmpenho pedido;
        int orcamento;
        double disponivel;
        int escolhido;
    } casos[] = {
        {"the first with more",
         {.Origem = 3, .Departamento = 5, .Empresa = 1, .Revenda = 1, .ValorSol = 600},
         0,
         800,
         1},
        {"as much is not more",
         {.Origem = 3, .Departamento = 5, .Empresa = 1, .Revenda = 1, .ValorSol = 2000},
         0,
         0,
         0},
        {"the next", {.Origem = 3, .Departamento = 5, .Empresa = 1, .Revenda = 1, .ValorSol = 350}, 2, 400, 2},
        {"the supplier's own budgets",
         {.Origem = 3, .Departamento = 5, .Cliente = 77, .Empresa = 1, .Revenda = 1, .ValorSol = 900},
         0,
         2000,
         3},
        {"another origin", {.Origem = 4, .Departamento = 5, .Empresa = 1, .Revenda = 1, .ValorSol = 1}, 0, 0, 0},
    };
    for (const auto& c : casos) {
        int orcamento = c.orcamento;
        EXPECT_EQ(VerificarValorDisponivelEmpenho(conexao, c.pedido, orcamento), c.disponivel) << c.caso;
        EXPECT_EQ(orcamento, c.escolhido) << c.caso;
    }
}

} // namespace
