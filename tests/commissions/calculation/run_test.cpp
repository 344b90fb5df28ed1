// Whole runs on Firebird, over a generated month whose rules run every kind of document query (tools/month) and over
// the shared scenario.

#include "commissions/calculation/run.h"
#include "commissions/calculation/selection.h"
#include "month/month.h"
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

class Mes : public testing::Test
{
protected:
    void Gera(int documentos) { GenerateMonth(db, documentos); }

    TExecucaoCalculo Executa() { return Executa(FormulasOfMonth(db)); }
    TExecucaoCalculo Executa(const TListaFormulas& formulas) { return TCalculoComissao(db, {}).Executa(formulas); }

    /// Every statement of a run, as it was sent.
    QStringList Comandos()
    {
        const TListaFormulas formulas = FormulasOfMonth(db);
        QStringList comandos;
        db->SetTrace([&](const QString& sql) { comandos.append(sql); });
        const TExecucaoCalculo execucao = Executa(formulas);
        db->SetTrace({});
        EXPECT_EQ(execucao.erro, "");
        return comandos;
    }

    static const TRegraComissao& Regra(const TExecucaoCalculo& execucao, int formula, int regra, int vendedor)
    {
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TRegraComissao& linha : resultado.regras) {
                if (linha.codComissao == formula && linha.codRegra == regra && linha.vendedor == vendedor)
                    return linha;
            }
        }
        throw Error(QString("No row of formula %1, rule %2, seller %3").arg(formula).arg(regra).arg(vendedor));
    }

    /// The kinds of document that a rule credited, over all its sellers.
    static QSet<QString> TiposDeVenda(const TExecucaoCalculo& execucao, int regra)
    {
        QSet<QString> tipos;
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TRegraComissao& linha : resultado.regras) {
                if (linha.codRegra != regra)
                    continue;
                std::visit(
                    [&](const auto& documentos) {
                        for (const auto& documento : documentos)
                            tipos.insert(documento.tipoVenda);
                    },
                    linha.analiticos);
            }
        }
        return tipos;
    }

    TestDatabase db;
};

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

/// The live lines SOS of an order OS in the table %1, each of a kind of service TS that the order closed in the period.
const QString linhasFechadasNoPeriodo = R"(
          join %1 SOS on SOS.EMPRESA = OS.EMPRESA and SOS.REVENDA = OS.REVENDA and SOS.NRO_OS = OS.NRO_OS
               and SOS.SITUACAO = 'N'
          join OFI_TIPO_SERVICO TS on TS.EMPRESA = SOS.EMPRESA and TS.REVENDA = SOS.REVENDA
               and TS.TIPO_SERVICO = SOS.TIPO_SERVICO
               and (TS.TIPO_SERVICO_OS = 'I' and OS.DTA_FIM_INTERNO between :INICIO and :FIM
                    or TS.TIPO_SERVICO_OS = 'E' and OS.DTA_FIM_EXTERNO between :INICIO and :FIM
                    or TS.TIPO_SERVICO_OS = 'G' and OS.DTA_FIM_GARANTIA between :INICIO and :FIM
                    or TS.TIPO_SERVICO_OS = 'R' and OS.DTA_FIM_REVISAO between :INICIO and :FIM)
)";

