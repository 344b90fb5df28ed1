#include "utils/sql/tradutor.h"

#include "support/printers.h"
#include "support/programs.h"

#include <gmock/gmock.h>

#include <random>

using namespace QELUtils;

namespace {

struct Caso
{
    QString oracle;
    QString sqlServer;
};

QString Traduz(const QString& sql)
{
    return ConverteSQLBanco(sql, "SqlServer", 7, false);
}

/// "«x»" abbreviates the cast of x to text.
QString Expande(QString sql)
{
    return sql.replace("«", "cast(").replace("»", " as varchar(1000))");
}

const QList<Caso> Exatos = {
    {"SELECT A.ITEM_ESTOQUE, SUBSTR(A.DES_ITEM,1,20) DESCRICAO, CAST(A.QTDE AS NUMBER(15,2)) QTDE"
     " FROM PEC_ITEM_ESTOQUE A WHERE A.DTA_CADASTRO <= CURRENT_DATE",
     "SELECT A.ITEM_ESTOQUE, SUBSTRING( A.DES_ITEM,1,20) DESCRICAO, CAST(A.QTDE AS NUMERIC(15,2)) QTDE"
     " FROM PEC_ITEM_ESTOQUE A WHERE A.DTA_CADASTRO <= CURRENT_TIMESTAMP"},
    {" select MAX (A.V),count (*), min  (A.V), CAST(A.D AS date), (SUBSTR(A.C,1,1)), SUBSTR (A.C, 1, 2)\nfrom A ",
     "select MAX(A.V),COUNT(*), min  (A.V), CAST(A.D AS DATETIME), (SUBSTRING(A.C,1,1)), SUBSTRING  (A.C, 1, 2) from "
     "A"},
    {"SELECT CAST(A.X AS NUMBER) N, CAST(A.Y AS DATE ) D, CAST(A.Z AS NUMBER ) M FROM A",
     "SELECT CAST(A.X AS NUMERIC) N, CAST(A.Y AS DATETIME ) D, CAST(A.Z AS NUMERIC ) M FROM A"},
    {"SELECT A.ITEM_ESTOQUE||'-'||A.DES_ITEM DESCRICAO FROM PEC_ITEM_ESTOQUE A",
     "SELECT «A.ITEM_ESTOQUE»+«'-'»+«A.DES_ITEM»DESCRICAO FROM PEC_ITEM_ESTOQUE A"},
    {"SELECT (A.EMPRESA||A.REVENDA) CHAVE, A.NOME||' - '||A.FANTASIA NOME FROM GER_REVENDA A",
     "SELECT («A.EMPRESA»+ «A.REVENDA») CHAVE, «A.NOME»+' - '+«A.FANTASIA»NOME FROM GER_REVENDA A"},
    {"SELECT COALESCE (A.X, 0) || CAST(A.Y AS VARCHAR(5)) || SUBSTR(A.Z||?, 1, 2) || (A.W + 1), A.V FROM A",
     "SELECT «COALESCE (A.X, 0)»+CAST(A.Y AS VARCHAR(5))+«SUBSTRING(«A.Z»+ «?», 1, 2)»+«(A.W + 1)», A.V FROM A"},
    {"SELECT A.NOTA, B.NOME FROM FAT_NOTA A INNER JOIN GER_USUARIO B ON B.USUARIO = A.USUARIO WHERE A.EMPRESA = 1",
     "SELECT A.NOTA, B.NOME FROM FAT_NOTA A INNER JOIN GER_USUARIO B ON (B.USUARIO = A.USUARIO) WHERE A.EMPRESA = 1"},
    {"SELECT 1 FROM A JOIN B ON COALESCE(B.X, 0) = A.FULL_X RIGHT JOIN C ON C.X = A.X ORDER BY 1",
     "SELECT 1 FROM A JOIN B ON (COALESCE(B.X, 0) = A.FULL_X) RIGHT JOIN C ON C.X = A.X ORDER BY 1"},
    {"SELECT 'DUE DATE ', 'a||b ON c\n', 'it''s MAX (' FROM A -- isn't a DATE \nWHERE A.X = ' SUBSTR('",
     "SELECT 'DUE DATE ', 'a||b ON c\n', 'it''s MAX (' FROM A -- isn't a DATE \nWHERE A.X = ' SUBSTR('"},
    {"SELECT A.EMPRESA, A.NOTA, MAX((SELECT SUM(B.VALOR) FROM FAT_ITEM B WHERE B.EMPRESA = A.EMPRESA"
     " AND B.NOTA = A.NOTA)) TOTAL FROM FAT_NOTA A WHERE A.EMPRESA = 1 GROUP BY A.EMPRESA, A.NOTA",
     "SELECT A.EMPRESA, A.NOTA, MAX((T1.VALOR)) TOTAL FROM FAT_NOTA A  left outer join (select B.NOTA,  B.EMPRESA,"
     " SUM(B.VALOR) VALOR  FROM FAT_ITEM B  Group by B.EMPRESA, B.NOTA) T1 on ( T1.EMPRESA = A.EMPRESA  and "
     " T1.NOTA = A.NOTA)WHERE A.EMPRESA = 1 GROUP BY A.EMPRESA, A.NOTA"},
};

/// Compared without regard to runs of blanks. Within a turn COUNT is taken before SUM, and SUM before MAX.
const QList<Caso> Agregados = {
    {"SELECT PIE.GRUPO, SUM(PIE.PRECO_PUBLICO_ATUAL) TOTAL FROM PEC_ITEM_ESTOQUE PIE WHERE PIE.EMPRESA = 1"
     " GROUP BY PIE.GRUPO",
     "SELECT PIE.GRUPO, SUM( coalesce((T1.VALOR),PIE.PRECO_PUBLICO_ATUAL) ) TOTAL FROM PEC_ITEM_ESTOQUE PIE"
     " left outer join (select ZZY.ITEM_ESTOQUE, ZZY.EMPRESA, PRECO VALOR from PEC_TABELA_PRECO_ITEM ZZY"
     " inner join PEC_PARAMETRO PPZ on (PPZ.EMPRESA = ZZY.EMPRESA and PPZ.REVENDA = 7"
     " and PPZ.PRECO_PUBLICO_ATUAL = ZZY.TABELA)) T1 on ( T1.EMPRESA = PIE.EMPRESA"
     " and T1.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE)WHERE PIE.EMPRESA = 1 GROUP BY PIE.GRUPO"},
    {"SELECT A.SUMARIO, SUM((SELECT DISTINCT B.V FROM TB B WHERE A.K = K AND B.T = 'A.X AND')),"
     " COUNT((SELECT C.V FROM TC C WHERE C.K=A.K)) FROM TA A, TD D",
     "SELECT A.SUMARIO, SUM((T2.VALOR)), COUNT((T1.VALOR)) FROM TA A"
     " left outer join (select distinct K, B.V VALOR FROM TB B WHERE B.T = 'A.X AND') T2 on ( A.K = T2.K)"
     "left outer join (select C.K, C.V VALOR FROM TC C) T1 on ( T1.K=A.K), TD D"},
    {"SELECT MAX((SELECT SUM((SELECT C.V FROM TC C WHERE C.K = B.K)) FROM TB B WHERE B.K = A.K))"
     " FROM TD D INNER JOIN TA A ON A.K = D.K WHERE D.K > 0",
     "SELECT MAX((T2.VALOR)) FROM TD D INNER JOIN TA A ON (A.K = D.K) left outer join (select B.K, SUM((T1.VALOR)) "
     "VALOR"
     " FROM TB B left outer join (select C.K, C.V VALOR FROM TC C) T1 on ( T1.K = B.K) Group by B.K) T2"
     " on ( T2.K = A.K)WHERE D.K > 0"},
    // One sub-select a turn: SUM's first goes before MAX's, and its second waits for the next pass.
    {"SELECT MAX((SELECT B.V FROM TB B WHERE B.K = A.K)), SUM((SELECT C.V FROM TC C WHERE C.K = A.K)"
     " + (SELECT D.V FROM TD D WHERE D.K = A.K)) FROM TA A",
     "SELECT MAX((T2.VALOR)), SUM((T1.VALOR) + (T3.VALOR)) FROM TA A"
     " left outer join (select D.K, D.V VALOR FROM TD D) T3 on ( T3.K = A.K)"
     " left outer join (select B.K, B.V VALOR FROM TB B) T2 on ( T2.K = A.K)"
     "left outer join (select C.K, C.V VALOR FROM TC C) T1 on ( T1.K = A.K)"},
    // The query's own T1 and T2 keep their names.
    {"SELECT SUM((SELECT MAX(T2.X) FROM T2 WHERE T2.K = T1.K)) FROM T1",
     "SELECT SUM((T3.VALOR)) FROM T1 left outer join (select T2.K, MAX(T2.X) VALOR FROM T2 Group by T2.K) T3"
     " on ( T3.K = T1.K)"},
};

} // namespace

