#include "services/functions/customers/parametros_venda.h"
#include "services/functions/customers/vendedores_nota.h"

#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QTimer>

using namespace testing;

namespace {

auto Contem(const QString& parte)
{
    return Truly([parte](const QString& texto) { return texto.contains(parte); });
}

struct SaleSwitches : Test, TestServices
{
    SaleSwitches() { LogIn(); }

    TParametrosVenda& parametros = funcoes.ParametrosVenda();
};

TEST_F(SaleSwitches, FlagsOfTheDealershipAndTheSellersCostCentre)
{
    EXPECT_FALSE(parametros.UtilizaWebVeiculos(1, 1));
    EXPECT_FALSE(parametros.UsaSMS(1, 1));
    db.Run(R"(
        insert into VEI_PARAMETRO (EMPRESA, REVENDA, UTILIZA_WEBMOTORS) values (1, 1, 'S');
        update PEC_PARAMETRO set USA_PRECO_MARKUP = 'S';
        insert into CAC_PARAMETRO (EMPRESA, REVENDA, ENVIAR_MENSAGEM_SMS) values (1, 1, 'N');
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, NOME, DEPARTAMENTO) values (1, 1, 31, 'RUI', 5);
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, NOME, DEPARTAMENTO) values (1, 1, 32, 'LIA', 6);
        insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME) values (1, 1, 5, 'PEÇAS');
        insert into CTB_REL_CCUSTO_DEPTO (EMPRESA, REVENDA, DEPARTAMENTO, CENTRO_CUSTO) values (1, 1, 5, 40);
        insert into CTB_CENTRO_CUSTO (EMPRESA, REVENDA, CENTRO_CUSTO, DES_CENTRO_CUSTO, INATIVO_CONSULTAS)
            values (1, 1, 40, 'BALCÃO', 'N');
    )");
    EXPECT_TRUE(parametros.UtilizaWebVeiculos(1, 1));
    EXPECT_FALSE(parametros.UtilizaWebVeiculos(1, 2));
    EXPECT_TRUE(parametros.UsaPrecoMarkUp(1, 1));
    EXPECT_FALSE(parametros.UsaSMS(1, 1));

    QString mensagem = "antes";
    EXPECT_FALSE(parametros.VerificaCentroCustoInativo(1, 1, 32, mensagem));
    EXPECT_EQ(mensagem, "antes");
    EXPECT_FALSE(parametros.VerificaCentroCustoInativo(1, 1, 31, mensagem));
    EXPECT_EQ(mensagem,
              QString("ATENÇÃO: Centro de Custo [40 - BALCÃO] do Departamento [5 - PEÇAS] do Vendedor [RUI] está "
                      "inativo.\r\nVerifique o cadastro do Centro de Custo no Menu: Contabilidade > Cadastros > "
                      "Centro Custo"));
    db.Run("update CTB_CENTRO_CUSTO set INATIVO_CONSULTAS = 'S'");
    EXPECT_TRUE(parametros.VerificaCentroCustoInativo(1, 1, 31, mensagem));

    EXPECT_THROW(parametros.AtualizaVMotors(1, 2, "{}"), Error);
}

/// The integration service, answering the queue from a connection of its own while the check waits.
struct SapCredit : SaleSwitches
{
    SapCredit()
    {
        parametros.intervaloSAP = std::chrono::milliseconds(2);
        db.Run("insert into FAT_CLIENTE (CLIENTE, COD_CLIENTE_SAP) values (20, 'S123')");
        db->SetTrace([this](const QString& sql) { olhadas += sql.contains("select STATUS from IWS_COMANDO"); });
        QObject::connect(&servico, &QTimer::timeout, [this] {
            if (!resposta || RowTexts(outra, "select ID from IWS_COMANDO where STATUS is null").isEmpty())
                return;
            if (!resposta->isEmpty())
                outra.Execute(
                    "insert into IWS_SAP_RETORNO (ID_REGISTRO, MESSAGE_V1, MESSAGE_V2, MESSAGE_V3, MESSAGE_V4)"
                    " values ('LC10', ?, ?, ?, ?)",
                    {(*resposta)[0], (*resposta)[1], (*resposta)[2], (*resposta)[3]});
            outra.Execute("update IWS_COMANDO set STATUS = 'OK'");
        });
        servico.start(1);
    }

    Database outra{db.Settings()};
    QTimer servico;
    /// Empty: the service marks the request done without an answer. None: it never comes.
    std::optional<QStringList> resposta;
    int olhadas = 0;
    TCreditoSAP credito;
};

TEST_F(SapCredit, TheAnswerGivesTheAmountsAndTheBillingCustomer)
{
    resposta = QStringList{" 1500.50 ", "500", "1000.5", "S123@"};
    EXPECT_TRUE(parametros.VerificaClienteSAP(10, credito));
    EXPECT_DOUBLE_EQ(credito.pVlrLimite, 1500.5);
    EXPECT_DOUBLE_EQ(credito.pVlrUtilizado, 500);
    EXPECT_DOUBLE_EQ(credito.pVlrDisponivel, 1000.5);
    EXPECT_EQ(credito.pCodClienteFaturamento, 20);
    EXPECT_THAT(db.Rows("select ID, PROCESSO, COMPLEMENTO_SQL from IWS_COMANDO"), ElementsAre("1|LIM CRED|10"));
    EXPECT_GE(olhadas, 1);
}

