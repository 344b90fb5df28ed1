#include "core/proxy_conexao.h"
#include "core/sessao_usuario.h"
#include "core/support/test_context.h"
#include "support/printers.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Records each command prepared and each call's values on the way to the twin.
class RecordingTransport : public ITransporte
{
public:
    explicit RecordingTransport(TdmConexaoServer& server) : m_local(server) {}

    QStringList prepared;
    std::vector<TValores> sent;

    std::unique_ptr<IComandoServidor> Prepara(const QString& comando) override
    {
        prepared << comando;
        class Recorded : public IComandoServidor
        {
        public:
            Recorded(RecordingTransport& owner, std::unique_ptr<IComandoServidor> real)
                : m_owner(owner), m_real(std::move(real))
            {}
            void Executa(TValores& valores) override
            {
                m_owner.sent.push_back(valores);
                m_real->Executa(valores);
            }

        private:
            RecordingTransport& m_owner;
            std::unique_ptr<IComandoServidor> m_real;
        };
        return std::make_unique<Recorded>(*this, m_local.Prepara(comando));
    }

private:
    TTransporteLocal m_local;
};

class Proxy : public testing::Test, public TestContext
{
protected:
    Proxy() { Seed(); }

    RecordingTransport transport{conexao};
    TdmConexaoServerClient proxy{transport};
};

TEST_F(Proxy, CallsTheTwinByCommandTextAndOrdinal)
{
    EXPECT_TRUE(proxy.IniciaTransacao());
    EXPECT_TRUE(proxy.ExecutaDML("update GER_USUARIO set NOME = 'Ana Lima' where USUARIO = 1", false));
    EXPECT_EQ(proxy.ExecutaSQLInteger("select count(*) from GER_USUARIO where NOME = 'Ana Lima'"), 1);
    EXPECT_TRUE(proxy.RollbackTransacao());
    EXPECT_EQ(db.Rows("select NOME from GER_USUARIO where USUARIO = 1"), QStringList{"ANA TESTE"});
    EXPECT_TRUE(proxy.ExecutaDML("update GER_USUARIO set NOME = 'Ana Lima' where USUARIO = 1", true));

    EXPECT_FALSE(proxy.ExecutaDML("update NADA set X = 1", false));
    EXPECT_THAT(proxy.GetMensagemErro().toStdString(), testing::HasSubstr("NADA"));
    EXPECT_EQ(proxy.ExecutaSQLInteger("select X from NADA"), -1);
    EXPECT_FALSE(proxy.ComitaTransacao());

    // Each command is prepared once.
    EXPECT_THAT(transport.prepared,
                ElementsAre("TdmConexaoServer.IniciaTransacao", "TdmConexaoServer.ExecutaDML",
                            "TdmConexaoServer.ExecutaSQLInteger", "TdmConexaoServer.RollbackTransacao",
                            "TdmConexaoServer.GetMensagemErro", "TdmConexaoServer.ComitaTransacao"));
    const TValores& dml = transport.sent[1];
    ASSERT_EQ(dml.size(), 3u);
    EXPECT_EQ(dml[0].metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(dml[1].metaType(), QMetaType::fromType<bool>());
    EXPECT_FALSE(dml[2].isValid());
}

TEST_F(Proxy, AnyMethodOfTheTableWithVarAndOutParameters)
{
    TValores call = proxy.Chama("IncluiSessaoUsuario", {1, QString("comissoes")});
    EXPECT_EQ(call.size(), 2u);
    const TValores id = proxy.Chama("RetornaIDSessaoUsuario", {});
    EXPECT_EQ(id.back().toDouble(), double(conexao.Sessao().RetornaIDSessaoUsuario()));
    EXPECT_EQ(db.Rows("select USUARIO, NOME_APLICATIVO from GER_SESSAO_USUARIO"), QStringList{"1|comissoes"});

    EXPECT_THROW(proxy.Chama("ExecutaDML", {QString("delete from GER_USUARIO")}), Error);
    EXPECT_THROW(proxy.Chama("ExecutaDML", {QString("delete from GER_USUARIO"), 1}), Error);
    EXPECT_THROW(proxy.Chama("ApagaTudo", {}), Error);
    // Of the application server alone.
    EXPECT_THROW(proxy.Chama("MostraMonitor", {QString("1"), QByteArray("ignorado")}), Error);
    EXPECT_EQ(db.Rows("select count(*) from GER_USUARIO"), QStringList{"1"});
}

TEST(ProxyTable, FiftyTwoMethodsEachWithItsCommand)
{
    const auto methods = MetodosDoServidor();
    ASSERT_EQ(methods.size(), 52u);
    EXPECT_EQ(methods.front().Comando(), "TdmConexaoServer.DSServerModuleCreate");
    EXPECT_EQ(methods.back().Comando(), "TdmConexaoServer.AS_Execute");
    const auto records =
        std::ranges::find_if(methods, [](const auto& m) { return QLatin1String(m.nome) == "AS_GetRecords"; });
    ASSERT_NE(records, methods.end());
    ASSERT_EQ(records->parametros.size(), 7u);
    EXPECT_EQ(records->parametros[2].direcao, TDirecao::Saida);
    EXPECT_EQ(records->resultado, TTipoParametro::Variante);
}

} // namespace
