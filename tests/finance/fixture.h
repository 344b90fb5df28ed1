#pragma once

// What the tests of the financial integration share: a cash sale and a callback that keeps what it is sent.

#include "billing/veiculos/veiculo_compartilhado.h"
#include "finance/integracao_financeira_server.h"
#include "support/test_database.h"
#include "utils/message_callback.h"

#include <gtest/gtest.h>

#include <functional>

// Box 2 of the dealership, whose days of 11 and 12 March 2024 are open.
inline const QString CaixaDoisAberto = R"(
insert into FIN_CAIXA (EMPRESA, REVENDA, CAIXA, CAIXA_INATIVO, OPERACIONAL) values (1, 1, 2, 'N', 'S');
insert into FIN_SALDO_CAIXA (EMPRESA, REVENDA, CAIXA, DTA_SALDO, VAL_SALDO, DIA_ENCERRADO)
    values (1, 1, 2, '2024-03-11', 1000, 'N');
insert into FIN_SALDO_CAIXA (EMPRESA, REVENDA, CAIXA, DTA_SALDO, VAL_SALDO, DIA_ENCERRADO)
    values (1, 1, 2, '2024-03-12', 1000, 'N')
)";

// A workshop sale of 250.00 paid in cash into box 2 on 11 March 2024, whose day is open.
inline const QString VendaAVista = R"(
insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (10, 'JOSE DA SILVA', 'F');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V21', 'VENDA', 'S', 'N');
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME, IDENTIFICACAO) values (1, 1, 5, 'OFICINA', 'O');
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL, USUARIO)
    values (1, 1, 1001, '1', 'V21', 1, '2024-03-11', 5, 10, 77, 500, 900, 250, 3);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 1, 'DINHEIRO', 'C');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO, CAIXA)
    values (1, 1, 500, 1, 1, 250, 2);
insert into FIN_PARAMETRO (EMPRESA, REVENDA) values (1, 1);
)" + CaixaDoisAberto;

inline const QString Titulos =
    "select TIPO, PAGAR_RECEBER, TITULO, DUPLICATA, CLIENTE, STATUS, VAL_TITULO, DTA_VENCIMENTO,"
    " CAIXA, OPERACAO, HISTORICO, BASE_PCC, REVENDA_REFCRUZADA, REFCRUZADA from FIN_TITULO"
    " order by TITULO";
inline const QString Portarias =
    "select OPERACAO, CONTADOR, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_PAGAMENTO, NRO_APROVACAO,"
    " SITUACAO, REVENDA_TITULO from GER_PORTARIA order by CONTADOR";
inline const QString Lancamentos =
    "select TIPO, DOCUMENTO, OPERACAO, USUARIO, REFCRUZADA, SITUACAO from CTB_LANCAMENTO_INTEGRACAO";

/// The client's statistics never fail a run (their refused updates are left as they are): these steps leave them
/// out where every statement of a run is made to fail.
struct TPassosSemEstatistica : TPassosIntegracao
{
    void AtualizaEstatisticaCliente(TExecucaoIntegracao&) override {}
};

/// Steps of an installation without a vehicle module, which answers neither bonuses nor reference dates.
struct TPassosSemVeiculos : TPassosIntegracao
{
    TVeiculoCompartilhado nenhum;
    TVeiculoCompartilhado& VeiculoCompartilhado(Database&) override { return nenhum; }
};

/// A run's messages, each answered false.
struct TMensagens
{
    QStringList recebidas;
    TMessageCallback callback{[this](const IJsonNode& mensagem) -> IJsonNode {
        recebidas << mensagem.AsString();
        return false;
    }};
};

/// Runs `integra` with each of the statements it runs failing in turn, inside a transaction of the caller's that is
/// then undone, and `confere` after each; then once without one, its own commit failing. `integra` is measured
/// first, and must need at least five statements.
inline void ComCadaComandoFalhando(TestDatabase& db, const std::function<void()>& integra,
                                   const std::function<void()>& confere)
{
    const qint64 antes = db->StatementCount();
    {
        Transaction medida(db);
        integra();
    }
    const qint64 comandos = db->StatementCount() - antes;
    ASSERT_GT(comandos, 5);
    for (int n = 1; n <= comandos; ++n) {
        SCOPED_TRACE(n);
        Transaction chamador(db);
        db->FailStatement(n);
        integra();
        db->FailStatement(0);
        confere();
    }
    // Without a transaction of the caller's, the run opens its own, and its commit is one statement more.
    SCOPED_TRACE("commit");
    db->FailStatement(int(comandos) + 1);
    integra();
    db->FailStatement(0);
    confere();
}

/// Where the first statement beginning with `inicio` stands among those `executa` runs (1 is the first), measured in a
/// transaction that is then undone; 0 when none does.
inline int PosicaoDoComando(TestDatabase& db, const QString& inicio, const std::function<void()>& executa)
{
    int posicao = 0;
    int n = 0;
    Transaction medida(db);
    db->SetTrace([&](const QString& sql) {
        ++n;
        if (posicao == 0 && sql.startsWith(inicio))
            posicao = n;
    });
    executa();
    db->SetTrace({});
    return posicao;
}

/// Integrates `nota` with each of its statements failing in turn, the client's statistics left out: each run answers
/// false and tells why, and `confere` checks what it left.
inline void IntegraComCadaComandoFalhando(TestDatabase& db, const TContextoFinanceiro& contexto,
                                          const TArgumentosIntegracao& nota, TMensagens& mensagens,
                                          const std::function<void()>& confere)
{
    TdmIntegracaoFinanceiraServer modulo{contexto, std::make_unique<TPassosSemEstatistica>()};
    bool falhando = false;
    ComCadaComandoFalhando(
        db,
        [&] {
            mensagens.recebidas.clear();
            EXPECT_NE(modulo.IntegraFinanceiro(db, nota, mensagens.callback), falhando);
            if (falhando) {
                EXPECT_FALSE(mensagens.recebidas.isEmpty()) << "a failed run that says nothing";
            }
            falhando = true;
        },
        confere);
}

/// The sale loaded, and the arguments that integrate it on 15 March 2024.
struct TNotaCarregada : testing::Test
{
    TestDatabase db;
    TMensagens mensagens;
    TArgumentosIntegracao nota{.empresa = 1, .revenda = 1, .fatOperacao = 500, .dataProcessamento = QDate(2024, 3, 15)};

    void SetUp() override { db.Run(VendaAVista); }
    /// Counts of titles, gatehouse records and postings.
    QStringList Escritos()
    {
        return db.Rows("select 'T', count(*) from FIN_TITULO union all select 'P', count(*) from GER_PORTARIA"
                       " union all select 'L', count(*) from CTB_LANCAMENTO_INTEGRACAO");
    }
};
