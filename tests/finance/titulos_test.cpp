#include "finance/titulos.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

const TChaveTitulo Chave{.empresa = 1, .revenda = 1, .titulo = 55, .duplicata = "01", .cliente = 10, .tipo = "CR"};

TEST(Titulos, PaymentsAndReturnsAreNumberedWithinTheirTitleAndReduceItsBalance)
{
    TestDatabase db;
    TArmazemTitulos titulos(db);
    titulos.InsereTitulo({.chave = Chave,
                          .pagarReceber = "R",
                          .operacao = 900,
                          .dtaVencimento = QDate(2024, 4, 10),
                          .valTitulo = 100.004,
                          .outrasColunas = {{"FATOPERACAO", 500}}});
    EXPECT_THROW(titulos.InsereTitulo({.chave = Chave}), DatabaseError);
    EXPECT_THROW(titulos.InsereTitulo({.chave = {.tipo = "CP"}, .outrasColunas = {{"X; drop", 1}}}), Error);
    EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, STATUS, OPERACAO, FATOPERACAO, DTA_VENCIMENTO, VAL_TITULO,"
                      " REFCRUZADA from FIN_TITULO"),
              QStringList({"CR|R|EM|900|500|10/04/2024|100|null"}));

    EXPECT_EQ(titulos.InserePagamento({.chave = Chave, .dtaPagamento = QDate(2024, 4, 9), .valPagamento = 30.5}), 1);
    EXPECT_EQ(titulos.InserePagamento({.chave = Chave, .valPagamento = 20, .refCruzada = TRefCruzada{7, 2}}), 2);
    EXPECT_EQ(titulos.InsereDevolucao({.chave = Chave, .valDevolucao = 9.5, .notaDevolucao = 12}), 1);
    EXPECT_DOUBLE_EQ(titulos.Saldo(Chave), 40);
    EXPECT_DOUBLE_EQ(titulos.Saldo({.empresa = 1, .revenda = 1, .titulo = 56}), 0);
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO, REVENDA_REFCRUZADA, REFCRUZADA from FIN_TITULO_PAGAMENTO"
                      " order by NRO_PAGAMENTO"),
              QStringList({"1|30,5|null|null", "2|20|2|7"}));
}

TEST(Titulos, TheFreeInstalmentAndNewOperations)
{
    TestDatabase db;
    TArmazemTitulos titulos(db);
    EXPECT_EQ(titulos.ParcelaLivre(Chave), "01");
    titulos.InsereTitulo({.chave = Chave});
    TChaveTitulo terceira = Chave;
    terceira.duplicata = "03";
    titulos.InsereTitulo({.chave = terceira});
    EXPECT_EQ(titulos.ParcelaLivre(Chave), "02");

    EXPECT_EQ(titulos.NovaOperacao({.empresa = 1, .revenda = 1, .data = QDate(2024, 3, 15), .usuario = 3}), 1);
    {
        Transaction desfeita(db);
        EXPECT_EQ(titulos.NovaOperacao({.empresa = 1, .revenda = 1, .data = QDate(2024, 3, 15)}), 2);
    }
    EXPECT_EQ(titulos.NovaOperacao({.empresa = 1, .revenda = 1, .data = QDate(2024, 3, 16)}), 2);
    EXPECT_EQ(db.Rows("select OPERACAO, DTA_OPERACAO, DES_OPERACAO, USUARIO from GER_OPERACAO order by OPERACAO"),
              QStringList({"1|15/03/2024|Operacao Financeira|3", "2|16/03/2024|Operacao Financeira|0"}));
}

} // namespace
