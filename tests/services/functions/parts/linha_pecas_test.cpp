// A chosen part priced into a selection line, with discount, IPI, ICMS-ST and FCP: input beside the line's figures.

#include "platform/data/dataset.h"
#include "services/functions/parts/pecas.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

std::vector<FieldDef> CamposDaLinha()
{
    std::vector<FieldDef> campos;
    for (const char* nome :
         {"ITEM_ESTOQUE_PUB", "ITEM_ESTOQUE_PUB_PAF", "DES_ITEM_ESTOQUE", "LOCACAO", "CODIGO_TRIBUTACAO_S",
          "CATEGORIA_PECAS_ST", "CALCULAR_ICMS_ST_BRUTO", "ORDEM_COMPRA_CLIENTE"})
        campos.push_back({.name = nome});
    for (const char* nome : {"ORDEM", "ITEM_ESTOQUE", "POSICAO_FISCAL", "INDTOT", "LOTE_ECONOMICO", "FORNECEDOR"})
        campos.push_back({.name = nome, .type = FieldType::Integer});
    for (const char* nome : {"QUANTIDADE",
                             "VALOR",
                             "VAL_UNITARIO_4CASAS",
                             "PCT_MARGEM_LUCRO",
                             "PCT_PIS_IMPORTA",
                             "PCT_BASE_ICMS_RETIDO",
                             "QTDE_DISPONIVEL",
                             "QTD_PERTENCE_TERCEIROS",
                             "VALOR_DESCONTO",
                             "VALOR_TOTAL",
                             "PCT_DESCONTO",
                             "BASE_IPI",
                             "ALIQUOTA_IPI",
                             "VALOR_IPI",
                             "BASE_ICMS",
                             "BASE_ICMS_NORMAL",
                             "BASE_ICMS_RETIDO_UNITARIO",
                             "BASE_ICMS_RETIDO",
                             "VALOR_ICMS_RETIDO",
                             "ALIQUOTA_ICMS",
                             "ICMS_RETIDO",
                             "ICMS_INTERESTADUAL",
                             "BASE_ICMS_OPERACAO_PROPRIA",
                             "VAL_ICMS_OPER_PROPRIA",
                             "VAL_BCFCP_ST",
                             "VAL_FCP_ST",
                             "ALIQ_ICMS_COMB_POBRE",
                             "VAL_ICMS_COMB_POBREZA",
                             "VAL_BC_FCP"})
        campos.push_back({.name = nome, .type = FieldType::Float});
    return campos;
}

struct LinhaPecas : Test, TestServices
{
    TLinhaPecas& linha = geral.Pecas().Linha();
    Dataset selecao{CamposDaLinha()};

    LinhaPecas()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.DadosRevenda.UFRevenda = "RS";
        aplicacao.Execucao.Codigo_do_Cliente = 900;
        aplicacao.Parametros.Tributa_IPI_Pecas = true;
        db.Run(R"(
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE, ALIQUOTA_IPI,
                IPI_VENDA, PRECO_PUBLICO_ATUAL, CODIGO_TRIBUTACAO_S, CODIGO_TRIBUTACAO_BONIF, CATEGORIA,
                POSICAO_FISCAL, ITEM_DE_FABRICA) values (1, 10, 'ABC123', 'FILTRO', 10, 'S', 100, 60, 61, 5,
                '87089990', 'N');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, ALIQUOTA_IPI, IPI_VENDA,
                PRECO_PUBLICO_ATUAL, CODIGO_TRIBUTACAO_S, CATEGORIA) values (1, 11, 'SEMESTOQUE', 10, 'S', 100, 60, 5);
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, BASE_ICMS_RETIDO,
                VAL_ESTOQUE_SEM_ICMSRET, PCT_MARGEM_LUCRO, LOCACAO_ZONA, LOCACAO_RUA, LOCACAO_ESTANTE,
                LOCACAO_PRATELEIRA, LOCACAO_NUMERO) values (1, 1, 10, 10, 1200, 800, 40, 'A', '2', 'E', '3', '07');
            insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, PCT_MARGEM_LUCRO) values (1, 5, 30);
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, SUBSTITUICAO, BASE_ICM)
                values (1, 60, 'S', 100);
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, SUBSTITUICAO, BASE_ICM)
                values (1, 61, 'N', 100);
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CATEGORIA) values (900, 'RS', 3);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO, PCT_MARGEM_LUCRO_CFOP) values (1, 1, 3, 60, 'V01', 'RS', 5405, 50);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO) values (1, 1, 3, 61, 'V01', 'RS', 5910);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS, ICMS_RETIDO,
                SOMA_ICMS_RETIDO_NOTA, CALCULAR_ICMS_ST_BRUTO, PCT_FECOP) values (1, 1, 5405, 17, 17, 'S', 'N', 2);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS)
                values (1, 1, 5910, 17);
            insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,
                COD_TRIBUTACAO_ORI, PCT_MARGEM_LUCRO_NCM, PCT_MARGEM_LUCRO_NCM_PARALELO)
                values (1, 1, 87080000, 87089999, 'V02', 'RS', 3, 60, 60, 70);
            insert into FAT_IMPOSTO_NCM_NBS (UF, TABELA_NCM_NBS, CODIGO_NCM_NBS, PCT_MARGEM_LUCRO_NCM)
                values ('RS', 0, '87089990', 45);
        )");
    }
};

