// Whole runs on Firebird, over a generated month whose rules run every kind of document query (tools/month) and over
// the shared scenario.

#include "commissions/calculation/run.h"
#include "commissions/calculation/selection.h"
#include "month/month.h"
#include "run_fixture.h"
#include "support/paths.h"
#include "support/printers.h"
#include "support/programs.h"
#include "support/test_database.h"
#include "utils/sql/tradutor.h"

#include <gmock/gmock.h>

#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

/// The statements of a run over a month whose rules run every kind of document query.
QStringList ComandosDoMes()
{
    TestDatabase db;
    GenerateMonth(db, 600);
    const TListaFormulas formulas = FormulasOfMonth(db);
    QStringList comandos;
    db->SetTrace([&](const QString& sql) { comandos.append(sql); });
    EXPECT_EQ(TCalculoComissao(db, {}).Executa(formulas).erro, "");
    return comandos;
}

TEST_F(Mes, EveryQueryOfARunReturnsRowsOnFirebird)
{
    Gera(600);
    const QStringList comandos = Comandos();
    const TPeriodo periodo = FormulasOfMonth(db).periodo;
    QStringList vazios;
    for (const QString& sql : comandos) {
        if (sql.trimmed().startsWith("select", Qt::CaseInsensitive)
            && !db->Query(sql, ParametrosDoPeriodo(periodo)).Next())
            vazios.append(sql);
    }
    EXPECT_GT(comandos.size(), 40);
    EXPECT_THAT(vazios, IsEmpty());
}

constexpr int partesSqlServer = 8;

/// The parser is slow on long statements: the distinct ones are shared out among the parts of the test, which
/// therefore run in parallel.
class TextoSqlServer : public testing::TestWithParam<int>
{
protected:
    /// As SQL Server would receive them, both as they are and translated; the driver's own look-ups left out.
    static QStringList DaParte(int parte)
    {
        static const QRegularExpression marcador(R"(:[A-Z_]+\b)");
        static const QRegularExpression numero(R"(\d+)");
        QMap<QString, QString> distintos;
        for (const QString& sql : ComandosDoMes()) {
            if (sql.contains("RDB$"))
                continue;
            for (QString texto : {sql, QELUtils::ConverteSQLBanco(sql, "SQLSERVER", 1, false)}) {
                texto.replace(marcador, "?");
                distintos.insert(texto.simplified().replace(numero, "0"), texto);
            }
        }
        QList<QString> textos = distintos.values();
        std::ranges::stable_sort(textos, std::greater(), &QString::size);
        std::array<qsizetype, partesSqlServer> tamanhos{};
        QStringList daParte;
        for (const QString& texto : textos) {
            const auto menor = std::ranges::min_element(tamanhos);
            *menor += texto.size();
            if (menor - tamanhos.begin() == parte)
                daParte.append(texto);
        }
        return daParte;
    }
};

TEST_P(TextoSqlServer, ParsesAsSqlServers)
{
    if (QStandardPaths::findExecutable("sqlfluff").isEmpty())
        GTEST_SKIP() << "sqlfluff is not installed: the SQL Server texts were not parsed";
    const QStringList textos = DaParte(GetParam());
    EXPECT_THAT(textos, testing::Not(IsEmpty()));
    EXPECT_THAT(TsqlErrors(textos), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Partes, TextoSqlServer, testing::Range(0, partesSqlServer));

TEST_F(Mes, TheNumberOfStatementsDoesNotGrowWithDocuments)
{
    Gera(200);
    const qsizetype poucos = Comandos().size();

    TestDatabase maior;
    GenerateMonth(maior, 2000);
    const TListaFormulas formulas = FormulasOfMonth(maior);
    qsizetype muitos = 0;
    maior->SetTrace([&](const QString&) { ++muitos; });
    const TExecucaoCalculo execucao = TCalculoComissao(maior, {}).Executa(formulas);
    EXPECT_EQ(execucao.erro, "");
    EXPECT_EQ(muitos, poucos);
}

TEST_F(Mes, AnyFailedStatementEndsTheRunAndDropsTheFormula)
{
    Gera(100);
    const qsizetype comandos = Comandos().size();
    const TListaFormulas formulas = FormulasOfMonth(db);
    for (int comando = 1; comando <= comandos; ++comando) {
        db->FailStatement(comando);
        const TExecucaoCalculo execucao = Executa(formulas);
        db->FailStatement(0);
        EXPECT_THAT(execucao.erro.toStdString(), StartsWith("Erro ao executar fórmula: ")) << comando;
        EXPECT_LT(execucao.resultados.size(), formulas.formulas.size()) << comando;
    }
}

TEST_F(Mes, AMalformedListEndsTheRunNamingItsRuleOrFormula)
{
    Gera(100);
    const struct
    {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"update MCC_REGRA_PECA set GRUPO = '''MA.x''' where COD_REGRA = 5", "Regra 5, campo GRUPO"},
        {"update MCC_REGRA_VEICULO set EMPRESA_REVENDA = '1.1,1' where COD_REGRA = 1",
         "Regra 1, campo EMPRESA_REVENDA"},
        {"update MCC_REGRA_VEICULO set EQUIPE_VENDEDORES = '101;201' where COD_REGRA = 4",
         "Regra 4, campo EQUIPE_VENDEDORES"},
        {"update MCC_REGRA_AGENDAMENTO set TIPO_DATA_SELECAO = null where COD_REGRA = 10",
         "Regra 10, campo TIPO_DATA_SELECAO"},
        {"update MCC_COMISSAO set VENDEDOR = '101,2O1' where COD_COMISSAO = 3", "Fórmula 3, campo VENDEDOR"},
    };
    for (const auto& caso : casos) {
        Transaction desfaz(db);
        db->Execute(caso.sql);
        const TExecucaoCalculo execucao = Executa();
        EXPECT_THAT(execucao.erro.toStdString(), HasSubstr(caso.mensagem));
    }
}

