#include "core/arquivos_configuracao.h"
#include "core/support/test_context.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "support/paths.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/passwords.h"

#include <gmock/gmock.h>

namespace {

class Configuracao : public testing::Test
{
protected:
    Configuracao()
    {
        QFile::copy(SourcePath("config/credenciais.dat"), executavel.filePath("credenciais.dat"));
        aplicacao.Instalacao.LocalServidor = servidor.path();
    }

    void Grava(const QString& arquivo, const QString& texto)
    {
        SaveFile(servidor.filePath(arquivo), ToWindows1252(texto));
    }
    const TInstalacao& Le(const QStringList& linhas)
    {
        Grava("conexao.dat", linhas.join("\r\n"));
        EXPECT_TRUE(arquivos.AbriArqDat());
        return aplicacao.Instalacao;
    }
    static QStringList Erro2001(const QString& caminho)
    {
        return {"[Erro 2001] Não foi possível abrir o arquivo [" + caminho + "]."};
    }

    QTemporaryDir executavel;
    QTemporaryDir servidor;
    TAplicacao aplicacao{executavel.path()};
    TArquivosConfiguracao& arquivos = aplicacao.Arquivos();
    ScriptedPrompts prompts;
};

TEST_F(Configuracao, FirstOrLastLineWinsByKey)
{
    const TInstalacao& lida = Le({"[BANCODADOS]=ORACLE", "[BANCODADOS]=SQLSERVER", "[DATABASE]=São Paulo",
                                  "[DATABASE]=base2", "[AutenticaZavorGVX]=True", "[URL_AZURE]=a", "[URL_AZURE]=b",
                                  "[AutenticaZavorGVX]=False", "[URL_API_ZAVOR]=tarde"});
    EXPECT_EQ(lida.BancoDados, "SQLSERVER");
    EXPECT_EQ(lida.DataBase, "São Paulo");
    EXPECT_EQ(lida.lstServers, (QStringList{"São Paulo", "base2"}));
    EXPECT_EQ(lida.URLAzure, "a");
    EXPECT_TRUE(lida.AutenticaZavorGVX);
    EXPECT_EQ(lida.URL_API_ZAVOR, "");
    EXPECT_EQ(lida.Porta, "211");
}

TEST_F(Configuracao, KeysMatchAnywhereAndValuesAreCutButNotTrimmed)
{
    const TInstalacao& lida = Le({"[DATABASE] = base1", "[EDITOR]", "//[LOGINPADRAO]=a", " //[SENHAPADRAO]=b=c",
                                  "[navegador]=x", "[ESPELHADO]=" + QString(120, u'e'), "[MONITORSQL]= S "});
    EXPECT_EQ(lida.DataBase, " base1");
    EXPECT_EQ(lida.lstServers, QStringList{});
    EXPECT_EQ(lida.EditorPadrao, "[EDITOR]");
    EXPECT_EQ(lida.LoginPadrao, "");
    EXPECT_EQ(lida.SenhaPadrao, "b=c");
    EXPECT_EQ(lida.NavegadorPadrao, "");
    EXPECT_EQ(lida.Espelhado.size(), 100);
    EXPECT_TRUE(lida.MonitorSQLNaAbertura);
}

TEST_F(Configuracao, ValuesThatDoNotConvertTakeTheirDefaults)
{
    for (const auto& [valor, esperado] : {std::pair{"5", 85}, {"muita", 85}, {"70", 70}})
        EXPECT_EQ(Le({QString("[MEMORIA]=") + valor}).PctMaxMemoriaUsada, esperado) << valor;
    for (const auto& [valor, esperado] : {std::pair{"nao", false}, {"NAOS", false}, {"N", true}})
        EXPECT_EQ(Le({QString("[USUARIOPADRAOFIREBIRD]=") + valor}).UsuarioPadraoFirebird, esperado) << valor;

    const TInstalacao& lida = Le({"[IDIOMA]=pt", "[TEMPO_LOCK]=x", "[EDITOR]=vi"});
    EXPECT_EQ(lida.Idioma, 1);
    EXPECT_EQ(lida.TempoLock, -1);
    EXPECT_EQ(lida.EditorPadrao, "vi");
}

TEST_F(Configuracao, InstallationOverridesTheShippedCredentials)
{
    EXPECT_EQ(Le({}).Credenciais.SenhadoBanco, "tropelhavia");

    Grava("credenciais.dat", "[USUARIO_BANCO]=PROPRIO\n[USUARIO_ORACLE]=PADRAO\n[SENHA_BANCO]=trocada");
    Grava("senhabd.dat", QELUtils::EmbaralhaTexto("Secreta1") + "\r\n");
    Grava("memoria.txt", "[MEMORIA]=60\r\n[MEMORIA]=50");
    const TInstalacao& lida = Le({"[USUARIO_ORACLE]=ORA", "[MEMORIA]=70", "[DIRATUALIZACAO]=" + servidor.path()});

    EXPECT_EQ(lida.Credenciais.UsuarioBanco, "PROPRIO");
    EXPECT_EQ(lida.Credenciais.UsuarioOracle, "ORA");
    EXPECT_EQ(lida.Credenciais.SenhadoBanco, "Secreta1");
    EXPECT_EQ(lida.PctMaxMemoriaUsada, 60);
}

TEST_F(Configuracao, MissingOrUnreadableFileGivesOneMessage)
{
    EXPECT_FALSE(arquivos.AbriArqIni([] { return std::nullopt; }));
    EXPECT_EQ(prompts.TakeTexts(), Erro2001(executavel.filePath("korvan.ini")));

    EXPECT_FALSE(arquivos.AbriArqDat());
    EXPECT_EQ(prompts.TakeTexts(), Erro2001(servidor.filePath("conexao.dat")));

    CreateFolder(servidor.filePath("conexao.dat"));
    EXPECT_FALSE(arquivos.AbriArqDat());
    EXPECT_EQ(prompts.TakeTexts(), Erro2001(servidor.filePath("conexao.dat")));

    QFile::remove(executavel.filePath("credenciais.dat"));
    EXPECT_FALSE(arquivos.AbriArqDat());
    EXPECT_EQ(prompts.TakeTexts(), Erro2001(executavel.filePath("credenciais.dat")));
}

TEST_F(Configuracao, ServerDirectoryIsAskedOnce)
{
    EXPECT_FALSE(TArquivosConfiguracao::ValidaLocalServidor(servidor.path()));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Caminho inválido. Arquivo [conexao.dat] não foi encontrado."});

    EXPECT_TRUE(arquivos.AbriArqIni([] { return "/srv/comissões"; }));
    EXPECT_TRUE(arquivos.AbriArqIni([] { return "/outro"; }));
    EXPECT_EQ(aplicacao.Instalacao.LocalServidor, "/srv/comissões");
}

TEST(Instalacao, FilesLeadToAnOpenConnection)
{
    TestContext instalacao;
    instalacao.Seed();
    instalacao.WriteConfiguration();
    TAplicacao aplicacao(instalacao.Folder());
    TdmConexao conexao(aplicacao);

    ASSERT_TRUE(aplicacao.Arquivos().AbriArqIni() && aplicacao.Arquivos().AbriArqDat());
    conexao.Abre();

    EXPECT_EQ(conexao.Escalar("select LOGIN from GER_USUARIO"), TestContext::SeededLogin);
}

} // namespace