TEST_F(LinhaPecas, APricedLineCarriesItsDiscountIPIAndSubstitutedICMS)
{
    const TImpostosSelecao venda{.Para_ICMS_Retido = "V",
                                 .TipoTransacao = "V01",
                                 .CEmpresa = 1,
                                 .CRevenda = 1,
                                 .SubTipoTransacao = "T",
                                 .IpiVendaTransacao = "S",
                                 .CalculaICMRetVendaDE = "N",
                                 .UFCliente = "RS",
                                 .Fisjur = "J"};
    const auto com = [&](auto ajuste) {
        TImpostosSelecao impostos = venda;
        ajuste(impostos);
        return impostos;
    };
    const TItemSelecao dois{
        .Ordem = 1, .ItemEstoque = 10, .Quantidade = 2, .Valor = 100, .Desconto = 10, .PctDesconto = 10};
    const struct
    {
        const char* caso;
        TItemSelecao item;
        TImpostosSelecao impostos;
        // Discount, its percentage, total, IPI base and value, ST base, its unit, ST value, FCP, FCP base, margin.
        std::array<double, 11> esperado;
        QString codigo;
        int indTot;
    } casos[] = {
        // The state's margin for the NCM, 45, replaces the CFOP reference's 50; ST base (180 + 18 IPI) x 1.45 =
        // 287.10; ST 17 % of 287.10 less 17 % of 180, less the FCP of 2 % of 287.10.
        {"margin on the value", dois, venda, {10, 10, 180, 90, 18, 287.1, 108, 12.47, 5.74, 287.1, 45}, "60", 1},
        {"a negative discount is its size",
         {.ItemEstoque = 10, .Quantidade = 2, .Valor = 100, .Desconto = -5, .PctDesconto = 7},
         com([](auto& i) { i.Para_ICMS_Retido = "N"; }),
         {5, 7, 190, 95, 19, 0, 0, 0, 0, 0, 30},
         "60",
         1},
        {"a price equal to the reference has no percentage",
         {.ItemEstoque = 10, .Quantidade = 1, .Valor = 110, .Desconto = 10, .PctDesconto = 9.09},
         com([](auto& i) { i.Para_ICMS_Retido = "N"; }),
         {10, 0, 100, 100, 10, 0, 0, 0, 0, 0, 30},
         "60",
         1},
        // The stock's unit base 1200 / 10; ST 17 % of 240 less its FCP of 4.80.
        {"the stock's base",
         dois,
         com([](auto& i) { i.Para_ICMS_Retido = "B"; }),
         {10, 10, 180, 90, 18, 240, 120, 36, 4.8, 240, 30},
         "60",
         1},
        {"no stock, no base",
         {.ItemEstoque = 11, .Quantidade = 2, .Valor = 100},
         com([](auto& i) { i.Para_ICMS_Retido = "B"; }),
         {0, 0, 200, 100, 20, 0, 0, 0, 0, 0, 30},
         "60",
         1},
        // The CFOP of the bonus code sums no ST into the note.
        {"a bonus line", dois, com([](auto& i) { i.Fisjur = "J;0"; }), {10, 10, 180, 0, 0, 0, 0, 0, 0, 0, 45}, "61", 0},
        {"IPI on the public price, with freight",
         {.ItemEstoque = 10, .Quantidade = 2, .Valor = 100, .ValFrete = 20},
         com([](auto& i) {
             i.SubTipoTransacao.clear();
             i.Para_ICMS_Retido = "N";
         }),
         {0, 0, 200, 120, 22, 0, 0, 0, 0, 0, 30},
         "60",
         1},
    };
    for (const auto& c : casos) {
        selecao.EmptyDataSet();
        linha.InsereItemSelecao(c.item, selecao, c.impostos);
        ASSERT_EQ(selecao.RecordCount(), 1) << c.caso;
        std::array<double, 11> obtido{};
        int i = 0;
        for (const char* campo : {"VALOR_DESCONTO", "PCT_DESCONTO", "VALOR_TOTAL", "BASE_IPI", "VALOR_IPI",
                                  "BASE_ICMS_RETIDO", "BASE_ICMS_RETIDO_UNITARIO", "VALOR_ICMS_RETIDO",
                                  "VAL_ICMS_COMB_POBREZA", "VAL_BC_FCP", "PCT_MARGEM_LUCRO"})
            obtido[i++] = selecao[campo].AsFloat();
        for (size_t k = 0; k < obtido.size(); ++k)
            EXPECT_NEAR(obtido[k], c.esperado[k], 1e-9) << c.caso << ", figure " << k;
        EXPECT_EQ(selecao["CODIGO_TRIBUTACAO_S"].AsString(), c.codigo) << c.caso;
        EXPECT_EQ(selecao["INDTOT"].AsInteger(), c.indTot) << c.caso;
    }
}

