#include "nfe/connector/evento.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"

#include <QRandomGenerator>

bool TEvento::Executa()
{
    const auto resposta = RespostaDoConector::Obtem([this] {
        m_xmlEnvioEvento = MontaXMLEvento();
        return Conector().EventoNfe(Acesso(UrlEvento), m_xmlEnvioEvento);
    });
    m_protocoloEvento = resposta.BuscaProtocolo();
    m_dtHrRecebimento = resposta.DtHrProcessamento();
    Danfe = resposta.Documento("NfceDanfe");
    XmlCompactado = resposta.Documento("NfceXmlComp");
    const bool semErro = InterpretaRetorno(resposta);
    GuardaCopia();
    return semErro;
}

int TEvento::LeFusoHorarioRegistro()
{
    return -Clock::Now().offsetFromUtc() / 60;
}

void TEvento::GuardaCopia() const
{
    if (XmlEnvio().isEmpty())
        return;
    const QString nome = FormatDateTime(u"yyyymmddhhnnss", Clock::Now())
                         + FormatFloat(u"000", QRandomGenerator::global()->bounded(700)) + "-eve.xml";
    try {
        CreateFolder(PastaDasCopias);
        SaveFile(PastaDasCopias + u'/' + nome, XmlEnvio().toUtf8());
    } catch (const Error&) {
        // The event has been sent: a lost copy must not make it look failed.
    }
}
