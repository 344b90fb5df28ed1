#include "nfe/connector/inutilizacao.h"

#include "nfe/model/codigos.h"
#include "platform/formats.h"
#include "utils/accents.h"

#include <QXmlStreamWriter>

namespace {

/// Joined as text: the signed content must stay byte for byte as it came.
QString Processo(const RespostaDoConector& resposta)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?><ProcInutNFe versao="4.00" xmlns="%1">)"
                   R"(<inutNFe xmlns="%1" versao="4.00">%2</inutNFe>)"
                   R"(<retInutNFe versao="4.00" xmlns="%1">%3</retInutNFe></ProcInutNFe>)")
        .arg(QString(NamespaceNFe), resposta.Valor("inutNFe"), resposta.Valor("retInutNFe"));
}

} // namespace

bool TInutilizaNfe::Executa()
{
    const auto resposta = RespostaDoConector::Obtem(
        [this] { return Conector().InutilizaNfe(Acesso(urlInutilizacao), MontaXMLInutilizacao()); });
    XmlInutilizacao = Processo(resposta);
    m_protocolo = resposta.Valor("NfeProtocolo");
    m_dtHrRecebimento = resposta.DtHrProcessamento();
    return InterpretaRetorno(resposta);
}

QString TInutilizaNfe::MontaXMLInutilizacao() const
{
    QString texto;
    QXmlStreamWriter xml(&texto);
    xml.writeStartElement("infInut");
    xml.writeAttribute("Id", "ID" + ChaveDeAcesso());
    xml.writeTextElement("tpAmb", QString::number(Ambiente));
    xml.writeTextElement("xServ", "INUTILIZAR");
    xml.writeTextElement("cUF", QString::number(CodigoUF));
    xml.writeTextElement("ano", FormatFloat(u"00", m_ano));
    xml.writeTextElement("CNPJ", Cnpj);
    xml.writeTextElement("mod", QString::number(modNF));
    xml.writeTextElement("serie", QString::number(serie));
    xml.writeTextElement("nNFIni", FormatFloat(u"0", nNFIni));
    xml.writeTextElement("nNFFin", FormatFloat(u"0", nNFFin));
    xml.writeTextElement("xJust", QELUtils::RemoveAcentosPadrao(xJust));
    xml.writeEndElement();
    return texto;
}

QString TInutilizaNfe::ChaveDeAcesso() const
{
    return FormatFloat(u"00", CodigoUF) + FormatFloat(u"00", m_ano) + *Cnpj + FormatFloat(u"00", modNF)
           + FormatFloat(u"000", serie) + FormatFloat(u"000000000", nNFIni) + FormatFloat(u"000000000", nNFFin);
}
