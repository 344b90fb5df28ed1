#include "platform/data/dataset.h"
#include "services/functions/auditoria.h"
#include "services/general/geral_bd.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct DepartmentObjectives : Test, TestServices
{
    DepartmentObjectives() { LogIn(); }

    /// The window's query over the whole table.
    static Dataset& Abre(Dataset& dataset, const QString& tabela)
    {
        dataset.Source().sql = "select * from " + tabela + " order by 1, 2, 3, 4";
        dataset.Open();
        return dataset;
    }

    TAuditoria auditoria{geral};
    TdmGeralBD geralBD{conexao, auditoria};
    ScriptedPrompts prompts;
};

TEST_F(DepartmentObjectives, ShowMonthsAmountsAndPercentagesInTheirFormats)
{
    db.Run("insert into GER_OBJETIVO_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, ANO_MES, QTD_VENDEDORES,"
           " PRAZO_MEDIO_PAGAMENTO, VAL_OBJETIVO_PECAS, VAL_ISC) values (1, 1, 5, 202403, 12345, 28, 1234567.5, 0.4);"
           "insert into GER_CUSTO_RENTABILIDADE values (1, 1, 5, 202403, 12.6);"
           "insert into GER_CUSTO_RENTABILIDADE_LOTE values (1, 1, 5, 202411, 2, 1250)");
    const auto textos = [](Dataset& dataset, std::initializer_list<const char*> campos) {
        QStringList lidos;
        for (const char* campo : campos)
            lidos << dataset[campo].DisplayText();
        return lidos;
    };
    EXPECT_THAT(textos(Abre(geralBD.cdsObjetivoDepartamento(), "GER_OBJETIVO_DEPARTAMENTO"),
                       {"ANO_MES", "QTD_VENDEDORES", "PRAZO_MEDIO_PAGAMENTO", "VAL_OBJETIVO_PECAS", "VAL_ISC"}),
                ElementsAre("2024/03", "12.345", "28", "1.234.567,50", "0,40"));
    EXPECT_THAT(textos(Abre(geralBD.cdscustoRentabilidade(), "GER_CUSTO_RENTABILIDADE"), {"ANO_MES", "PERCENTUAL"}),
                ElementsAre("2024/03", "13"));
    EXPECT_THAT(
        textos(Abre(geralBD.cdsCustoRentabilidadeLote(), "GER_CUSTO_RENTABILIDADE_LOTE"), {"ANO_MES", "PERCENTUAL"}),
        ElementsAre("2024/11", "1.250"));
}

TEST_F(DepartmentObjectives, ARowWithoutItsWholeKeyIsLeftUnpostedWithoutAWord)
{
    Dataset& objetivos = Abre(geralBD.cdsObjetivoDepartamento(), "GER_OBJETIVO_DEPARTAMENTO");
    objetivos.Append();
    objetivos["EMPRESA"].Set(1);
    objetivos["REVENDA"].Set(1);
    objetivos["ANO_MES"].Set(202403);
    EXPECT_THROW(objetivos.Post(), Aborted);
    EXPECT_EQ(objetivos.State(), DatasetState::Insert);
    objetivos["DEPARTAMENTO"].Set(5);
    objetivos.Post();

    // The lot is part of a lot row's key.
    Dataset& lotes = Abre(geralBD.cdsCustoRentabilidadeLote(), "GER_CUSTO_RENTABILIDADE_LOTE");
    EXPECT_THROW(lotes.AppendRecord({1, 1, 5, 202403, ::Value(), 10}), Aborted);
    EXPECT_EQ(lotes.State(), DatasetState::Insert);
    lotes.Cancel();

    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_THAT(AuditTrail(), ElementsAre("GER_OBJETIVO_DEPARTAMENTO|I|1-1-5-202403"));
    EXPECT_THAT(db.Rows("select DEPARTAMENTO from GER_OBJETIVO_DEPARTAMENTO"), ElementsAre("5"));
    EXPECT_THAT(db.Rows("select LOTE_ECONOMICO from GER_CUSTO_RENTABILIDADE_LOTE"), IsEmpty());
}

TEST_F(DepartmentObjectives, EachChangeIsWrittenAtOnceAndAuditedOnceWritten)
{
    db.Run("insert into GER_CUSTO_RENTABILIDADE values (1, 1, 5, 202403, 12);"
           "insert into GER_CUSTO_RENTABILIDADE_LOTE values (1, 1, 5, 202403, 1, 10);"
           "insert into GER_CUSTO_RENTABILIDADE_LOTE values (1, 1, 5, 202403, 2, 20)");
    Dataset& rentabilidade = Abre(geralBD.cdscustoRentabilidade(), "GER_CUSTO_RENTABILIDADE");
    rentabilidade.Edit();
    rentabilidade["PERCENTUAL"].Set(15);
    rentabilidade.Post();

    // A refused change stays to be mended, and is not audited.
    Dataset& lotes = Abre(geralBD.cdsCustoRentabilidadeLote(), "GER_CUSTO_RENTABILIDADE_LOTE");
    db->FailStatement(1);
    lotes.Edit();
    lotes["PERCENTUAL"].Set(11);
    EXPECT_ANY_THROW(lotes.Post());
    EXPECT_EQ(lotes.State(), DatasetState::Edit);
    lotes.Cancel();
    prompts.TakeTexts();

    ASSERT_TRUE(lotes.Locate("LOTE_ECONOMICO", {2}));
    lotes.Delete();

    EXPECT_THAT(AuditTrail(),
                ElementsAre("GER_CUSTO_RENTABILIDADE|A|1-1-5-202403", "GER_CUSTO_RENTABILIDADE_LOTE|E|1-1-5-202403-2"));
    EXPECT_THAT(db.Rows("select PERCENTUAL from GER_CUSTO_RENTABILIDADE"), ElementsAre("15"));
    EXPECT_THAT(db.Rows("select LOTE_ECONOMICO || ' ' || PERCENTUAL from GER_CUSTO_RENTABILIDADE_LOTE"),
                ElementsAre("1 10.0000"));
}

} // namespace