TEST_F(Mes, AFormulaRunsWithOneToAThousandSellers)
{
    Gera(100);
    const auto vendedoresAte = [](int quantos) {
        QStringList lista;
        for (int vendedor = 1; vendedor <= quantos; ++vendedor)
            lista.append(QString::number(vendedor));
        return lista.join(u',');
    };
    const struct
    {
        QString vendedores;
        const char* erro;
    } casos[] = {
        {"", "Fórmula 3 não possui vendedor cadastrado !"},
        {"  ", "Fórmula 3 não possui vendedor cadastrado !"},
        {vendedoresAte(1000), ""},
        {vendedoresAte(1001),
         "Fórmula 3 possui mais de 1000 vendedores associados!\nAltere a fórmula para limitar o número de vendedores."},
    };
    for (const auto& caso : casos) {
        Transaction desfaz(db);
        db->Execute("update MCC_COMISSAO set VENDEDOR = ? where COD_COMISSAO = 3", {caso.vendedores});
        EXPECT_EQ(Executa().erro, caso.erro) << caso.vendedores.count(u',');
    }
}

TEST_F(Mes, EachSellerOfTheFormulaGetsOneSummaryRowWithTheirDefaultDealership)
{
    Gera(100);
    db.Run(R"(
        insert into GER_USUARIO (USUARIO, NOME) values (990, 'SEM CPF');
        insert into GER_USUARIO (USUARIO, NOME, CPF, CODIGO_FUNCIONAL) values (991, 'COM CPF', '1234567890', 'F7');
        insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO) values (991, 1, 1, 'N');
        insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO) values (991, 1, 2, 'S');)");
    const struct
    {
        const char* vendedores;
        QStringList resumos;
        const char* erro;
    } casos[] = {
        {"990,991,990", {"990;SEM CPF;0;000.000.000-00;0.0", "991;COM CPF;F7;012.345.678-90;1.2"}, ""},
        {"998", {}, "Erro ao executar fórmula: Nenhum Vendedor Selecionada na Fórmula : '998'"},
    };
    for (const auto& caso : casos) {
        Transaction desfaz(db);
        db->Execute("update MCC_COMISSAO set VENDEDOR = ? where COD_COMISSAO = 3", {caso.vendedores});
        const TExecucaoCalculo execucao = Executa();
        EXPECT_EQ(execucao.erro, caso.erro) << caso.vendedores;
        QStringList resumos;
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TResumo& resumo : resultado.resumos) {
                if (resumo.codComissao == 3) {
                    resumos << QString("%1;%2;%3;%4;%5.%6")
                                   .arg(resumo.vendedor)
                                   .arg(resumo.nome, resumo.codFuncional, resumo.cpf)
                                   .arg(resumo.empresaUsuario)
                                   .arg(resumo.revendaUsuario);
                }
            }
        }
        EXPECT_EQ(resumos, caso.resumos) << caso.vendedores;
    }
}

