#include "platform/files.h"
#include "services/functions/fiscal/eventos.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/revenda_fiscal.h"
#include "support/paths.h"
#include "support/seams.h"

#include <QFileInfo>

using namespace testing;

namespace {

constexpr char Chave[] = "35240511222333000181550020000001231123456780";
constexpr char ChaveEmContingencia[] = "35240511222333000181550020000001237123456780";
constexpr char ChaveNfce[] = "35240511222333000181650020000001231123456780";
constexpr char Resposta[] = "<retEnvEvento><cStat>128</cStat></retEnvEvento>";

struct Eventos : Test, RevendaFiscal
{
    Eventos() { funcoes.ParametrosNfe().CarregaParamNfeRevenda(1, 1, "NFe"); }

    QString Arquivado(const QString& nome) const
    {
        const QString arquivo = QDir(pasta.filePath("emitidas")).filePath(nome);
        return QFileInfo::exists(arquivo) ? QString::fromUtf8(ReadFile(arquivo)) : QString();
    }

    TEventosNfe& eventos = funcoes.EventosNfe();
};

} // namespace

TEST_F(Eventos, EachKindIsSentFiledAndValid)
{
    struct Caso
    {
        const char* tipo;
        std::function<bool(TPedidoEvento&, TRespostaEvento&)> envia;
        const char* status;
        const char* arquivo;
        const char* servico;
        /// Where the event's description is the motive, the one text that its schema admits.
        const char* motivo = "Correção do endereço do destinatário";
    };
    const Caso casos[] = {
        {"210210", [&](auto& p, auto& r) { return eventos.EventoNFe(1, 1, p, r); }, "135", "eve",
         "sp/pro_manifesto_dest"},
        {"111500", [&](auto& p, auto& r) { return eventos.EventoProrrogSuspICMS(1, 1, p, r); }, "128", "eve",
         "sp/pro_nfeevento", "Pedido de Prorrogação"},
        {"110150", [&](auto& p, auto& r) { return eventos.EventoAtorInteressado(p, r); }, "128", "eve",
         "sp/pro_manifesto_dest"},
        {"211110", [&](auto& p, auto& r) { return eventos.EventoCBSIBS(p, r); }, "128", "eve", "reforma",
         "Solicitação de Apropriação de crédito presumido"},
        {"110750", [&](auto& p, auto& r) { return eventos.EventoECONF(p, r); }, "128", "eve", "sp/pro_nfeevento"},
        {"110110", [&](auto& p, auto& r) { return eventos.CartaCorrecaoNFe(p, r); }, "135", "cce",
         "sp/pro_carta_correcao"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        RespondeFisco(caso.status, "Evento registrado", Resposta);
        TPedidoEvento pedido{.sequencia = 3,
                             .tipoEvento = caso.tipo,
                             .chaveAcesso = Chave,
                             .webService = "reforma",
                             .motivo = QString("  %1  ").arg(caso.motivo),
                             .nrRequisicao = 12,
                             .protAutNFe = "135240000000001",
                             .cnpjAutorizado = "00191000000000",
                             .tpAutorizacao = "1",
                             .ordem = "1",
                             .credCbs = 4,
                             .data = QDateTime({2024, 6, 1}, {}),
                             .pCredCbs = 6,
                             .cCredPres = 4,
                             .tPag = "03",
                             .indPag = "0",
                             .valor = 100,
                             .dataRecebimento = QDateTime({2024, 6, 1}, {})};
        TRespostaEvento resposta;
        EXPECT_TRUE(caso.envia(pedido, resposta));
        EXPECT_EQ(resposta.status, QString(caso.status).toInt());
        EXPECT_EQ(resposta.descrStatus, "Evento registrado");
        EXPECT_EQ(resposta.protocoloEvento, "135240000000099");
        EXPECT_EQ(resposta.xmlEvento, Resposta);
        EXPECT_EQ(conector.ultimoAcesso.urlServico, caso.servico);
        EXPECT_EQ(conector.ultimaChamada.value(1).replace("@Versao@", "1.00"),
                  resposta.xmlEnvioEvento.replace("@Versao@", "1.00"));
        EXPECT_EQ(Arquivado(QString(Chave) + "03-" + caso.arquivo + ".xml"), Resposta);
        QFile::remove(QDir(pasta.filePath("emitidas")).filePath(QString(Chave) + "03-" + caso.arquivo + ".xml"));

        if (!SharedPath("nfe-schemas").isEmpty()) {
            EXPECT_EQ(ErrosDeEsquema(Assinado(resposta.xmlEnvioEvento, "evento"), "eventos/envEvento_v1.00.xsd"), "");
            EXPECT_EQ(ErrosDoDetalheDoEvento(resposta.xmlEnvioEvento, caso.tipo), "");
        }
    }
    if (SharedPath("nfe-schemas").isEmpty())
        std::cerr << "Not validated: needs ../shared/nfe-schemas\n";
}

TEST_F(Eventos, OtherStatusesAreNotFiledAndFailuresLeaveTheOutputs)
{
    RespondeFisco("573", "Duplicidade de evento", Resposta);
    TRespostaEvento resposta;
    EXPECT_TRUE(eventos.CartaCorrecaoNFe({.sequencia = 1, .chaveAcesso = Chave, .motivo = "Texto"}, resposta));
    EXPECT_EQ(resposta.status, 573);
    EXPECT_EQ(Arquivado(QString(Chave) + "01-cce.xml"), "");

    conector.Responde({{"NfeStatus", "9000"}, {"NfeMotivo", "Sem certificado"}});
    TRespostaEvento intocada{.xmlEvento = "antes"};
    EXPECT_FALSE(eventos.CartaCorrecaoNFe({.sequencia = 1, .chaveAcesso = Chave, .motivo = "Texto"}, intocada));
    EXPECT_EQ(intocada.xmlEvento, "antes");
    EXPECT_EQ(intocada.status, 9000);

    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "A1"}});
    EXPECT_TRUE(eventos.CartaCorrecaoNFe({.chaveAcesso = Chave}, resposta));
    EXPECT_EQ(resposta.status, 99);
}

