#pragma once

// The SMS messages to customers. A message is recorded first, as a contact of origin "A" (or a follow-up of a
// contact) that carries the customer's mobile number and the kind of message and has no SMS status yet; the suite's
// library takes those and hands them to the gateway. Each kind of message is switched on per dealership and composed
// from the dealership's letter, whose tags the call fills. A dealership without the setting or the letter of a kind
// sends nothing, and is told so.

#include <QDateTime>

#include <memory>

class Dataset;
class TdmGeralServer;

/// One message to compose and record. The kind is one letter (see `SMSConfigurado`); `textoTAG` fills the kind's tag,
/// or is the whole message of a mailing ("M").
struct TGeracaoSMS
{
    int cliente = 0;
    /// 0 takes the dealership's default country.
    int codPais = 0;
    int ddd = 0;
    qint64 celular = 0;
    QString tipoSMS;
    QString textoTAG;
    bool perguntar = false;
    /// Letters of the work order's service kinds: "E", "I", "G", "R", and "C" for the "SCA" brand's PMS contract.
    QString tipoOS;
    int nroOS = 0;
    /// The attendance or earlier contact that the message is about.
    int nroContato = 0;
    /// The vehicle sale whose delivery a "T" message announces.
    int empresaProposta = 0;
    int revendaProposta = 0;
    int propostaProposta = 0;
    int tipoRevisaoServico = 0;
    QString chassi;
    QString campanhaRecall;
};

/// A follow-up recorded on a contact for an e-mail or an SMS about it.
struct TProvidenciaMensagem
{
    int empresa = 0;
    int revenda = 0;
    int contato = 0;
    /// Accepted and not recorded.
    int cliente = 0;
    /// E-mail only: the user who sent it; 0 for the logged user.
    int usuario = 0;
    int formaContato = 0;
    QDateTime dtaProvidencia;
    QString texto;
    /// SMS only.
    int codPais = 0;
    int ddd = 0;
    qint64 celular = 0;
    QString tipoSMS;
};

class TMensagensSMS
{
public:
    explicit TMensagensSMS(TdmGeralServer& geral) : m_geral(geral) {}

    /// The contacts and follow-ups of a dealership whose message waits for the gateway. Bind company and dealership
    /// twice, once per half.
    static QString SetSQLsdsEnviaSMS();
    /// That list, open, its changes going to the contact of each row, found by company, dealership and contact. The
    /// customer's name and the marker `GRAVA` are only shown.
    std::unique_ptr<Dataset> cdsEnviaSMS(int empresa, int revenda) const;
    /// The customer's mobile number, when the current dealership sends SMS and the customer accepts them; the outputs
    /// are left alone otherwise.
    bool SMSCliente(int iPfCliente, int& iPfCodPais, int& iPfDDD, qint64& iPfCelular) const;
    /// Whether the dealership sends that kind; the work-order kinds ("A", "I", "C") also need one of the order's
    /// service kinds switched on.
    bool SMSConfigurado(int iPfEmpresa, int iPfRevenda, const QString& sPfTipoSMS, const QString& sPfTipoOS) const;
    /// True when the message was recorded. A gap in the settings is told and records nothing.
    bool GeraContatoSMS(const TGeracaoSMS& sms) const;

    /// The gateway's side, which the suite's library keeps: these throw that it is not available.
    int BuscaFrequenciaSMS(int iPfEmpresa, int iPfRevenda) const;
    QString EnviaSMS(int iPfEmpresa, int iPfRevenda, int iPfContato, const QString& sPfProvedor) const;
    QString EnviaSMSProvidencia(int iPfEmpresa, int iPfRevenda, int iPfContato, int iPfProvidencia,
                                const QString& sPfProvedor) const;

    /// The follow-up takes the contact's next number. True when it was recorded; a failure is told.
    bool GravaProvidenciaEmail(const TProvidenciaMensagem& providencia) const;
    bool GravaProvidenciaSMS(const TProvidenciaMensagem& providencia) const;

private:
    bool GravaProvidencia(const TProvidenciaMensagem& providencia, bool sms) const;

    TdmGeralServer& m_geral;
};