TEST(Tradutor, TraduzParaSqlServer)
{
    QStringList traduzidos;
    for (const Caso& caso : Exatos)
        EXPECT_EQ(traduzidos.emplaceBack(Traduz(caso.oracle)), Expande(caso.sqlServer));
    for (const Caso& caso : Agregados)
        EXPECT_EQ(traduzidos.emplaceBack(Traduz(caso.oracle)).simplified(), caso.sqlServer);
    EXPECT_THAT(TsqlErrors(traduzidos), testing::IsEmpty());
}

TEST(Tradutor, AsQuebrasDeLinhaDeQuemLeItensNaoEscondemAJuncao)
{
    EXPECT_EQ(Traduz("SELECT I.ITEM_ESTOQUE FROM PEC_ITEM_ESTOQUE I INNER JOIN PEC_GRUPO G ON\r\nG.GRUPO = I.GRUPO"
                     " WHERE I.EMPRESA = 1"),
              "SELECT I.ITEM_ESTOQUE FROM PEC_ITEM_ESTOQUE I INNER JOIN PEC_GRUPO G ON (G.GRUPO = I.GRUPO)"
              " WHERE I.EMPRESA = 1");
}

TEST(Tradutor, ACopiaDoSeletorColaOsAgregadosEEnvolveTodaCondicao)
{
    const struct
    {
        QString oracle, principal, copia;
    } casos[] = {
        {"SELECT MAX  (A.V), count   (*), A.V MAX FROM A", "SELECT MAX  (A.V), count   (*), A.V MAX FROM A",
         "SELECT MAX(A.V), COUNT(*), A.V MAX FROM A"},
        {"SELECT 1 FROM A INNER JOIN B ON B.K = A.K ORDER BY 1", "SELECT 1 FROM A INNER JOIN B ON B.K = A.K ORDER BY 1",
         "SELECT 1 FROM A INNER JOIN B ON (B.K = A.K) ORDER BY 1"},
        {"SELECT B.K FROM A INNER JOIN B ON B.K = A.K GROUP BY B.K",
         "SELECT B.K FROM A INNER JOIN B ON B.K = A.K GROUP BY B.K",
         "SELECT B.K FROM A INNER JOIN B ON (B.K = A.K) GROUP BY B.K"},
        {"SELECT 1 FROM A INNER JOIN B ON B.K = A.K", "SELECT 1 FROM A INNER JOIN B ON B.K = A.K",
         "SELECT 1 FROM A INNER JOIN B ON (B.K = A.K)"},
        {"SELECT 1 FROM A INNER JOIN B ON B.K = A.K WHERE A.K = 1",
         "SELECT 1 FROM A INNER JOIN B ON (B.K = A.K) WHERE A.K = 1",
         "SELECT 1 FROM A INNER JOIN B ON (B.K = A.K) WHERE A.K = 1"},
    };
    QStringList traduzidos;
    for (const auto& [oracle, principal, copia] : casos) {
        EXPECT_EQ(traduzidos.emplaceBack(Traduz(oracle)), principal);
        EXPECT_EQ(traduzidos.emplaceBack(ZavorUtilsComponentes::ConverteSQLBanco(oracle, "SQLSERVER", 1, false)),
                  copia);
        EXPECT_EQ(ZavorUtilsComponentes::ConverteSQLBanco(oracle, "ORACLE", 1, false), oracle);
    }
    EXPECT_THAT(TsqlErrors(traduzidos), testing::IsEmpty());
}