TEST_F(Eventos, AFilingThatFailsIsLoggedAndTheEventStands)
{
    SaveFile(pasta.filePath("emitidas"), "a file where the folder should be");
    RespondeFisco("135", "Evento registrado", Resposta);
    TRespostaEvento resposta;
    EXPECT_TRUE(eventos.EventoNFe(1, 1, {.tipoEvento = "210200", .chaveAcesso = Chave}, resposta));
    EXPECT_EQ(resposta.protocoloEvento, "135240000000099");
    EXPECT_EQ(db.Rows("select MENSAGEM from GER_LOG_ERRO"),
              QStringList{"Não foi possível arquivar a resposta do evento."});

    // A key can name no other folder.
    RespondeFisco("135", "Evento registrado", Resposta);
    EXPECT_TRUE(eventos.EventoNFe(1, 1, {.tipoEvento = "210200", .chaveAcesso = "../fora"}, resposta));
    EXPECT_EQ(db->Scalar("select count(*) from GER_LOG_ERRO").AsInteger(), 2);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("fora00-eve.xml")));
}

TEST_F(Eventos, ZoneOrganAndRouting)
{
    RespondeFisco("135");
    TRespostaEvento resposta;
    // Without an address for the manifestation it goes to the event service, to the organ of the event columns.
    aplicacao.Fiscal.WsNfeManifestoDest.clear();
    db->Execute("update GER_NFE_WEBSERVICE set PRO_ORGAO_MANDEST = '91', PRO_ORGAO_EVENTO = '' where WS_UF = 'SP'");
    EXPECT_TRUE(eventos.EventoNFe(1, 1, {.tipoEvento = "210210", .chaveAcesso = Chave}, resposta));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "sp/pro_nfeevento");
    EXPECT_THAT(conector.ultimaChamada.value(1).toStdString(), HasSubstr("<cOrgao>91</cOrgao>"));
    EXPECT_TRUE(eventos.EventoNFe(1, 1, {.tipoEvento = "110110", .chaveAcesso = Chave}, resposta));
    EXPECT_THAT(conector.ultimaChamada.value(1).toStdString(), HasSubstr("<cOrgao>35</cOrgao>")) << "the state's";

    // The dealership's zone in hours, else the workstation's.
    db->Execute("update GER_REVENDA set FUSO_HORARIO = 4");
    EXPECT_EQ(eventos.BuscaFusoHorarioRevenda(), 4);
    db->Execute("update GER_REVENDA set FUSO_HORARIO = 0");
    {
        const FixedClock relogio(QDateTime({2024, 6, 1}, {10, 20, 30}, Qt::OffsetFromUTC, -3 * 3600));
        EXPECT_EQ(TEventosNfe::LeFusoHorarioRegistro(), 180);
        EXPECT_EQ(eventos.BuscaFusoHorarioRevenda(), 180);
        EXPECT_TRUE(eventos.EventoNFe(1, 1, {.tipoEvento = "210210", .chaveAcesso = Chave}, resposta));
        EXPECT_THAT(conector.ultimaChamada.value(1).toStdString(), ContainsRegex("<dhEvento>[-0-9T:]+-03:00<"));
    }
    db->Execute("update GER_REVENDA set FUSO_HORARIO = 5");
    EXPECT_TRUE(eventos.EventoNFe(1, 1, {.tipoEvento = "210210", .chaveAcesso = Chave}, resposta));
    EXPECT_THAT(conector.ultimaChamada.value(1).toStdString(), ContainsRegex("<dhEvento>[-0-9T:]+-05:00<"));

    // A correction letter of an NFC-e goes to the local module when the dealership issues them.
    aplicacao.Fiscal.UsaNFCe = true;
    EXPECT_TRUE(eventos.CartaCorrecaoNFe({.chaveAcesso = ChaveNfce}, resposta));
    EXPECT_EQ(conector.ultimoAcesso.tipoServico, "MD");
    EXPECT_EQ(conector.ultimoAcesso.urlIntegracao, "http://local/");
    EXPECT_TRUE(eventos.CartaCorrecaoNFe({.chaveAcesso = Chave}, resposta));
    EXPECT_EQ(conector.ultimoAcesso.tipoServico, "C");
    EXPECT_EQ(conector.ultimoAcesso.urlIntegracao, "integracao");

    // The organ of other events: a virtual authority without one is the national environment.
    db->Execute("update GER_NFE_WEBSERVICE set TIPO_AUTORIZADO = 'SV' where WS_UF = 'SP'");
    EXPECT_EQ(eventos.BuscaOrgaoRecepcaoEvento(1, 1), "91");
    db->Execute("update GER_NFE_WEBSERVICE set PRO_ORGAO_CCORRECAO = '77' where WS_UF = 'SP'");
    EXPECT_EQ(eventos.RetornaOrgaoEvento(1, 1), "77");
}

