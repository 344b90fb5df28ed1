#include "utils/sql/tabela_preco.h"

#include "platform/sql/script.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QELUtils;

namespace {

/// "{PIE.COLUNA}" abbreviates the price expression without its alias; "{.COLUNA}" the unqualified one.
QString Expande(QString sql)
{
    static const QRegularExpression abreviatura(R"(\{(\w*)\.(\w+)\})");
    for (QRegularExpressionMatch achado; sql.contains(abreviatura, &achado);) {
        const QString coluna = achado.captured(2);
        sql.replace(achado.captured(), MontaPrecoTabelaSQL(coluna, achado.captured(1), 7).chopped(coluna.size()));
    }
    return sql;
}

} // namespace

TEST(TabelaPreco, MontaAExpressao)
{
    EXPECT_EQ(
        MontaPrecoTabelaSQL("PRECO_A_VISTA", "PIE", -7).simplified(),
        "coalesce((select PRECO from PEC_TABELA_PRECO_ITEM ZZY inner join PEC_PARAMETRO PPZ on"
        " (PPZ.EMPRESA = ZZY.EMPRESA and PPZ.REVENDA = -7 and PPZ.PRECO_A_VISTA = ZZY.TABELA)"
        " where ZZY.EMPRESA = PIE.EMPRESA and ZZY.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE),PIE.PRECO_A_VISTA) PRECO_A_VISTA");
}

TEST(TabelaPreco, TrocaAsColunasLidas)
{
    const std::pair<QString, QString> casos[] = {
        {"SELECT PIE.ITEM_ESTOQUE, PIE.PRECO_PUBLICO_ATUAL, PIE.PRECO_GARANTIA, PIE.PRECO_A_VISTA"
         " FROM PEC_ITEM_ESTOQUE PIE WHERE PIE.EMPRESA = 1",
         "SELECT PIE.ITEM_ESTOQUE, {PIE.PRECO_PUBLICO_ATUAL}PRECO_PUBLICO_ATUAL, {PIE.PRECO_GARANTIA}PRECO_GARANTIA,"
         " {PIE.PRECO_A_VISTA}PRECO_A_VISTA FROM PEC_ITEM_ESTOQUE PIE WHERE PIE.EMPRESA = 1"},
        {"SELECT ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL, PRECO_GARANTIA FROM PEC_ITEM_ESTOQUE WHERE EMPRESA = 1",
         "SELECT ITEM_ESTOQUE,{.PRECO_PUBLICO_ATUAL}PRECO_PUBLICO_ATUAL,{.PRECO_GARANTIA}PRECO_GARANTIA"
         " FROM PEC_ITEM_ESTOQUE WHERE EMPRESA = 1"},
        {"SELECT I.PRECO_A_VISTA PRECO, SUM(I.PRECO_A_VISTA)\r\nFROM PEC_ITEM_ESTOQUE I WHERE i.preco_a_vista > 0"
         " GROUP BY I.PRECO_A_VISTA",
         "SELECT {I.PRECO_A_VISTA} PRECO, SUM({I.PRECO_A_VISTA}) FROM PEC_ITEM_ESTOQUE I WHERE {I.PRECO_A_VISTA} > 0"
         " GROUP BY I.PRECO_A_VISTA"},
        {"SELECT I.PRECO_A_VISTA PRECO_A_VISTA FROM PEC_ITEM_ESTOQUE I ORDER BY PRECO_A_VISTA DESC",
         "SELECT {I.PRECO_A_VISTA} PRECO_A_VISTA FROM PEC_ITEM_ESTOQUE I ORDER BY PRECO_A_VISTA DESC"},
        {"SELECT COALESCE(ITENS.PRECO_ALTERNATIVO,0) PRECO_ALTERNATIVO, ' PRECO_A_VISTA 12:00' FROM PEC_ITEM_ESTOQUE "
         "ITENS",
         "SELECT COALESCE({ITENS.PRECO_ALTERNATIVO},0) PRECO_ALTERNATIVO, ' PRECO_A_VISTA 12:00' FROM PEC_ITEM_ESTOQUE "
         "ITENS"},
        {"SELECT I.ITEM_ESTOQUE\r\nFROM PEC_ITEM_ESTOQUE I\n\rWHERE I.EMPRESA = 1\n",
         "SELECT I.ITEM_ESTOQUE FROM PEC_ITEM_ESTOQUE I WHERE I.EMPRESA = 1\n"},
        {"UPDATE PEC_ITEM_ESTOQUE SET PRECO_A_VISTA = PRECO_GARANTIA, PRECO_ALTERNATIVO = 1 WHERE PRECO_A_VISTA = 0",
         "UPDATE PEC_ITEM_ESTOQUE SET PRECO_A_VISTA ={.PRECO_GARANTIA}, PRECO_ALTERNATIVO = 1 WHERE{.PRECO_A_VISTA} = "
         "0"},
    };
    for (const auto& [sql, esperado] : casos) {
        const QString trocado = AjustaPrecoTabelaSQL(sql, 7, false);
        EXPECT_EQ(trocado, Expande(esperado));
        EXPECT_EQ(AjustaPrecoTabelaSQL(trocado, 7, false), trocado);
    }
}

