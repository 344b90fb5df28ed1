// The moving average of stock taxes, rebuilt for a month of hand-worked entries and exits.

#include "platform/files.h"
#include "platform/windows1252.h"
#include "services/functions/funcoes_gerais.h"
#include "services/functions/taxes/tributos.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

#include <QScopeGuard>

using namespace testing;

namespace {

struct Extra
{
    int item = 10;
    QString status = "F";
    std::optional<int> fatOperacao;
    std::optional<int> original;
};

struct MediaMovel : Test, TestServices
{
    const Impostos::TMediaImpostos& media = funcoes.Tributos().MediaImpostos();
    const QDate marco{2026, 3, 10};

    MediaMovel()
    {
        aplicacao.DadosRevenda.UFRevenda = "RS";
        db.Run(R"(
            insert into GER_ESTADO (UF, USA_MEDIA_MOVEL_PONDERADA) values ('RS', 'S');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, ORDEM_TRANSACAO) values ('E1', 'E', 'N', 1);
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, ORDEM_TRANSACAO) values ('EDV', 'E', 'D', 1);
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, ORDEM_TRANSACAO) values ('S1', 'S', 'V', 1);
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, ORDEM_TRANSACAO) values ('SDV', 'S', 'D', 1);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 10, 'ABC-1');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 11, 'XYZ-2');
            insert into PEC_ESTOQUEINICIAL (EMPRESA, REVENDA, ITEM_ESTOQUE, ANO, MES, QTD_CONTABIL) values (1, 1, 10, 2026, 3, 10);
            insert into EFD_MEDIA_MOVEL_PONDERADA values (1, 1, 10, '2026-02-28', 5, 3, 20, 0.5, 'anterior');
            insert into EFD_MEDIA_MOVEL_PONDERADA values (1, 1, 10, '2026-03-15', 99, 99, 99, 99, 'velha');
            insert into EFD_MEDIA_MOVEL_PONDERADA values (1, 1, 11, '2026-03-15', 77, 77, 77, 77, 'outro item');
        )");
        // Note, type, day, quantity, and the note's own ICMS, ICMS-ST, its base and FCP-ST in total.
        Nota(1001, "E1", "2026-03-03", 10, 70, 50, 300, 10);
        Nota(2001, "S1", "2026-03-03", 5);
        Nota(2002, "S1", "2026-03-10", 12);
        Nota(1002, "E1", "2026-03-15", 1, 9);
        Nota(3001, "EDV", "2026-03-20", 2, 50, 50, 50, 50);
        Nota(2003, "S1", "2026-03-25", 8);
        Nota(1003, "E1", "2026-03-28", 1, 10);
        Nota(1004, "E1", "2026-03-30", 3, 24, 18, 120, 6);
        // A purchase returned in full on the same day counts on neither side.
        Nota(1005, "E1", "2026-03-12", 4, 400, 0, 0, 0, {.fatOperacao = 77});
        Nota(4001, "SDV", "2026-03-12", 4, 0, 0, 0, 0, {.original = 77});
        // Neither does a cancelled note, nor one of April.
        Nota(2004, "S1", "2026-03-05", 1, 0, 0, 0, 0, {.status = "C"});
        Nota(2005, "S1", "2026-04-02", 1);
        Nota(1006, "E1", "2026-03-05", 2, 4, 0, 0, 0, {.item = 11});
        // The latest entries before the month, for an opening worked out from them.
        Nota(901, "E1", "2026-02-20", 6, 24, 12, 90, 1.2);
        Nota(902, "E1", "2026-02-25", 8, 40, 24, 160, 4);
    }

    void Nota(int numero, const QString& tipo, const QString& dia, double quantidade, double icms = 0,
              double icmsST = 0, double baseST = 0, double fcp = 0, const Extra& extra = {})
    {
        db->Execute(
            "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, FATOPERACAO, FATOPERACAO_ORIGINAL)"
            " values (1, 1, ?, '1', ?, 1, ?, ?, ?, ?)",
            {numero, tipo, extra.status, QDate::fromString(dia, Qt::ISODate), extra.fatOperacao, extra.original});
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_ICMS, VAL_ICMS_RETIDO,"
                    " VAL_BASE_ICM_RETIDO, VAL_FCP_ST) values (1, 1, ?, '1', ?, 1, 1, ?, ?, ?, ?, ?, ?)",
                    {numero, tipo, extra.item, quantidade, icms, icmsST, baseST, fcp});
    }

    QStringList Medias(int item)
    {
        return db.Rows("select DTA_OPERACAO, VL_UNIT_ICMS_OP_ESTOQUE, VL_UNIT_ICMS_ST_ESTOQUE, VL_BASE_ICMS_ST_ESTOQUE,"
                       " VL_UNIT_FCP_ICMS_ST_ESTOQUE, HISTORICO from EFD_MEDIA_MOVEL_PONDERADA"
                       " where ITEM_ESTOQUE = ? order by DTA_OPERACAO",
                       {item});
    }
};