TEST_F(Mes, AWorkshopRuleSumsEachOrdersLinesPerNoteAndItemAsTheDatabaseDoes)
{
    Gera(600);
    // Rule 7 credits the attendance's seller with labour and parts and their taxes. Now it credits the sellers
    // aggregated to the contact, some of them twice, and takes labour of four service categories alone. A quarter of
    // the contacts have a second live note, whose services give the serial with a trailing blank (which the database
    // does not tell apart) and twice the PIS, and half of whose items bear another price.
    db.Run(R"(
        update MCC_REGRA_OFICINA set TIPO_COMISSAO = 'A', CATEGORIA_SERVICO = '1.2,1.3,1.5,1.7' where COD_REGRA = 7;
        insert into OFI_VENDEDOR_AGREGADO select EMPRESA, REVENDA, CONTATO, VENDEDOR from OFI_ATENDIMENTO;
        insert into OFI_VENDEDOR_AGREGADO
        select EMPRESA, REVENDA, CONTATO, VENDEDOR from OFI_ATENDIMENTO where mod(CONTATO, 3) = 0;
        insert into OFI_VENDEDOR_AGREGADO
        select EMPRESA, REVENDA, CONTATO, 1 + mod(VENDEDOR, 20) from OFI_ATENDIMENTO where mod(CONTATO, 5) = 0;
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO,
                                        FATOPERACAO, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS, TOT_NOTA_FISCAL)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, '2', TIPO_TRANSACAO, CONTADOR, 'F', DTA_ENTRADA_SAIDA,
               DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO + 100000, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS,
               TOT_NOTA_FISCAL
          from FAT_MOVIMENTO_CAPA where TIPO_OS is not null and mod(CONTATO, 4) = 0;
        insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                           CONTADOR, SERVICO, MECANICO, VAL_PIS, VAL_ISSQN)
        select FMS.EMPRESA, FMS.REVENDA, FMS.NUMERO_NOTA_FISCAL, '2 ', FMS.TIPO_TRANSACAO, FMS.CONTADOR, FMS.SERVICO,
               FMS.MECANICO, FMS.VAL_PIS * 2, FMS.VAL_ISSQN
          from FAT_MOVIMENTO_SERVICO FMS
         where exists (select 1 from FAT_MOVIMENTO_CAPA FMC where FMC.SERIE_NOTA_FISCAL = '2'
                          and FMC.EMPRESA = FMS.EMPRESA and FMC.REVENDA = FMS.REVENDA
                          and FMC.NUMERO_NOTA_FISCAL = FMS.NUMERO_NOTA_FISCAL
                          and FMC.TIPO_TRANSACAO = FMS.TIPO_TRANSACAO and FMC.CONTADOR = FMS.CONTADOR);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO_ITEM_4CASAS,
                                        VAL_TOTAL_REAL_ITEM, VAL_PIS, VAL_COFINS, VAL_ICMS)
        select FMI.EMPRESA, FMI.REVENDA, FMI.NUMERO_NOTA_FISCAL, '2', FMI.TIPO_TRANSACAO, FMI.CONTADOR, FMI.ORDEM,
               FMI.ITEM_ESTOQUE, FMI.QUANTIDADE, FMI.VAL_UNITARIO_ITEM_4CASAS + mod(FMI.ORDEM, 2),
               FMI.VAL_TOTAL_REAL_ITEM, FMI.VAL_PIS + 1, FMI.VAL_COFINS, FMI.VAL_ICMS
          from FAT_MOVIMENTO_ITEM FMI
         where exists (select 1 from FAT_MOVIMENTO_CAPA FMC where FMC.SERIE_NOTA_FISCAL = '2'
                          and FMC.EMPRESA = FMI.EMPRESA and FMC.REVENDA = FMI.REVENDA
                          and FMC.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL
                          and FMC.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO and FMC.CONTADOR = FMI.CONTADOR);)");
    const TExecucaoCalculo execucao = Executa();
    ASSERT_EQ(execucao.erro, "");

    // By user, order, kind of service and, for labour, note: the value of each sale and its taxes.
    QMap<QString, QString> creditado;
    for (const TResultadoFormula& resultado : execucao.resultados) {
        for (const TRegraComissao& linha : resultado.regras) {
            if (linha.codRegra != 7)
                continue;
            for (const TAnaliticoOficina& documento : std::get<std::vector<TAnaliticoOficina>>(linha.analiticos)) {
                const bool servico = documento.tipoVenda == "VS";
                if (!servico && documento.tipoVenda != "VP")
                    continue;
                creditado[QString("%1;%2;%3;%4;%5")
                              .arg(documento.tipoVenda)
                              .arg(documento.vendedorVenda)
                              .arg(documento.nroOs, documento.tipoServico, servico ? documento.nota : "")] +=
                    QString::number(documento.valVenda + documento.valImpostos, 'f', 4) + '/'
                    + QString::number(documento.valImpostos, 'f', 4) + ' ';
            }
        }
    }
    const QString ordens = R"(
          from OFI_ORDEM_SERVICO OS
          join OFI_VENDEDOR_AGREGADO OVA on OVA.EMPRESA = OS.EMPRESA and OVA.REVENDA = OS.REVENDA
               and OVA.CONTATO = OS.CONTATO
          join FAT_VENDEDOR VEN on VEN.EMPRESA = OVA.EMPRESA and VEN.REVENDA = OVA.REVENDA
               and VEN.VENDEDOR = OVA.VENDEDOR)"
                           + linhasFechadasNoPeriodo + R"(
          %2 join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = SOS.EMPRESA and FMC.REVENDA = SOS.REVENDA
               and FMC.CONTATO = SOS.CONTATO and FMC.TIPO_OS = TS.TIPO_SERVICO_OS and FMC.STATUS <> 'C')";
    const QString servicos = QString(ordens).arg("OFI_SERVICO_OS", "left") + R"(
          join OFI_SERVICO SER on SER.EMPRESA = SOS.EMPRESA and SER.SERVICO = SOS.SERVICO
          left join (select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
                            sum(VAL_PIS) VAL_PIS, sum(VAL_ISSQN) VAL_ISSQN
                       from FAT_MOVIMENTO_SERVICO group by 1, 2, 3, 4, 5, 6) FMS
               on FMS.EMPRESA = FMC.EMPRESA and FMS.REVENDA = FMC.REVENDA
               and FMS.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMS.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMS.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMS.CONTADOR = FMC.CONTADOR
         where SER.CATEGORIA_SERVICO in (2, 3, 5, 7))";
    const QString pecas = QString(ordens).arg("OFI_PECA_OS", "") + R"(
          join FAT_MOVIMENTO_ITEM FMI on FMI.EMPRESA = FMC.EMPRESA and FMI.REVENDA = FMC.REVENDA
               and FMI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMI.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMI.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMI.CONTADOR = FMC.CONTADOR
               and FMI.ITEM_ESTOQUE = SOS.ITEM_ESTOQUE
               and (FMI.VAL_UNITARIO_ITEM_4CASAS = SOS.VAL_UNITARIO or TS.TIPO_SERVICO_OS in ('G', 'R')))";
    const QString esperados = R"(
        select 'VS', VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, coalesce(FMS.NUMERO_NOTA_FISCAL, 0),
               sum(SOS.VAL_SERVICO * SOS.QUANTIDADE), coalesce(FMS.VAL_PIS, 0) + coalesce(FMS.VAL_ISSQN, 0)
          )" + servicos + R"(
         group by VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, FMS.NUMERO_NOTA_FISCAL, FMS.VAL_PIS, FMS.VAL_ISSQN
        union all
        select 'VP', VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, '', sum(SOS.VAL_UNITARIO * SOS.QUANTIDADE),
               sum(FMI.VAL_PIS) + sum(FMI.VAL_COFINS) + sum(FMI.VAL_ICMS)
          )" + pecas + R"(
         group by VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS)";
    QMap<QString, QString> esperado;
    for (Cursor linha = db->Query(esperados, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
        esperado[QString("%1;%2;%3;%4;%5")
                     .arg(linha[0].AsString(), linha[1].AsString(), linha[2].AsString(), linha[3].AsString(),
                          linha[4].AsString())] +=
            QString::number(linha[5].AsFloat(), 'f', 4) + '/' + QString::number(linha[6].AsFloat(), 'f', 4) + ' ';
    }
    EXPECT_GT(esperado.size(), 200);
    EXPECT_EQ(creditado, esperado);
}

