#include "nfe/connector/consultas.h"
#include "nfe/connector/imprime_danfe.h"
#include "nfe/connector/inutilizacao.h"
#include "nfe/connector/sat.h"
#include "nfe/support/apoio.h"
#include "support/paths.h"
#include "support/seams.h"
#include "support/test_database.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

const QString ChaveDeNota = "35240511222333000181550020000001237123456780";
const QString ChaveDeConsumidor = QString(ChaveDeNota).replace(20, 2, "65");

class Comandos : public testing::Test
{
protected:
    ConectorFalso conector;
};

} // namespace

TEST_F(Comandos, TheAuthoritysStatusReplacesTheConnectors)
{
    const QString autorizada = "<![CDATA[<p><cStat>100</cStat><xMotivo>Autorizada</xMotivo><nProt>2</nProt></p>]]>";
    const QString compacta = GZipBase64("<p><NfeCStat>150</NfeCStat><NfeXMotivo>Após o prazo</NfeXMotivo></p>");
    const struct
    {
        QString status, chave, documento, cStat;
        bool resultado;
        QString statusFinal, motivo, protocolo;
    } casos[] = {
        {"0000", ChaveDeNota, "", "217", true, "217", "do fisco", "1"},
        {"0000", ChaveDeNota, "", "", true, "0000", "do fisco", "1"},
        {"0000", ChaveDeNota, "", "999", false, "999", "do fisco", "1"},
        {"0000", ChaveDeNota, autorizada, "217", true, "100", "Autorizada", "2"},
        {"0000", ChaveDeNota, "<p/>", "217", true, "0000", "do conector", "1"},
        {"0000", ChaveDeConsumidor, compacta, "217", true, "150", "Após o prazo", "1"},
        {"0000", ChaveDeConsumidor, GZipBase64("<nProt>3</nProt>"), "217", true, "217", "do fisco", "3"},
        {"0000", ChaveDeConsumidor, "quebrado", "217", true, "217", "do fisco", "1"},
        {"9001", ChaveDeNota, "", "217", false, "9001", "do conector", "1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(&caso - casos);
        conector.Responde({{"NfeStatus", caso.status},
                           {"NfeMotivo", "do conector"},
                           {"NfeProtocolo", "1"},
                           {"NfeChave", caso.chave},
                           {"NfceXmlComp", caso.documento},
                           {"NfeCStat", caso.cStat},
                           {"NfeXMotivo", "do fisco"}});
        TConsultaNFe consulta;
        EXPECT_EQ(consulta.Executa(), caso.resultado);
        EXPECT_THAT(std::tie(consulta.Status(), consulta.Motivo(), consulta.Protocolo()),
                    FieldsAre(caso.statusFinal, caso.motivo, caso.protocolo));
    }
}

TEST_F(Comandos, AConsultationHandsBackItsDocuments)
{
    conector.Responde({{"NfeStatus", "0000"},
                       {"NfeDtHrProcessamento", "2024-05-31T10:20:30"},
                       {"NfceDanfe", "<![cdata[danfe]]>"},
                       {"NfceUrl", "url"},
                       {"NfeXml", "<![CDATA[<ret/>]]>"},
                       {"NfeEnv", "<env/>"}});
    TConsultaNFe consulta;
    consulta.ChaveNfe = ChaveDeNota;
    consulta.UrlConsultaNfe = "sefaz";
    EXPECT_TRUE(consulta.Executa());
    EXPECT_THAT(conector.ultimaChamada, ElementsAre("consulta", ChaveDeNota));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "sefaz");
    EXPECT_THAT(
        std::tie(consulta.ChaveNfe, consulta.Danfe, consulta.UrlDanfe, consulta.XmlRetorno(), consulta.XmlEnvio()),
        FieldsAre("", "danfe", "url", "<ret/>", "<env/>"));
    EXPECT_EQ(consulta.DtHrProcessamento(), QDateTime({2024, 5, 31}, {10, 20, 30}));
}

TEST_F(Comandos, FailuresBecomeStatus9000)
{
    for (const char* resposta : {"", "<html>502 Bad Gateway</html>"}) {
        conector.resposta = resposta;
        TDistribuicaoCTe comando;
        EXPECT_FALSE(comando.Executa());
        EXPECT_EQ(comando.Status(), "9000");
        EXPECT_TRUE(comando.Motivo().contains("não contém status"));
    }

    const FixedClock relogio(QDateTime({2026, 1, 2}, {3, 4}));
    conector.falha = "sem conexão %1";
    TConsultaNFe consulta;
    EXPECT_FALSE(consulta.Executa());
    EXPECT_THAT(std::tie(consulta.Status(), consulta.Motivo(), consulta.Detalhe(), consulta.DtHrProcessamento()),
                FieldsAre("9000", "Erro ao executar módulo [ZavorGvxNfeCon]]: <![CDATA[sem conexão %1]]>",
                          "sem conexão %1", relogio.now));

    TDistribuicaoDFe distribuicao;
    EXPECT_FALSE(distribuicao.ExecutaKesa());
    EXPECT_TRUE(distribuicao.Motivo().startsWith("Erro ao executar módulo KESA [ZavorGvxNfeCon]"));
}