TEST(Tradutor, NaoMoveSubSelectQueMudariaDeSentido)
{
    for (const QString condicao :
         {"B.K = A.K AND B.T = ?", "B.K = A.K AND B.T = 1 OR B.T = 2", "B.K >= A.K", "B.K = 1"}) {
        const QString sql = QString("SELECT SUM((SELECT B.V FROM TB B WHERE %1)), ? FROM TA A").arg(condicao);
        EXPECT_EQ(Traduz(sql), sql);
    }
}

TEST(Tradutor, DeixaOsOutrosBancosComoEstao)
{
    for (const QString banco : {"INTERBASE", "ORACLE", "DB2"}) {
        for (const Caso& caso : Exatos)
            EXPECT_EQ(ConverteSQLBanco(caso.oracle, banco, 7, true), caso.oracle);
    }
    EXPECT_EQ(Traduz(""), "");
}

TEST(Tradutor, SuportaTextoTruncadoOuEmbaralhado)
{
    static const QRegularExpression pedaco(R"(\w+\s*|\|\||.)");
    const QStringList intrusos{"(",   ")", "'", "\"", "||", " ON ", "--", "/*", ",", " SUM((SELECT ", " PRECO_A_VISTA ",
                               "\r\n"};
    std::mt19937 sorteio(2024);
    const auto ate = [&](qsizetype limite) { return qsizetype(sorteio() % size_t(limite)); };

    for (const Caso& caso : Exatos + Agregados) {
        for (qsizetype corte = 0; corte < caso.oracle.size(); ++corte) {
            Traduz(caso.oracle.first(corte));
            Traduz(caso.oracle.sliced(corte));
        }
        QStringList pedacos;
        for (const QRegularExpressionMatch& achado : pedaco.globalMatch(caso.oracle))
            pedacos << achado.captured();
        for (int rodada = 0; rodada < 300; ++rodada) {
            QStringList texto = pedacos;
            for (qsizetype trocas = 1 + ate(8); trocas > 0; --trocas)
                texto[ate(texto.size())] = ate(2) ? intrusos[ate(intrusos.size())] : pedacos[ate(pedacos.size())];
            const QString sql = texto.join("");
            EXPECT_EQ(Traduz(sql).count(u'\''), sql.count(u'\'')) << sql.toStdString();
        }
    }
}