TEST_F(MediaMovel, AMonthOfEntriesAndExitsGivesTheHandWorkedAverages)
{
    media.BuscaMediaImpostos(1, 1, 10, marco, marco, {});

    // The opening stock of 10 carries February's stored averages; the exits keep the averages; the return (subtype
    // "D") only raises the balance; the purchase that leaves the balance at -1 writes nothing, so the day reads 0.
    EXPECT_THAT(
        Medias(10),
        ElementsAre("28/02/2026|5|3|20|0,5|anterior", "03/03/2026|6|4|25|0,75| 1001(E1 +10 Sld:20) 2001(S1 -5 Sld:15)",
                    "10/03/2026|6|4|25|0,75| 2002(S1 -12 Sld:3)", "15/03/2026|6,75|3|18,75|0,56| 1002(E1 +1 Sld:4)",
                    "20/03/2026|6,75|3|18,75|0,56| 3001(EDV +2 Sld:6)",
                    "25/03/2026|6,75|3|18,75|0,56| 2003(S1 -8 Sld:-2)", "28/03/2026|0|0|0|0| 1003(E1 +1 Sld:-1)",
                    "30/03/2026|12|9|60|3| 1004(E1 +3 Sld:2)"));
    EXPECT_THAT(Medias(11), ElementsAre("15/03/2026|77|77|77|77|outro item")) << "only the item asked for";

    media.BuscaMediaImpostos(1, 1, 0, marco, marco, {});
    EXPECT_THAT(Medias(11), ElementsAre("05/03/2026|2|0|0|0| 1006(E1 +2 Sld:2)"));
    EXPECT_EQ(Medias(10).size(), 8);

    // A second entry of the day weighs against the balance and the averages that the first left: (2 x 2 + 2 x 4) / 4.
    // A day that ends with nothing in stock and no averages is not stored.
    db.Run("insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 12, 'QWE-3')");
    Nota(1007, "E1", "2026-03-05", 2, 8, 0, 0, 0, {.item = 11});
    Nota(1008, "E1", "2026-03-06", 2, 0, 0, 0, 0, {.item = 12});
    Nota(2006, "S1", "2026-03-07", 2, 0, 0, 0, 0, {.item = 12});
    media.BuscaMediaImpostos(1, 1, 0, marco, marco, {});
    EXPECT_THAT(Medias(11), ElementsAre("05/03/2026|3|0|0|0| 1006(E1 +2 Sld:2) 1007(E1 +2 Sld:4)"));
    EXPECT_THAT(Medias(12), ElementsAre("06/03/2026|0|0|0|0| 1008(E1 +2 Sld:2)"));
}

TEST_F(MediaMovel, AFailedInsertLeavesTheOldAverages)
{
    // The run's statements in order, to fail its last insert: the ones before it have been written by then.
    Database& banco = db;
    QStringList comandos;
    banco.SetTrace([&](const QString& sql) { comandos << sql; });
    const qint64 antes = banco.StatementCount();
    media.BuscaMediaImpostos(1, 1, 10, marco, marco, {});
    banco.SetTrace({});
    ASSERT_EQ(comandos.size(), banco.StatementCount() - antes) << "each counted statement traced";
    const QStringList reconstruidas = Medias(10);
    QList<qsizetype> insercoes;
    for (qsizetype i = 0; i < comandos.size(); ++i)
        if (comandos[i].startsWith("insert into EFD_MEDIA_MOVEL_PONDERADA"))
            insercoes << i;
    ASSERT_GT(insercoes.size(), 1) << "more than one average";
    const qsizetype ultimaInsercao = insercoes.last();

    db.Run("update EFD_MEDIA_MOVEL_PONDERADA set HISTORICO = 'antes'");
    banco.FailStatement(int(ultimaInsercao) + 1);
    EXPECT_THROW(media.BuscaMediaImpostos(1, 1, 10, marco, marco, {}), DatabaseError);
    EXPECT_EQ(db.Rows("select distinct HISTORICO from EFD_MEDIA_MOVEL_PONDERADA"), QStringList{"antes"});
    EXPECT_EQ(Medias(10).size(), reconstruidas.size());

    {
        Transaction chamador(banco);
        media.BuscaMediaImpostos(1, 1, 10, marco, marco, {});
    }
    EXPECT_EQ(db.Rows("select distinct HISTORICO from EFD_MEDIA_MOVEL_PONDERADA"), QStringList{"antes"})
        << "inside the caller's transaction, which rolled back";
}

