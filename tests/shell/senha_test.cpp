#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral.h"
#include "shell/login/senha.h"
#include "shell/login/senha_form.h"
#include "shell/support/test_program.h"
#include "support/printers.h"
#include "utils/json/serializer.h"
#include "utils/passwords.h"

using testing::ElementsAre;

namespace {

constexpr auto Changed = "Senha alterada com sucesso.";
constexpr auto Stored = "select SENHA, ALTERA_SENHA_PRIMEIRO_ACESSO, current_date - DTA_ULT_TROCA_SENHA"
                        " from GER_USUARIO where USUARIO = 1";

class Senha : public testing::Test, protected TestProgram
{
protected:
    Senha() { LogIn(); }

    /// What the window answers.
    QString Change(const QString& current, const QString& next, const std::optional<QString>& confirmation = {})
    {
        TfrmMntSenha dialog;
        dialog.show();
        Type(Child(dialog, "edtSenhaAtual"), current);
        Type(Child(dialog, "edtNovaSenha"), next);
        Type(Child(dialog, "edtConfirmacao"), confirmation.value_or(next));
        Click(Child(dialog, "btnOk"));
        const QString answer = prompts.TakeTexts().join(u'|');
        EXPECT_EQ(dialog.isVisible(), answer != Changed);
        return answer;
    }
};

TEST_F(Senha, RefusesBadInputAndStoresTheRestAsTyped)
{
    EXPECT_EQ(Change("demo", "  "), "Senha não pode estar em branco.");
    EXPECT_EQ(Change("demo", "nova", "Nova"), R"("Senha" e "Confirma senha" devem ser iguais.)");
    EXPECT_EQ(Change("demo", " demo "), "Nova Senha não pode ser igual Senha Atual.");
    EXPECT_EQ(Aplicacao->DadosUsuario.sPbSenhaUsuario, "DEMO");
    // A change that passes the window's own checks takes the new password, whatever the database then answers.
    EXPECT_EQ(Change("outra", "nova"), "Senha atual não é válida.");
    EXPECT_EQ(Aplicacao->DadosUsuario.sPbSenhaUsuario, "nova");

    EXPECT_EQ(Change("DeMo", " Nova "), Changed);
    EXPECT_THAT(Rows(Stored), ElementsAre(QELUtils::Criptografa(" Nova ") + "|N|0"));
    EXPECT_EQ(Aplicacao->DadosUsuario.sPbSenhaUsuario, " Nova ");
}

TEST_F(Senha, FollowsThePolicy)
{
    const QString tooWeak = "Nível mínimo de segurança da senha exigido deve ser igual ou superior a ";
    Sql("update GER_REVENDA set CRITERIO_SEGURANCA_SENHA = 1");
    EXPECT_EQ(Change("DEMO", "Outra#Senha42"), "Senha atual não é válida.");
    EXPECT_EQ(Change("demo", "a"), tooWeak + "[Média]");
    Sql("update GER_REVENDA set CRITERIO_SEGURANCA_SENHA = 2");
    EXPECT_EQ(Change("demo", "a"), tooWeak + "[Forte]");

    Sql("update GER_REVENDA set CRITERIO_SEGURANCA_SENHA = 3, USA_CONTROLE_SENHAS = 'S', NRO_SENHAS_UTILIZADAS = 2");
    EXPECT_EQ(Change("demo", "a"), Changed);
    EXPECT_EQ(Change("a", "b"), Changed);
    EXPECT_EQ(Change("b", "a"), "A nova senha não pode ser igual a uma das últimas [2] senhas já utilizadas.");
    Sql("update GER_REVENDA set USA_CONTROLE_SENHAS = 'N'");
    EXPECT_EQ(Change("b", "a"), Changed);
}

TEST_F(Senha, ThePasswordGivenBackIsTheOneCompared)
{
    TdmSenhaFrm senhas(*dmGeral);
    TTrocaSenha semCaixa{{.ForcaSenha = 0}, "DeMo", ""};
    EXPECT_EQ(senhas.TrocaSenha(semCaixa).MensagemErro, "Senha não pode estar em branco.");
    EXPECT_EQ(semCaixa.SenhaAtual, "DEMO");

    TTrocaSenha comCaixa{{.ForcaSenha = 3}, "DeMo", "nova"};
    EXPECT_EQ(senhas.TrocaSenha(comCaixa).MensagemErro, "Senha atual não é válida.");
    EXPECT_EQ(comCaixa.SenhaAtual, "DeMo");
}

TEST_F(Senha, TheAnswersWriteTheirOwnFieldsAfterTheCommonOnes)
{
    Sql("update GER_REVENDA set CRITERIO_SEGURANCA_SENHA = 2, USA_CONTROLE_SENHAS = 'S', NRO_SENHAS_UTILIZADAS = 3,"
        " LIMITE_SENHAS_DIGITADAS = 5");
    const TPreparaSenhaResposta politica = TdmSenhaFrm(*dmGeral).PreparaSenha();
    EXPECT_EQ(ToJson(politica, JsonOrder::Insertion).AsJSon(),
              R"({"Status":"00000","Acao":0,"MensagemErro":"","ForcaSenha":2,"UsaControleSenhas":"S",)"
              R"("NroSenhas":3,"LimiteSenhas":5})");

    const TTrocaSenhaResposta troca{{.Acao = TAcaoResposta::arRetry}, true};
    EXPECT_EQ(ToJson(troca, JsonOrder::Insertion).AsJSon(),
              R"({"Status":"00000","Acao":2,"MensagemErro":"","Ok":true})");
}

TEST_F(Senha, ADatabaseFailureIsShownAndChangesNothing)
{
    const QString refused = "A senha não foi alterada: o banco de dados recusou a gravação da nova senha ou do seu "
                            "histórico. Informe outra senha ou procure o administrador do sistema.";
    const QStringList before = Rows(Stored);
    EXPECT_EQ(Change("demo", QString(400, u'x')), refused);
    EXPECT_EQ(Rows(Stored), before);
    EXPECT_EQ(Aplicacao->DadosUsuario.sPbSenhaUsuario, QString(400, u'x'));

    // Without its history row the password could be chosen again at once: no change at all.
    Sql("alter table GER_USUARIO_HISTORICO add constraint GER_USUARIO_HISTORICO_TESTE check (USUARIO <> 1)");
    EXPECT_EQ(Change("demo", "nova"), refused);
    EXPECT_EQ(Rows(Stored), before);
    EXPECT_THAT(Rows("select count(*) from GER_USUARIO_HISTORICO"), ElementsAre("0"));
    EXPECT_EQ(Aplicacao->DadosUsuario.sPbSenhaUsuario, "nova");

    dmConexao->Banco().FailStatement(1);
    EXPECT_THROW(TfrmMntSenha(), Error);

    Sql("delete from GER_USUARIO where USUARIO = 1");
    EXPECT_EQ(Change("", "nova"), "Senha atual não é válida.");
}

} // namespace
