#include "services/functions/aftersales/classificacao_clientes.h"

#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/test_database.h"

using namespace testing;

namespace {

/// Tier 1: three VW vehicles with every due service done. Tier 2: two new VW vehicles bought in dealerships 1.1 or
/// 1.2 within two years (the unfinished FIAT code is dropped). Tier 3: whatever is owned, every due service done.
/// Processing on 10 January 2024; a VW Gol sold on 1 December 2022 has run 13 months (405 / 30.4375) and, at 1,000 km
/// a month, 13,000 km, so its 10,000 km revision is due and its 20,000 km one is not.
struct Classification : Test, TestServices
{
    Classification()
    {
        LogIn();
        db.Run(R"(
            insert into CAC_PARAMETRO (EMPRESA, REVENDA, CLASSIFICA_CLIENTE_ESPECIAL,
                NRO_VEICULO_C1, CONDICAO_C1, MARCA_C1,
                NRO_VEICULO_C2, CONDICAO_C2, MARCA_C2, TIPO_VEICULO_C2, LOCAL_COMPRA_C2, PERIODO_AQUISICAO_C2,
                NRO_VEICULO_C3, CONDICAO_C3, REVISAO_C3)
                values (1, 1, 'S', 3, 1, '''VW''', 2, 2, '''VW'',''FIAT', 'NOVOS', '1.1,1.2', 24, 0, 1, 'S');
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, MARCA) values (1, 10, 'VW');
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, MARCA) values (1, 20, 'FIAT');
            insert into VEI_MODELO (EMPRESA, MODELO, FAMILIA) values (1, 'GOL', 10);
            insert into VEI_MODELO (EMPRESA, MODELO, FAMILIA) values (1, 'UNO', 20);
            insert into OFI_CICLO_MODELO (ID, MARCA, MODELO) values (1, 'VW', 'GOL');
            insert into OFI_CICLO_MODELO_ANO (ID_CICLO_MODELO, ID_PERIODICO, ANO_INI, ANO_FIM) values (1, 7, 2020, 2025);
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 1, 2, 10000, 12, 'REV10');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 2, 2, 20000, 24, 'REV20');
            insert into OFI_SERVICO (EMPRESA, SERVICO, MAODEOBRA) values (1, 77, 'REV10');
        )");
        for (const int customer : {100, 200, 300, 400, 500})
            db->Execute("insert into FAT_CLIENTE (CLIENTE, TIPOCLI) values (?, 'X')", {customer});
    }

    /// Owned now by the customer; `done` says whether its due revision was done.
    void Vehicle(const QString& chassi, int customer, const QString& model, const QString& newOrUsed, bool done,
                 int dealership = 1)
    {
        const int contact = ++contacts;
        db->Execute("insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, REVENDA, MODELO, ANO_MODELO, DTA_VENDA,"
                    " KM_MEDIA) values (?, 1, ?, ?, 2022, '2022-12-01', 1000)",
                    {chassi, dealership, model});
        db->Execute("insert into OFI_FICHA_PROPRIETARIO (CHASSI, CLIENTE, PROPRIETARIO_ATUAL) values (?, ?, 'S')",
                    {chassi, customer});
        db->Execute("insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, NOVO_USADO, DTA_VENDA)"
                    " values (1, ?, ?, ?, '2022-12-01')",
                    {chassi, chassi, newOrUsed});
        if (!done)
            return;
        db->Execute("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CHASSI, TIPO_REVISAO_SERVICO)"
                    " values (1, 1, ?, ?, 1)",
                    {contact, chassi});
        db->Execute("insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO, SITUACAO)"
                    " values (1, 1, ?, ?, 77, 'N')",
                    {contact, contact});
    }

    int contacts = 0;
    const QDate processing{2024, 1, 10};
    TClassificacaoClientes& classification = funcoes.ClassificacaoClientes();
};

TEST_F(Classification, GivesEachCustomerTheFirstTierThatHolds)
{
    Vehicle("A1", 100, "GOL", "N", true);
    Vehicle("A2", 100, "GOL", "U", true);
    Vehicle("A3", 100, "GOL", "U", true);
    Vehicle("B1", 200, "GOL", "N", true);
    Vehicle("B2", 200, "GOL", "N", false, 2);
    Vehicle("B3", 200, "GOL", "U", true);
    Vehicle("C1", 300, "UNO", "U", false);
    Vehicle("D1", 400, "GOL", "U", false);
    Vehicle("D2", 400, "GOL", "N", true, 3);

    int due = -1;
    EXPECT_EQ(classification.BuscaNroRevisoes("A1", processing, due), 1);
    EXPECT_EQ(due, 1);
    EXPECT_EQ(classification.BuscaNroRevisoes("B2", processing, due), 0);
    EXPECT_EQ(due, 1);
    EXPECT_EQ(classification.BuscaNroRevisoes("C1", processing, due), 0);
    EXPECT_EQ(due, 0);
    // By 30 September 2023 it has run 9 months and 9,000 km: nothing is due yet.
    EXPECT_EQ(classification.BuscaNroRevisoes("B2", {2023, 9, 30}, due), 0);
    EXPECT_EQ(due, 0);

    const struct
    {
        int customer;
        int tier;
        const char* stored;
    } cases[] = {
        {100, 1, "1|10/01/2024"}, // three VW, all done
        {200, 2, "2|10/01/2024"}, // a revision missing, two new VW from dealerships 1 and 2
        {300, 3, "3|10/01/2024"}, // a FIAT without a cycle owes nothing
        {400, 0, "N|null"},       // a revision missing, and the new one was bought in dealership 3
        {500, 3, "3|10/01/2024"}, // owns nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classification.ClassificaCliente(1, 1, c.customer, processing), c.tier) << c.customer;
        EXPECT_THAT(
            RowTexts(db.Db(), "select TIPOCLI, DTA_INCLUSAO_ESPECIAL from FAT_CLIENTE where CLIENTE = ?", {c.customer}),
            ElementsAre(c.stored))
            << c.customer;
    }
}

TEST_F(Classification, ATierWithoutAMinimumUnderEitherConditionAlwaysHolds)
{
    // Customer 400 misses a revision, so tier 3 under condition 1 fails; under condition 2 no count is below 0, even
    // of a brand that the customer does not own.
    Vehicle("D1", 400, "GOL", "U", false);
    Vehicle("D2", 400, "GOL", "N", true, 3);
    EXPECT_EQ(classification.ClassificaCliente(1, 1, 400, processing), 0);
    db.Run("update CAC_PARAMETRO set CONDICAO_C3 = 2");
    EXPECT_EQ(classification.ClassificaCliente(1, 1, 400, processing), 3);
    db.Run("update CAC_PARAMETRO set MARCA_C3 = '''FORD'''");
    for (const int customer : {400, 500})
        EXPECT_EQ(classification.ClassificaCliente(1, 1, customer, processing), 3) << customer;
    EXPECT_THAT(RowTexts(db.Db(), "select TIPOCLI from FAT_CLIENTE where CLIENTE in (400, 500)"),
                ElementsAre("3", "3"));
}

TEST_F(Classification, SwitchedOffOrRefusedCreditLeavesTheCustomerAlone)
{
    EXPECT_EQ(classification.ClassificaCliente(1, 2, 500, processing), 0);
    db.Run("update FAT_CLIENTE set BLOQUEIO_CREDITO = '2' where CLIENTE = 500");
    EXPECT_EQ(classification.ClassificaCliente(1, 1, 500, processing), 0);
    db.Run("update CAC_PARAMETRO set CLASSIFICA_CLIENTE_ESPECIAL = 'N'");
    EXPECT_EQ(classification.ClassificaCliente(1, 1, 400, processing), 0);
    EXPECT_THAT(RowTexts(db.Db(), "select distinct TIPOCLI from FAT_CLIENTE"), ElementsAre("X"));

    // A tier without a minimum is tested only when its services count.
    db.Run("update CAC_PARAMETRO set CLASSIFICA_CLIENTE_ESPECIAL = 'S', REVISAO_C3 = 'N'");
    EXPECT_EQ(classification.ClassificaCliente(1, 1, 400, processing), 0);
    EXPECT_THAT(RowTexts(db.Db(), "select TIPOCLI from FAT_CLIENTE where CLIENTE = 400"), ElementsAre("N"));
    db.Run("update CAC_PARAMETRO set REVISAO_C3 = 'S', CONDICAO_C3 = 2, LOCAL_COMPRA_C3 = '1.1, x'");
    EXPECT_THROW(classification.ClassificaCliente(1, 1, 400, processing), Error);
}

TEST_F(Classification, KeepsOnlyCompleteQuotedCodes)
{
    const struct
    {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"", {}},
        {"VW", {}},
        {"'VW'", {"VW"}},
        {"'A','B','C", {"A", "B"}},
        {"'A','B' ,", {"A", "B"}},
        {"'A' or 1=1 --", {"A"}},
        {"'A'') or (''1'' = ''1'", {"A", ") or (", "1", " = ", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TClassificacaoClientes::AjustaListaAspas(c.typed), c.codes) << c.typed;
}

} // namespace