TEST_F(Mes, ThePaidWeeklyRestCountsTheDealershipsCalendarOfThePeriod)
{
    Gera(100);
    db.Run(R"(
        delete from GER_CALENDARIO;
        insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA)
        select 1, 1, date '2026-03-31' + I, case when I <= 20 then 'N' when I <= 22 then '1' when I <= 24 then '2'
                                             when I <= 29 then 'F' else 'X' end
          from (select A.I * 10 - 10 + B.I I from DEZ A, DEZ B where A.I <= 3);
        insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2026-03-31', 'F');
        insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2026-05-01', 'N');
        insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 2, '2026-04-30', 'F');)");
    // 20 whole days, 4 half-shift days and 5 days of rest in April; the days around it and the other dealership's
    // calendar do not count.
    const struct
    {
        const char* parametro;
        double uteis;
    } casos[] = {
        {"insert into PEC_PARAMETRO (EMPRESA, REVENDA, VALOR_MEIO_TURNO) values (1, 1, 0.5)", 22},
        {"insert into PEC_PARAMETRO (EMPRESA, REVENDA, VALOR_MEIO_TURNO) values (1, 1, null)", 20},
        {"insert into PEC_PARAMETRO (EMPRESA, REVENDA, VALOR_MEIO_TURNO) values (1, 2, 0.5)", 20},
    };
    for (const auto& caso : casos) {
        Transaction desfaz(db);
        db.Run(caso.parametro);
        const TExecucaoCalculo execucao = Executa();
        ASSERT_EQ(execucao.erro, "");
        const TResultadoFormula& vendedores = execucao.resultados.front();
        ASSERT_TRUE(vendedores.formula.calcDsr);
        double comissoes = 0;
        double descanso = 0;
        for (const TRegraComissao& linha : vendedores.regras)
            comissoes += linha.totalComissao;
        for (const TResumo& resumo : vendedores.resumos)
            descanso += resumo.totalDsr;
        EXPECT_GT(comissoes, 0);
        EXPECT_NEAR(descanso, comissoes / caso.uteis * 5, 1e-6) << caso.parametro;
    }
}

/// What a run credits, a line per formula, rule and seller.
QStringList Creditado(const TExecucaoCalculo& execucao)
{
    QStringList linhas;
    for (const TResultadoFormula& resultado : execucao.resultados) {
        for (const TRegraComissao& linha : resultado.regras) {
            const size_t documentos = std::visit([](const auto& lidos) { return lidos.size(); }, linha.analiticos);
            linhas << QString("%1;%2;%3;%4;%5;%6")
                          .arg(linha.codComissao)
                          .arg(linha.codRegra)
                          .arg(linha.vendedor)
                          .arg(linha.totalVendas, 0, 'f', 2)
                          .arg(linha.totalComissao, 0, 'f', 2)
                          .arg(documentos);
        }
    }
    return linhas;
}

TEST_F(Mes, AFormulaIsCreditedAloneAsAlongsideTheFormulasThatShareItsReading)
{
    Gera(400);
    // Formula 4 runs rules of formula 1 for three of its sellers, so both read the same phases.
    db.Run("insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR, PERMISSAO, CALC_DSR) "
           "values (1, 1, 4, 'PARTE', '102,115,203', 'N', 'N')");
    db.Run(
        "insert into MCC_COMISSAO_REGRA select 1, 1, 4, COD_REGRA from MCC_REGRA where COD_REGRA in (1, 2, 5, 6, 7)");
    const TListaFormulas formulas = FormulasOfMonth(db);
    ASSERT_EQ(formulas.formulas.size(), 4);
    const TExecucaoCalculo juntas = Executa(formulas);
    ASSERT_EQ(juntas.erro, "");

    QStringList sozinhas;
    for (const TFormula& formula : formulas.formulas) {
        TListaFormulas so = formulas;
        so.formulas = {formula};
        sozinhas << Creditado(Executa(so));
    }
    EXPECT_EQ(Creditado(juntas), sozinhas);
    EXPECT_THAT(sozinhas.filter(QRegularExpression("^4;")), testing::SizeIs(testing::Gt(5)));

    QSet<int> vendedores;
    for (const TRegraComissao& linha : juntas.resultados.back().regras) {
        std::visit(
            [&](const auto& documentos) {
                for (const auto& documento : documentos)
                    vendedores.insert(documento.vendedorVenda);
            },
            linha.analiticos);
    }
    EXPECT_EQ(vendedores, (QSet<int>{102, 115, 203})) << "documents of the sellers of formula 4 alone";
}

