#pragma once

// Commands that only ask: whether the services are up, what is known of a note, which documents are waiting.

#include "nfe/connector/nfe_objeto.h"

/// Whether the integration service is reachable. `erro` is filled only when the connector itself fails.
bool VerificaAcessoInternet(const QString& tipoServico, const QString& urlIntegracao, QString& erro,
                            ConectorFiscal& conector = ConectorFiscal::Current());

class TConsultaServico : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    /// True only when the tax authority itself answered, with one of its three-digit statuses.
    [[nodiscard]] bool Executa();

    QString UrlConsultaServico;
};

/// Runs a `TConsultaServico` and hands back its status and reason.
void ConsultaStatusServico(const AcessoAoFisco& acesso, QString& status, QString& motivo,
                           ConectorFiscal& conector = ConectorFiscal::Current());

class TConsultaNFe : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    [[nodiscard]] bool Executa();
    const QString& Protocolo() const { return m_protocolo; }
    const QDateTime& DtHrProcessamento() const { return m_dtHrProcessamento; }

    QString UrlConsultaNfe;
    /// The key asked for; `Executa` replaces it with that of the answer.
    QString ChaveNfe;

    // Filled by `Executa`
    QString UrlDanfe;
    QString XmlCompactado;
    QString Danfe;

private:
    QString m_protocolo;
    QDateTime m_dtHrProcessamento;
};

/// Leaves in `XmlRetorno` the notes that the authority holds for `Cnpj` after `ultNSU`.
class TDistribuicaoDFe : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    [[nodiscard]] bool Executa();
    /// Asks the document-distribution service instead. False, without a status, when that has nothing.
    [[nodiscard]] bool ExecutaKesa();

    int ultNSU = 0;
    QString urlDistribuicaoDFe;
    int KesaEmpresa = 0;
    int KesaRevenda = 0;
    QString KesaCorpoJson;
};

/// The same for transport documents.
class TDistribuicaoCTe : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    [[nodiscard]] bool Executa();

    int ultNSU = 0;
    QString urlDistribuicaoCTe;
};
