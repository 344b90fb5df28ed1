#include "services/functions/aftersales/periodicos.h"

#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

using namespace testing;

namespace {

/// A VW Gol of model year 2022 sold on 10 January 2023, in a cycle table that restarts the count after each revision:
/// revisions 1 to 3 every 10,000 km or 12 months, service 4 at 15,000 km only, and service 9, which does not classify
/// the vehicle, at 5,000 km or 6 months. The processing date is one year after the sale.
struct ServicePlan : Test, TestServices
{
    ServicePlan()
    {
        LogIn();
        aplicacao.DataProcessamento = QDate(2024, 1, 10);
        db.Run(R"(
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, MARCA) values (1, 10, 'VW');
            insert into VEI_MODELO (EMPRESA, MODELO, FAMILIA) values (1, 'GOL', 10);
            insert into OFI_CICLO_MODELO (ID, MARCA, MODELO, DES_FAMILIA) values (1, 'VW', 'GOL', 'GOL');
            insert into OFI_CICLO_TAB_PERIODICOS (ID, DESCRICAO, REVISAO_RESETA_DATA) values (7, 'LEVES', 'S');
            insert into OFI_CICLO_MODELO_ANO (ID_CICLO_MODELO, ID_PERIODICO, ANO_INI, ANO_FIM) values (1, 7, 2020, 2025);
            insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, CONSIDERA_CLASSIFICAO_VEICULO) values (1, 'S');
            insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, CONSIDERA_CLASSIFICAO_VEICULO) values (2, 'S');
            insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, CONSIDERA_CLASSIFICAO_VEICULO) values (3, 'S');
            insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, CONSIDERA_CLASSIFICAO_VEICULO) values (4, 'N');
            insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, CONSIDERA_CLASSIFICAO_VEICULO) values (9, 'N');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 1, 2, 10000, 12, 'REV10');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 2, 2, 20000, 24, 'REV20');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 3, 2, 30000, 36, 'REV30');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 4, 2, 15000, null, 'FILTRO');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 9, 2, 5000, 6, 'OLEO');
            insert into OFI_CICLO_TAB_PERIODICOS_ITENS (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO,
                KM, QTD_MESES, MAODEOBRA) values (7, 1, 3, 8000, 6, 'SEVERO');
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, MODELO, ANO_MODELO, DTA_VENDA)
                values ('GOL1', 1, 'GOL', 2022, '2023-01-10');
        )");
    }

    /// Type, mileage, status, predicted date, contact.
    QStringList Plan(const QString& chassi)
    {
        return RowTexts(db.Db(),
                        "select TIPO_REVISAO, KILOMETRAGEM, STATUS, DTA_PREVISTA, CONTATO from OFI_FICHA_PERIODICOS"
                        " where CHASSI = ? order by TIPO_REVISAO",
                        {chassi});
    }
    QStringList Record(const QString& chassi)
    {
        return RowTexts(db.Db(),
                        "select KM_ATUAL, KM_MEDIA, DTA_ULTIMA_REVISAO, DIF_KM_REVISAO, QTD_MESES_ULTIMA_REVISAO,"
                        " TIPO_PERIODICO from OFI_FICHA_SEGUIMENTO where CHASSI = ?",
                        {chassi});
    }

    void Run(const QString& chassi, int km, bool recalculate = false)
    {
        plans.CalculaPeriodicos({.pChassi = chassi, .pKM_Atual = km, .pRecalcularRealizados = recalculate});
    }

    /// Contact 500 realised revision 1 with work order 900 on 1 October 2023 at 11,000 km.
    void RealiseTheFirstRevision()
    {
        db.Run(R"(
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CHASSI, TIPO_REVISAO_SERVICO)
                values (1, 1, 500, 'GOL1', 1);
            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CHASSI) values (1, 1, 500, 'GOL1');
            insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, DTA_EMISSAO, KILOMETRAGEM,
                NRO_VIRADA) values (1, 1, 900, 500, 1, '2023-10-01', 11000, 0);
            insert into OFI_SERVICO (EMPRESA, SERVICO, MAODEOBRA) values (1, 77, 'REV10');
            insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO, SITUACAO)
                values (1, 1, 900, 500, 77, 'N');
        )");
    }

    TPeriodicos& plans = funcoes.Periodicos();
    ScriptedPrompts prompts;
};

