#include "commissions/payroll/metadados.h"
#include "commissions/payroll/payroll_file.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TRegraComissao Linha(int vendedor, const QString& cpf, const QString& verba, double comissao)
{
    TRegraComissao linha;
    linha.codPeriodo = 4;
    linha.empresa = 1;
    linha.revenda = 2;
    linha.codComissao = 3;
    linha.vendedor = vendedor;
    linha.codRegra = 10 + vendedor;
    linha.desRegra = "Regra de São João";
    linha.cpf = cpf;
    linha.codFuncional = "0007012345";
    linha.nome = "José Antônio";
    linha.verba = verba;
    linha.totalComissao = comissao;
    linha.totalSalario = comissao;
    return linha;
}

class Folha : public testing::Test
{
protected:
    void Layout(std::initializer_list<QString> linhas)
    {
        db.Run("delete from MCC_LAYOUT_ARQUIVO");
        int codigo = 0;
        for (const QString& linha : linhas) {
            ++codigo;
            db->Execute(QString("insert into MCC_LAYOUT_ARQUIVO values (%1, %2)").arg(codigo).arg(linha));
        }
    }

    QByteArray Exporta(const TLinhasFolha& linhas, TFormatoFolha formato)
    {
        const QString arquivo = pasta.filePath("folha");
        ExportaArquivoFolha(db, linhas, formato, arquivo);
        return ReadFile(arquivo);
    }

    TestDatabase db;
    QTemporaryDir pasta;
};

TEST_F(Folha, LinesAreLaidOutInCharactersInWindows1252)
{
    Layout({"'NOME', 'Nome', 'S', 2, 8, 'S', 0", "'CPF', 'CPF', 'S', 1, 11, 'N', 0",
            "'COD_FUNCIONAL', 'Matrícula', 'S', 3, 10, 'N', 0", "'TOTAL_SALARIO', 'Total', 'S', 4, 8, 'D', 2",
            "'VERBA', 'Verba', 'S', 5, 3, 'N', 0", "'DES_REGRA', 'Regra', 'N', 6, 10, 'S', 0",
            "'TOTAL_QTDE', 'Sem largura', 'S', 7, 0, 'N', 0", "'VENDEDOR', 'Outro tipo', 'S', 8, 4, 'X', 0"});
    const TLinhasFolha linhas{Linha(1, "12345678901", "101", 12.34), Linha(2, "987", "7", -12.34),
                              Linha(3, "012345678901", "0012", 0)};

    EXPECT_EQ(Exporta(linhas, TFormatoFolha::Texto), ToWindows1252(u"12345678901José Ant000701234500001234101\r\n"
                                                                   "00000000987José Ant0007012345-0001234007\r\n"
                                                                   "12345678901José Ant000701234500000000012\r\n"));
    EXPECT_EQ(Exporta(linhas, TFormatoFolha::Csv), ToWindows1252(u"2;12345678901;José Ant;7012345;12,34;101;\r\n"
                                                                 "2;00000000987;José Ant;7012345;-12,34;7;\r\n"
                                                                 "2;12345678901;José Ant;7012345;0,00;12;\r\n"));
}

// Payroll would pay another code or another person: nothing is cut, and a refused row writes no file at all.
TEST_F(Folha, ACodeOrANumberWiderThanItsColumnIsRefused)
{
    struct Caso
    {
        TRegraComissao linha;
        const char* aviso;
    };
    TRegraComissao percentual = Linha(1, "1", "1234", 1);
    percentual.desRegra = "Faixa de 5%1";
    // As numbers or as text columns alike: a code is never cut.
    for (const QString tipo : {"N", "S"}) {
        Layout({"'CPF', 'CPF', 'S', 1, 11, '" + tipo + "', 0", "'VERBA', 'Verba', 'S', 2, 3, '" + tipo + "', 0"});
        for (const auto& [linha, aviso] :
             {Caso{percentual, "O valor 1234 não cabe no campo VERBA, de tamanho 3"},
              {Linha(2, "123456789012", "12", 1), "O valor 123456789012 não cabe no campo CPF, de tamanho 11"}}) {
            for (const TFormatoFolha formato : {TFormatoFolha::Texto, TFormatoFolha::Csv}) {
                const QString arquivo = pasta.filePath("folha");
                QFile::remove(arquivo);
                try {
                    ExportaArquivoFolha(db, {Linha(3, "3", "12", 1), linha}, formato, arquivo);
                    ADD_FAILURE() << "exported";
                } catch (const Error& erro) {
                    EXPECT_EQ(erro.Message(), QString("Erro na Geração do Arquivo\n") + aviso + ": regra "
                                                  + QString::number(linha.codRegra) + " - " + linha.desRegra
                                                  + ", vendedor " + QString::number(linha.vendedor)
                                                  + " - José Antônio.");
                }
                EXPECT_FALSE(QFileInfo::exists(arquivo));
            }
        }
    }
}

