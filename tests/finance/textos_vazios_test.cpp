#include "finance/integracao_financeira_server.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// Each text column of a title keeps its own rule for an empty value: most write the empty text as it is and null
// only for null, a cheque's account and CMC7 line write null for either, and a few always write the text.
struct Caso
{
    const char* nome;
    /// The note's one condition, with %1 for the value of every text column the case reads.
    const char* preparo;
    const char* colunas;
    const char* seVazio;
    const char* seNulo;
};

const Caso Casos[] = {
    {"Receber",
     "update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'F', CONTRA_APRESENTACAO = %1;"
     " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 100, CAIXA = null, IDENTIFICACAO = %1,"
     " DES_PAGAMENTO = %1; update FAT_CLIENTE set TIPO_COBRANCA = %1 where CLIENTE = 10;"
     " insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 1, 30, 100)",
     "TIPO_COBRANCA, CONTRA_APRESENTACAO, IDENTIFICACAO, DES_PAGAMENTO", "CR||||", "CR|S|null|null|null"},
    {"Pagar",
     "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)"
     " values ('E01', 'COMPRA', 'E', 'N'); update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'E01';"
     " update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'F';"
     " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 100, CAIXA = null, SIGLA_IDENTIFICADORA = %1;"
     " insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 1, 30, 100)",
     "SIGLA_IDENTIFICADORA", "CP|", "CP|"},
    {"Cheque",
     "update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'P';"
     " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 100, CAIXA = null, NUMERO_CHEQUE = 555,"
     " DTA_VENCIMENTO_CHEQUE = '2024-04-05', BANCO = 1, CONTA_CORRENTE_CHEQUE = %1, CODIGO_CMC7_CHEQUE = %1,"
     " IDENTIFICACAO = %1, DES_PAGAMENTO = %1, UF_COMPENSACAO = %1, PRACA_COMPENSACAO = %1",
     "CONTA_FAVORECIDO, CODIGO_CMC7_CHEQUE, IDENTIFICACAO, DES_PAGAMENTO, UF_COMPENSACAO, PRACA_COMPENSACAO",
     "CH|null|null||||", "CH|null|null|null|null|null|null"},
    {"Cartao",
     "update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'T';"
     " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 100, CAIXA = null, BANCO = 9,"
     " NUMERO_PARCELAS_CARTAO = 1, NUMERO_LOTE_CARTAO = %1, NUMERO_NSU = %1, NUMERO_AUTORIZACAO_CARTAO = %1,"
     " IDENTIFICACAO = %1, DES_PAGAMENTO = %1;"
     " insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_ADMINISTRADORA, NUMERO_DIAS_CARTAO, VENCIMENTO_FIXO)"
     " values (1, 1, 9, 0, 30, 'N')",
     "NUMERO_LOTE_CARTAO, NSU, NUMERO_AUTORIZACAO_CARTAO, IDENTIFICACAO, DES_PAGAMENTO", "CT|||||",
     "CT|null|null|null|null|null"},
};

struct TextosDoTitulo : TNotaCarregada, testing::WithParamInterface<std::tuple<Caso, const char*>>
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};
};

TEST_P(TextosDoTitulo, EachColumnWritesAnEmptyTextAsItsRuleSays)
{
    const auto& [caso, valor] = GetParam();
    db.Run(QString(caso.preparo).arg(valor));
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback)) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(QString("select TIPO, %1 from FIN_TITULO").arg(caso.colunas)),
              QStringList({valor == QString("''") ? caso.seVazio : caso.seNulo}));
}

INSTANTIATE_TEST_SUITE_P(Colunas, TextosDoTitulo,
                         testing::Combine(testing::ValuesIn(Casos), testing::Values("''", "null")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nome)
                                    + (std::get<1>(info.param) == std::string("null") ? "Nulo" : "Vazio");
                         });

} // namespace
