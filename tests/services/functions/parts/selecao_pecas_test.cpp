// The parts look-up: real price, cost and availability of parts for two departments and two dealerships.

#include "platform/data/dataset.h"
#include "services/functions/parts/pecas.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

TEST(PoliticaPreco, TheFirstPolicyThatAppliesSetsThePrice)
{
    const TPoliticaPreco garantia{.Valorizacao = "G", .PoliticaAtual = 2, .PctPoliticaGar = {0, 10, 0, 0}};
    const auto com = [](TPoliticaPreco p, auto ajuste) {
        ajuste(p);
        return p;
    };
    const struct
    {
        const char* caso;
        TPoliticaPreco politica;
        double esperado;
    } casos[] = {
        {"warranty policy 2", garantia, 110},
        {"warranty rounds to the cent", com(garantia, [](auto& p) { p.PctPoliticaGar[1] = 3.333; }), 103.33},
        {"warranty without a percentage", com(garantia, [](auto& p) { p.PctPoliticaGar[1] = 0; }), 100},
        {"ordinary policy 1, unrounded",
         {.Valorizacao = "V", .PoliticaAtual = 1, .FatorPolitica = {0.1, 0, 0, 0}},
         110},
        {"ordinary, 1/3 unrounded",
         {.Valorizacao = "V", .PoliticaAtual = 1, .FatorPolitica = {1.0 / 300, 0, 0, 0}},
         100 + 100.0 / 300},
        {"an origin percentage of 0 stops the others",
         com(garantia,
             [](auto& p) {
                 p.PctPoliticaOrigem = 0;
                 p.UtilizaPoliticaItem = true;
                 p.PctDepartamento = 20;
             }),
         100},
        {"the origin's percentage", com(garantia, [](auto& p) { p.PctPoliticaOrigem = 7.5; }), 107.5},
        {"the department's, for its class",
         {.Valorizacao = "V",
          .UtilizaPoliticaItem = true,
          .PctDepartamento = 20,
          .PoliticaAtual = 1,
          .FatorPolitica = {0.1, 0, 0, 0}},
         120},
        {"the department's, not asked for",
         {.Valorizacao = "V", .PctDepartamento = 20, .PoliticaAtual = 1, .FatorPolitica = {0.1, 0, 0, 0}},
         110},
        {"no current policy", {.Valorizacao = "V", .FatorPolitica = {0.1, 0, 0, 0}}, 100},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(AplicaPoliticaPreco(100, c.politica), c.esperado) << c.caso;
}

struct OrigemFixa : TPoliticaOrigem
{
    bool BuscaPoliticaOrigem(int, int, double& percentual, const QString& origem) const override
    {
        percentual = origem == u"I" ? 30 : 0;
        return origem == u"I";
    }
};

struct SelecaoPecas : Test, TestServices
{
    TSelecaoPecas& selecao = geral.Pecas().Selecao();

    SelecaoPecas()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.DataProcessamento = QDate(2026, 12, 28);
        aplicacao.DadosRevenda.UFRevenda = "RS";
        aplicacao.Execucao.Codigo_do_Cliente = 900;
        aplicacao.Parametros.Politicas.Usa_Politica_Preco = true;
        aplicacao.Parametros.Politicas.Politica_Atual = 1;
        aplicacao.Parametros.Politicas.Politica[0].Fator = 0.1;
        db.Run(R"(
            insert into GER_REVENDA (EMPRESA, REVENDA, UF, USAR_PER_ACRESCIMO_PARTILHA) values (1, 1, 'RS', 'S');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE,
                PRECO_PUBLICO_ATUAL, CODIGO_TRIBUTACAO_S, ORIGEM_PECA) values (1, 10, 'A10', 'FILTRO', 100, 60, 'N');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE,
                PRECO_PUBLICO_ATUAL, CODIGO_TRIBUTACAO_S) values (1, 20, 'A20', 'JUNTA', 0, 60);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE,
                PRECO_PUBLICO_ATUAL, CODIGO_TRIBUTACAO_S, ITEM_ESTOQUE_SUBSTITUTO, ORIGEM_PECA)
                values (1, 30, 'B30', 'FILTRO NOVO', 200, 60, 10, 'I');
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_ALOCADA, VAL_ESTOQUE,
                CLASS_ABC, CLASS_XYZ) values (1, 1, 10, 8, 1, 400, 'A', 'X');
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE)
                values (1, 1, 20, 4, 500);
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA, VAL_ESTOQUE,
                CLASS_ABC, CLASS_XYZ) values (1, 1, 30, 0, 6, 0, 'C', 'Z');
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, CLASS_ABC,
                CLASS_XYZ) values (1, 2, 10, 3, 180, 'B', 'Y');
            insert into PEC_MODELO_REPOSICAO (EMPRESA, CLASS_ABC, CLASS_XYZ, GIRO_IDEAL, PRAZO_ENTREGA)
                values (1, 'A', 'X', 2.5, 15);
            insert into PEC_MODELO_REPOSICAO (EMPRESA, CLASS_ABC, CLASS_XYZ, GIRO_IDEAL, PRAZO_ENTREGA)
                values (1, 'B', 'Y', 1.2, 30);
            insert into PEC_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, DTA_INICIO, DTA_FIM, DEPARTAMENTOS_VALIDADE)
                values (1, 1, 1, '2026-12-01', '2026-12-31', '''P'',''O''');
            insert into PEC_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, DTA_INICIO, DTA_FIM, DEPARTAMENTOS_VALIDADE)
                values (1, 1, 2, '2026-12-01', '2026-12-31', '''O''');
            insert into PEC_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, DTA_INICIO, DTA_FIM, DEPARTAMENTOS_VALIDADE)
                values (1, 1, 3, '2026-11-01', '2026-11-30', '''O''');
            insert into PEC_ITEM_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, ITEM_ESTOQUE, PRECO_PROMOCAO)
                values (1, 1, 2, 10, 90);
            insert into PEC_ITEM_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, ITEM_ESTOQUE, PRECO_PROMOCAO)
                values (1, 1, 3, 20, 1);
            insert into PEC_POLT_DEPTO_ABC (EMPRESA, REVENDA, DEPTO, CURVA, VALORIZACAO, POLITICA)
                values (1, 1, 6, 'A', 'V', 20);
            insert into FAT_CLIENTE (CLIENTE, CATEGORIA) values (900, 3);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO) values (1, 1, 3, 60, 'V01', 'SC', 6102);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, IDENT_DESTINO)
                values (1, 1, 6102, '2');
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_UF_DESTINO,
                ALIQ_ICMS_UF_ENVOLVI, PER_ACRESCIMO_PARTILHA) values (1, 1, 6102, 'SC', 17, 12, 5);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_UF_DESTINO,
                ALIQ_ICMS_UF_ENVOLVI, PER_ACRESCIMO_PARTILHA) values (1, 1, 6102, 'PR', 12, 12, 9);
        )");
    }

    /// Public code, real price, promotion, cost, availability, class, turnover and delivery time of each part.
    QStringList Pecas(const TContextoSelPeca& contexto, const TFiltroSelPeca& filtro = {})
    {
        QStringList linhas;
        const std::unique_ptr<Dataset> pecas = selecao.AbreSelPeca(filtro, contexto);
        for (const Row& p : pecas->Rows())
            linhas << QString("%1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(p["ITEM_ESTOQUE_PUB"].AsString())
                          .arg(p["PRECO_REAL"].AsFloat())
                          .arg(p["TEM_PROMOCAO"].AsString())
                          .arg(p["PRC_CUSTO"].AsFloat())
                          .arg(p["DISPONIVEL"].AsFloat())
                          .arg(p["CL_ABC123"].AsString())
                          .arg(p["GIRO_IDEAL"].AsFloat())
                          .arg(p["PRAZO_ENTREGA"].AsInteger());
        return linhas;
    }
};

