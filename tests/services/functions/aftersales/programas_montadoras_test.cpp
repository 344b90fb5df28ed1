#include "services/functions/aftersales/programas_montadoras.h"

#include "core/aplicacao.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/test_database.h"

using namespace testing;

namespace {

struct MakerProgrammes : Test, TestServices
{
    MakerProgrammes() { LogIn(); }

    TProgramasMontadoras& programmes = funcoes.ProgramasMontadoras();
};

TEST_F(MakerProgrammes, ReadsTheFrequenciesOfTheCurrentDealership)
{
    EXPECT_EQ(programmes.BuscaFrequenciaFordFacil(1, 1), 0);
    db.Run(R"(
        insert into FOR_PARAMETRO (EMPRESA, REVENDA, FREQUENCIA_LEADS, FREQUENCIA_SEIS, FREQUENCIA_AGENDA,
            UTILIZA_SALES_FORCE) values (1, 1, 15, 30, 45, 'S');
        insert into FOR_PARAMETRO (EMPRESA, REVENDA, FREQUENCIA_LEADS) values (1, 2, 99);
        insert into TRO_PARAMETRO (EMPRESA, REVENDA, FREQUENCIA_AGENDA) values (1, 1, 50);
        insert into FIN_PARAMETRO (EMPRESA, REVENDA, FREQUENCIA_AGENDA) values (1, 1, 60);
        insert into CUM_PARAMETRO (EMPRESA, REVENDA, FREQUENCIA_IMP, FREQUENCIA_ENV) values (1, 1, 5, 10);
        insert into FCA_PARAMETRO (EMPRESA, REVENDA, UTILIZA_AGENDAMENTO_ONLINE_FCA) values (1, 1, 'S');
    )");
    EXPECT_EQ(programmes.BuscaFrequenciaFordFacil(1, 2), 15);
    EXPECT_EQ(programmes.BuscaFrequenciaFordSEIS(1, 1), 30);
    EXPECT_EQ(programmes.BuscaFrequenciaAgendaFord(1, 1), 45);
    EXPECT_EQ(programmes.BuscaFrequenciaAgendaRemessa(1, 1), 60);
    EXPECT_EQ(programmes.BuscaFrequenciaKirdane(0, 1, 1), 5);
    EXPECT_EQ(programmes.BuscaFrequenciaKirdane(2, 1, 1), 10);

    const struct
    {
        const char* brand;
        int agenda;
        bool salesForce;
        bool fca;
    } cases[] = {{"GM", 45, false, false},  {"TROL", 50, false, false}, {"FORD", 45, true, false},
                 {"FIAT", 45, false, true}, {"JEEP", 45, false, true},  {"CHRY", 45, false, true}};
    for (const auto& c : cases) {
        aplicacao.DadosRevenda.Marca = c.brand;
        EXPECT_EQ(programmes.BuscaFrequenciaAgendaFord(1, 1), c.agenda) << c.brand;
        EXPECT_EQ(programmes.UtilizaSalesForceFord(), c.salesForce) << c.brand;
        EXPECT_EQ(programmes.UtilizaAgendaOnlineFCA(), c.fca) << c.brand;
    }
    // A switch of dealership answers for the new one.
    aplicacao.DadosRevenda.Marca = "FORD";
    aplicacao.Revenda = 2;
    EXPECT_FALSE(programmes.UtilizaSalesForceFord());
}

TEST_F(MakerProgrammes, QueuesTheRecentVehicleContactsForTheLeadProgramme)
{
    aplicacao.DataProcessamento = QDate(2024, 3, 10);
    db.Run(R"(
        insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 1, 'V');
        insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 2, 'O');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DTA_CONTATO)
            values (1, 1, 1, 1, 'V', '2024-03-09 08:00:00');
        insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, DTA_PROVIDENCIA)
            values (1, 1, 1, 1, '2024-03-09 09:00:00');
        insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, DTA_PROVIDENCIA)
            values (1, 1, 1, 2, '2024-03-01 09:00:00');
        insert into CAC_INTERESSE (EMPRESA, REVENDA, CONTATO, INTERESSE) values (1, 1, 1, 4);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DTA_CONTATO)
            values (1, 1, 2, 1, 'V', '2024-03-10 08:00:00');
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, VEICULO, SITUACAO) values (1, 1, 20, 2, 'V1', '7');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DTA_CONTATO)
            values (1, 1, 3, 1, 'V', '2024-03-10 08:00:00');
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, VEICULO, SITUACAO, PEDIDO_FORD)
            values (1, 1, 30, 3, 'V3', '9', 'F123');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DES_CONTATO, DTA_CONTATO)
            values (1, 1, 4, 1, 'E', 'RECEBIMENTO VEICULO', '2024-03-09 08:00:00');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DTA_CONTATO)
            values (1, 1, 5, 1, 'E', '2024-03-09 08:00:00');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DTA_CONTATO)
            values (1, 1, 6, 2, 'V', '2024-03-09 08:00:00');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, ORIGEM, DTA_CONTATO)
            values (1, 1, 7, 1, 'V', '2024-03-08 08:00:00');
    )");
    const QStringList queued{"1|1|4|null|null|FL|0", "1|2|4|null|null|FL|0", "3|0|null|30|V3|NF|0",
                             "4|0|null|null|null|RB|0"};
    const QString sql = "select CONTATO, PROVIDENCIA, INTERESSE, PROPOSTA, VEICULO, TIPO_REMESSA, SITUACAO"
                        " from FOR_FORD_FACIL order by CONTATO, PROVIDENCIA";
    programmes.PesquisaContatosFordFacil();
    EXPECT_THAT(RowTexts(db.Db(), sql), ElementsAreArray(queued));
    programmes.PesquisaContatosFordFacil();
    EXPECT_THAT(RowTexts(db.Db(), sql), ElementsAreArray(queued));

    const struct
    {
        bool proposal;
        const char* situation;
        bool interest;
        const char* description;
        const char* origin;
        const char* kind;
    } kinds[] = {
        {true, "2", true, "", "V", "AP"},  {true, "5", false, "", "V", "AP"},
        {true, "8", false, "", "V", "CA"}, {true, "1", true, "", "V", ""},
        {false, "", true, "", "E", "FL"},  {false, "", false, "", "V", "FL"},
        {false, "", false, "", "E", ""},   {false, "", false, "RECEBIMENTO VEICULO", "E", "RB"},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(TProgramasMontadoras::TipoRemessa(k.proposal, k.situation, k.interest, k.description, k.origin),
                  k.kind);
}

} // namespace
