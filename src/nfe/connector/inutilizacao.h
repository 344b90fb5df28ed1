#pragma once

#include "nfe/connector/nfe_objeto.h"

/// Asks the tax authority to disable a range of numbers, of one series, that will never be used.
class TInutilizaNfe : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    [[nodiscard]] bool Executa();
    /// The element `infInut`, which the connector signs and sends.
    QString MontaXMLInutilizacao() const;
    /// The 41 characters that identify the request.
    QString ChaveDeAcesso() const;

    int ano() const { return m_ano; }
    /// Keeps the last two digits.
    void Setano(int ano) { m_ano = ano % 100; }

    const QString& Protocolo() const { return m_protocolo; }
    const QDateTime& DtHrRecebimento() const { return m_dtHrRecebimento; }

    QString urlInutilizacao;
    int modNF = 0;
    int serie = 0;
    double nNFIni = 0;
    double nNFFin = 0;
    QString xJust;
    /// Filled by `Executa`, even on failure: the signed request and its answer, as one document to keep.
    QString XmlInutilizacao;

private:
    int m_ano = 0;
    QString m_protocolo;
    QDateTime m_dtHrRecebimento;
};