TEST_F(Eventos, Cancellation)
{
    RespondeFisco("135", "Cancelamento homologado", Resposta);
    db->Execute("update GER_NFE_WEBSERVICE set PRO_ORGAO_CANCEL = '0', TIPO_AUTORIZADO = 'SV' where WS_UF = 'SP'");
    TRespostaCancelamento resposta{.protocoloCancel = "null"};
    EXPECT_TRUE(eventos.CancelaNFe(
        1, 1,
        {.chaveAcesso = Chave, .protocoloEmissao = "135240000000001", .justificativa = "Nota emitida em duplicidade"},
        resposta));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "sp/pro_nfecancelamento");
    EXPECT_EQ(conector.ultimoAcesso.codigoUF, 35) << "a virtual authority without organ";
    EXPECT_THAT(conector.ultimaChamada.value(1).toStdString(),
                AllOf(HasSubstr("<tpEvento>110111</tpEvento>"), HasSubstr("<nProt>135240000000001</nProt>")));
    EXPECT_EQ(resposta.protocoloCancel, "135240000000099");
    EXPECT_EQ(resposta.xmlCancel, Resposta);
    EXPECT_EQ(Arquivado(QString(Chave) + "-can.xml"), Resposta);
    if (SharedPath("nfe-schemas").isEmpty()) {
        std::cerr << "Not validated: needs ../shared/nfe-schemas\n";
    } else {
        const QString lote = conector.ultimaChamada.value(1);
        EXPECT_EQ(ErrosDeEsquema(Assinado(lote, "evento").replace("@Versao@", "1.00"), "eventos/envEvento_v1.00.xsd"),
                  "");
        EXPECT_EQ(ErrosDoDetalheDoEvento(lote, "110111"), "");
    }

    db->Execute("update GER_NFE_WEBSERVICE set TIPO_AUTORIZADO = null where WS_UF = 'SP'");
    EXPECT_TRUE(eventos.CancelaNFe(1, 1, {.chaveAcesso = Chave}, resposta));
    EXPECT_EQ(conector.ultimoAcesso.codigoUF, 90);

    // Issued in SVC contingency: the contingency authority, and the context as it was.
    EXPECT_TRUE(eventos.CancelaNFe(1, 1, {.chaveAcesso = ChaveEmContingencia}, resposta));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "rs/pro_nfecancelamento");
    EXPECT_EQ(aplicacao.Fiscal.Origem.WsNfeCancelamento, "sp/pro_nfecancelamento");
    EXPECT_EQ(aplicacao.Fiscal.Origem.WsNfeEvento, "sp/pro_nfeevento");
}
