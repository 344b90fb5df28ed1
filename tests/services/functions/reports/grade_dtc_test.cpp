#include "core/aplicacao.h"
#include "platform/data/dataset.h"
#include "services/functions/reports/grade_dtc.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

std::vector<FieldDef> CamposGrid()
{
    std::vector<FieldDef> campos{{.name = "TIPO_DTC", .type = FieldType::Integer}, {.name = "DESCRICAO"}};
    for (int i = 1; i <= 6; ++i)
        campos.push_back({.name = QString("DTC%1").arg(i)});
    return campos;
}

std::vector<FieldDef> CamposGuardados()
{
    std::vector<FieldDef> campos;
    for (const char* nome : {"EMPRESA", "REVENDA", "NRO_OS", "TIPO_DTC", "LINHA", "SEQUENCIA"})
        campos.push_back({.name = nome, .type = FieldType::Integer});
    for (int i = 1; i <= 6; ++i)
        campos.push_back({.name = QString("COD_DTC_%1").arg(i)});
    return campos;
}

QStringList Linhas(Dataset& dados)
{
    QStringList linhas;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QStringList celulas;
        for (const Field* campo : dados.Fields())
            celulas << (campo->IsNull() ? "-" : campo->AsString());
        linhas << celulas.join(u'|');
    }
    return linhas;
}

struct GradeDTC : testing::Test
{
    GradeDTC()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 2;
        grid.Open();
        guardados.Open();
        guardados.AppendRecord({1, 2, 500, 4, {}, {}, "B1001", {}, {}, {}, {}, {}});
        guardados.AppendRecord({1, 2, 500, 2, {}, {}, "P0300", "P0171", {}, {}, {}, {}});
        guardados.AppendRecord({1, 2, 500, 9, {}, {}, "X", {}, {}, {}, {}, {}});
        guardados.First();
    }

    QTemporaryDir pasta;
    TAplicacao aplicacao{pasta.path()};
    Dataset grid{CamposGrid()};
    Dataset guardados{CamposGuardados()};
};

} // namespace

TEST_F(GradeDTC, LoadsTheSevenGroupsWithTheStoredCodes)
{
    CarregaGridDTC(grid, guardados, true);
    EXPECT_EQ(
        Linhas(grid),
        QStringList({"1|Motor & Câmbio (PCM) - KOEO|-|-|-|-|-|-", "2|Motor & Câmbio (PCM) - KOEC|P0300|P0171|-|-|-|-",
                     "3|Motor & Câmbio (PCM) - KOER|-|-|-|-|-|-", "4|Carroceria|B1001|-|-|-|-|-",
                     "5|Chassis|-|-|-|-|-|-", "6|Comunicação|-|-|-|-|-|-", "7|Outros|-|-|-|-|-|-"}));
    EXPECT_TRUE(VerificaDTC(grid));

    // Without creating rows only the groups present in the source change.
    grid.First();
    grid.Edit();
    grid["DTC1"].Set("MANUAL");
    grid.Post();
    guardados.First();
    CarregaGridDTC(grid, guardados, false);
    grid.First();
    EXPECT_EQ(grid["DTC1"].AsString(), "MANUAL");
    EXPECT_EQ(grid.RecordCount(), 7);
}

TEST_F(GradeDTC, OnlyEngineAndCommunicationCodesCount)
{
    Dataset vazio{CamposGuardados()};
    vazio.Open();
    CarregaGridDTC(grid, vazio, true);
    for (const int tipo : {4, 5, 7}) {
        grid.Locate("TIPO_DTC", {tipo});
        grid.Edit();
        grid["DTC6"].Set("C0001");
        grid.Post();
    }
    EXPECT_FALSE(VerificaDTC(grid));
    EXPECT_TRUE(grid.Bof());
    grid.Locate("TIPO_DTC", {6});
    grid.Edit();
    grid["DTC3"].Set("U0100");
    grid.Post();
    EXPECT_TRUE(VerificaDTC(grid));
    EXPECT_TRUE(grid.Eof());
}

TEST_F(GradeDTC, WritesBackOneRowPerFilledGroup)
{
    CarregaGridDTC(grid, guardados, true);
    grid.Locate("TIPO_DTC", {4});
    grid.Edit();
    grid["DTC1"].Clear();
    grid.Post();
    grid.Locate("TIPO_DTC", {6});
    grid.Edit();
    grid["DTC2"].Set("U0100");
    grid.Post();

    AtualizaDTC(grid, guardados, aplicacao, 500, 3);
    EXPECT_EQ(Linhas(guardados), QStringList({"1|2|500|2|-|-|P0300|P0171|-|-|-|-", "1|2|500|9|-|-|X|-|-|-|-|-",
                                              "1|2|500|6|3|1|-|U0100|-|-|-|-"}));

    Dataset daOrdem{CamposGuardados()};
    daOrdem.Open();
    AtualizaDTC(grid, daOrdem, aplicacao, 501, -1);
    EXPECT_EQ(Linhas(daOrdem), QStringList({"1|2|501|2|-|-|P0300|P0171|-|-|-|-", "1|2|501|6|-|-|-|U0100|-|-|-|-"}));
}
