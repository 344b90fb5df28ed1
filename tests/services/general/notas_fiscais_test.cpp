#include "platform/data/dataset.h"
#include "services/general/notas/notas_fiscais.h"
#include "services/support/test_services.h"

using namespace testing;

namespace {

/// Note 500/"1"/"E01"/7 of dealership 1.1 and its items: value, PIS base, COFINS base, average cost.
struct FiscalNotes : Test, TestServices
{
    FiscalNotes()
    {
        LogIn();
        db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
               " TIPO_TRANSACAO, CONTADOR, CONTATO, TOT_MERCADORIA, BASE_ICMS_RETIDO_PF, VAL_ICMS_RETIDO_PF)"
               " values (1, 1, 500, '1', 'E01', 7, 44, 300, 100, 10)");
    }

    void Item(int ordem, double valor, double basePis, double baseCofins, double custo = 0, int item = 0)
    {
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, VAL_TOTAL_NOTA_ITEM, BASE_PIS, BASE_COFINS,"
                    " VAL_CUSTO_MEDIO) values (1, 1, 500, '1', 'E01', 7, ?, ?, ?, ?, ?, ?)",
                    {ordem, item, valor, basePis, baseCofins, custo});
    }

    QStringList Items(const QString& colunas)
    {
        return db.Rows("select " + colunas + " from FAT_MOVIMENTO_ITEM order by ORDEM");
    }

    TNotasFiscais& notas() { return geral.Notas(); }
};

TEST_F(FiscalNotes, SubstitutedPisCofinsGoesToItemsWithABaseAndTheResidueToTheFirstOfThem)
{
    Item(1, 100, 1, 0);
    Item(2, 100, 1, 1);
    Item(3, 100, 1, 1);
    Item(4, 0, 0, 0);
    notas().AbreNota(500, "1", "E01", 7);

    // A PIS value of 0.02 rounds to 0.01 on each item: the residue of -0.01 goes to the first one.
    notas().RateioPisCofinsST(0, "", "", 0, 300, 100, 0.02, 50, 0);

    EXPECT_THAT(Items("VAL_BASE_PIS_ST, VAL_PIS_SUBTRIBUTARIA, VAL_BASE_COFINS_ST, VAL_COFINS_SUBST_TRIBUTARIA"),
                ElementsAre("33,34|0|null|null", "33,33|0,01|33,33|0", "33,33|0,01|16,67|0", "null|null|null|null"));
}

TEST_F(FiscalNotes, AZeroMerchandiseTotalGivesSharesOfZero)
{
    Item(1, 100, 1, 1);
    notas().AbreNota(500, "1", "E01", 7);

    notas().RateioPisCofinsST(0, "", "", 0, 0, 100, 10, 100, 10);

    EXPECT_THAT(Items("VAL_BASE_PIS_ST, VAL_PIS_SUBTRIBUTARIA, VAL_BASE_COFINS_ST, VAL_COFINS_SUBST_TRIBUTARIA"),
                ElementsAre("0|0|0|0"));
}

TEST_F(FiscalNotes, RetainedIcmsOfTheNoteIsSharedWithItsResiduesOnTheFirstItemAndItsCost)
{
    Item(1, 100, 0, 0, 50);
    Item(2, 100, 0, 0, 50);
    Item(3, 100, 0, 0, 50);
    notas().AbreNota(500, "1", "E01", 7);

    notas().RateioICMSRetidoPF(notas().cdsNota(), notas().cdsItens(), 300);

    EXPECT_THAT(Items("BASE_ICMS_RETIDO_PF, VAL_ICMS_RETIDO_PF, VAL_CUSTO_MEDIO"),
                ElementsAre("33,34|3,34|53,34", "33,33|3,33|53,33", "33,33|3,33|53,33"));
}

