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

    Dataset marcado;
    EXPECT_FALSE(PreparaCamposSds(conexao, "select CODIGO, CODIGO > 0 ATIVO from CAMPOS", marcado));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Campo do tipo [TBooleanField] encontrado e não previsto!"));
    EXPECT_THAT(Nomes(marcado), ElementsAre("CODIGO 0"));

    Dataset completo;
    EXPECT_TRUE(PreparaCamposSds(conexao, "select CODIGO, NOME from CAMPOS", completo));
    completo.Open();
    completo.AppendRecord({7, "Sete"});
    EXPECT_EQ(completo["NOME"].AsString(), "Sete");
}

TEST_F(CamposDataset, FindsWholeItemsOfAList)
{
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"'NOME','CIDADE'", "NOME", true},
        {"'NOME','CIDADE'", "CIDADE", true},
        {"'NOME', 'CIDADE'", "CIDADE", true},
        {"NOME,CIDADE", "CIDADE", true},
        {"NOME,CIDADE", "IDADE", false},
        {"NOME,CIDADE", "cidade", false},
        {"'NOMES'", "NOME", false},
        {"", "NOME", false},
        {"", "", false},
        {"'NOME',,'CIDADE'", "", false},
    };
    for (const auto& [lista, campo, achou] : casos)
        EXPECT_EQ(EncontrouCampo(lista, campo), achou) << lista << " " << campo;
}

TEST_F(CamposDataset, TheFieldHelpersAddNamedCalculatedAndLookupFields)
{
    Dataset cidades{{{"CIDADE", FieldType::Integer}, {"NOME", FieldType::Text, 30}}};
    cidades.AppendRecord({41, "Curitiba"});
    cidades.AppendRecord({11, "São Paulo"});
    Dataset vendas{{{"CIDADE", FieldType::Integer}, {"VALOR", FieldType::Float}, {"DIA", FieldType::Date}}};
    IncluiCampoInteiroCalculado(vendas, "DOBRO", "Dobro", [](const Row& r) { return r["CIDADE"].AsInteger() * 2; });
    IncluiCampoLargeIntCalculado(vendas, "GRANDE", "Grande",
                                 [](const Row& r) { return r["CIDADE"].AsLargeInt() * 100'000'000'000; });
    IncluiCampoDataCalculado(vendas, "VENCE", "Vence", [](const Row& r) { return r["DIA"].AsDate().addDays(30); });
    IncluiCampoFloatCalculado(vendas, "TAXA", "#,##0.00", "Taxa", 15,
                              [](const Row& r) { return r["VALOR"].AsFloat() * 1000; });
    IncluiCampoFloatCalculado(vendas, "TERCO", "", "Terço", 4, [](const Row& r) { return r["VALOR"].AsFloat() / 3; });
    IncluiCampoStringCalculado(vendas, "TEXTO", "Texto", 8, [](const Row& r) { return r["CIDADE"].AsString() + "!"; });
    IncluiCampoStringLookUp(vendas, cidades, "NOME_CIDADE", "Cidade", "CIDADE", "CIDADE", "NOME", 30);
    vendas.AppendRecord({11, 2.5, QDate(2024, 1, 31)});

    struct Esperado
    {
        const char* nome;
        const char* rotulo;
        FieldKind tipo;
        int tamanho;
        const char* texto;
    };
    for (const auto& [nome, rotulo, tipo, tamanho, texto] : {
             Esperado{"DOBRO", "Dobro", FieldKind::Calculated, 0, "22"},
             Esperado{"GRANDE", "Grande", FieldKind::Calculated, 0, "1100000000000"},
             Esperado{"VENCE", "Vence", FieldKind::Calculated, 0, "01/03/2024"},
             Esperado{"TAXA", "Taxa", FieldKind::Calculated, 0, "2.500,00"},
             Esperado{"TERCO", "Terço", FieldKind::Calculated, 0, "0,8333"},
             Esperado{"TEXTO", "Texto", FieldKind::Calculated, 8, "11!"},
             Esperado{"NOME_CIDADE", "Cidade", FieldKind::Lookup, 30, "São Paulo"},
         }) {
        SCOPED_TRACE(nome);
        const ::Field& campo = vendas[nome];
        EXPECT_EQ(campo.Label(), rotulo);
        EXPECT_EQ(campo.Kind(), tipo);
        EXPECT_EQ(campo.Size(), tamanho);
        EXPECT_EQ(campo.DisplayText(), texto);
    }
    EXPECT_EQ(vendas.FieldAt(vendas.FieldCount() - 1).Name(), "NOME_CIDADE");
}

TEST_F(CamposDataset, ANestedDatasetFieldHoldsAChildAndIsNoColumn)
{
    db.Run("create table PAI (CODIGO integer not null primary key, NOME varchar(12));"
           "insert into PAI values (1, 'UM')");
    Dataset pai(conexao.Provedor("select * from PAI"));
    pai.Source().keys = {"CODIGO"};
    ::Field& itens = IncluiCampoDataSet(pai, "ITENS", "Itens");
    pai.Open();

    EXPECT_EQ(pai.FieldAt(pai.FieldCount() - 1).Name(), "ITENS");
    EXPECT_TRUE(itens.IsData());
    EXPECT_EQ(itens.Label(), "Itens");
    ASSERT_NE(itens.NestedDataset(), nullptr);
    EXPECT_EQ(pai["NOME"].NestedDataset(), nullptr);

    Dataset& filho = *itens.NestedDataset();
    filho.AddField({.name = "ITEM", .type = FieldType::Integer});
    filho.Open();
    filho.AppendRecord({7});
    EXPECT_EQ(filho.RowCount(), 1);

    pai.Edit();
    pai["NOME"].Set("NOVO");
    pai.Post();
    EXPECT_EQ(pai.ApplyUpdates(), 0);
    EXPECT_EQ(db.Rows("select CODIGO, NOME from PAI"), QStringList{"1|NOVO"});
    EXPECT_TRUE(itens.IsNull());
}

} // namespace
