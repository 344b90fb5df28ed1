#include "billing/veiculos/veiculo_compartilhado.h"
#include "finance/formula.h"
#include "fixture.h"
#include "support/printers.h"

#include <QScopedValueRollback>

#include <gtest/gtest.h>

namespace {

TEST(GruposBonus, ConsecutiveRecordsOfOneKeyMakeOneTitle)
{
    using Financeiro::GruposBonus;
    const auto texto = [](const std::vector<Financeiro::TGrupoBonus>& grupos) {
        QStringList linhas;
        for (const auto& grupo : grupos)
            linhas << QString::number(grupo.valor) + "|" + grupo.comunicados;
        return linhas;
    };
    EXPECT_EQ(texto(GruposBonus("1;A;C1;100§2;A;C2;50§3;B;C3;30")), QStringList({"150|C1, C2", "30|C3"}));
    EXPECT_EQ(texto(GruposBonus("1;;C1;100§2;;C2;50")), QStringList({"100|C1", "50|C2"}));
    EXPECT_EQ(texto(GruposBonus("")), QStringList());
    // A group closed by the next key is written whatever its sum; the last one only when it is not 0.
    EXPECT_EQ(texto(GruposBonus("1;A;C1;x§2;B;C2;0")), QStringList({"0|C1"}));
}

/// A vehicle module that answers the bonus records and reference date it is given.
struct TVeiculosDeTeste : TVeiculoCompartilhado
{
    QString bonus;
    QDate referencia;
    std::optional<QString> BuscaDadosBonus(const TPedidoBonus& pedido) override
    {
        pedidos << pedido.veiculo + "|" + pedido.chassi + "|" + QString::number(pedido.grupoBonus);
        return bonus;
    }
    std::optional<QDate> BuscaReferencia(const QString& veiculo, const QString& formula, int empresa, int linha,
                                         QDate) override
    {
        referencias << QString("%1|%2|%3|%4").arg(veiculo, formula).arg(empresa).arg(linha);
        return referencia;
    }
    QStringList pedidos;
    QStringList referencias;
};

struct TPassosComVeiculos : TPassosIntegracao
{
    explicit TPassosComVeiculos(TVeiculosDeTeste& veiculos) : m_veiculos(veiculos) {}
    TVeiculoCompartilhado& VeiculoCompartilhado(Database&) override { return m_veiculos; }
    TVeiculosDeTeste& m_veiculos;
};

// Vehicle V1 (chassis 9BW1) sold by note 1001 to client 10 (CPF 123.456.789-09) on 11 March 2024, with a formula of
// six generating lines: a seller's commission of 350.50 (historical value, to client 70, 30 days), a factory bonus of
// 1200.00 receivable (present value, from client 80, 15 days), a negative adjustment of -45.25 that may generate, one
// of -10 that may not, a per-bonus line receivable from client 80, and the reserve fund of 80.00 owed to client 90.
const char* const Formula = R"(
insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (10, 12345678909);
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');
insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, FORMULA, NOVO_USADO) values (1, 'V1', '9BW1', 1, 'N');
insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO) values ('9BW1', 2023, 2024);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO, TIPO_VALOR, CLIENTE,
    DIAS_VECTO, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 1, 'P', 'S', 'H', 70, 30, 'S');
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO, TIPO_VALOR, CLIENTE,
    DIAS_VECTO) values (1, 1, 2, 'R', 'S', 'P', 80, 15);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO, TIPO_VALOR, CLIENTE,
    GERAR_TITULO_VALOR_NEGATIVO, PREVISAO) values (1, 1, 3, 'P', 'S', 'H', 70, 'S', 'S');
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO, TIPO_VALOR, CLIENTE,
    GERAR_TITULO_VALOR_NEGATIVO) values (1, 1, 4, 'P', 'S', 'H', 70, 'N');
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO, TIPO_VALOR, CLIENTE,
    INCIDENCIA, TITULO_INDIVIDUAL_BONUS, GRUPO_BONUS) values (1, 1, 5, 'R', 'S', 'P', 80, 'U', 'S', 7);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO, TIPO_VALOR, CLIENTE,
    INCIDENCIA, TIPO, STATUS) values (1, 1, 6, 'P', 'S', 'H', 90, '(', 'B', 'A');
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO) values (1, 'V1', 1, 1, 350.5);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_PRESENTE) values (1, 'V1', 1, 2, 1200);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO) values (1, 'V1', 1, 3, -45.25);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO) values (1, 'V1', 1, 4, -10);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_PRESENTE) values (1, 'V1', 1, 5, 999);
update FAT_MOVIMENTO_CAPA set VAL_FUNDO_RESERVA = 80;
insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 1, 44)
)";

