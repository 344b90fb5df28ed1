#include "nfe/connector/nfe_objeto.h"

#include "nfe/nfe_util.h"
#include "platform/error.h"
#include "utils/dates.h"
#include "utils/text.h"

namespace {

constexpr char StatusSucesso[] = "0000";
constexpr char StatusFalha[] = "9000";

constexpr char RespostaDeFalha[] = R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZavorGvxNfeRet>  )"
                                   "<NfeStatus>%1</NfeStatus>  <NfeMotivo>%2</NfeMotivo>  "
                                   "<NfeDetalhe><![CDATA[%3]]></NfeDetalhe></ZavorGvxNfeRet>";

QString ValorDe(const QString& xml, const QString& elemento)
{
    return QELUtils::PegaValorTagXML(xml, elemento, false);
}

/// Only a consumer's note comes packed; any other text is its own content.
QString DescompactaSePossivel(const QString& documento)
{
    try {
        return NFeUtil::DescompactaGZipBase64(documento);
    } catch (const Error&) {
        return documento;
    }
}

void SubstituiSeHouver(QString& destino, const QString& valor)
{
    if (!valor.isEmpty())
        destino = valor;
}

struct Situacao
{
    QString status;
    QString motivo;

    void Atualiza(const QString& xml, const QString& elementoDoStatus, const QString& elementoDoMotivo)
    {
        SubstituiSeHouver(status, ValorDe(xml, elementoDoStatus));
        SubstituiSeHouver(motivo, ValorDe(xml, elementoDoMotivo));
    }
};

/// Once the connector has got through, what the tax authority said replaces its own status.
void AtualizaComOFisco(Situacao& situacao, const RespostaDoConector& resposta)
{
    const QString autorizado = resposta.Documento("NfceXmlComp");
    const bool consumidor = resposta.Valor("NfeChave").mid(20, 2) == u"65";
    if (!autorizado.isEmpty() && !consumidor) {
        situacao.Atualiza(autorizado, "cStat", "xMotivo");
        return;
    }
    situacao.Atualiza(resposta.Texto(), "NfeCStat", "NfeXMotivo");
    situacao.Atualiza(DescompactaSePossivel(autorizado), "NfeCStat", "NfeXMotivo");
}

Situacao SituacaoDe(const RespostaDoConector& resposta)
{
    Situacao situacao{.status = resposta.Valor("NfeStatus"), .motivo = resposta.Valor("NfeMotivo")};
    if (situacao.status.isEmpty())
        return {.status = StatusFalha, .motivo = QString(FalhaDoConector) + ": a resposta não contém status."};
    if (situacao.status == StatusFalha)
        situacao.motivo += "]: " + resposta.Valor("NfeDetalhe");
    else if (situacao.status == StatusSucesso)
        AtualizaComOFisco(situacao, resposta);
    return situacao;
}

} // namespace

QString RemoveCData(QString xml)
{
    return xml.remove("<![CDATA[", Qt::CaseInsensitive).remove("]]>");
}

RespostaDoConector RespostaDoConector::Obtem(const std::function<QString()>& chamada, const QString& motivoDaFalha)
{
    try {
        return RespostaDoConector(chamada());
    } catch (const std::exception& falha) {
        return RespostaDoConector(
            QString(RespostaDeFalha).arg(QString(StatusFalha), motivoDaFalha, QString::fromUtf8(falha.what())));
    }
}

QString RespostaDoConector::Valor(const QString& elemento) const
{
    return ValorDe(m_texto, elemento);
}

QString RespostaDoConector::BuscaProtocolo() const
{
    QString protocolo = Valor("NfeProtocolo");
    SubstituiSeHouver(protocolo, ValorDe(DescompactaSePossivel(Documento("NfceXmlComp")), "nProt"));
    return protocolo;
}

QDateTime RespostaDoConector::DtHrProcessamento() const
{
    return QELUtils::ConverteDataHoraXML(Valor("NfeDtHrProcessamento"));
}

AcessoAoFisco TNfeObjeto::Acesso(const QString& urlServico) const
{
    return {.versao = Versao,
            .tipoServico = TipoServico,
            .urlIntegracao = UrlWebService,
            .ambiente = Ambiente,
            .codigoUF = CodigoUF,
            .urlServico = urlServico,
            .serialCertificado = SerialCertificado,
            .pathCertificado = PathCertificado,
            .passwordCertificado = PasswordCertificado,
            .cnpj = Cnpj};
}

bool TNfeObjeto::InterpretaRetorno(const RespostaDoConector& resposta)
{
    const Situacao situacao = SituacaoDe(resposta);
    m_status = situacao.status;
    m_motivo = situacao.motivo;
    m_detalhe = resposta.Documento("NfeDetalhe");
    m_xmlRetorno = resposta.Documento("NfeXml");
    m_xmlEnvio = resposta.Documento("NfeEnv");
    return !m_status.startsWith(u'9');
}
