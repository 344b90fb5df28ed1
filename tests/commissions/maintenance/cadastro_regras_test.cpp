#include "commissions/maintenance/cadastro_regras.h"

#include "commissions/maintenance/tipos_regra.h"
#include "core/support/test_context.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString obrigatorio = "Obrigatório informar o(s) seguinte(s) campo(s): \r\n";

class CadastroRegras : public testing::Test, public TestContext
{
protected:
    CadastroRegras()
    {
        db.Run(R"(
            insert into MCC_REGRA values (1, 'NOVOS', 'V', 'S', '101');
            insert into MCC_REGRA_VEICULO (COD_REGRA, TIPO_CALCULO, PER_COMISSAO) values (1, 'T', 1);
            insert into MCC_REGRA_FORMULA_CUSTEIO (COD_REGRA, ORDEM, LINHA_FORMULA, TIPO) values (1, 1, 10, 'V');
            insert into MCC_REGRA values (2, 'USADOS', 'V', 'N', null);
            insert into MCC_REGRA_VEICULO (COD_REGRA, TIPO_CALCULO, PER_COMISSAO) values (2, 'V', 2);)");
        cadastro.Procura({});
    }

    void AlteraPercentual(double percentual)
    {
        veiculo.Edit();
        veiculo["PER_COMISSAO"].Set(percentual);
    }

    void IncluiLinha(int linha)
    {
        custeio.Append();
        custeio["LINHA_FORMULA"].Set(linha);
        custeio["TIPO"].Set("V");
    }

    /// All that is stored of the vehicle rules.
    QStringList Gravado()
    {
        return db.Rows("select COD_REGRA, DES_REGRA from MCC_REGRA order by 1")
               + db.Rows("select COD_REGRA, PER_COMISSAO from MCC_REGRA_VEICULO order by 1")
               + db.Rows("select COD_REGRA, ORDEM, LINHA_FORMULA from MCC_REGRA_FORMULA_CUSTEIO order by 1, 2");
    }

    /// Fails each statement of the action in turn, until it has no more: no failure may leave anything written.
    void ExigeTudoOuNada(const std::function<void()>& acao)
    {
        const QStringList antes = Gravado();
        for (int comando = 1; comando < 30; ++comando) {
            db->FailStatement(comando);
            const bool concluiu = Guarded(acao);
            db->FailStatement(0);
            if (concluiu)
                return;
            EXPECT_EQ(prompts.TakeTexts().size(), 1) << comando;
            if (Gravado() != antes) {
                // Only reading the rule back may fail after the commit.
                EXPECT_FALSE(regra.IsEditing()) << comando;
                return;
            }
        }
        FAIL() << "The action never ran to its end";
    }

    ScriptedPrompts prompts;
    TCadastroRegras cadastro{conexao};
    Dataset& regra = cadastro.cdsRegra;
    Dataset& veiculo = cadastro.Detalhe("V");
    Dataset& custeio = cadastro.cdsFormulaCusteio;
};

TEST_F(CadastroRegras, MovingOnPostsAChangeOfTheDetailAloneAndLoadsTheNextRulesDetail)
{
    AlteraPercentual(5);
    regra.Next();

    EXPECT_EQ(veiculo["PER_COMISSAO"].AsFloat(), 2);
    EXPECT_TRUE(custeio.IsEmpty());
    EXPECT_THAT(Gravado(), ElementsAre("1|NOVOS", "2|USADOS", "1|5", "2|2", "1|1|10"));
}

TEST_F(CadastroRegras, CancellingTakesBackTheDetailAndTheCostingLines)
{
    AlteraPercentual(5);
    custeio.Delete();
    regra.Cancel();

    EXPECT_EQ(veiculo["PER_COMISSAO"].AsFloat(), 1);
    EXPECT_EQ(custeio.RowCount(), 1);
    EXPECT_THAT(Gravado(), ElementsAre("1|NOVOS", "2|USADOS", "1|1", "2|2", "1|1|10"));
}

TEST_F(CadastroRegras, ARefusedPostWritesNothingAndLosesNothing)
{
    AlteraPercentual(5);
    regra["DES_REGRA"].Set("ZERO KM");
    IncluiLinha(20);
    IncluiLinha(30);

    ExigeTudoOuNada([this] { regra.Post(); });

    EXPECT_THAT(Gravado(), ElementsAre("1|ZERO KM", "2|USADOS", "1|5", "2|2", "1|1|10", "1|2|20", "1|3|30"));
}

TEST_F(CadastroRegras, DeletingTakesAllOfTheRuleOrNothing)
{
    ExigeTudoOuNada([this] { regra.Delete(); });

    EXPECT_THAT(Gravado(), ElementsAre("2|USADOS", "2|2"));
}