const QString Formulas =
    "select TIPO, CLIENTE, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, PREVISAO, ORIGEM_FORMULA_CUSTEIO,"
    " EXCLUI_TITULO_NA_DEVOLUCAO, TIPO_ITEM, REFCRUZADA from FIN_TITULO where TIPO in ('CP', 'CR')"
    " order by DUPLICATA";

struct TitulosFormula : TNotaCarregada
{
    TVeiculosDeTeste veiculos;
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1},
                                         std::make_unique<TPassosComVeiculos>(veiculos)};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run(Formula);
        veiculos.bonus = "1;A;C1;100§2;A;C2;50§3;B;C3;30";
        veiculos.referencia = QDate(2024, 6, 30);
    }
    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
};

TEST_F(TitulosFormula, AVehicleNoteWritesTheTitlesOfItsFormulaLinesAndBonusGroups)
{
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Formulas),
              QStringList({"CP|70|01|350,5|10/04/2024|N||S|V|44", "CR|80|02|1200|26/03/2024|null|||V|44",
                           "CP|70|03|45,25|11/03/2024|S|||V|44", "CR|80|04|150|11/03/2024|null|U||V|44",
                           "CR|80|05|30|11/03/2024|null|U||V|44", "CP|90|06|80|11/03/2024|N|(||V|44"}));
    // A line without incidence writes its title as a formula's all the same: the return finds them by that column.
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO where TIPO in ('CP', 'CR')"
                      " and ORIGEM_FORMULA_CUSTEIO is not null"),
              QStringList({"6"}));
    EXPECT_EQ(veiculos.pedidos, QStringList({"V1|9BW1|7"}));
    EXPECT_EQ(db.Rows("select HISTORICO from FIN_TITULO where DUPLICATA in ('01', '04') order by DUPLICATA"),
              QStringList({"LANCAMENTO REF. NOTA(S) FISCAL(IS) : 1001 OPERACAO: 500  CLIENTE: 123.456.789-09-JOSE DA"
                           " SILVA  VEICULO: V1  CHASSI: 9BW1",
                           "LANCAMENTO REF. NOTA(S) FISCAL(IS) : 1001 OPERACAO: 500  CLIENTE: 123.456.789-09-JOSE DA"
                           " SILVA  VEICULO: V1  CHASSI: 9BW1 NR. COMUNICADO(S) DA FÁBRICA: C1, C2"}));
    // Each title is posted under the note's operation.
    EXPECT_EQ(db.Rows("select count(*), min(OPERACAO), max(OPERACAO) from CTB_LANCAMENTO_INTEGRACAO"),
              QStringList({"6|900|900"}));
}

TEST_F(TitulosFormula, AVehicleWithoutItsFollowUpSheetHasNoFormulaTitles)
{
    db.Run("delete from OFI_FICHA_SEGUIMENTO;"
           " insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 88, 10);"
           " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, EMPRESA_VEICULO, VEICULO)"
           " values (1, 1, 3, 88, 1, 'V1')");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Formulas), QStringList());
    ASSERT_TRUE(modulo.PegaInformacaoFormulaVD(db, 1, 1, 3, 6, QDate(2024, 3, 21), mensagens.callback));
    EXPECT_EQ(db.Rows(Formulas), QStringList());
    EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"0"}));
    EXPECT_TRUE(veiculos.pedidos.isEmpty());
}

TEST_F(TitulosFormula, TheCounterIsRaisedBeforeLookingForAFreeInstalmentAndAReferenceSetsTheDueDate)
{
    db.Run("delete from VEI_FORMULA_LINHA where LINHA_FORMULA <> 1; update FAT_MOVIMENTO_CAPA set VAL_FUNDO_RESERVA"
           " = 0; update VEI_FORMULA_LINHA set TIPO_VECTO = 'R';"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 1001, '01', 70, 'CP', 1)");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select DUPLICATA, VAL_TITULO, DTA_VENCIMENTO from FIN_TITULO where TIPO = 'CP'"
                      " order by DUPLICATA"),
              QStringList({"01|1|null", "02|350,5|30/06/2024"}));
    // Vehicle, formula, company, line.
    EXPECT_EQ(veiculos.referencias, QStringList({"V1|1|1|1"}));
}