TEST_F(SelecaoPecas, PricesCostsAndAvailabilityByDepartmentAndDealership)
{
    // Counter: policy 1 adds 10 %; the part without a price takes its average cost; the superseded part takes the
    // class of its substitute but its own stock, which only its order makes available.
    EXPECT_THAT(Pecas({.DeptoPromo = "P", .Valorizacao = "V", .Departamento = 5}),
                ElementsAre("A10 110 N 50 7 AX 2.5 15", "A20 125 N 125 4  0 0", "B30 220 N 0 6 AX 2.5 15"));
    // Workshop: the department's 20 % for class A, and the workshop's promotion of the filter.
    EXPECT_THAT(Pecas({.DeptoPromo = "O", .Valorizacao = "V", .UtilizaPoliticaItem = true, .Departamento = 6},
                      {.Descricao = "filtro"}),
                ElementsAre("A10 90 S 50 7 AX 2.5 15", "B30 240 N 0 6 AX 2.5 15"));

    const std::unique_ptr<Dataset> vista = selecao.AbreSelPeca({.ItemEstoquePub = "A10"}, {});
    EXPECT_EQ(vista->FieldByName("PRECO_REAL").Label(), "Preço");
    EXPECT_EQ(vista->FieldByName("DISPONIVEL").DisplayText(), "7,00");

    aplicacao.Revenda = 2;
    EXPECT_THAT(Pecas({.DeptoPromo = "O", .Valorizacao = "V", .UtilizaPoliticaItem = true, .Departamento = 6},
                      {.ItemEstoquePub = "A1"}),
                ElementsAre("A10 110 N 60 3 BY 1.2 30"));

    const std::unique_ptr<Dataset> revendas = selecao.AbreRevenda(1, 10);
    QStringList porRevenda;
    for (const Row& r : revendas->Rows())
        porRevenda << QString("%1 %2").arg(r["REVENDA"].AsInteger()).arg(r["DISPONIVEL"].AsFloat());
    EXPECT_THAT(porRevenda, ElementsAre("1 7", "2 3"));
}

