#include "services/functions/auxiliares_formulario.h"

#include "services/general/direitos.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

MATCHER_P(HasText, part, "")
{
    return arg.contains(part);
}

struct AuxiliaresFormulario : Test, TestServices
{
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
};

TEST_F(AuxiliaresFormulario, NamesACategoryByItsFirstLetter)
{
    const std::pair<const char*, const char*> casos[] = {
        {"P", "Peças"}, {"Pn", "Peças"}, {"S", "Serviços"}, {"V", "Veículos"}, {"p", "Item"}, {"", "Item"},
    };
    for (const auto& [codigo, descricao] : casos)
        EXPECT_EQ(PegaDescricaoCategoria(codigo), descricao) << codigo;
}

TEST_F(AuxiliaresFormulario, PostingsOfAnotherDealershipNeedItsMenu)
{
    db.Run("insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (5, 100, 1, 2)");
    aplicacao.Usuario = 5;
    aplicacao.DadosUsuario.GrupoUsu = 3;
    TLancamentoOutraRevenda lancamento{.menu = 100,
                                       .empresa = 1,
                                       .revenda = 2,
                                       .titulo = 123456,
                                       .duplicata = "1/3",
                                       .tipo = "título",
                                       .caminho = "Contas a Receber",
                                       .tipoOrigem = "título"};
    EXPECT_TRUE(PermissaoMenuLancamentos(geral.Direitos(), lancamento));
    lancamento.revenda = 1;
    EXPECT_FALSE(PermissaoMenuLancamentos(geral.Direitos(), lancamento));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Para consultar o título [123456-1/3] da revenda 1.1 é necessário ter permissão no menu "
                            "Financeiro > Lançamentos > Contas a Receber na revenda do título."));
}

TEST_F(AuxiliaresFormulario, OpensTheFolderOfAChassisOrProposalOfferingToCreateIt)
{
    TPastasVeiculo pastas(conexao);
    pastas.AbrePastaAnexos(1, 1, "9BWZZZ377VT004251");
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Diretório da pasta de anexos não informada nos parâmetros de veículos."));

    const QString raiz = Folder() + "/anexos";
    db->Execute("insert into VEI_PARAMETRO (EMPRESA, REVENDA, DIR_PASTA_ANEXOS, DIR_PASTA_DOC_VINCULADO)"
                " values (1, 1, ?, ?)",
                {" " + raiz + " ", raiz});
    pastas.AbrePastaAnexos(1, 1, "9BWZZZ377VT004251");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Diretório [" + raiz + "] não existe."));

    ASSERT_TRUE(QDir().mkpath(raiz));
    prompts.answers << Button::No << Button::Yes;
    pastas.AbrePastaAnexos(1, 1, "9BWZZZ377VT004251");
    EXPECT_FALSE(QDir(raiz + "/9BWZZZ377VT004251").exists());
    pastas.AbrePastaAnexos(1, 1, "9BWZZZ377VT004251");
    EXPECT_TRUE(QDir(raiz + "/9BWZZZ377VT004251").exists());
    ASSERT_TRUE(QDir().mkpath(raiz + "/1-1-77"));
    pastas.AbrePastaDocVinculados(1, 1, "77");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(HasText("9BWZZZ377VT004251] não existe. Deseja criar?"),
                                                 HasText("9BWZZZ377VT004251] não existe. Deseja criar?")));
    EXPECT_THAT(launcher.opened,
                ElementsAre(QUrl::fromLocalFile(raiz + "/9BWZZZ377VT004251"), QUrl::fromLocalFile(raiz + "/1-1-77")))
        << "a folder that exists opens without asking";

    // Blank, or a way out of the folder of the settings.
    pastas.AbrePastaAnexos(1, 1, "  ");
    for (const char* chassi : {"..", "../fora", "a/b", "a\\b"})
        EXPECT_THROW(pastas.AbrePastaAnexos(1, 1, chassi), Error) << chassi;
    EXPECT_THROW(pastas.AbrePastaDocVinculados(1, 1, "1/../../fora"), Error);
    EXPECT_FALSE(QDir(Folder() + "/fora").exists());
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_EQ(launcher.opened.size(), 2);
}

} // namespace
