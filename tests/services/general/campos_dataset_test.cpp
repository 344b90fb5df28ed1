#include "services/general/campos_dataset.h"

#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct CamposDataset : Test, TestServices
{
    static QStringList Nomes(const Dataset& dataset)
    {
        QStringList nomes;
        for (const ::Field* campo : dataset.Fields())
            nomes << QString("%1 %2").arg(campo->Name()).arg(campo->Size());
        return nomes;
    }

    ScriptedPrompts prompts;
};

TEST_F(CamposDataset, CopiesTheQuerysFieldsUntilAnUnexpectedType)
{
    db.Run("create table CAMPOS (CODIGO integer, NOME varchar(12), VALOR numeric(15,2), DIA date, HORA time,"
           "                     DEPOIS integer)");
    Dataset destino;
    EXPECT_FALSE(PreparaCamposSds(conexao, "select * from CAMPOS", destino));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Campo do tipo [TTimeField] encontrado e não previsto!"));
    EXPECT_THAT(Nomes(destino), ElementsAre("CODIGO 0", "NOME 12", "VALOR 0", "DIA 0"));
    EXPECT_EQ(destino["DIA"].Type(), FieldType::Date);

    Dataset completo;
    EXPECT_TRUE(PreparaCamposSds(conexao, "select CODIGO, NOME from CAMPOS", completo));
    completo.Open();
    completo.AppendRecord({7, "Sete"});
    EXPECT_EQ(completo["NOME"].AsString(), "Sete");
}

TEST_F(CamposDataset, FindsWholeItemsOfAList)
{
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"'NOME','CIDADE'", "NOME", true},    {"'NOME','CIDADE'", "CIDADE", true},
        {"'NOME', 'CIDADE'", "CIDADE", true}, {"NOME,CIDADE", "CIDADE", true},
        {"NOME,CIDADE", "IDADE", false},      {"NOME,CIDADE", "cidade", false},
        {"'NOMES'", "NOME", false},           {"", "NOME", false},
    };
    for (const auto& [lista, campo, achou] : casos)
        EXPECT_EQ(EncontrouCampo(lista, campo), achou) << lista << " " << campo;
}

} // namespace