TEST_F(Comandos, ServicesAreUpOnlyWhenTheySaySo)
{
    QString erro;
    conector.resposta = "S";
    EXPECT_TRUE(VerificaAcessoInternet("tipo", "url", erro));
    conector.resposta = "s";
    EXPECT_FALSE(VerificaAcessoInternet("tipo", "url", erro));

    conector.Responde({{"NfeStatus", "0000"}});
    EXPECT_FALSE(TConsultaServico().Executa());
    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "107"}, {"NfeXMotivo", "Em operação"}});
    EXPECT_TRUE(TConsultaServico().Executa());

    QString status;
    QString motivo;
    ConsultaStatusServico({"4.00", "tipo", "integracao", 2, 35, "sefaz", "serial", "caminho", "senha", "1234000191"},
                          status, motivo);
    EXPECT_THAT(conector.ultimoAcesso,
                FieldsAre("4.00", "tipo", "integracao", 2, 35, "sefaz", "serial", "caminho", "senha", "00001234000191"))
        << "the command's CNPJ, padded";
    EXPECT_THAT(std::tie(status, motivo), FieldsAre("107", "Em operação"));
}

TEST_F(Comandos, Distribution)
{
    TDistribuicaoDFe distribuicao;
    distribuicao.Cnpj = "191";
    distribuicao.ultNSU = 42;
    conector.resposta = "null";
    EXPECT_FALSE(distribuicao.ExecutaKesa());
    EXPECT_EQ(distribuicao.Status(), "");

    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "138"}, {"NfeXml", "<retDistDFeInt/>"}});
    EXPECT_TRUE(distribuicao.Executa());
    EXPECT_THAT(conector.ultimaChamada, ElementsAre("nfe", "42", "00000000000191"));
    EXPECT_THAT(std::tie(distribuicao.Status(), distribuicao.XmlRetorno()), FieldsAre("138", "<retDistDFeInt/>"));
}

TEST_F(Comandos, TerminalCommandsSucceedWhenGivenAValue)
{
    TIniciaVendaVqxSat venda;
    venda.Cnpj = "191";
    TConciliarCFeMFE conciliacao;
    EXPECT_FALSE(venda.Executa());
    EXPECT_THAT(conector.ultimaChamada, ElementsAre("venda", "191"));
    EXPECT_FALSE(conciliacao.Executa());

    conector.saida = "ok";
    EXPECT_TRUE(venda.Executa());
    EXPECT_TRUE(conciliacao.Executa());
    EXPECT_THAT(std::tie(venda.IdPagamento, venda.IdReferenciaClient, conciliacao.Retorno),
                FieldsAre("pagamento", "ok", "ok"));

    conector.falha = "sem conexão";
    EXPECT_FALSE(venda.Executa());
    EXPECT_FALSE(conciliacao.Executa());
    EXPECT_EQ(venda.XmlRetorno(), "Erro ao executar módulo [ZavorGvxNfeCon]");
    EXPECT_THAT(std::tie(venda.IdPagamento, venda.IdReferenciaClient, conciliacao.Retorno),
                FieldsAre("pagamento", "ok", "ok"))
        << "a failed connector leaves the values as they were";
}

TEST_F(Comandos, NumberDisablement)
{
    TInutilizaNfe comando;
    comando.Ambiente = 2;
    comando.CodigoUF = 35;
    comando.Cnpj = "11222333000181";
    comando.Setano(2024);
    comando.modNF = 55;
    comando.serie = 1;
    comando.nNFIni = 1;
    comando.nNFFin = 10;
    comando.xJust = "Numeração pulada </xJust><x>";
    EXPECT_EQ(comando.ChaveDeAcesso(), "35241122233300018155001000000001000000010");

    const QString pedido = comando.MontaXMLInutilizacao();
    EXPECT_TRUE(
        pedido.endsWith("<nNFIni>1</nNFIni><nNFFin>10</nNFFin><xJust>Numeracao pulada &lt;/xJust&gt;&lt;x&gt;</xJust>"
                        "</infInut>"));
    conector.Responde(
        {{"NfeStatus", "0000"},
         {"NfeCStat", "102"},
         {"NfeProtocolo", "77"},
         {"inutNFe", pedido},
         {"retInutNFe", "<infInut><tpAmb>2</tpAmb><verAplic>1</verAplic><cStat>102</cStat><xMotivo>Homologada</xMotivo>"
                        "<cUF>35</cUF><dhRecbto>2024-05-31T10:20:30-03:00</dhRecbto></infInut>"}});
    EXPECT_TRUE(comando.Executa());
    EXPECT_THAT(conector.ultimaChamada, ElementsAre("inutiliza", pedido));
    EXPECT_EQ(comando.Protocolo(), "77");
    const QString processo = comando.XmlInutilizacao;

    conector.falha = "sem conexão";
    EXPECT_FALSE(comando.Executa());
    EXPECT_TRUE(comando.XmlInutilizacao.endsWith(
        R"(<inutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"></inutNFe>)"
        R"(<retInutNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"></retInutNFe></ProcInutNFe>)"));

    if (SharedPath("nfe-schemas").isEmpty())
        GTEST_SKIP() << "needs ../shared/nfe-schemas";
    EXPECT_EQ(ErrosDeEsquema(Assinado(processo, "inutNFe"), "eventos/procInutNFe_v4.00.xsd"), "");
}

TEST(ImprimeDanfe, ReadsTheDealershipsSettings)
{
    TestDatabase banco;
    banco.Run("insert into GER_REVENDA (EMPRESA, REVENDA, LOGOMARCA, USAR_4DECIMAIS_PECAS) values (1, 2, 'logo', 'S');"
              "insert into GER_REVENDA (EMPRESA, REVENDA, USAR_4DECIMAIS_PECAS) values (2, 1, 's')");
    const auto le = [&](int empresa, int revenda) {
        const TImprimeDanfe danfe(empresa, revenda, banco, ChaveDeNota);
        return std::pair(danfe.Logotipo(), danfe.Utiliza4DecimaisPecas());
    };
    EXPECT_THAT(le(1, 2), FieldsAre("logo", true));
    EXPECT_THAT(le(2, 1), FieldsAre("", false));
    EXPECT_THAT(le(9, 9), FieldsAre("", false));
}
