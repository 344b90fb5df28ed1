#include "platform/data/dataset.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "services/functions/reports/exportacao_texto.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QCursor>
#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

struct ExportacaoTexto : Test, TestServices
{
    ExportacaoTexto()
    {
        aplicacao.DadosRevenda.DirArquivosExportacao = Folder() + "/";
        aplicacao.DataProcessamento = {2024, 3, 5};
        aplicacao.Usuario = 12;
        notas.Open();
        notas.AppendRecord({1, 1001, "Peças; Cia", QDate(2024, 3, 1), 1234.5});
        notas.AppendRecord({1, 1002, "José", QDate(2024, 3, 2), 10.0});
        itens.Open();
        exportacao.CamposTabelaMaster = "'NOTA','CLIENTE','VALOR'";
    }

    QString Lido(const QString& arquivo) const { return FromWindows1252(ReadFile(arquivo)); }

    Dataset notas{{{.name = "QUEBRA_EMPRESA", .type = FieldType::Integer},
                   {.name = "NOTA", .type = FieldType::Integer},
                   {.name = "CLIENTE"},
                   {.name = "EMISSAO", .type = FieldType::Date},
                   {.name = "VALOR", .type = FieldType::Float, .displayFormat = "#,##0.00"}}};
    Dataset itens{{{.name = "NOTA", .type = FieldType::Integer}, {.name = "ITEM"}, {.name = "QTDE"}}};
    ScriptedPrompts prompts;
    TExportacaoTexto& exportacao = funcoes.ExportacaoTexto();
};

} // namespace

TEST_F(ExportacaoTexto, BreakColumnsAreNotOffered)
{
    EXPECT_EQ(CamposArquivo(notas), QList<TCampoArquivo>({{1, "NOTA"}, {2, "CLIENTE"}, {3, "EMISSAO"}, {4, "VALOR"}}));
    notas.FieldByName("CLIENTE").SetVisible(false);
    notas.FieldByName("EMISSAO").SetConstraintErrorMessage("NAO MOSTRA");
    EXPECT_EQ(CamposArquivo(notas), QList<TCampoArquivo>({{1, "NOTA"}, {2, "CLIENTE"}, {4, "VALOR"}}))
        << "a column hidden in the grid is offered, one marked not to show is not";
    EXPECT_EQ(ListaCamposSelecionados({"NOTA", "VALOR"}), "'NOTA','VALOR'");
    EXPECT_EQ(ListaCamposSelecionados({}), "");
}

TEST_F(ExportacaoTexto, TheChosenColumnsGoToTheDefaultFileInTheProgramsFormatsNotTheGrids)
{
    const QString arquivo = exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Padrao);

    EXPECT_EQ(arquivo, Folder() + "/0503202412.txt");
    EXPECT_EQ(Lido(arquivo), "NOTA;CLIENTE;VALOR;\r\n1001;Peças Cia;1234,5;\r\n1002;José;10;\r\n");
    EXPECT_EQ(ReadFile(arquivo).count('\xe7'), 1);
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Arquivo Texto [" + arquivo + "] gerado."});

    exportacao.CamposTabelaMaster = SelecaoCancelada;
    EXPECT_EQ(Lido(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Padrao)), "\r\n\r\n\r\n");
}

TEST_F(ExportacaoTexto, ALineBreakStaysOnItsRowAndBlanksInTheListLoseNoColumn)
{
    notas.First();
    notas.Edit();
    notas["CLIENTE"].Set("linha 1\r\nlinha 2\nlinha 3");
    notas.Post();
    exportacao.CamposTabelaMaster = "'NOTA', 'CLIENTE'";

    EXPECT_EQ(Lido(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Padrao)),
              "NOTA;CLIENTE;\r\n1001;linha 1 linha 2 linha 3;\r\n1002;José;\r\n");
}

