#include "platform/files.h"
#include "services/functions/reports/visualizadores.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gtest/gtest.h>

namespace {

struct Visualizadores : testing::Test, TestServices
{
    Visualizadores()
    {
        LogIn();
        const QString pasta = QDir(Folder()).filePath("imagens") + "/";
        CreateFolder(pasta);
        db->Execute("update GER_REVENDA set DIR_IMAGEM_CLIENTE = ?, DIR_IMAGEM_NOTA_FISCAL = ?, SEPARADOR_IMAGEM = '_',"
                    " TERMINACAO_IMAGEM = 'pdf, jpg,'",
                    {pasta, pasta});
        db.Run(R"(
            insert into FAT_CLIENTE (CLIENTE, NOME) values (1, 'Pessoa');
            insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (1, 123);
            insert into FAT_CLIENTE (CLIENTE, NOME) values (2, 'Empresa');
            insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (2, 11222333000181);
            insert into FAT_CLIENTE (CLIENTE, NOME) values (3, 'Sem documento');
        )");
        for (const char* nome : {"00000000000123_55_1.pdf", "00000000000123_55_1.", "11222333000181_7.jpg",
                                 "00000000000123_7.jpg", "00000000000000_55_1.pdf", "00000000000000_7.jpg"})
            SaveFile(pasta + nome, "x");
        imagens = pasta;
    }

    QStringList Abertos() const
    {
        QStringList caminhos;
        for (const QUrl& url : launcher.opened)
            caminhos << url.toLocalFile().mid(imagens.size());
        return caminhos;
    }

    QString imagens;
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
    TVisualizadores& visualizadores = funcoes.Visualizadores();
};

} // namespace

TEST_F(Visualizadores, OpensEveryFileOfTheDocumentWithEachExtension)
{
    EXPECT_TRUE(visualizadores.VisualizaNota(1, "55", "1"));
    EXPECT_EQ(Abertos(), QStringList({"00000000000123_55_1.pdf", "00000000000123_55_1."}));
    launcher.opened.clear();
    EXPECT_TRUE(visualizadores.VisualizaImagemCliente(2, 7));
    EXPECT_EQ(Abertos(), QStringList{"11222333000181_7.jpg"});
    launcher.opened.clear();
    EXPECT_FALSE(visualizadores.VisualizaImagemCliente(2, 8));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(Visualizadores, AnUnknownCustomerOpensNothingAfterAKnownOne)
{
    EXPECT_TRUE(visualizadores.VisualizaImagemCliente(1, 7));
    launcher.opened.clear();
    EXPECT_FALSE(visualizadores.VisualizaImagemCliente(99, 7));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(Visualizadores, ACustomerWithoutCpfOrCnpjOpensNoOneElsesScanAndIsToldWhy)
{
    EXPECT_FALSE(visualizadores.VisualizaNota(3, "55", "1"));
    EXPECT_FALSE(visualizadores.VisualizaImagemCliente(3, 7));
    EXPECT_TRUE(launcher.opened.isEmpty());
    const QString motivo = "O cliente não tem CPF nem CNPJ cadastrado: suas imagens não podem ser localizadas.";
    EXPECT_EQ(prompts.TakeTexts(), QStringList({motivo, motivo}));
}

TEST_F(Visualizadores, ANoteThatWouldLeaveTheFolderOpensNothing)
{
    CreateFolder(imagens + "00000000000123_55");
    SaveFile(imagens + "../fora_1.pdf", "x");
    EXPECT_FALSE(visualizadores.VisualizaNota(1, "55/../../fora", "1"));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(Visualizadores, MissingSettingsAreToldOnceAndAnswerTrue)
{
    db.Run("update GER_REVENDA set SEPARADOR_IMAGEM = null");
    EXPECT_TRUE(visualizadores.VisualizaNota(1, "55", "1"));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Parâmetros de visualização de imagens incorretos."});
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(Visualizadores, ALinkGoesToTheBrowserAsOneArgument)
{
    EXPECT_TRUE(TVisualizadores::VisualizaLink("/opt/meu navegador/browser", "https://a.example.com/?x=1&y=2 z"));
    const Command esperado{"/opt/meu navegador/browser", {"https://a.example.com/?x=1&y=2 z"}};
    EXPECT_EQ(launcher.commands, QList<Command>{esperado});
    EXPECT_FALSE(TVisualizadores::VisualizaLink("browser", "--remote-debugging-port=9222"));
    EXPECT_FALSE(TVisualizadores::VisualizaLink("browser", " "));
    launcher.succeeds = false;
    EXPECT_FALSE(TVisualizadores::VisualizaLink("browser", "https://a.example.com"));
    EXPECT_EQ(launcher.commands.size(), 2);
}