TEST_F(CadastroRegras, ANewRuleWhoseCodeWasTakenIsSavedWholeUnderAnother)
{
    regra.Insert();
    regra["DES_REGRA"].Set("FROTA");
    regra["TIPO_REGRA"].Set("V");
    veiculo["TIPO_CALCULO"].Set("T");
    AlteraPercentual(7);
    IncluiLinha(40);
    db.Run("insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (3, 'DE OUTRO');");

    EXPECT_THROW(regra.Post(), Aborted);
    regra["COD_REGRA"].Set(4);
    regra.Post();

    EXPECT_THAT(Gravado(),
                ElementsAre("1|NOVOS", "2|USADOS", "3|DE OUTRO", "4|FROTA", "1|1", "2|2", "4|7", "1|1|10", "4|1|40"));
    EXPECT_THAT(
        db.Rows("select ATIVA, APLICAR_SOBRE, LUCRO_APLICAR_SOBRE from MCC_REGRA natural join MCC_REGRA_VEICULO "
                "where COD_REGRA = 4"),
        ElementsAre("S|V|G"));
}

TEST_F(CadastroRegras, TryingAnotherTypeKeepsWhatWasTypedAndStoresOnlyTheChosenOne)
{
    AlteraPercentual(5);
    regra["TIPO_REGRA"].Set("O");
    regra["TIPO_REGRA"].Set("V");
    regra.Post();

    EXPECT_EQ(db->Scalar("select PER_COMISSAO from MCC_REGRA_VEICULO where COD_REGRA = 1"), Value(5));
    EXPECT_THAT(db.Rows("select COD_REGRA from MCC_REGRA_OFICINA"), IsEmpty());
}

TEST_F(CadastroRegras, MissingFieldsAreListed)
{
    IncluiLinha(20);
    custeio["LINHA_FORMULA"].Clear();
    custeio["TIPO"].Set("P");
    EXPECT_THROW(regra.Post(), Aborted);
    regra.Cancel();

    regra.Insert();
    regra["COD_REGRA"].Clear();
    EXPECT_THROW(regra.Post(), Aborted);
    regra["COD_REGRA"].Set(9);
    regra["TIPO_REGRA"].Set("P");
    EXPECT_THROW(regra.Post(), Aborted);

    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre(obrigatorio + "Linha, % Comissao", obrigatorio + "Código, Descrição, Tipo",
                            obrigatorio + "Descrição, Tipo Cálculo Peças"));
}

TEST_F(CadastroRegras, ADuplicateHasEveryColumnOfTheDetail)
{
    for (int codigo = 10; const TTipoMantido& tipo : tiposMantidos) {
        SCOPED_TRACE(tipo.tabela);
        codigo += 10;
        db->Execute("insert into MCC_REGRA values (?, 'ORIGEM', ?, 'N', '101')", {codigo, tipo.letra});
        cadastro.Procura({.codigos = QString::number(codigo)});
        Dataset& detalhe = cadastro.Detalhe(tipo.letra);
        regra.Edit();
        for (Field* campo : detalhe.Fields() | std::views::drop(1))
            campo->Set(IsTextual(campo->Type()) ? Value("'1.1','1.2'") : Value(campo->Index() + 0.25));
        // An empty band bound stays empty in the copy.
        detalhe["FAIXA1_FIM"].Set(Value());
        regra.Post();

        ASSERT_EQ(cadastro.DuplicaRegra("D'OESTE"), codigo + 1);

        const QStringList linhas =
            db.Rows(QString("select * from %1 where COD_REGRA >= %2").arg(tipo.tabela).arg(codigo));
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0].section(u'|', 1), linhas[1].section(u'|', 1));
        EXPECT_THAT(db.Rows(QString("select FAIXA1_FIM from %1 where COD_REGRA = %2").arg(tipo.tabela).arg(codigo + 1)),
                    ElementsAre("null"));
        EXPECT_THAT(
            db.Rows(QString("select DES_REGRA, ATIVA, VERBA from MCC_REGRA where COD_REGRA = %1").arg(codigo + 1)),
            ElementsAre("D'OESTE|N|null"));
    }
}

TEST_F(CadastroRegras, DuplicationIsAllOrNothingAndLeavesTheCostingLinesOut)
{
    ExigeTudoOuNada([this] { cadastro.DuplicaRegra("COPIA"); });

    EXPECT_THAT(Gravado(), ElementsAre("1|NOVOS", "2|USADOS", "3|COPIA", "1|1", "2|2", "3|1", "1|1|10"));
}

} // namespace