TEST_F(Folha, AVerbaIsDigitsOnlyAndIsPaddedAsTheLayoutSays)
{
    Layout({"'VERBA', 'Verba', 'S', 1, 5, 'N', 0"});
    for (const QString verba : {"-3", "+7", " 12", "1 2", "ab12c", ""}) {
        for (const TFormatoFolha formato : {TFormatoFolha::Texto, TFormatoFolha::Csv}) {
            try {
                Exporta({Linha(1, "1", "101", 1), Linha(2, "2", verba, 1)}, formato);
                ADD_FAILURE() << "exported " << verba.toStdString();
            } catch (const Error& erro) {
                EXPECT_EQ(erro.Message(),
                          "Erro na Geração do Arquivo\nA regra 12 - Regra de São João não possui uma verba numérica.");
            }
        }
    }
    const TLinhasFolha linhas{Linha(1, "1", "0012", 1), Linha(2, "2", "12", 1)};
    EXPECT_EQ(Exporta(linhas, TFormatoFolha::Texto), "00012\r\n00012\r\n");
    EXPECT_EQ(Exporta(linhas, TFormatoFolha::Csv), "2;12;\r\n2;12;\r\n");
}

TEST_F(Folha, AnAmountThatDoesNotFitFailsAndLeavesTheFileAsItWas)
{
    SaveFile(pasta.filePath("folha"), "anterior");
    for (const QString& layout : {QString("'TOTAL_SALARIO', 'Total', 'S', 1, 5, 'D', 2"),
                                  QString("'TOTAL_SALARIO', 'Total', 'S', 1, 2, 'D', 2")}) {
        Layout({layout});
        try {
            Exporta({Linha(1, "1", "1", 1234.5)}, TFormatoFolha::Texto);
            ADD_FAILURE() << "exported";
        } catch (const Error& erro) {
            EXPECT_THAT(erro.Message().toStdString(), HasSubstr("Erro na Geração do Arquivo\n"));
            EXPECT_THAT(erro.Message().toStdString(), HasSubstr("TOTAL_SALARIO"));
        }
        EXPECT_EQ(ReadFile(pasta.filePath("folha")), "anterior");
    }
    Layout({"'NAO_EXISTE', 'Nada', 'S', 1, 5, 'S', 0"});
    EXPECT_THROW(Exporta({Linha(1, "1", "1", 1)}, TFormatoFolha::Texto), Error);
}

TEST_F(Folha, ARefusedExportSaysWhyAndWritesNothing)
{
    const auto falha = [&](const TLinhasFolha& linhas, TFormatoFolha formato, const QString& arquivo) {
        try {
            ExportaArquivoFolha(db, linhas, formato, arquivo);
        } catch (const Error& erro) {
            return erro.Message();
        }
        return QString("exported");
    };
    const QString folha = pasta.filePath("folha");
    Layout({"'VERBA', 'Verba', 'S', 1, 5, 'N', 0"});
    const QString semPasta = pasta.filePath("exportacao/folha.txt");
    EXPECT_EQ(falha({Linha(1, "1", "101", 1)}, TFormatoFolha::Texto, semPasta),
              "Erro na Geração do Arquivo\nA pasta " + pasta.filePath("exportacao") + " não existe.");

    struct Caso
    {
        const char* layout;
        const char* aviso;
    };
    for (const auto& [layout, aviso] :
         {Caso{"'TOTAL_SALARIO', 'Total', 'S', 1, 12, 'D', 12",
               "O campo TOTAL_SALARIO tem tamanho 12 e 12 decimais: não sobra lugar no arquivo para a parte inteira."},
          {"'TOTAL_SALARIO', 'Total', 'S', 1, 3, 'D', 7",
           "O campo TOTAL_SALARIO tem tamanho 3 e 7 decimais: não sobra lugar no arquivo para a parte inteira."}}) {
        Layout({layout});
        EXPECT_EQ(falha({Linha(1, "1", "101", 1)}, TFormatoFolha::Texto, folha),
                  QString("Erro na Geração do Arquivo\n") + aviso);
    }
    Layout({"'NOME', 'Nome', 'S', 1, 300, 'S', 0", "'TOTAL_SALARIO', 'Total', 'S', 2, 12, 'D', 11"});
    EXPECT_EQ(Exporta({Linha(1, "1", "101", 1)}, TFormatoFolha::Texto).size(), 300 + 12 + 2);
    EXPECT_FALSE(QFileInfo::exists(semPasta));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("exportacao")));
}