TEST_F(SapCredit, ABlockedOrUnreadableAnswerIsARefusal)
{
    resposta = QStringList{"1500", "500", "1000", "S999@X"};
    EXPECT_FALSE(parametros.VerificaClienteSAP(10, credito));
    EXPECT_DOUBLE_EQ(credito.pVlrDisponivel, 1000);
    EXPECT_EQ(credito.pCodClienteFaturamento, 10);

    db.Run("delete from IWS_SAP_RETORNO");
    resposta = QStringList{"1500", "mil", "1000", "S123@"};
    EXPECT_FALSE(parametros.VerificaClienteSAP(10, credito));
    EXPECT_EQ(credito.pVlrLimite, 1500);

    db.Run("delete from IWS_SAP_RETORNO");
    resposta = QStringList();
    EXPECT_FALSE(parametros.VerificaClienteSAP(10, credito));
    EXPECT_EQ(credito.pVlrLimite, 0);
}

TEST_F(SapCredit, NoAnswerInTimeLeavesTheLimitAtMinusOne)
{
    db.Run("update GER_REVENDA set TEMPOESPERA_SAP = 10");
    EXPECT_FALSE(parametros.VerificaClienteSAP(10, credito));
    EXPECT_EQ(olhadas, 21);
    EXPECT_EQ(credito.pVlrLimite, -1);
}

struct InvoiceSellers : Test, TestServices
{
    InvoiceSellers() { LogIn(); }

    QStringList Vendedores()
    {
        return db.Rows("select VENDEDOR, coalesce(TIPO_VENDEDOR, 'null') from FAT_NOTAS_VENDEDOR order by VENDEDOR");
    }
    bool Manutencao(const QString& operacao, int vendedor, const QString& tipo = {}, int novo = -1)
    {
        return vendedores.ManutencaoVendedorNota(operacao, nota, vendedor, tipo, novo);
    }

    const TNotaVendedor nota{
        .Empresa = 1, .Revenda = 1, .NotaFiscal = 1234.0, .Serie = "1", .TipoTransacao = "P21", .Contador = 1};
    TVendedoresNota& vendedores = funcoes.VendedoresNota();
    ScriptedPrompts prompts;
};

TEST_F(InvoiceSellers, TheFirstSellerIsTheNormalOneAndTheOthersAreAggregated)
{
    EXPECT_FALSE(vendedores.ExisteVendedorTipo(nota, "n", -1));
    EXPECT_TRUE(Manutencao("insert", 31, "A"));
    EXPECT_TRUE(Manutencao("INSERT", 32, "N"));
    EXPECT_TRUE(Manutencao("INSERT", 33));
    EXPECT_THAT(Vendedores(), ElementsAre("31|N", "32|A", "33|A"));
    EXPECT_TRUE(vendedores.ExisteVendedorTipo(nota, "a", 33));
    EXPECT_FALSE(vendedores.ExisteVendedorTipo(nota, "N", 33));
    db.Run("update FAT_NOTAS_VENDEDOR set TIPO_VENDEDOR = null where VENDEDOR = 31");
    EXPECT_TRUE(vendedores.ExisteVendedorTipo(nota, "N", 31));

    EXPECT_FALSE(Manutencao("INSERT", 32));
    EXPECT_FALSE(Manutencao("UPDATE", 32, "A", 33));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("[Erro 2353] O vendedor selecionado já está associado a esta nota fiscal.",
                            "[Erro 2353] O vendedor selecionado já está associado a esta nota fiscal."));
    EXPECT_FALSE(Manutencao("UPDATE", 32, "A"));
    EXPECT_TRUE(Manutencao("UPDATE", 32, "A", 34));
    EXPECT_FALSE(Manutencao("MOVE", 34));
    EXPECT_THAT(Vendedores(), ElementsAre("31|null", "33|A", "34|A"));
}

TEST_F(InvoiceSellers, TheNormalSellerLeavesLast)
{
    for (const int vendedor : {31, 32})
        Manutencao("INSERT", vendedor);
    EXPECT_FALSE(Manutencao("DELETE", 31, "N"));
    EXPECT_FALSE(Manutencao("DELETE", 31));
    EXPECT_THAT(prompts.TakeTexts(), Each(Contem("[Erro 2354]")));
    EXPECT_TRUE(Manutencao("DELETE", 32, "A"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_TRUE(Manutencao("DELETE", 31, "N"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("[Erro 2355] Observe que a nota fiscal não possui mais nenhum vendedor. \r\n"
                            "Notas fiscais sem vendedor podem afetar a emissão de vários relatórios!"));
    EXPECT_THAT(Vendedores(), IsEmpty());
}

} // namespace