TEST_F(LinhaPecas, TheOwnOperationOfAStockWithoutSubstitution)
{
    // The stock's unit value without ST, 800 / 10, with the margin 45: a base of 232, whose 17 % less the own ICMS of
    // 17 % of 180 is withheld.
    linha.InsereItemSelecao({.ItemEstoque = 10, .Quantidade = 2, .Valor = 100, .Desconto = 10}, selecao,
                            {.Para_ICMS_Retido = "V",
                             .TipoTransacao = "V01",
                             .CEmpresa = 1,
                             .CRevenda = 1,
                             .Categoria_Pecas_ST = "9",
                             .CalculaICMRetVendaDE = "S"});
    EXPECT_EQ(selecao["BASE_ICMS_OPERACAO_PROPRIA"].AsFloat(), 80);
    EXPECT_DOUBLE_EQ(selecao["VAL_ICMS_OPER_PROPRIA"].AsFloat(), 30.6);
    EXPECT_DOUBLE_EQ(selecao["BASE_ICMS_RETIDO"].AsFloat(), 232);
    EXPECT_DOUBLE_EQ(selecao["VALOR_ICMS_RETIDO"].AsFloat(), 8.84);
    EXPECT_EQ(selecao["PCT_MARGEM_LUCRO"].AsFloat(), 45);
}

TEST_F(LinhaPecas, TheLineNamesAndPlacesThePart)
{
    linha.InsereItemSelecao({.Ordem = 3, .ItemEstoque = 10, .Quantidade = 1, .Valor = 100, .OrdemCompraCliente = "OC9"},
                            selecao, {.Para_ICMS_Retido = "N", .TipoTransacao = "V01", .CEmpresa = 1, .CRevenda = 1});
    EXPECT_EQ(selecao["ORDEM"].AsInteger(), 3);
    EXPECT_EQ(selecao["ITEM_ESTOQUE_PUB_PAF"].AsString(), "00000000ABC123");
    EXPECT_EQ(selecao["LOCACAO"].AsString(), "A 2 E 3 07");
    EXPECT_EQ(selecao["POSICAO_FISCAL"].AsInteger(), 87089990);
    EXPECT_EQ(selecao["QTDE_DISPONIVEL"].AsFloat(), 10);
    EXPECT_EQ(selecao["ORDEM_COMPRA_CLIENTE"].AsString(), "OC9");
    EXPECT_EQ(selecao["VALOR_IPI"].AsFloat(), 0) << "the transaction bears no IPI";
    EXPECT_THROW(linha.InsereItemSelecao({.ItemEstoque = 99}, selecao, {}), Error);
}

TEST_F(LinhaPecas, MarginAndReferencePrice)
{
    // Of the CFOP reference; of the NCM rule, whose parallel margin wins for a part not made by the factory; of the
    // state for the NCM; nothing without the customer.
    EXPECT_EQ(linha.BuscaPercMargemLucro(1, 1, 900, 60, "V01", "SC", "87089990", "S"), 45);
    EXPECT_EQ(linha.BuscaPercMargemLucro(1, 1, 900, 60, "V01", "SC", "", "S"), 50);
    EXPECT_EQ(linha.BuscaPercMargemLucro(1, 1, 900, 60, "V02", "SC", "87089990", "S"), 60);
    EXPECT_EQ(linha.BuscaPercMargemLucro(1, 1, 900, 60, "V02", "SC", "87089990", "N"), 70);
    EXPECT_EQ(linha.BuscaPercMargemLucro(1, 1, 999, 60, "V01", "RS", "", "S"), 0);

    db->Execute("update PEC_ITEM_ESTOQUE set PRECO_GARANTIA = 80, PRECO_CUSTO = 60, PRECO_MARKUP = 120"
                " where ITEM_ESTOQUE = 10");
    EXPECT_EQ(linha.RetornaPrecoPublico("G", false, 10), 80);
    EXPECT_EQ(linha.RetornaPrecoPublico("R", false, 10), 60);
    EXPECT_EQ(linha.RetornaPrecoPublico("", true, 10), 120);
    EXPECT_EQ(linha.RetornaPrecoPublico("", false, 10), 100);
    EXPECT_EQ(linha.RetornaPrecoPublico("", true, 11), 100) << "without a mark-up price";
    EXPECT_EQ(linha.RetornaPrecoPublico("", false, 99), 0);
}

