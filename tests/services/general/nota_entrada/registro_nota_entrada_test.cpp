#include "services/general/nota_entrada/registro_nota_entrada.h"

#include "platform/sql/database.h"
#include "services/support/test_services.h"
#include "utils/message_callback.h"

#include <gtest/gtest.h>

namespace {

const char* const Nota = R"(
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, CONTATO, FATOPERACAO, OPERACAO) values (1, 1, 4510, '1', 'C01', 1, 'A', 77, 900, 901);
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, CONTATO, FATOPERACAO, OPERACAO) values (1, 1, 4510, '2', 'C01', 1, 'A', 77, 902, 903)
)";

/// Writes a mark of its own at each step it is asked, then answers as told.
struct TRegistroAnotado : TRegistroNotaEntrada
{
    bool estoqueAceita = true;
    QString erroEstoque;
    bool integracaoAceita = true;
    QStringList pedidos;

    bool MovimentaEstoque(Database& banco, const TNotaEntradaRegistro& nota, bool devolucao, QString& erro) override
    {
        pedidos << QString("estoque %1 %2").arg(nota.numeroNota).arg(devolucao ? "devolucao" : "entrada");
        banco.Execute("update FAT_MOVIMENTO_CAPA set TOT_CUSTO_MEDIO = 1 where FATOPERACAO = ?", {nota.fatOperacao});
        erro = erroEstoque;
        return estoqueAceita;
    }
    bool IntegraFinanceiro(Database& banco, const TNotaEntradaRegistro& nota, const TMessageCallback&) override
    {
        pedidos << QString("financeiro %1").arg(nota.fatOperacao);
        banco.Execute("update FAT_MOVIMENTO_CAPA set TOT_CUSTO_MEDIO_SEM_ICMSRET = 2 where FATOPERACAO = ?",
                      {nota.fatOperacao});
        return integracaoAceita;
    }
};

class RegistroNotaEntrada : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override { db.Run(Nota); }

    bool Registra(bool tituloFabricaAberto = false)
    {
        const TNotaEntradaRegistro nota{.empresa = 1,
                                        .revenda = 1,
                                        .tipoTransacao = "C01",
                                        .numeroNota = 4510,
                                        .serie = "1",
                                        .contador = 1,
                                        .contato = 77,
                                        .fatOperacao = 900,
                                        .dataHora = QDateTime(QDate(2024, 3, 11), QTime(10, 0)),
                                        .dataProcessamento = QDate(2024, 3, 11)};
        return TransacionaNotaEntrada(
            db, nota, 901,
            [&](int empresa, int revenda, int operacao) {
                consultas << QString("titulo %1.%2 %3").arg(empresa).arg(revenda).arg(operacao);
                return tituloFabricaAberto;
            },
            mensagens);
    }

    QStringList Capas()
    {
        return db.Rows("select SERIE_NOTA_FISCAL, STATUS, TOT_CUSTO_MEDIO, TOT_CUSTO_MEDIO_SEM_ICMSRET"
                       " from FAT_MOVIMENTO_CAPA order by SERIE_NOTA_FISCAL");
    }

    TRegistroAnotado registro;
    TRegistroNotaEntrada::Override registroEmUso{registro};
    QStringList consultas;
    QStringList recebidas;
    TMessageCallback mensagens{[this](const IJsonNode& m) -> IJsonNode {
        recebidas << m.AsString();
        return false;
    }};
};

TEST_F(RegistroNotaEntrada, MarcaConsolidadaMovimentaEIntegraNumaTransacao)
{
    ASSERT_TRUE(Registra());
    EXPECT_EQ(registro.pedidos, QStringList({"estoque 4510 entrada", "financeiro 900"}));
    EXPECT_EQ(consultas, QStringList({"titulo 1.1 901"}));
    EXPECT_EQ(Capas(), QStringList({"1|F|1|2", "2|A|null|null"}));
    EXPECT_TRUE(recebidas.isEmpty());
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(RegistroNotaEntrada, AtendimentoDeRetornoDevolveAsPecasETituloDeFabricaAbertoDispensaAIntegracao)
{
    db.Run("insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, TIPO_ATENDIMENTO) values (1, 1, 77, 'R')");
    ASSERT_TRUE(Registra(true));
    EXPECT_EQ(registro.pedidos, QStringList({"estoque 4510 devolucao"}));
    EXPECT_EQ(Capas(), QStringList({"1|F|1|null", "2|A|null|null"}));
}

// A refused step undoes the whole recording, the consolidated status first of all, and says which step failed.
TEST_F(RegistroNotaEntrada, UmPassoRecusadoDesfazTudo)
{
    struct Caso
    {
        const char* nome;
        bool estoqueAceita;
        QString erroEstoque;
        bool integracaoAceita;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"estoque com texto",
         false,
         "Item 12 sem saldo.",
         true,
         {"mtError#$#Item 12 sem saldo.", "mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."}},
        {"estoque sem texto", false, {}, true, {"mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."}},
        {"integração", true, {}, false, {"mtError#$#[Erro 2114] Erro na Chamada à Integração Financeira."}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        registro.estoqueAceita = caso.estoqueAceita;
        registro.erroEstoque = caso.erroEstoque;
        registro.integracaoAceita = caso.integracaoAceita;
        recebidas.clear();
        EXPECT_FALSE(Registra());
        EXPECT_EQ(recebidas, caso.mensagens);
        EXPECT_EQ(Capas(), QStringList({"1|A|null|null", "2|A|null|null"}));
        EXPECT_FALSE(db->InTransaction());
    }
}

// Inside a transaction of the caller's, a refusal undoes only the recording, and a success waits for the caller.
TEST_F(RegistroNotaEntrada, DentroDaTransacaoDoChamadorDecideOChamador)
{
    Transaction chamador(db);
    db->Execute("update FAT_MOVIMENTO_CAPA set TOT_NOTA_FISCAL = 10");
    registro.integracaoAceita = false;
    EXPECT_FALSE(Registra());
    EXPECT_EQ(db.Rows("select STATUS, TOT_NOTA_FISCAL from FAT_MOVIMENTO_CAPA where SERIE_NOTA_FISCAL = '1'"),
              QStringList({"A|10"}));
    registro.integracaoAceita = true;
    ASSERT_TRUE(Registra());
    EXPECT_TRUE(db->InTransaction());
}

TEST_F(RegistroNotaEntrada, SemOsModulosNaoRegistra)
{
    TRegistroNotaEntrada::Override padrao{TRegistroNotaEntrada::Default()};
    EXPECT_FALSE(Registra());
    EXPECT_EQ(recebidas, QStringList({"mtError#$#A movimentação de estoque e a integração financeira não estão "
                                      "disponíveis nesta instalação.",
                                      "mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."}));
    EXPECT_EQ(Capas(), QStringList({"1|A|null|null", "2|A|null|null"}));
}

} // namespace