TEST_F(Folha, AnEmptyNameOrAFolderGetsTheDefaultName)
{
    const FixedClock relogio(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    const QString exportacao = pasta.filePath("exportacao");
    EXPECT_EQ(NomeArquivoFolha("", exportacao, TFormatoFolha::Texto), exportacao + "/ArquivoFolha_09032026.txt");
    EXPECT_EQ(NomeArquivoFolha(pasta.path(), exportacao, TFormatoFolha::Csv),
              pasta.filePath("ArquivoFolha_09032026.csv"));
    EXPECT_EQ(NomeArquivoFolha(pasta.filePath("folha.txt"), exportacao, TFormatoFolha::Csv),
              pasta.filePath("folha.txt"));
    // The export folder as the box offers it stays a folder, even when it is missing.
    EXPECT_EQ(NomeArquivoFolha(exportacao, exportacao, TFormatoFolha::Texto),
              exportacao + "/ArquivoFolha_09032026.txt");
}

class Metadados : public Folha
{
protected:
    QStringList Entradas()
    {
        return db.Rows("select CPF, VDB, QUANTIDADEVALOR, DATAVENCIMENTO, DATALANCAMENTO, UNIDADE, CONTRATO, OPERADOR"
                       " from MET_COMISSAO order by CPF, VDB");
    }

    void Grava(const TLinhasFolha& linhas, QTime hora)
    {
        const FixedClock relogio(QDateTime(QDate(2026, 3, 9), hora));
        GravaMetadados(db, linhas, {QDate(2026, 3, 10), {}, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 9), hora)});
    }
};

TEST_F(Metadados, OneEntryPerEmployeeAndCodeThatALaterExportOfTheSameDaysReplaces)
{
    Grava({Linha(1, "12345678901", "101", 10), Linha(2, "98", "101", 5), Linha(1, "12345678901", "101", 2.5)},
          QTime(8, 0));
    EXPECT_THAT(Entradas(),
                ElementsAre("00000000098|101|5|10/03/2026 08:00:00|01/03/2026 08:00:00|0007|12345|Zavor",
                            "12345678901|101|12,5|10/03/2026 08:00:00|01/03/2026 08:00:00|0007|12345|Zavor"));

    Grava({Linha(1, "12345678901", "101", 7)}, QTime(17, 30));
    EXPECT_THAT(Entradas(), ElementsAre("00000000098|101|5|10/03/2026 08:00:00|01/03/2026 08:00:00|0007|12345|Zavor",
                                        "12345678901|101|7|10/03/2026 08:00:00|01/03/2026 08:00:00|0007|12345|Zavor"));
}

TEST_F(Metadados, ABadCodeWritesNothingAndNamesTheRule)
{
    for (const QString verba : {"", "1a", "-3", " 12"}) {
        try {
            Grava({Linha(1, "1", "101", 10), Linha(2, "2", verba, 5)}, QTime(8, 0));
            ADD_FAILURE() << "written";
        } catch (const Error& erro) {
            EXPECT_EQ(erro.Message(),
                      "Erro na Atualização Online !\nA regra 12 - Regra de São João não possui uma verba numérica.");
        }
    }
    try {
        Grava({Linha(1, "1", "101", 10), Linha(2, "123456789012", "101", 5)}, QTime(8, 0));
        ADD_FAILURE() << "written";
    } catch (const Error& erro) {
        EXPECT_EQ(erro.Message(), "Erro na Atualização Online !\nO valor 123456789012 não cabe no campo CPF, de "
                                  "tamanho 11: regra 12 - Regra de São João, vendedor 2 - José Antônio.");
    }
    db->FailStatement(3);
    EXPECT_THROW(Grava({Linha(1, "1", "101", 10), Linha(2, "2", "102", 5)}, QTime(8, 0)), Error);
    EXPECT_THAT(Entradas(), testing::IsEmpty());
}

} // namespace