TEST_F(SelecaoPecas, WithoutPolicyOrWithTheWorkshopsWindows)
{
    aplicacao.Parametros.Politicas.Usa_Politica_Preco = false;
    EXPECT_THAT(Pecas({.DeptoPromo = "P", .Valorizacao = "V"}, {.ItemEstoquePub = "A"}),
                ElementsAre("A10 100 N 50 7 AX 2.5 15", "A20 125 N 125 4  0 0"));
    // The look-up takes the promotions that list its department, so none without one; a part's promotion price
    // without a department takes every promotion of the day.
    EXPECT_THAT(Pecas({.Valorizacao = "V"}, {.ItemEstoquePub = "A10"}), ElementsAre("A10 100 N 50 7 AX 2.5 15"));
    double promocional = 0;
    EXPECT_EQ(geral.Pecas().Precos().ItemEmPromocao(1, 1, 10, promocional), 2);
    EXPECT_EQ(promocional, 90);
    aplicacao.Execucao.UltimoMenuChamado = 83100;
    EXPECT_THAT(Pecas({.DeptoPromo = "P", .Valorizacao = "V"}, {.ItemEstoquePub = "A2"}),
                ElementsAre("A20 0 N 125 4  0 0"));
}

TEST_F(SelecaoPecas, ARemoteSaleToAnotherStateBearsTheSharingSurcharge)
{
    aplicacao.Parametros.Politicas.Usa_Politica_Preco = false;
    const TContextoSelPeca remota{
        .Valorizacao = "V", .UFCliente = "SC", .TipoTransacao = "V01", .IndicadorPresenca = 9};
    const auto acrescimo = [&](const TContextoSelPeca& contexto) {
        const std::unique_ptr<Dataset> pecas = selecao.AbreSelPeca({.ItemEstoquePub = "B30"}, contexto);
        return std::pair(pecas->FieldByName("PRECO_ACRESCIMO_PARTILHA").AsFloat(),
                         pecas->FieldByName("PRECO_REAL").AsFloat());
    };
    EXPECT_EQ(acrescimo(remota), std::pair(210.0, 210.0));
    TContextoSelPeca presencial = remota;
    presencial.IndicadorPresenca = 1;
    EXPECT_EQ(acrescimo(presencial), std::pair(0.0, 200.0));
    TContextoSelPeca mesmoEstado = remota;
    mesmoEstado.UFCliente = "RS";
    EXPECT_EQ(acrescimo(mesmoEstado), std::pair(0.0, 200.0));

    double percentual = -1;
    selecao.RetornaPercAcrePartilha(6102, "PR", percentual);
    EXPECT_EQ(percentual, -1) << "equal rates share nothing";
}