TEST_F(Mes, EmptySaleKindsMeanBothAndPaidValueLeavesDirectSalesOut)
{
    Gera(200);
    const TExecucaoCalculo execucao = Executa();
    ASSERT_EQ(execucao.erro, "");
    EXPECT_EQ(TiposDeVenda(execucao, 1), (QSet<QString>{"VV", "DV", "VD"}));
    EXPECT_EQ(TiposDeVenda(execucao, 2), (QSet<QString>{"VV", "DV"}));
    EXPECT_EQ(TiposDeVenda(execucao, 3), (QSet<QString>{"UC"}));
    EXPECT_EQ(TiposDeVenda(execucao, 8), (QSet<QString>{"VS", "VF"})) << "a mechanic's franchise";
}

TEST_F(Mes, OnlyAReturnThatStandsTakesASaleOutOfThePeriod)
{
    Gera(200);
    // The team rule 4 credits each vehicle sale to 101 and 201.
    const double vendas = Regra(Executa(), 3, 4, 101).totalVendas;
    const auto devolve = [&](const char* status, int numero) {
        db.Run(QString(R"(
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                            CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO,
                                            FATOPERACAO, FATOPERACAO_ORIGINAL)
            select EMPRESA, REVENDA, %2, SERIE_NOTA_FISCAL, 'D07', CONTADOR, '%1',
                   DTA_ENTRADA_SAIDA + 1, DEPARTAMENTO, CLIENTE, CONTATO, %2, FATOPERACAO
              from FAT_MOVIMENTO_CAPA
             where NUMERO_NOTA_FISCAL = (select min(NUMERO_NOTA_FISCAL) from FAT_MOVIMENTO_CAPA
                                          where TIPO_TRANSACAO = 'V21' and DTA_ENTRADA_SAIDA > '2026-04-01'))")
                   .arg(status)
                   .arg(numero));
        return Regra(Executa(), 3, 4, 101).totalVendas;
    };
    EXPECT_EQ(devolve("C", 900'001), vendas) << "a cancelled return";
    EXPECT_LT(devolve("F", 900'002), vendas);
}

TEST_F(Mes, APromotionMatchesWholeDepartmentsOfItsList)
{
    Gera(200);
    // Rule 6 pays the items on promotion in department 300 alone.
    EXPECT_TRUE(TiposDeVenda(Executa(), 6).contains("VP"));
    db.Run("update PEC_PROMOCAO set DEPARTAMENTOS_VALIDADE = '''3000'', ''30'''");
    EXPECT_FALSE(TiposDeVenda(Executa(), 6).contains("VP"));
}

TEST_F(Mes, ACancelledWorkshopNoteDoesNotCountItsPartsAgain)
{
    Gera(200);
    // Rule 7 takes the parts taxes of the notes that billed the orders.
    const auto pecas = [&] {
        double total = 0;
        for (const TResultadoFormula& resultado : Executa().resultados) {
            for (const TRegraComissao& linha : resultado.regras)
                total += linha.codRegra == 7 ? linha.totalPecas : 0;
        }
        return total;
    };
    const double antes = pecas();
    db.Run(R"(
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO,
                                        FATOPERACAO, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS, TOT_NOTA_FISCAL)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, '2', TIPO_TRANSACAO, CONTADOR, 'C', DTA_ENTRADA_SAIDA,
               DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO + 100000, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS,
               TOT_NOTA_FISCAL
          from FAT_MOVIMENTO_CAPA where TIPO_TRANSACAO = 'O21';
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO_ITEM_4CASAS,
                                        VAL_TOTAL_REAL_ITEM, VAL_PIS, VAL_COFINS, VAL_ICMS)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, '2', TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE,
               VAL_UNITARIO_ITEM_4CASAS, VAL_TOTAL_REAL_ITEM, VAL_PIS, VAL_COFINS, VAL_ICMS
          from FAT_MOVIMENTO_ITEM where TIPO_TRANSACAO = 'O21';)");
    EXPECT_GT(antes, 0);
    EXPECT_EQ(pecas(), antes);
}

TEST(Cenario, SmallMonthPaysItsExpectedTotals)
{
    const QString pasta = SharedPath("scenarios/small-month");
    if (pasta.isEmpty())
        GTEST_SKIP() << "needs ../shared/scenarios/small-month";
    QFile esperado(pasta + "/expected.csv");
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));

    TestDatabase db;
    LoadScenario(db, pasta);
    PayMonth(db, CalculateMonth(db, FormulasOfMonth(db)));
    EXPECT_EQ(PaidTotals(db), QString::fromUtf8(esperado.readAll()).split(u'\n', Qt::SkipEmptyParts));
}

} // namespace
