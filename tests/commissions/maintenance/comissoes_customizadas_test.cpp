#include "commissions/maintenance/comissoes_customizadas.h"

#include "core/support/test_context.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ComissoesCustomizadas : public testing::Test, public TestContext
{
protected:
    ScriptedPrompts prompts;
    TdmComissoesCustomizadas modulo{conexao};
};

TEST_F(ComissoesCustomizadas, NewRecordsTakeKeysThatNothingRefersTo)
{
    db.Run(R"(
        insert into MCC_COMISSAO_REGRA values (1, 1, 4, 9);
        insert into MCC_COMISSAO_REGRA values (1, 2, 8, 9);
        insert into MCC_MOVIMENTO_EXTRA (NRO_OPERACAO, COD_PERIODO) values (2, 6);)");
    modulo.cdsMovimento.Source().parameters = Parameters::Named({{"OPERACAO", 0}});

    for (Dataset* dataset : {&modulo.cdsComissao, &modulo.cdsPeriodo, &modulo.cdsMovimento}) {
        dataset->Open();
        dataset->Insert();
        dataset->Post();
    }

    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA, COD_COMISSAO, PERMISSAO from MCC_COMISSAO"), ElementsAre("1|1|5|N"));
    EXPECT_THAT(db.Rows("select COD_PERIODO from MCC_PERIODO"), ElementsAre("7"));
    EXPECT_THAT(db.Rows("select NRO_OPERACAO from MCC_MOVIMENTO_EXTRA order by 1"), ElementsAre("2", "3"));
}

TEST_F(ComissoesCustomizadas, APostedPermissionShowsItsUserAndType)
{
    Seed();
    Dataset& permissoes = modulo.cdsPermissoes;
    permissoes.Open();

    permissoes.AppendRecord({SeededUser, "V", "110"});

    EXPECT_EQ(permissoes["DESCRICAO"].AsString(), "Veículos");
    EXPECT_THAT(db.Rows("select * from MCC_PERMISSAO"), ElementsAre("1|V|110"));
}

TEST_F(ComissoesCustomizadas, RulesAreLinkedAllOrNone)
{
    db.Run(R"(
        insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (1, 'UM');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (2, 'DOIS');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (3, 'TRES');)");

    modulo.IncluiComissaoRegra(1, 2, 7, "1,2,99");
    EXPECT_THROW(modulo.IncluiComissaoRegra(1, 2, 7, "3,2"), DatabaseError);
    modulo.ExcluiComissaoRegra(1, 2, 7, 1);

    Dataset& regras = modulo.cdsComissaoRegra;
    regras.Source().parameters = Parameters::Named({{"EMPRESA", 1}, {"REVENDA", 2}, {"COD_COMISSAO", 7}});
    regras.Open();
    EXPECT_EQ(regras.RowCount(), 1);
    EXPECT_EQ(regras["DES_REGRA"].AsString(), "DOIS");
}

} // namespace