TEST_F(FiscalNotes, RetainedIcmsOverAZeroTotalSharesNothingAndAResidueGoesToAFirstItemOfNoValue)
{
    struct Caso
    {
        const char* nome;
        double total;
        QStringList linhas;
    };
    // 100.00 and 10.00 over three items of 100.00 give 33.33 and 3.33 each: the first item, worth 0, takes 0.01 of
    // each and its cost rises by the value's.
    const Caso casos[] = {
        {"a total of 0", 0, {"0|0|50", "0|0|50", "0|0|50", "0|0|50"}},
        {"the residue on the first item",
         300,
         {"0,01|0,01|50,01", "33,33|3,33|53,33", "33,33|3,33|53,33", "33,33|3,33|53,33"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db.Run("delete from FAT_MOVIMENTO_ITEM");
        Item(1, 0, 0, 0, 50);
        for (int ordem = 2; ordem <= 4; ++ordem)
            Item(ordem, 100, 0, 0, 50);
        notas().AbreNota(500, "1", "E01", 7);

        notas().RateioICMSRetidoPF(notas().cdsNota(), notas().cdsItens(), caso.total);

        EXPECT_EQ(Items("BASE_ICMS_RETIDO_PF, VAL_ICMS_RETIDO_PF, VAL_CUSTO_MEDIO"), caso.linhas);
    }
}

TEST_F(FiscalNotes, TheRebateOfAnItemAlreadyInEditIsOnlySetForTheCallerToPost)
{
    db.Run("insert into PEC_GRUPO (EMPRESA, GRUPO, MARCA, PER_REBATE) values (1, 3, 9, 2.5);"
           "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, GRUPO, MARCA) values (1, 10, 3, 9)");
    Item(1, 80, 0, 0, 0, 10);
    notas().AbreNota(500, "1", "E01", 7);
    notas().AbreItens();
    Dataset& itens = notas().cdsItens();
    itens.Edit();

    notas().CalculaRebateItem();

    EXPECT_TRUE(itens.IsEditing());
    EXPECT_DOUBLE_EQ(itens["VAL_REBATE"].AsFloat(), 2);
    EXPECT_DOUBLE_EQ(itens["VAL_BASE_REBATE"].AsFloat(), 80);
    EXPECT_DOUBLE_EQ(itens["VAL_PER_REBATE"].AsFloat(), 2.5);
    EXPECT_THAT(Items("VAL_REBATE, VAL_BASE_REBATE, VAL_PER_REBATE"), ElementsAre("null|null|null"));
    itens.Post();
    EXPECT_THAT(Items("VAL_REBATE, VAL_BASE_REBATE, VAL_PER_REBATE"), ElementsAre("2|80|2,5"));
}

TEST_F(FiscalNotes, TheItemsFollowTheNoteOfTheCompanyNamed)
{
    db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, TOT_MERCADORIA) values (2, 3, 500, '1', 'E01', 7, 99);"
           "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, ORDEM, VAL_TOTAL_NOTA_ITEM) values (2, 3, 500, '1', 'E01', 7, 1, 99)");
    Item(1, 100, 0, 0);

    notas().AbreNota(2, 3, 500, "1", "E01", 7);
    notas().AbreItens();

    EXPECT_DOUBLE_EQ(notas().cdsNota()["TOT_MERCADORIA"].AsFloat(), 99);
    EXPECT_DOUBLE_EQ(notas().cdsItens()["VAL_TOTAL_NOTA_ITEM"].AsFloat(), 99);
    EXPECT_EQ(notas().cdsItens().RecordCount(), 1);
}

TEST_F(FiscalNotes, TheRebateComesFromThePartsGroupInSinglePrecision)
{
    db.Run("insert into PEC_GRUPO (EMPRESA, GRUPO, MARCA, PER_REBATE) values (1, 3, 9, 3);"
           "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, GRUPO, MARCA) values (1, 10, 3, 9);"
           "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, GRUPO, MARCA) values (1, 11, 4, 9)");
    Item(1, 100.10, 0, 0, 0, 10);
    Item(2, 80, 0, 0, 0, 11);
    notas().AbreNota(500, "1", "E01", 7);
    notas().AbreItens();
    Dataset& itens = notas().cdsItens();
    for (itens.First(); !itens.Eof(); itens.Next())
        notas().CalculaRebateItem();

    EXPECT_THAT(Items("VAL_REBATE, VAL_BASE_REBATE, VAL_PER_REBATE"), ElementsAre("3,003|100,1|3", "null|null|null"));
    // 3 × 100.10 / 100 in 32 bits is a hair short of 3.003.
    EXPECT_NEAR(Rateios::Rebate(3, 100.10), 3.003, 1e-6);
    EXPECT_NE(Rateios::Rebate(3, 100.10), 3 * 100.10 / 100);
}

TEST_F(FiscalNotes, HeaderTotalsAreWrittenFromNumberTextsAndAnythingElseIsRefused)
{
    const auto atualiza = [this](const QString& contato, const QString& nota, const QString& baseICMS) {
        notas().AtualizaTotalOutros(contato, nota, "E01", "1", baseICMS, "18.00", "", "NULL", "1", "2", "3", "4", "5",
                                    "6", "7", "8", "9", "10", "11", "-12.5");
    };
    atualiza("44", "500", "100.5");
    const QString colunas = "VAL_BASE_ICMS, VAL_ICMS, VAL_ISENTO, VAL_OUTROS_ICMS, VAL_BASE_ICM_RETIDO, "
                            "VALOR_ICMS_AUX_OUTROS, TOT_CUSTO_MEDIO, VALOR_ICMSRET_ARECOLHER";
    const QStringList escrito = db.Rows("select " + colunas + " from FAT_MOVIMENTO_CAPA");
    EXPECT_THAT(escrito, ElementsAre("100,5|18|null|null|1|4|9|-12,5"));

    for (const auto& [contato, nota, base] : {std::tuple{"44", "500", "1,5"},
                                              {"44", "500", "0); delete from X"},
                                              {"44 or 1=1", "500", "1"},
                                              {"44", "5.5", "1"},
                                              {"", "500", "1"},
                                              {"NULL", "500", "1"},
                                              {"44", "", "1"},
                                              {"44", "null", "1"}}) {
        EXPECT_ANY_THROW(atualiza(contato, nota, base)) << contato << " " << nota << " " << base;
    }
    EXPECT_EQ(db.Rows("select " + colunas + " from FAT_MOVIMENTO_CAPA"), escrito);

    // Another contact is another note.
    atualiza("45", "500", "1");
    EXPECT_EQ(db.Rows("select " + colunas + " from FAT_MOVIMENTO_CAPA"), escrito);
}

} // namespace