TEST_F(MediaMovel, ALabelOpensFromTheLatestEntriesAndLogs)
{
    QTemporaryDir pasta;
    media.BuscaMediaImpostos(1, 1, 10, marco, marco, "/* Inventario */ " + pasta.path() + "/");

    // Opening of 10: 8 of note 902, then 2 of note 901.
    const QStringList medias = Medias(10);
    ASSERT_GE(medias.size(), 2);
    EXPECT_EQ(medias[0], "28/02/2026|4,8|2,8|19|0,44|Inventario (10 NF:902=8 NF:901=2)");
    EXPECT_EQ(medias[1], "03/03/2026|5,9|3,9|24,5|0,72| 1001(E1 +10 Sld:20) 2001(S1 -5 Sld:15)");

    const auto linhas = [&](const QString& nome) {
        return FromWindows1252(ReadFile(pasta.filePath(nome + "11.csv"))).split("\r\n", Qt::SkipEmptyParts);
    };
    const QStringList saldo = linhas("Log_MediaMovelPonderada_SaldoInic");
    ASSERT_EQ(saldo.size(), 3);
    EXPECT_EQ(saldo[1], "1;1;25/02/2026;ABC-1;10;8,00;E;8,00;5,00;3,00;20,00;0,50;' NF:902=8'");
    const QStringList porNota = linhas("Log_MediaMovelPonderada_PorNota");
    EXPECT_TRUE(porNota[0].startsWith("Empresa;Revenda;Data NF;Item;Item Interno;Quantidade Nota;Entrada/Saída;"));
    EXPECT_EQ(porNota[1], "1;1;28/02/2026;ABC-1;10;10,00;I;10,00;4,80;2,80;19,00;0,44;;;;;"
                          "'Inventario (10 NF:902=8 NF:901=2)'");
    const QStringList medio = linhas("Log_MediaMovelPonderada");
    EXPECT_EQ(medio[1], "1;1;01/03/2026;ABC-1;10 SALDO INICIAL = ;'10,00'");
    EXPECT_EQ(medio.size(), 1 + 1 + 8);
}

TEST_F(MediaMovel, ALabelAloneWritesNoLogs)
{
    QTemporaryDir pasta;
    {
        const auto volta = qScopeGuard([antes = QDir::currentPath()] { QDir::setCurrent(antes); });
        QDir::setCurrent(pasta.path());
        media.BuscaMediaImpostos(1, 1, 10, marco, marco, "/* Inventario */");
    }
    EXPECT_THAT(QDir(pasta.path()).entryList(QDir::Files), IsEmpty());
    EXPECT_EQ(Medias(10).value(0), "28/02/2026|4,8|2,8|19|0,44|Inventario (10 NF:902=8 NF:901=2)");
}

TEST_F(MediaMovel, AnEmptyLabelLogsIntoTheFolderAfterIt)
{
    QTemporaryDir pasta;
    media.BuscaMediaImpostos(1, 1, 10, marco, marco, "/*  */ " + pasta.path() + "/");
    // No label mode: February's stored row stays and opens the month.
    EXPECT_THAT(Medias(10), IsSupersetOf({"28/02/2026|5|3|20|0,5|anterior",
                                          "03/03/2026|6|4|25|0,75| 1001(E1 +10 Sld:20) 2001(S1 -5 Sld:15)"}));
    EXPECT_THAT(QDir(pasta.path()).entryList(QDir::Files),
                UnorderedElementsAre("Log_MediaMovelPonderada11.csv", "Log_MediaMovelPonderada_PorNota11.csv",
                                     "Log_MediaMovelPonderada_SaldoInic11.csv"));
}

TEST_F(MediaMovel, AStateWithoutTheAverageIsLeftAlone)
{
    db.Run("update GER_ESTADO set USA_MEDIA_MOVEL_PONDERADA = 'N'");
    media.BuscaMediaImpostos(1, 1, 0, marco, marco, "/*  */");
    EXPECT_THAT(Medias(10), ElementsAre("28/02/2026|5|3|20|0,5|anterior", "15/03/2026|99|99|99|99|velha"));
}

TEST(MediaPonderada, WeighsAndRoundsToCents)
{
    EXPECT_DOUBLE_EQ(Impostos::MediaPonderada(3, 0.75, 1, 0), 0.56);
    EXPECT_DOUBLE_EQ(Impostos::MediaPonderada(-1, 0, 3, 2), 3);
    EXPECT_DOUBLE_EQ(Impostos::MediaPonderada(-1, 5, 1, 7), 0) << "no weight";
}

} // namespace
