#include "nfe/connector/evento.h"
#include "nfe/support/apoio.h"
#include "platform/files.h"
#include "support/paths.h"
#include "support/seams.h"

#include <QTemporaryDir>

namespace {

class Evento : public testing::Test
{
protected:
    Evento()
    {
        evento.PastaDasCopias = pasta.filePath("work");
        evento.Ambiente = 2;
        evento.CodigoUF = 35;
        evento.Cnpj = "11222333000181";
        evento.ChaveNfe = "41240511222333000181550020000001237123456780";
        evento.Sequencia = 3;
        evento.Lote = 123;
        evento.FusoLocal = 3;
        evento.DtHrRequisicao = evento.DhEmissao = QDateTime({2024, 5, 31}, {10, 20, 30});
        evento.Protocolo = evento.ProtAutNFe = "135240000000001";
        evento.IEEmitente = "110042490114";
        evento.UF = "PR";
        evento.CpfCnpj = "1234567890";
        evento.CpfCnpjAutorizado = "191000000000";
        evento.TpAutorizacao = evento.IndPag = evento.Ordem = evento.Unidade = "1";
        evento.TPag = "99";
        evento.DPag = QDate(2024, 6, 1);
        evento.cCredPres = 4;
        evento.vNF = evento.VPag = evento.vBC = 100;
        evento.vIBS = 12.5;
        evento.vCBS = 1.005;
        evento.vQUANTIDADE = 2;
        evento.vCRED_IBS = 3;
        evento.vCRED_CBS = 4;
        evento.pCRED_IBS = 5;
        evento.pCRED_CBS = 6;
    }

    /// The element, with its tags, in an event of that type.
    QString Elemento(const QString& tipo, const QString& nome)
    {
        evento.TipoEvento = tipo;
        return QRegularExpression(QString("<%1[ >].*</%1>").arg(nome)).match(evento.MontaXMLEvento()).captured();
    }

    ConectorFalso conector;
    QTemporaryDir pasta;
    TEvento evento;
};

} // namespace

TEST_F(Evento, EveryTypeIsValid)
{
    if (SharedPath("nfe-schemas").isEmpty())
        GTEST_SKIP() << "needs ../shared/nfe-schemas";
    const QString digitado = "Preço <errado> & \"prazo\"\r\nvencido </xJust>";
    const std::pair<QString, QString> tipos[] = {
        {"110001", "112110"},
        {"110110", digitado},
        {"110111", digitado},
        {"110140", ""},
        {"110150", ""},
        {"110750", ""},
        {"110751", ""},
        {"111500", "Pedido de Prorrogação"},
        {"112110", "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente"},
        {"112130", "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor"},
        {"112140", "Fornecimento não realizado com pagamento antecipado"},
        {"112150", "Atualização da Data de Previsão de Entrega"},
        {"210200", digitado},
        {"210210", digitado},
        {"210220", ""},
        {"210220", digitado},
        {"210240", digitado},
        {"211110", "Solicitação de Apropriação de crédito presumido"},
        {"211124", "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente"},
        {"211128", "Aceite de débito na apuração por emissão de nota de crédito"},
        {"211130", "Imobilização de Item"},
        {"211150",
         "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente"},
        {"212110", "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão"},
        {"212120", "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão"},
    };
    for (const auto& [tipo, motivo] : tipos) {
        SCOPED_TRACE(qPrintable(tipo));
        evento.MotivoOUCorrecao = motivo;
        QString detalhe = Elemento(tipo, "detEvento").replace("@Versao@", "1.00");
        detalhe.insert(detalhe.indexOf(' '), QString(" xmlns='%1'").arg(NamespaceNFe));
        EXPECT_EQ(ErrosDeEsquema(detalhe, "eventos/e" + tipo + "_v1.00.xsd"), "");
        const QString lote = evento.MontaXMLEvento().replace("@Versao@", "1.00");
        EXPECT_EQ(ErrosDeEsquema(Assinado(lote, "evento"), "eventos/envEvento_v1.00.xsd"), "");
    }
}

TEST_F(Evento, ACancellationInFull)
{
    evento.TipoEvento = "110111";
    evento.MotivoOUCorrecao = "Preço <errado>";
    EXPECT_EQ(evento.MontaXMLEvento(),
              R"(<envEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="@Versao@">)"
              R"(<idLote>000000000000123</idLote><evento versao="@Versao@">)"
              R"(<infEvento Id="ID1101114124051122233300018155002000000123712345678001">)"
              "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
              "<chNFe>41240511222333000181550020000001237123456780</chNFe>"
              "<dhEvento>2024-05-31T10:20:30-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
              R"(<verEvento>@Versao@</verEvento><detEvento versao="@Versao@"><descEvento>Cancelamento</descEvento>)"
              "<nProt>135240000000001</nProt><xJust>Preco &lt;errado&gt;</xJust>"
              "</detEvento></infEvento></evento></envEvento>");
}

