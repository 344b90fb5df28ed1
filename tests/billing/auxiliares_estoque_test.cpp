#include "billing/stock/auxiliares_estoque.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

const QString Fci = "select CODIGO_FCI, QTD_ENTRADA, coalesce(QTD_SAIDA, 0), PRC_IMPORTACAO_CI from"
                    " PEC_ITEM_REVENDA_FCI order by CODIGO_FCI, DTA_ENTRADA";

TMovimentoFCI Entrada(const QString& codigos, const QString& quantidades, const QString& precos, int minuto = 0)
{
    return {.empresa = 1,
            .revenda = 1,
            .item = 7,
            .operacao = "N",
            .tipo = 'E',
            .subtipo = 'N',
            .entrada = QDateTime(QDate(2026, 3, 2), QTime(10, minuto)),
            .codigos = codigos,
            .quantidades = quantidades,
            .precos = precos};
}

// Each code of a line has a row of its own, also when an earlier line of the same entry used another code.
TEST(AuxiliaresEstoque, EstoqueFCIPorCodigo)
{
    TestDatabase db;
    AtualizaEstoqueFCI(db, Entrada("A,B", "2;3", "10,5;20"));
    EXPECT_EQ(db.Rows(Fci), QStringList({"A|2|0|10,5", "B|3|0|20"}));
    AtualizaEstoqueFCI(db, Entrada("C", "1.000,5", "7,25"));
    AtualizaEstoqueFCI(db, Entrada("A,B", "1;1", "1;2;3", 1));
    EXPECT_EQ(db.Rows(Fci), QStringList({"A|2|0|10,5", "A|1|0|0", "B|3|0|20", "B|1|0|0", "C|1000,5|0|7,25"}));

    // A sale takes from the code's rows; cancelling it gives back; cancelling an entry takes the code away.
    TMovimentoFCI venda = Entrada("C", "0,5", "");
    venda.tipo = 'S';
    AtualizaEstoqueFCI(db, venda);
    EXPECT_EQ(db.Rows(Fci).last(), "C|1000,5|0,5|7,25");
    venda.operacao = "C";
    AtualizaEstoqueFCI(db, venda);
    EXPECT_EQ(db.Rows(Fci).last(), "C|1000,5|0|7,25");
    TMovimentoFCI cancelada = Entrada("A", "2", "");
    cancelada.operacao = "C";
    AtualizaEstoqueFCI(db, cancelada);
    EXPECT_EQ(db.Rows(Fci), QStringList({"B|3|0|20", "B|1|0|0", "C|1000,5|0|7,25"}));

    EXPECT_THROW(AtualizaEstoqueFCI(db, Entrada("D", "2; drop table X", "1")), ConversionError);
}

// A quantity drops its thousands points; a price only has its decimal comma turned into a point.
TEST(AuxiliaresEstoque, NumerosDaLinhaFCI)
{
    TestDatabase db;
    AtualizaEstoqueFCI(db, Entrada("E", "1.234,5", "10.50"));
    AtualizaEstoqueFCI(db, Entrada("F,G", "10.50;2", "1,25;10.50", 1));
    EXPECT_EQ(db.Rows(Fci), QStringList({"E|1234,5|0|10,5", "F|1050|0|1,25", "G|2|0|10,5"}));
}

TEST(AuxiliaresEstoque, PoliticaOrigemEContatosDasOrdens)
{
    TestDatabase db;
    db.Run("insert into PEC_PARAMETRO (EMPRESA, REVENDA, UTILIZA_POLITICA_ORIGEM_PC_IT, PER_ORIGEM_NACIONAL_PC_IT,"
           " PER_ORIGEM_IMPORTADO_PC_IT) values (1, 1, 'S', 5, 12);"
           "insert into PEC_PARAMETRO (EMPRESA, REVENDA, UTILIZA_POLITICA_ORIGEM_PC_IT, PER_ORIGEM_NACIONAL_PC_IT)"
           " values (1, 2, 'N', 5);"
           "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 30, 100);"
           "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 31, 100);"
           "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, CONTATO_NFREVISAO_HONDA)"
           " values (1, 1, 40, 200, 300)");
    for (const auto& [revenda, origem, usa, percentual] :
         {std::tuple{1, "N", true, 5.0}, std::tuple{1, "I", true, 12.0}, std::tuple{2, "N", false, 0.0},
          std::tuple{3, "N", false, 0.0}}) {
        const TPercentualPoliticaOrigem politica = BuscaPoliticaOrigem(db, 1, revenda, origem);
        EXPECT_EQ(politica.usa, usa) << revenda << origem;
        EXPECT_EQ(politica.percentual, percentual) << revenda << origem;
    }

    const TContatosOrdemServico proprios = BuscaContatosOrdemServico(db, 1, 1, 100);
    EXPECT_EQ(ListaNumeros(proprios.contatos), "100");
    EXPECT_EQ(ListaNumeros(proprios.ordens), "30, 31");
    const TContatosOrdemServico revisao = BuscaContatosOrdemServico(db, 1, 1, 300);
    EXPECT_EQ(ListaNumeros(revisao.contatos), "200");
    EXPECT_EQ(ListaNumeros(revisao.ordens), "40");
}

} // namespace