TEST_F(LinhaPecas, PartsPricesComeFromTheTablesOfDealershipOneWhicheverTheUserWorksIn)
{
    TabelasDePreco(10, 90, 70);
    aplicacao.Revenda = 2;
    EXPECT_EQ(linha.RetornaPrecoPublico("", false, 10), 90);
}

} // namespace

namespace {

TEST_F(LinhaPecas, TheChosenPartsBecomeLinesWithTheirUnitDiscount)
{
    Dataset escolhidas({{.name = "COD", .type = FieldType::Integer},
                        {.name = "QTD", .type = FieldType::Float},
                        {.name = "PRECO", .type = FieldType::Float},
                        {.name = "PRECO4", .type = FieldType::Float},
                        {.name = "DESC", .type = FieldType::Float},
                        {.name = "PER", .type = FieldType::Float},
                        {.name = "ORDEM_COMPRA_CLIENTE"}});
    escolhidas.AppendRecord({10, 2, 100, 100.1234, 20, 10, "OC1"});
    escolhidas.AppendRecord({10, 1, 100, 100, 0.004, 0, ""});
    const TImpostosSelecao impostos{.Para_ICMS_Retido = "N", .TipoTransacao = "V01", .CEmpresa = 1, .CRevenda = 1};
    const TCamposSelecionado campos{.Codigo = "COD",
                                    .Quantidade = "QTD",
                                    .Preco = "PRECO",
                                    .Desconto = "DESC",
                                    .Preco4Casas = "PRECO4",
                                    .PerDesconto = "PER"};
    linha.InsereSelecao(funcoes, selecao, escolhidas, campos, impostos);
    QStringList linhas;
    for (const Row& r : selecao.Rows())
        linhas << QString("%1 %2 %3 %4 %5")
                      .arg(r["VALOR"].AsFloat())
                      .arg(r["VALOR_DESCONTO"].AsFloat())
                      .arg(r["PCT_DESCONTO"].AsFloat())
                      .arg(r["VALOR_TOTAL"].AsFloat())
                      .arg(r["ORDEM_COMPRA_CLIENTE"].AsString());
    EXPECT_THAT(linhas, ElementsAre("100 10 10 180 OC1", "100 0 0 100 "));

    selecao.EmptyDataSet();
    aplicacao.Execucao.UltimoMenuChamado = 81000;
    linha.InsereSelecao(funcoes, selecao, escolhidas, {.Codigo = "COD", .Preco = "PRECO"}, impostos);
    EXPECT_EQ(selecao.RecordCount(), 2);
    EXPECT_EQ(selecao.RowAt(0)["QUANTIDADE"].AsFloat(), 1) << "without a quantity field";
    EXPECT_EQ(selecao.RowAt(0)["VALOR"].AsFloat(), 0);

    // The counter's window takes the four-decimal price when the dealership read at login prices so.
    const TCamposSelecionado quatroCasas{
        .Codigo = "COD", .Quantidade = "QTD", .Preco = "PRECO", .Preco4Casas = "PRECO4"};
    const auto primeiroValor = [&] {
        selecao.EmptyDataSet();
        linha.InsereSelecao(funcoes, selecao, escolhidas, quatroCasas, impostos);
        return selecao.RowAt(0)["VALOR"].AsFloat();
    };
    EXPECT_EQ(primeiroValor(), 100) << "not yet read";
    db->Execute("insert into GER_REVENDA (EMPRESA, REVENDA, USAR_4DECIMAIS_PECAS) values (1, 1, 'S')");
    funcoes.PovoaUsa4CasasDecimais();
    EXPECT_EQ(primeiroValor(), 100.1234);
    aplicacao.Execucao.UltimoMenuChamado = 0;
    EXPECT_EQ(primeiroValor(), 100) << "another window";

    escolhidas.First();
    escolhidas.Edit();
    escolhidas["QTD"].Set(0);
    escolhidas.Post();
    EXPECT_THROW(linha.InsereSelecao(funcoes, selecao, escolhidas, campos, impostos), Error);
}

} // namespace