TEST_F(TitulosFormula, TheStepsAskTheSharedVehicleModuleOrMakeOneOnItsConnection)
{
    db.Run("delete from VEI_FORMULA_LINHA where LINHA_FORMULA <> 1; update FAT_MOVIMENTO_CAPA set VAL_FUNDO_RESERVA"
           " = 0; update VEI_FORMULA_LINHA set TIPO_VECTO = 'R'");
    {
        TdmVeiculoCompartilhado compartilhado(db);
        const QScopedValueRollback<TdmVeiculoCompartilhado*> global(dmVeiculoCompartilhado, &compartilhado);
        TdmIntegracaoFinanceiraServer padrao{TContextoFinanceiro{.empresa = 1, .revenda = 1}};
        ASSERT_TRUE(padrao.IntegraFinanceiro(db, nota, mensagens.callback))
            << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(compartilhado.Server().VeiculoLido(), "V1");
        EXPECT_EQ(dmVeiculoCompartilhado, &compartilhado);
    }
    ASSERT_EQ(dmVeiculoCompartilhado, nullptr);
    db.Run("delete from FIN_TITULO; delete from CTB_LANCAMENTO_INTEGRACAO");
    {
        TdmIntegracaoFinanceiraServer padrao{TContextoFinanceiro{.empresa = 1, .revenda = 1}};
        ASSERT_TRUE(padrao.IntegraFinanceiro(db, nota, mensagens.callback))
            << mensagens.recebidas.join("\n").toStdString();
        ASSERT_NE(dmVeiculoCompartilhado, nullptr);
        EXPECT_EQ(dmVeiculoCompartilhado->Server().VeiculoLido(), "V1");
        EXPECT_EQ(dmVeiculoCompartilhado->Server().Conexao(), &db.Db());
        EXPECT_EQ(dmVeiculoCompartilhado->Server().BancoDados(), "INTERBASE");
    }
    EXPECT_EQ(dmVeiculoCompartilhado, nullptr);
    // The processing date as the reference date.
    EXPECT_EQ(db.Rows("select DTA_VENCIMENTO from FIN_TITULO where TIPO = 'CP'"), QStringList({"15/03/2024"}));
}

TEST_F(TitulosFormula, AnyFailingStatementFailsTheRunAndLeavesNothing)
{
    db.Run("delete from VEI_FORMULA_LINHA where LINHA_FORMULA not in (1, 2)");
    IntegraComCadaComandoFalhando(db, modulo.Contexto(), nota, mensagens, [&] {
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
    });
}

TEST_F(TitulosFormula, ADirectSaleWritesItsTitlesUnderANewFinancialOperationAndAnswersTheRun)
{
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 88, 10);"
           " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, EMPRESA_VEICULO, VEICULO)"
           " values (1, 1, 3, 88, 1, 'V1');"
           " update VEI_VEICULO set NUMERO_NOTA_VENDA_DIRETA = 555, DTA_VENDA = '2024-03-20', DEPARTAMENTO = 5");
    ASSERT_TRUE(modulo.PegaInformacaoFormulaVD(db, 1, 1, 3, 6, QDate(2024, 3, 21), mensagens.callback))
        << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select FT.TIPO, FT.TITULO, FT.DUPLICATA, FT.VAL_TITULO, FT.DTA_VENCIMENTO, FT.FATOPERACAO,"
                      " FT.USUARIO, FT.DEPARTAMENTO, GO.OPERACAO - FT.OPERACAO from FIN_TITULO FT join GER_OPERACAO GO"
                      " on GO.OPERACAO = FT.OPERACAO order by FT.DUPLICATA"),
              QStringList({"CP|555|01|350,5|19/04/2024|null|6|5|0", "CR|555|02|1200|04/04/2024|null|6|5|0",
                           "CR|555|03|150|20/03/2024|null|6|5|0", "CR|555|04|30|20/03/2024|null|6|5|0"}));

    // A line the vehicle module cannot answer fails the whole run, which leaves nothing.
    db.Run("delete from FIN_TITULO; delete from CTB_LANCAMENTO_INTEGRACAO");
    veiculos.referencia = {};
    db.Run("update VEI_FORMULA_LINHA set TIPO_VECTO = 'R' where LINHA_FORMULA = 2");
    TdmIntegracaoFinanceiraServer semVeiculos{TContextoFinanceiro{.empresa = 1, .revenda = 1},
                                              std::make_unique<TPassosSemVeiculos>()};
    EXPECT_FALSE(semVeiculos.PegaInformacaoFormulaVD(db, 1, 1, 3, 6, QDate(2024, 3, 21), mensagens.callback));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

} // namespace
