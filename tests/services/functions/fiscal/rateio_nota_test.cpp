#include "services/functions/fiscal/rateio_nota.h"

#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

TEST(Rateio, SharesFollowTheRowsAndTheResidueGoesToOneRow)
{
    struct Caso
    {
        const char* nome;
        std::vector<double> valores;
        TDadosAdicionais nota;
        double total;
        std::vector<TDadosAdicionais> partes;
    };
    const Caso casos[] = {
        {"three equal rows", {100, 100, 100}, {.frete = 10}, 300, {{.frete = 3.34}, {.frete = 3.33}, {.frete = 3.33}}},
        {"proportional",
         {150, 50},
         {.frete = 20, .seguro = 8, .embalagem = 4, .encargos = 2},
         200,
         {{.frete = 15, .seguro = 6, .embalagem = 3, .encargos = 1.5},
          {.frete = 5, .seguro = 2, .embalagem = 1, .encargos = 0.5}}},
        // A row whose share rounds to 0.00 is passed over by the residue.
        {"first share zero", {0.1, 99.9}, {.frete = 0.05}, 100, {{.frete = 0}, {.frete = 0.05}}},
        {"residue past a zero row",
         {1, 44, 44, 11},
         {.frete = 0.1},
         100,
         {{.frete = 0}, {.frete = 0.05}, {.frete = 0.04}, {.frete = 0.01}}},
        // Every share rounded to 0.00: the first row takes the whole value, so the rows add up to the note.
        {"every share zero", {1, 1, 1}, {.seguro = 0.01}, 3, {{.seguro = 0.01}, {}, {}}},
        {"no total", {100, 100}, {.frete = 10}, 0.0005, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::vector<TDadosAdicionais> partes = Rateio::Reparte(caso.valores, caso.nota, caso.total);
        ASSERT_EQ(partes.size(), caso.partes.size());
        for (std::size_t i = 0; i < partes.size(); ++i) {
            EXPECT_NEAR(partes[i].frete, caso.partes[i].frete, 1e-9) << i;
            EXPECT_NEAR(partes[i].seguro, caso.partes[i].seguro, 1e-9) << i;
            EXPECT_NEAR(partes[i].embalagem, caso.partes[i].embalagem, 1e-9) << i;
            EXPECT_NEAR(partes[i].encargos, caso.partes[i].encargos, 1e-9) << i;
        }
    }
}

struct RateioNota : Test, TestServices
{
    RateioNota()
    {
        db.Run("insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, VAL_FRETE, VAL_SEGURO,"
               " VAL_ENCARGOS_FINANCEIROS, VAL_EMBALAGEM) values (1, 1, 77, 'P', 10, 6, 3, 0)");
    }

    /// Rows of quantity, unit value, discount and total.
    static std::unique_ptr<Dataset> Itens(const std::vector<std::array<double, 4>>& linhas, const QString& quantidade)
    {
        auto itens = std::make_unique<Dataset>(
            std::vector<FieldDef>{{.name = quantidade, .type = FieldType::Float},
                                  {.name = "VAL_UNITARIO", .type = FieldType::Float},
                                  {.name = "VAL_DESCONTO", .type = FieldType::Float},
                                  {.name = "VAL_TOTAL_NOTA_ITEM", .type = FieldType::Float},
                                  {.name = "VAL_FRETE", .type = FieldType::Float},
                                  {.name = "VAL_SEGURO", .type = FieldType::Float},
                                  {.name = "VAL_EMBALAGEM", .type = FieldType::Float},
                                  {.name = "VAL_ENCARGOS_FINANCEIROS", .type = FieldType::Float}});
        for (const auto& linha : linhas)
            itens->AppendRecord({linha[0], linha[1], linha[2], linha[3], 0.0, 0.0, 0.0, 0.0});
        return itens;
    }
    static QStringList Partes(Dataset& itens)
    {
        QStringList linhas;
        for (itens.First(); !itens.Eof(); itens.Next())
            linhas << QString("%1|%2|%3|%4")
                          .arg(itens["VAL_FRETE"].AsFloat())
                          .arg(itens["VAL_SEGURO"].AsFloat())
                          .arg(itens["VAL_EMBALAGEM"].AsFloat())
                          .arg(itens["VAL_ENCARGOS_FINANCEIROS"].AsFloat());
        return linhas;
    }

    TRateioNota& rateio = funcoes.RateioNota();
    ScriptedPrompts prompts;
};

TEST_F(RateioNota, TheNotesValuesAreSpreadOverTheItemRows)
{
    // Two parts of 2 x 50.00 and 1 x 200.00 less 100.00, on a note of 200.00.
    std::unique_ptr<Dataset> itens = Itens({{2, 50, 0, 0}, {1, 200, 100, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 200, "Q");
    EXPECT_EQ(Partes(*itens), QStringList({"5|3|0|1.5", "5|3|0|1.5"}));

    // The free-description lines take their totals, and a quantity field named QTDE.
    itens = Itens({{1, 0, 10, 310}, {1, 0, 0, 100}}, "QTDE");
    db.Run("insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, VAL_FRETE) values (1, 1, 77, 'L', 4)");
    rateio.RateioDadosAdicionais(*itens, 77, "L", "1", "1", 400, "T");
    EXPECT_EQ(Partes(*itens), QStringList({"3|0|0|0", "1|0|0|0"}));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(RateioNota, RowsThatArePartOfTheNoteTakeTheirPartOfItsValues)
{
    // The rows come to 100.00 of a note of 400.00: a quarter of each value.
    std::unique_ptr<Dataset> itens = Itens({{1, 60, 0, 0}, {2, 20, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 400, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"1.5|0.9|0|0.45", "1|0.6|0|0.3"}));

    // The whole note: the values unscaled.
    itens = Itens({{1, 60, 0, 0}, {2, 20, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 100, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"6|3.6|0|1.8", "4|2.4|0|1.2"}));

    // Rows of no value are left alone.
    itens = Itens({{0, 60, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 100, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"0|0|0|0"}));
}

TEST_F(RateioNota, AFailureIsShownAndLeavesTheRows)
{
    std::unique_ptr<Dataset> itens = Itens({{1, 60, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1 or 1=1", "1", 60, "Q");
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Erro ao realizar o rateio dos dados adicionais - Empresa inválida: 1 or 1=1"));
    EXPECT_EQ(Partes(*itens), QStringList({"0|0|0|0"}));
}

} // namespace
