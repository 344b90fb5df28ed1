#pragma once

// A command lives for one request to the fiscal connector: fill its fields, call `Executa`, read its results.
// A failure of the connector is never thrown: it becomes the status "9000". `Executa` is false only for a status that
// begins with 9, so a rejection by the tax authority is for the caller to judge from `Status`.

#include "nfe/connector/conector_fiscal.h"
#include "nfe/model/texto_limpo.h"

#include <QDateTime>

#include <functional>

inline constexpr char FalhaDoConector[] = "Erro ao executar módulo [ZavorGvxNfeCon]";

/// Drops the markers of CDATA sections, in any case, and keeps their content.
QString RemoveCData(QString xml);

/// The connector's answer, read element by element; what is absent is empty.
class RespostaDoConector
{
public:
    /// Runs a call of the connector; its failure becomes an answer with status "9000" and this reason.
    static RespostaDoConector Obtem(const std::function<QString()>& chamada,
                                    const QString& motivoDaFalha = FalhaDoConector);

    const QString& Texto() const { return m_texto; }
    /// An element's content as it stands.
    QString Valor(const QString& elemento) const;
    /// The same without CDATA markers.
    QString Documento(const QString& elemento) const { return RemoveCData(Valor(elemento)); }

    /// The protocol inside the compact document, failing that the one beside it.
    QString BuscaProtocolo() const;
    /// The present moment when the answer has none.
    QDateTime DtHrProcessamento() const;

private:
    explicit RespostaDoConector(QString texto) : m_texto(std::move(texto)) {}

    QString m_texto;
};

class TNfeObjeto
{
public:
    explicit TNfeObjeto(ConectorFiscal& conector = ConectorFiscal::Current()) : m_conector(conector) {}

    const QString& Status() const { return m_status; }
    const QString& Motivo() const { return m_motivo; }
    const QString& Detalhe() const { return m_detalhe; }
    /// The tax authority's answer.
    const QString& XmlRetorno() const { return m_xmlRetorno; }
    /// The document that the connector sent to the authority.
    const QString& XmlEnvio() const { return m_xmlEnvio; }

    QString Versao;
    QString TipoServico;
    /// The fiscal integration service.
    QString UrlWebService;
    /// 1 is production, 2 homologation.
    int Ambiente = 0;
    int CodigoUF = 0;
    TextoCNPJ Cnpj;
    QString SerialCertificado;
    QString PathCertificado;
    QString PasswordCertificado;

protected:
    ConectorFiscal& Conector() const { return m_conector; }
    AcessoAoFisco Acesso(const QString& urlServico) const;
    /// Sets the results, and answers whether the status is no error.
    bool InterpretaRetorno(const RespostaDoConector& resposta);
    /// For an answer that is not to be interpreted.
    void SetXmlRetorno(const QString& texto) { m_xmlRetorno = texto; }

private:
    ConectorFiscal& m_conector;
    QString m_status;
    QString m_motivo;
    QString m_detalhe;
    QString m_xmlRetorno;
    QString m_xmlEnvio;
};