TEST_F(ExportacaoTexto, EachMasterRowIsFollowedByItsDetailRows)
{
    exportacao.CamposTabelaMaster = "'NOTA','EMISSAO'";
    exportacao.CamposTabelaDetalhe = "'ITEM','QTDE'";
    exportacao.CaminhoeNomeArquivo = Folder() + "/detalhado.txt";
    const auto carrega = [&] {
        itens.EmptyDataSet();
        const int nota = notas["NOTA"].AsInteger();
        for (int item = 1; item <= nota - 1000; ++item)
            itens.AppendRecord({nota, QString("P%1").arg(item), "2"});
        itens.First();
    };

    const QString arquivo = exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Definido, &itens, carrega);
    EXPECT_EQ(Lido(arquivo), "NOTA;EMISSAO;\r\n;ITEM;QTDE\r\n1001;01/03/2024;\r\nP1;2;\r\n"
                             "1002;02/03/2024;\r\nP1;2;\r\nP2;2;\r\n");
}

TEST_F(ExportacaoTexto, TheFileIsAskedForWhenThereIsNoFolderAndNothingIsWrittenWithoutOne)
{
    prompts.files = {Folder() + "/escolhido.txt", std::nullopt};
    EXPECT_EQ(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Pergunta), Folder() + "/escolhido.txt");
    prompts.TakeTexts();
    aplicacao.DadosRevenda.DirArquivosExportacao.clear();
    EXPECT_EQ(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Definido), "");
    EXPECT_EQ(prompts.TakeTexts(),
              QStringList{"Campo requerido não informado. [Diretorio/Nome do arquivo de exportação]"});

    exportacao.CaminhoeNomeArquivo = Folder() + "/nao/existe/arquivo.txt";
    EXPECT_EQ(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Definido), "");
    EXPECT_THAT(prompts.TakeTexts().value(0).toStdString(), StartsWith("[Erro 2633]"));
}

TEST_F(ExportacaoTexto, AFileNotNamedByTheCallerIsWrittenUnderTheHourglass)
{
    QList<bool> ampulheta;
    notas.On(DatasetEvent::AfterScroll, [&] {
        ampulheta << (QGuiApplication::overrideCursor()
                      && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    prompts.files = {Folder() + "/escolhido.txt"};
    for (const TDestinoArquivo destino : {TDestinoArquivo::Pergunta, TDestinoArquivo::Padrao}) {
        ASSERT_FALSE(exportacao.GeraTextoRelatorios(notas, destino).isEmpty());
        EXPECT_THAT(ampulheta, Each(true));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ampulheta.clear();
    }
    exportacao.CaminhoeNomeArquivo = Folder() + "/definido.txt";
    ASSERT_FALSE(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Definido).isEmpty());
    EXPECT_THAT(ampulheta, Each(false));
    EXPECT_THAT(ampulheta, Not(IsEmpty()));
}

TEST_F(ExportacaoTexto, OnlyTheNamedFileThatIsNotThereIsError2633)
{
    // A folder of that name: a file that exists and cannot be written.
    const QString existente = Folder() + "/existente.txt";
    CreateFolder(existente);
    exportacao.CaminhoeNomeArquivo = existente;
    EXPECT_THROW(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Definido), Error);
    prompts.files = {Folder() + "/nao/existe/arquivo.txt"};
    EXPECT_THROW(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Pergunta), Error);
    aplicacao.DadosRevenda.DirArquivosExportacao = Folder() + "/nao/existe/";
    EXPECT_THROW(exportacao.GeraTextoRelatorios(notas, TDestinoArquivo::Padrao), Error);
    EXPECT_TRUE(prompts.TakeTexts().filter("2633").isEmpty());
}

TEST(CamposChave, SplitAndJoinCompositeKeys)
{
    const QStringList itens = SeparaCamposChave(" '1.2','3.4' ", ",", true, ".");
    EXPECT_EQ(itens, QStringList({"1<|>2", "3<|>4"}));
    EXPECT_EQ(AgrupaCamposChave(itens, ",", true, "."), "'1.2','3.4'");
    EXPECT_EQ(SeparaCamposChave("1;2|3;4", "|", false, ";"), QStringList({"1<|>2", "3<|>4"}));
    EXPECT_EQ(AgrupaCamposChave({"1<|>2", "3<|>4"}, "|", false, ";"), "1;2|3;4");
    EXPECT_TRUE(SeparaCamposChave("  ", ",", true, ".").isEmpty());
    EXPECT_EQ(AgrupaCamposChave({}, ",", true, "."), "");
}