TEST(TabelaPreco, DeixaComoEsta)
{
    for (const QString sql : {
             "SELECT PIE.PRECO_A_VISTA FROM pec_item_estoque PIE",
             "SELECT PIE.ITEM_ESTOQUE, PIE.PRECO_GARANTIA FROM PEC_ITEM_ESTOQUE PIE",
             "SELECT PIE.PRECO_GARANTIA_BALCAO, PIE.PRECO_A_VISTA_2, 0 AS PRECO_A_VISTA FROM PEC_ITEM_ESTOQUE PIE",
             "SELECT PIE.PRECO_A_VISTA FROM PEC_ITEM_ESTOQUE PIE, PEC_TABELA_PRECO_ITEM PTP WHERE 1 = 1",
             "UPDATE PEC_ITEM_ESTOQUE PIE SET PIE.PRECO_A_VISTA = 1, PIE.PRECO_ALTERNATIVO = 2",
             "INSERT INTO PEC_ITEM_ESTOQUE (EMPRESA, PRECO_A_VISTA, ITEM_ESTOQUE) VALUES (1, 2, 3)",
         })
        EXPECT_EQ(AjustaPrecoTabelaSQL(sql, 7, true), sql);
}

TEST(TabelaPreco, ValeComInterrogacaoESoComPermissaoComParametroNomeado)
{
    const QTemporaryDir pasta;
    const ConnectionSettings conexao{.database = pasta.filePath("precos.fdb")};
    CreateFirebirdDatabase(conexao, Durability::Disposable);
    Database banco(conexao);
    RunScript(banco, uR"(
        create table PEC_ITEM_ESTOQUE (EMPRESA int, ITEM_ESTOQUE int, PRECO_A_VISTA numeric(15,2));
        create table PEC_PARAMETRO (EMPRESA int, REVENDA int, PRECO_A_VISTA int);
        create table PEC_TABELA_PRECO_ITEM (EMPRESA int, TABELA int, ITEM_ESTOQUE int, PRECO numeric(15,2));
        insert into PEC_ITEM_ESTOQUE values (1, 1, 100);
        insert into PEC_ITEM_ESTOQUE values (1, 2, 10);
        insert into PEC_PARAMETRO values (1, 7, 3);
        insert into PEC_TABELA_PRECO_ITEM values (1, 3, 1, 80);)");

    const auto total = [&](const QString& marcador, const Parameters& valores, int revenda, bool comParametros) {
        const QString sql = "SELECT SUM(PIE.PRECO_A_VISTA) FROM PEC_ITEM_ESTOQUE PIE WHERE PIE.EMPRESA = " + marcador;
        return banco.Scalar(AjustaPrecoTabelaSQL(sql, revenda, comParametros), valores).AsFloat();
    };
    const Parameters nomeado = Parameters::Named({{"EMPRESA", 1}});
    EXPECT_EQ(total("?", {1}, 7, false), 90);
    EXPECT_EQ(total("?", {1}, 8, false), 110);
    EXPECT_EQ(total(":EMPRESA", nomeado, 7, false), 110);
    EXPECT_EQ(total(":EMPRESA", nomeado, 7, true), 90);
}
