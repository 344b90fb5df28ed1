// The financial integration of billed notes of the normal path: a thousand notes of a dealership paid in cash, in
// three instalments, by a pre-dated cheque and by card in two instalments, a few of them dated on a day whose cash
// box is not open, which the integration refuses. Each note is one call in a transaction of its own, as the
// inbound-invoice validation makes it.

#include "bench.h"
#include "finance/integracao_financeira_server.h"
#include "month/month.h"
#include "platform/sql/script.h"
#include "utils/message_callback.h"

namespace {

constexpr int Notes = 1'000;
/// One note in this many falls on a day whose cash box is not open.
constexpr int FailingEvery = 50;

const char* const Dealership = R"(
insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (10, 'JOSE DA SILVA', 'F');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V21', 'VENDA', 'S', 'N');
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME, IDENTIFICACAO) values (1, 1, 5, 'OFICINA', 'O');
insert into FIN_PARAMETRO (EMPRESA, REVENDA) values (1, 1);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 1, 'DINHEIRO', 'C');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 4, '30/60/90', 'F');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 5, 'CHEQUE PRE', 'P');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 6, 'CARTAO', 'T');
insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 4, 30, 33.33);
insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 4, 60, 33.33);
insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 4, 90, 33.34);
insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_ADMINISTRADORA, NUMERO_DIAS_CARTAO, VENCIMENTO_FIXO)
    values (1, 1, 9, 0, 30, 'N');
insert into FIN_CAIXA (EMPRESA, REVENDA, CAIXA, CAIXA_INATIVO, OPERACIONAL) values (1, 1, 2, 'N', 'S');
insert into FIN_SALDO_CAIXA (EMPRESA, REVENDA, CAIXA, DTA_SALDO, VAL_SALDO, DIA_ENCERRADO)
    values (1, 1, 2, '2024-03-11', 0, 'N');
)";

void GenerateNotes(Database& database)
{
    RunScript(database, QString(Dealership));
    Transaction transaction(database);
    Statement note = database.Prepare(
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL, USUARIO)"
        " values (1, 1, ?, '1', 'V21', 1, ?, 5, 10, ?, ?, ?, ?, 3)");
    Statement condition = database.Prepare(
        "insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO,"
        " CAIXA, BANCO, NUMERO_CHEQUE, DTA_VENCIMENTO_CHEQUE, NUMERO_PARCELAS_CARTAO)"
        " values (1, 1, ?, ?, 1, ?, ?, ?, ?, ?, ?)");
    for (int number = 1; number <= Notes; ++number) {
        const int fatOperacao = 10'000 + number;
        const double value = 100 + number % 97;
        const bool closedDay = number % FailingEvery == 0;
        note.Execute({1000 + number, closedDay ? QDate(2024, 3, 12) : QDate(2024, 3, 11), number, fatOperacao,
                      20'000 + number, value});
        switch (closedDay ? 0 : number % 4) {
        case 0: condition.Execute({fatOperacao, 1, value, 2, {}, {}, {}, {}}); break;
        case 1: condition.Execute({fatOperacao, 4, value, {}, {}, {}, {}, {}}); break;
        case 2: condition.Execute({fatOperacao, 5, value, {}, 341, number, QDate(2024, 4, 15), {}}); break;
        default: condition.Execute({fatOperacao, 6, value, {}, 9, {}, {}, 2}); break;
        }
    }
    transaction.Commit();
}

void MeasureIntegration(const BenchOptions&)
{
    const ScratchDatabase scratch;
    Database database(scratch.Settings());
    GenerateNotes(database);
    const TMessageCallback silent([](const IJsonNode&) -> IJsonNode { return false; });
    TdmIntegracaoFinanceiraServer module(TContextoFinanceiro{.empresa = 1, .revenda = 1, .usuario = 0});
    int integrated = 0;
    const qint64 before = database.StatementCount();
    const double seconds = Seconds([&] {
        for (int number = 1; number <= Notes; ++number) {
            const TArgumentosIntegracao arguments{.empresa = 1,
                                                  .revenda = 1,
                                                  .fatOperacao = 10'000 + number,
                                                  .dataProcessamento = QDate(2024, 3, 11),
                                                  .usuario = 0};
            if (module.IntegraFinanceiro(database, arguments, silent))
                ++integrated;
        }
    });
    const qint64 statements = database.StatementCount() - before;
    Report("integration_notes_per_s", Notes / seconds, 0);
    Report("statements_per_note", double(statements) / Notes, 1);
    // What the run wrote, to tell that a faster run writes the same titles.
    Report("integration_notes_integrated", integrated, 0);
    Report("integration_titles", database.Scalar("select count(*) from FIN_TITULO").AsInteger(), 0);
    Report("integration_titles_value", database.Scalar("select sum(VAL_TITULO) from FIN_TITULO").AsFloat(), 2);
}

const Benchmark integration("integration", MeasureIntegration);

} // namespace