TEST_F(SelecaoPecas, TheStockModulesOriginPolicy)
{
    const OrigemFixa origem;
    TPecas pecas(geral, &origem);
    const std::unique_ptr<Dataset> linhas =
        pecas.Selecao().AbreSelPeca({.ItemEstoquePub = "B30"}, {.Valorizacao = "V", .Departamento = 5});
    EXPECT_EQ(linhas->FieldByName("PRECO_REAL").AsFloat(), 260);
}

TEST_F(SelecaoPecas, AlternativesKitsAndTheStockRowOfAPart)
{
    db.Run(R"(
        insert into PEC_ITEM_ALTERNATIVO (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_REFERENCIADO) values (1, 30, 10);
        insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 10, 10);
        insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 20, 20);
        insert into PEC_PECAS_KIT (EMPRESA, KIT, ITEM_ESTOQUE, QUANTIDADE) values (1, 5, 10, 2);
        insert into PEC_PECAS_KIT (EMPRESA, KIT, ITEM_ESTOQUE, QUANTIDADE) values (1, 5, 20, 1);
        update PEC_ITEM_REVENDA set QTD_ALOCADA = 9 where ITEM_ESTOQUE = 20;
    )");
    const auto disponiveis = [](const Dataset& linhas, const char* codigo) {
        QStringList textos;
        for (const Row& r : linhas.Rows())
            textos << QString("%1 %2").arg(r[codigo].AsString()).arg(r["DISPONIVEL"].AsFloat());
        return textos;
    };
    EXPECT_THAT(disponiveis(*selecao.AbreAlternativa(1, 30), "REVENDA"), ElementsAre("1 7", "2 3"));
    EXPECT_THAT(disponiveis(*selecao.AbreKitCon(1, 5), "ITEM_ESTOQUE_PUB"), ElementsAre("A10 7", "A20 0"))
        << "what is short is nothing available";
    EXPECT_EQ(selecao.AbreDetPeca(1, 2, 10)->FieldByName("QTD_CONTABIL").AsFloat(), 3);
    // The selection itself shows what is short as it stands, so that the counter sees how much is owed, with the
    // two decimals of its prices.
    EXPECT_EQ(selecao.AbreSelPeca({.ItemEstoquePub = "A20"}, {})->FieldByName("DISPONIVEL").DisplayText(), "-5,00");
    // An alternative carries the stock row's item beside its own, and its availability is labelled.
    const std::unique_ptr<Dataset> alternativas = selecao.AbreAlternativa(1, 30);
    EXPECT_EQ(std::tuple(alternativas->FieldByName("ITEM_ESTOQUE").AsInteger(),
                         alternativas->FieldByName("ITEM_ESTOQUE_1").AsInteger(),
                         alternativas->FieldByName("DISPONIVEL").Label()),
              std::tuple(30, 10, QString("Disponível")));

    // What is available shows three decimals and thousands, the stock row's quantities two.
    db.Run("update PEC_ITEM_REVENDA set QTD_CONTABIL = 1235.5, QTD_PERTENCE_TERCEIROS = 1234.5,"
           " NRO_DIAS = 12, QTD_CLIENTE_CWS = 2, QTD_ESTOQUE_PADRAO = 5 where REVENDA = 1 and ITEM_ESTOQUE = 10");
    const auto textos = [](Dataset& linhas, const char* campo) {
        QStringList t;
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            t << linhas.FieldByName(campo).DisplayText();
        return t;
    };
    EXPECT_THAT(textos(*selecao.AbreRevenda(1, 10), "DISPONIVEL"), ElementsAre("1.234,500", "3,000"));
    EXPECT_THAT(textos(*selecao.AbreAlternativa(1, 30), "DISPONIVEL"), ElementsAre("1.234,500", "3,000"));
    EXPECT_THAT(textos(*selecao.AbreKitCon(1, 5), "DISPONIVEL"), ElementsAre("1.234,500", "0,000"));
    EXPECT_THAT(textos(*selecao.AbreDetPeca(1, 1, 10), "QTD_PERTENCE_TERCEIROS"), ElementsAre("1.234,50"));

    // The selection shows the part's first alternative and its stock figures.
    const std::unique_ptr<Dataset> pecas = selecao.AbreSelPeca({.ItemEstoquePub = "A10"}, {});
    const ::Field& alternativa = pecas->FieldByName("ITEM_PUB_REFERENCIADO");
    EXPECT_EQ(std::pair(alternativa.Label(), alternativa.Width()), std::pair(QString("Item Alternativo"), 22));
    EXPECT_EQ(alternativa.AsString(), "");
    EXPECT_EQ(QString("%1 %2 %3")
                  .arg(pecas->FieldByName("NRO_DIAS").AsInteger())
                  .arg(pecas->FieldByName("QTD_CLIENTE_CWS").AsFloat())
                  .arg(pecas->FieldByName("QTD_ESTOQUE_PADRAO").AsFloat()),
              "12 2 5");
    EXPECT_EQ(selecao.AbreSelPeca({.ItemEstoquePub = "B30"}, {})->FieldByName("ITEM_PUB_REFERENCIADO").AsString(),
              "A10");

    // The makers' codes of the part, its DRT mark in words, and a cost that is not above zero shown as none.
    db.Run("update PEC_ITEM_ESTOQUE set SUBSTITUIDO_VNR_FIAT = 'V10', SUBSTITUIDO_CITROEN_PEUGEOT = 'C10',"
           " DRT_MBB = 'S' where ITEM_ESTOQUE = 10;"
           "update PEC_ITEM_REVENDA set CODIGO_ITEM_PELGANO = 'P10' where REVENDA = 1 and ITEM_ESTOQUE = 10;"
           "insert into NIS_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, QT_PEDIDO_MINIMO) values (1, 10, 2.5);"
           "update PEC_ITEM_REVENDA set VAL_ESTOQUE = -25 where REVENDA = 1 and ITEM_ESTOQUE = 20");
    const auto mostra = [&](const char* codigo) {
        const std::unique_ptr<Dataset> peca = selecao.AbreSelPeca({.ItemEstoquePub = codigo}, {});
        QStringList t;
        for (const char* campo : {"SUBSTITUIDO_VNR_FIAT", "SUBSTITUIDO_CITROEN_PEUGEOT", "QT_PEDIDO_MINIMO",
                                  "CODIGO_ITEM_PELGANO", "DRT_MBB", "PRC_CUSTO"})
            t << peca->FieldByName(campo).DisplayText();
        return t.join('|') + " " + QString::number(peca->FieldByName("PRC_CUSTO").AsFloat());
    };
    EXPECT_EQ(mostra("A10"), "V10|C10|2,5|P10|Sim|0,32 0.32");
    EXPECT_EQ(mostra("A20"), "||||Não|0,00 -6.25");
}

} // namespace