TEST_F(ServicePlan, BuildsThePlanFromTheCycleAndKeepsItInLine)
{
    // 15,000 km in 365 days is 15000 / (365 / 30) = 1,232.9, so 1,233 km a month. The mileage dates lie the planned
    // mileage * 30 / 1,233 days after the sale; revisions take the earlier of it and the month date.
    Run("GOL1", 15000);
    EXPECT_THAT(Record("GOL1"), ElementsAre("15000|1233|null|null|null|K"));
    EXPECT_THAT(Plan("GOL1"), ElementsAre("1|10000|P|10/09/2023|null",  // 243 days, before 10/01/2024
                                          "2|20000|P|10/05/2024|null",  // 486 days, before 10/01/2025
                                          "3|30000|P|08/01/2025|null",  // 729 days, before 10/01/2026
                                          "4|15000|P|09/01/2024|null",  // no months: 364 days
                                          "9|5000|P|10/07/2023|null")); // does not classify: 6 months

    // 85,167 km gives 7,000 a month; 15,000 km are then 15000 * 30 / 7000 = 64.3 days, not 15000 / 7000 * 30 = 60.
    Run("GOL1", 85167);
    EXPECT_THAT(Record("GOL1"), ElementsAre("85167|7000|null|null|null|K"));
    EXPECT_THAT(Plan("GOL1"),
                ElementsAre("1|10000|P|21/02/2023|null", "2|20000|P|05/04/2023|null", "3|30000|P|18/05/2023|null",
                            "4|15000|P|15/03/2023|null", "9|5000|P|10/07/2023|null"));

    // The revision done at 11,000 km restarts the count: the later ones fall due 1,000 km later and so many months
    // after it, and the record keeps it. Its own row takes the earlier mileage date of 11,000 km (47 days).
    RealiseTheFirstRevision();
    const QStringList realised{"1|11000|R|26/02/2023|500", "2|21000|P|10/04/2023|null", "3|31000|P|22/05/2023|null",
                               "4|15000|P|15/03/2023|null", "9|5000|P|10/07/2023|null"};
    Run("GOL1", 0);
    EXPECT_THAT(Record("GOL1"), ElementsAre("85167|7000|01/10/2023|1000|12|K"));
    EXPECT_THAT(Plan("GOL1"), ElementsAreArray(realised));
    EXPECT_THAT(RowTexts(db.Db(), "select DTA_REALIZACAO, TIPO_LCTO from OFI_FICHA_PERIODICOS where STATUS = 'R'"),
                ElementsAre("01/10/2023|A"));

    // Without an average only the month dates are left, counted from the last revision; no row falls due by
    // mileage first.
    db.Run("update OFI_FICHA_SEGUIMENTO set KM_MEDIA = 0");
    Run("GOL1", 0);
    EXPECT_THAT(Plan("GOL1"),
                ElementsAre("1|11000|R|26/02/2023|500", "2|21000|P|01/10/2024|null", "3|31000|P|01/10/2025|null",
                            "4|15000|P|null|null", "9|5000|P|10/07/2023|null"));
    EXPECT_THAT(Record("GOL1"), ElementsAre("85167|0|01/10/2023|1000|12|T"));

    // Recalculating forgets and finds the realised service again; a second run changes nothing.
    db.Run("update OFI_FICHA_SEGUIMENTO set KM_MEDIA = 7000");
    Run("GOL1", 0, true);
    EXPECT_THAT(Plan("GOL1"), ElementsAreArray(realised));
    Run("GOL1", 0);
    EXPECT_THAT(Plan("GOL1"), ElementsAreArray(realised));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(ServicePlan, MileageDatesFollowTheMonthlyAverage)
{
    // Sold 365 days before processing; service 4 has no months, so its date is the sale plus 15,000 * 30 / average
    // days, cut to whole days, and none at 10,000 days or more.
    const struct
    {
        int km;
        const char* average;
        const char* serviceDate;
    } cases[] = {
        {15000, "1233", "09/01/2024"}, // 364.96 days
        {85167, "7000", "15/03/2023"}, // 64.3 days, not 15000 / 7000 * 30 = 60
        {547, "45", "null"},           // exactly 10,000 days
        {560, "46", "22/10/2049"},     // 9,782.6 days
    };
    // The monthly average over months of 30 days, at least one; none without a mileage.
    const struct
    {
        QDate sold;
        int km;
        int average;
    } averages[] = {
        {{2023, 1, 10}, 15000, 1233}, {{2023, 1, 10}, 0, 0},       {{2023, 1, 10}, -5, 0},
        {{2024, 1, 1}, 500, 500},     {{2023, 7, 14}, 6000, 1000}, {{}, 800, 800},
    };
    for (const auto& a : averages)
        EXPECT_EQ(plans.CalculaKmMedia(a.sold, a.km), a.average) << a.sold.toString().toStdString() << " " << a.km;

    const QString average = "select KM_MEDIA from OFI_FICHA_SEGUIMENTO where CHASSI = 'GOL1'";
    const QString serviceDate = "select DTA_PREVISTA from OFI_FICHA_PERIODICOS where CHASSI = 'GOL1'"
                                " and TIPO_REVISAO = 4";
    for (const auto& c : cases) {
        Run("GOL1", c.km);
        EXPECT_THAT(RowTexts(db.Db(), average), ElementsAre(c.average)) << c.km;
        EXPECT_THAT(RowTexts(db.Db(), serviceDate), ElementsAre(c.serviceDate)) << c.km;
    }

    // The mileage that is already stored leaves the average alone.
    db.Run("update OFI_FICHA_SEGUIMENTO set KM_MEDIA = 999");
    Run("GOL1", 560);
    EXPECT_THAT(RowTexts(db.Db(), average), ElementsAre("999"));

    // With the delivery date as base, 6,000 km in the 180 days since delivery are 1,000 a month; the mileage date
    // still counts from the sale: 450 days.
    db.Run(R"(
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, USAR_DTAENTREGA_CICLODEVIDA) values (1, 1, 'S');
        update OFI_FICHA_SEGUIMENTO set DTA_ENTREGA = '2023-07-14';
    )");
    Run("GOL1", 6000);
    EXPECT_THAT(RowTexts(db.Db(), average), ElementsAre("1000"));
    EXPECT_THAT(RowTexts(db.Db(), serviceDate), ElementsAre("04/04/2024"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(ServicePlan, ManualRowsKeepTheirDateAndPendingOnesFollowTheCycle)
{
    // A manual realised revision 2 far later than its mileage date, and a manual pending revision 3 whose cycle item
    // then moves to 32,000 km.
    db.Run(R"(
        update OFI_FICHA_SEGUIMENTO set KM_ATUAL = 85167, KM_MEDIA = 7000;
        insert into OFI_FICHA_PERIODICOS (CHASSI, TIPO_REVISAO, KILOMETRAGEM, QTD_MESES, STATUS, DTA_PREVISTA,
            TIPO_LCTO) values ('GOL1', 2, 20000, 24, 'R', '2030-01-01', 'M');
        insert into OFI_FICHA_PERIODICOS (CHASSI, TIPO_REVISAO, KILOMETRAGEM, QTD_MESES, STATUS, TIPO_LCTO)
            values ('GOL1', 3, 30000, 36, 'P', 'M');
        update OFI_CICLO_TAB_PERIODICOS_ITENS set KM = 32000 where TIPO_REVISAO_SERVICO = 3;
    )");
    Run("GOL1", 0);
    // Revision 3 takes 32,000 km, and its mileage date: 137 days after the sale.
    EXPECT_THAT(Plan("GOL1"),
                ElementsAre("1|10000|P|21/02/2023|null", "2|20000|R|01/01/2030|null", "3|32000|P|27/05/2023|null",
                            "4|15000|P|15/03/2023|null", "9|5000|P|10/07/2023|null"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(ServicePlan, ABatchRunCoversTheVehiclesOfTheFilters)
{
    db.Run(R"(
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, MODELO, ANO_MODELO, DTA_PRIMEIRA_VENDA, DTA_VENDA,
            GRUPO_MANUTENCAO) values ('GOL2', 1, 'GOL', 2021, '2023-05-31', '2023-06-30', 3);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, MODELO, ANO_MODELO, DTA_VENDA)
            values ('GOL3', 1, 'GOL', 2019, '2023-01-10');
    )");
    plans.CalculaPeriodicos({.pMarca = "FIAT"});
    EXPECT_THAT(RowTexts(db.Db(), "select count(*) from OFI_FICHA_PERIODICOS"), ElementsAre("0"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Atualização Efetuada com Sucesso."));

    // The severe-use group has its own revision 1, counted from the first sale; a model year outside the cycle has
    // no plan.
    plans.CalculaPeriodicos({.pMarca = "VW", .pFamilia = "GOL", .pCodigoTabelaPeriodico = "7"});
    EXPECT_THAT(Plan("GOL2"), ElementsAre("1|8000|P|30/11/2023|null"));
    EXPECT_THAT(Record("GOL2"), ElementsAre("null|null|null|null|null|T"));
    EXPECT_THAT(Plan("GOL1"), SizeIs(5));
    EXPECT_THAT(Plan("GOL3"), IsEmpty());
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Atualização Efetuada com Sucesso."));
    EXPECT_THROW(plans.CalculaPeriodicos({.pCodigoTabelaPeriodico = "7 or 1=1"}), Error);
}

TEST_F(ServicePlan, AVehicleWithoutASaleDateLosesItsRows)
{
    db.Run(R"(
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, MODELO, ANO_MODELO) values ('GOL4', 1, 'GOL', 2022);
        insert into OFI_FICHA_PERIODICOS (CHASSI, TIPO_REVISAO, STATUS, TIPO_LCTO) values ('GOL4', 1, 'R', 'A');
        insert into OFI_FICHA_PERIODICOS (CHASSI, TIPO_REVISAO, STATUS, TIPO_LCTO) values ('GOL4', 2, 'P', 'M');
        insert into OFI_FICHA_PERIODICOS (CHASSI, TIPO_REVISAO, STATUS, TIPO_LCTO) values ('GOL1', 1, 'R', 'M');
    )");
    Run("GOL4", 0);
    EXPECT_THAT(Plan("GOL4"), IsEmpty());
    EXPECT_THAT(Plan("GOL1"), ElementsAre("1|null|R|null|null"));
}

TEST_F(ServicePlan, StampsTheServiceTypeOnContacts)
{
    Run("GOL1", 0);
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CHASSI) values (1, 1, 501, 'GOL1');
        insert into OFI_SERVICO (EMPRESA, SERVICO, MAODEOBRA) values (1, 78, 'REV20');
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO, SITUACAO)
            values (1, 1, 901, 501, 78, 'C');
    )");
    plans.AtualizaTipoRevisaoContatos(8);
    EXPECT_THAT(RowTexts(db.Db(), "select TIPO_REVISAO_SERVICO from CAC_CONTATO"), ElementsAre("null"));
    plans.AtualizaTipoRevisaoContatos(7);
    EXPECT_THAT(RowTexts(db.Db(), "select TIPO_REVISAO_SERVICO from CAC_CONTATO"), ElementsAre("2"));
    EXPECT_THAT(RowTexts(db.Db(), "select TIPO_REVISAO, CONTATO from OFI_FICHA_PERIODICOS where CONTATO is not null"),
                ElementsAre("2|501"));

    // A failed contact update is reported and the plan row is still stamped.
    db.Run("update CAC_CONTATO set TIPO_REVISAO_SERVICO = null; update OFI_FICHA_PERIODICOS set CONTATO = null");
    db->FailStatement(2);
    plans.AtualizaTipoRevisaoContatos(7);
    db->FailStatement(0);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Erro na atualização de contato.\r- CHASSI: GOL1\r- KM: 20000"));
    EXPECT_THAT(RowTexts(db.Db(), "select TIPO_REVISAO_SERVICO from CAC_CONTATO"), ElementsAre("null"));
    EXPECT_THAT(RowTexts(db.Db(), "select TIPO_REVISAO, CONTATO from OFI_FICHA_PERIODICOS where CONTATO is not null"),
                ElementsAre("2|501"));
}

TEST_F(ServicePlan, ChecksANewMileageAgainstTheLastWorkOrder)
{
    RealiseTheFirstRevision();
    const QString lower = "Quilometragem do veículo inferior a quilometragem da O.S. anterior. Revenda [1] O.S. [900] "
                          "KM [0][11000]";
    const QString lowerOrEqual = "Quilometragem do veículo inferior/igual a quilometragem anterior. Revenda [1] O.S. "
                                 "[900] KM [0][11000]";
    const QDateTime sameDay(QDate(2023, 10, 1), QTime(15, 0));
    struct Case
    {
        const char* brand;
        int km;
        int rollOvers;
        QDateTime issued;
        bool valid;
        QString warning;
    } cases[] = {
        {"GM", 12000, 0, {}, true, {}},
        {"GM", 11000, 0, {}, true, {}},
        {"GM", 10999, 0, {}, false, lower},
        {"GM", 500, 1, {}, true, {}},
        {"GM", 10999, -1, {}, false, lower},
        {"GM", 11000, -1, {}, true, {}},
        {"MBB", 11000, 0, {}, false, lowerOrEqual},
        {"MBB", 11001, -1, {}, true, {}},
        {"MBB", 11000, 0, sameDay, true, {}},
    };
    for (const Case& c : cases) {
        aplicacao.DadosRevenda.Marca = c.brand;
        EXPECT_EQ(plans.KmValida("GOL1", c.km, c.rollOvers, c.issued), c.valid) << c.brand << " " << c.km;
        EXPECT_EQ(prompts.TakeTexts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
    aplicacao.DadosRevenda.Marca = "GM";
    EXPECT_FALSE(plans.KmValida("", 12000, 0, {}));
    EXPECT_TRUE(plans.KmValida("SEMOS", 0, 0, {}));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

} // namespace