TEST_F(Mes, APartsWindowRuleCountsEachLineOnceForEachRequisitionAsTheDatabaseDoes)
{
    Gera(600);
    // Rule 9 credits whoever requested an order's parts. Some parts are requested twice, some handed back by their
    // requester (which counts against him) or by someone else (which counts for nobody), some by no one; some lines
    // were handed back in part, have no quantity, or no discount.
    db.Run(R"(
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
        select EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'V', SOLICITANTE from PEC_ROMANEIO where mod(NRO_OS, 7) = 0;
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
        select EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'D', SOLICITANTE from PEC_ROMANEIO
         where mod(NRO_OS, 3) = 0 and TIPO = 'V';
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
        select distinct EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'D', REVENDA * 100 + 1 + mod(NRO_OS + 1, 5)
          from PEC_ROMANEIO where mod(NRO_OS, 4) = 1;
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO)
        select distinct EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'V' from PEC_ROMANEIO where mod(NRO_OS, 5) = 2;
        update OFI_PECA_OS set QTD_DEVOLVIDA = 1 where mod(NRO_OS, 11) = 0;
        update OFI_PECA_OS set QTD_DEVOLVIDA = null where mod(NRO_OS, 13) = 0;
        update OFI_PECA_OS set QUANTIDADE = 0 where mod(NRO_OS, 17) = 0;
        update OFI_PECA_OS set VAL_DESCONTO = null where mod(NRO_OS, 2) = 0;
        update OFI_PECA_OS set VAL_DESCONTO = 1.25, VAL_DESCONTO_FRANQUIA = 0.5 where mod(NRO_OS, 2) = 1;)");
    const TExecucaoCalculo execucao = Executa();
    ASSERT_EQ(execucao.erro, "");

    // By user, order and kind of service: the value and discount of each row, handed back ones negative.
    const auto chave = [](const QString& usuario, const QString& os, const QString& tipo) {
        return QString("%1;%2;%3").arg(usuario, os, tipo);
    };
    QMap<QString, QStringList> creditado;
    for (const TResultadoFormula& resultado : execucao.resultados) {
        for (const TRegraComissao& linha : resultado.regras) {
            if (linha.codRegra != 9)
                continue;
            for (const TAnaliticoBoqueta& documento : std::get<std::vector<TAnaliticoBoqueta>>(linha.analiticos)) {
                creditado[chave(QString::number(documento.vendedorVenda), documento.nroOs, documento.tipoServico)]
                    .append(QString::number(documento.valVenda, 'f', 4) + '/'
                            + QString::number(documento.valDesconto, 'f', 4));
            }
        }
    }
    const QString esperados = R"(
        select USU.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS,
               case ROM.TIPO when 'D' then -1 else 1 end * sum(SOS.VAL_UNITARIO * SOS.QUANTIDADE),
               case ROM.TIPO when 'D' then -1 else 1 end
               * (coalesce(sum(SOS.VAL_DESCONTO), 0) - coalesce(sum(SOS.VAL_DESCONTO_FRANQUIA), 0))
          from OFI_ORDEM_SERVICO OS)"
                              + QString(linhasFechadasNoPeriodo).arg("OFI_PECA_OS") + R"(
          join PEC_ROMANEIO ROM on ROM.EMPRESA = SOS.EMPRESA and ROM.REVENDA = SOS.REVENDA
               and ROM.NRO_OS = SOS.NRO_OS and ROM.ITEM_ESTOQUE = SOS.ITEM_ESTOQUE
          join GER_USUARIO USU on USU.USUARIO = ROM.SOLICITANTE
         where SOS.QTD_DEVOLVIDA = 0 and SOS.QUANTIDADE > 0
           and (ROM.TIPO = 'V' or ROM.TIPO = 'D' and exists (select 1 from PEC_ROMANEIO V
                    where V.EMPRESA = ROM.EMPRESA and V.REVENDA = ROM.REVENDA and V.NRO_OS = ROM.NRO_OS
                      and V.ITEM_ESTOQUE = ROM.ITEM_ESTOQUE and V.SOLICITANTE = ROM.SOLICITANTE and V.TIPO = 'V'))
         group by USU.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, ROM.TIPO)";
    QMap<QString, QStringList> esperado;
    for (Cursor linha = db->Query(esperados, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
        esperado[chave(linha[0].AsString(), linha[1].AsString(), linha[2].AsString())].append(
            QString::number(linha[3].AsFloat(), 'f', 4) + '/' + QString::number(linha[4].AsFloat(), 'f', 4));
    }
    for (QStringList& valores : creditado)
        valores.sort();
    for (QStringList& valores : esperado)
        valores.sort();
    EXPECT_GT(esperado.size(), 100);
    EXPECT_EQ(creditado, esperado);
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