TEST_F(Evento, ValuesLandInTheirElements)
{
    EXPECT_EQ(Elemento("112130", "gPerecimento"),
              R"(<gPerecimento nItem="1"><vIBS>12.50</vIBS><vCBS>1.01</vCBS><gControleEstoque>)"
              "<qPerecimento>2.0000</qPerecimento><uPerecimento>1</uPerecimento><vIBS>3.00</vIBS><vCBS>4.00</vCBS>"
              "</gControleEstoque></gPerecimento>");
    EXPECT_EQ(Elemento("211110", "gCBS"),
              "<gCBS><cCredPres>04</cCredPres><pCredPres>6.0000</pCredPres><vCredPres>4.00</vCredPres></gCBS>");
    EXPECT_TRUE(Elemento("211120", "gConsumo")
                    .endsWith("</gControleEstoque><DFeReferenciado><chaveAcesso></chaveAcesso><nItem></nItem></"
                              "DFeReferenciado></gConsumo>"));
    EXPECT_EQ(Elemento("110140", "CPF"), "<CPF>01234567890</CPF>");
    EXPECT_FALSE(Elemento("110140", "dest").contains("<IE>"));
    EXPECT_EQ(Elemento("110150", "autXML"), "<autXML><CNPJ>00191000000000</CNPJ></autXML>");
    EXPECT_EQ(Elemento("110150", "tpAutor"), "<tpAutor>1</tpAutor>");
    EXPECT_EQ(Elemento("110750", "xPag"), "<xPag>OUTROS</xPag>");
    EXPECT_EQ(Elemento("110110", "nSeqEvento"), "<nSeqEvento>3</nSeqEvento>");
    EXPECT_EQ(Elemento("999999", "detEvento"), R"(<detEvento versao="@Versao@"><descEvento></descEvento></detEvento>)");

    // The recipient, not the emitter, lets the carrier have the note.
    evento.TipoNota = 1;
    EXPECT_EQ(Elemento("110150", "tpAutor"), "<tpAutor>2</tpAutor>");
}

TEST_F(Evento, TheZoneAlwaysHasSignHoursAndMinutes)
{
    const std::tuple<int, int, QString> casos[] = {
        {3, 0, "-03:00"}, {180, 0, "-03:00"},  {150, 0, "-02:30"},   {600, 0, "-10:00"},
        {0, 0, "+00:00"}, {10, 330, "+05:30"}, {-1, -240, "-04:00"},
    };
    for (const auto& [fusoLocal, minutosDoSistema, sufixo] : casos) {
        const FixedClock relogio(QDateTime({2026, 1, 2}, {3, 4}, Qt::OffsetFromUTC, minutosDoSistema * 60));
        evento.FusoLocal = fusoLocal;
        EXPECT_EQ(Elemento("210200", "dhEvento"), "<dhEvento>2024-05-31T10:20:30" + sufixo + "</dhEvento>");
    }
}

TEST_F(Evento, TheReceivingOrgan)
{
    const QString nacional = "https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4";
    const std::tuple<QString, QString, int, QString, QString> casos[] = {
        {"210200", "", 35, "https://nfe.fazenda.sp.gov.br/ws", "35"},
        {"210200", "0", 35, nacional, "91"},
        {"210200", "", 42, "", "91"},
        {"210200", "", 0, "", "41"},
        {"210200", "43", 42, nacional, "43"},
        {"110111", "", 42, nacional, "42"},
        {"110140", "43", 35, "", "91"},
    };
    for (const auto& [tipo, escolhido, uf, url, orgao] : casos) {
        evento.OrgaoRecepcaoEve = escolhido;
        evento.CodigoUF = uf;
        evento.UrlEvento = url;
        EXPECT_EQ(Elemento(tipo, "cOrgao"), "<cOrgao>" + orgao + "</cOrgao>") << qPrintable(tipo + url) << uf;
    }
}

TEST_F(Evento, KeepsACopyOfWhatWasSent)
{
    const FixedClock relogio(QDateTime({2026, 1, 2}, {3, 4, 5}));
    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "135"}, {"NfeProtocolo", "9"}, {"NfeEnv", "<é/>"}});
    evento.TipoEvento = "210200";
    EXPECT_TRUE(evento.Executa());
    EXPECT_EQ(conector.ultimaChamada.value(1), evento.XmlEnvioEvento());
    EXPECT_EQ(evento.ProtocoloEvento(), "9");

    const QFileInfoList copias = QDir(evento.PastaDasCopias).entryInfoList({"20260102030405[0-6][0-9][0-9]-eve.xml"});
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(ReadFile(copias[0].filePath()), "<é/>");

    evento.PastaDasCopias = copias[0].filePath();
    EXPECT_TRUE(evento.Executa()) << "a copy that cannot be saved";
}

TEST_F(Evento, OneThatCannotBeBuiltIsNotSent)
{
    evento.TipoEvento = "110150";
    evento.TpAutorizacao = "sim";
    EXPECT_FALSE(evento.Executa());
    EXPECT_EQ(evento.Status(), "9000");
    EXPECT_TRUE(conector.ultimaChamada.isEmpty());
    EXPECT_FALSE(QDir(evento.PastaDasCopias).exists());
}
