#include "utils/dataset_routines.h"

#include "platform/data/dataset.h"
#include "support/printers.h"
#include "utils/lists.h"

using testing::ElementsAre;

class DatasetRoutines : public testing::Test
{
protected:
    DatasetRoutines()
    {
        for (const Cells& linha : std::vector<Cells>{{"a", 1}, {"x", 2}, {"", 1}, {"b", 1}, {"y", 2}, {"a", 2}})
            dados.AppendRow(linha);
    }

    Dataset dados{std::vector<FieldDef>{{.name = "NOME", .size = 5}, {.name = "GRUPO", .type = FieldType::Integer}}};
    TStringLista lista{"velho"};
};

TEST_F(DatasetRoutines, ListsTakeDistinctValues)
{
    lista.CarregaDataSet(dados, 0);
    EXPECT_THAT(lista, ElementsAre("a", "x", "", "b", "y"));
    lista.CarregaDataSet(dados, 2);
    EXPECT_TRUE(lista.isEmpty());
    dados.EmptyDataSet();
    lista.CarregaDataSet(dados, 0);
    EXPECT_THAT(lista, ElementsAre(""));
}

TEST_F(DatasetRoutines, GroupsStandSideBySide)
{
    lista.CarregaQueryGrupo(dados, 0, 1, "|");
    EXPECT_THAT(lista, ElementsAre("a|x", "b|y", "a"));
}

TEST_F(DatasetRoutines, CopyOutlivesItsSource)
{
    const auto copia = QELUtils::CopiaDataSet(dados);
    dados.Close();
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->RecordCount(), 6);
    EXPECT_EQ((*copia)["NOME"].AsString(), "a");
    EXPECT_FALSE(QELUtils::CopiaDataSet(dados));
}
