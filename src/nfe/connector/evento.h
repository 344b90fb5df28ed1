#pragma once

#include "nfe/connector/nfe_objeto.h"

#include <QCoreApplication>

/// Registers one event about a note with the tax authority. `TipoEvento` tells which of the fields are used.
class TEvento : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    /// Whatever the outcome, keeps a copy of what the connector sent in `PastaDasCopias`.
    [[nodiscard]] bool Executa();
    /// The document `envEvento`, with the marker "@Versao@" left for the connector to fill.
    QString MontaXMLEvento() const;
    /// The minutes that this workstation's clock is behind UTC.
    static int LeFusoHorarioRegistro();

    const QString& XmlEnvioEvento() const { return m_xmlEnvioEvento; }
    const QString& ProtocoloEvento() const { return m_protocoloEvento; }
    const QDateTime& DtHrRecebimento() const { return m_dtHrRecebimento; }

    QString TipoEvento;
    QString ChaveNfe;
    int Sequencia = 0;
    double Lote = 0;
    QDateTime DtHrRequisicao;
    /// Behind UTC: 1 to 5 are hours, 60 and more are minutes; anything else takes the workstation's zone.
    int FusoLocal = 0;
    QString UrlEvento;
    /// Empty or "0" lets the command choose the organ that receives the event.
    QString OrgaoRecepcaoEve;
    /// By type: the justification, the correction, the event's description, or the type of the event cancelled.
    QString MotivoOUCorrecao;
    /// Of the note or event that is cancelled.
    QString Protocolo;
    /// The note's protocol, for extending a suspension of ICMS.
    QString ProtAutNFe;
    QString PastaDasCopias = QCoreApplication::applicationDirPath() + "/work";

    // Prior registration in contingency (EPEC)
    QDateTime DhEmissao;
    /// The note's `tpNF`. For an interested party, 0 makes the emitter the author and anything else the recipient.
    int TipoNota = 0;
    QString IEEmitente;
    QString UF;
    TextoCNPJOuCPF CpfCnpj;
    QString IECliente;
    double vNF = 0;
    double vICMS = 0;
    double vST = 0;

    // Interested party
    TextoCNPJOuCPF CpfCnpjAutorizado;
    QString TpAutorizacao;

    // Payment confirmation (ECONF)
    QString IndPag;
    QString TPag;
    double VPag = 0;
    /// Also the new delivery date of event 112150.
    QDate DPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJIF;
    QString tBand;
    QString cAut;
    QString CNPJReceb;
    QString UFReceb;

    // Tax reform
    /// The item's number.
    QString Ordem;
    /// Of `vQUANTIDADE`; in the events that accept or refuse, the acceptance indicator.
    QString Unidade;
    int cCredPres = 0;
    double vBC = 0;
    double vIBS = 0;
    double vCBS = 0;
    double vQUANTIDADE = 0;
    double vCRED_IBS = 0;
    double vCRED_CBS = 0;
    double pCRED_IBS = 0;
    double pCRED_CBS = 0;

    // Filled by `Executa`
    QString XmlCompactado;
    QString Danfe;

private:
    void GuardaCopia() const;

    QString m_xmlEnvioEvento;
    QString m_protocoloEvento;
    QDateTime m_dtHrRecebimento;
};
