#pragma once

// The salespeople's visits to fleet customers: open visit contacts and open follow-up actions with a date. No day may
// hold more visits than the salesperson's daily quota (half of it, truncated, on a half working day): the least
// promising visit of a day that overflows moves to the next working day, and a full day passes the overflow of the
// days before it on. Beside them, the look-ups that the contact windows make, the month-end check of a salesperson's
// contacts, and the contact that records an SMS sent to a customer.

#include <QDateTime>

#include <utility>

class Database;
class TAplicacao;
class TdmGeralServer;

/// One day of one salesperson. The counters are carried through the days as the rule says and choose nothing.
struct TAjusteVisitas
{
    QDate dLcParamDataReferencia;
    int iLcParamUsuarioVisita = 0;
    bool bLcParamConsiderarSabado = false;
    bool bLcParamConsiderarMeioExpediente = false;
    bool bLcParamNovoDia = false;
    int iLcParamTamanhoSalto = 0;
    int iLcParamContadorSalto = 0;
};

/// The contact that records an SMS sent to a customer. Zero or empty leaves the optional columns null.
struct TContatoSMS
{
    QString descricao;
    QString tipoSMS;
    QDateTime dataContato;
    int tipoContato = 0;
    int subTipoContato = 0;
    int formaContato = 0;
    int origemTrafego = 0;
    int paisCelular = 0;
    int dddCelular = 0;
    qint64 celular = 0;
    int cliente = 0;
    int nroOS = 0;
    /// The customer's earlier SMS contact that this one answers.
    int contatoOrigemSMS = 0;
    int tipoRevisaoServico = 0;
    QString chassi;
    QString campanhaRecall;
};

/// The company and dealership of a message about an earlier contact of the customer: the current ones when the
/// contact is theirs (or none is given), else those of the customer's latest contact of that number.
std::pair<int, int> RevendaDoContato(Database& banco, const TAplicacao& aplicacao, int contato, int cliente);

class TVisitas
{
public:
    explicit TVisitas(TdmGeralServer& geral) : m_geral(geral) {}

    /// Days until the next visit; 0 when no frequency is set. Fleet size -1 looks up the propensity alone. `regiao`
    /// is a comparison with region codes, as "= 3" or "in (3, 4)"; anything else is refused.
    int ObtemQtdDiasProximaVisita(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamTamanhoFrota,
                                  int iLcParamPropensaoCompra, const QString& sPfRegiao) const;
    /// The vehicles of that fleet kind that the contact's customer owns now.
    int ObtemTamanhoFrota(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato, int iLcFrota) const;
    /// The contact's highest chance of closing; 0 without interests.
    int ObtemPropensaoCompra(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const;
    bool ExisteInteresse(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const;
    bool ExisteProvidencia(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const;
    bool ExisteContatoLead(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const;
    bool DiaMeioExpediente(QDate dLcParamDataReferencia) const;

    /// True when the day, and the full days after it, were brought within the quota. A failure is told and answers
    /// false; the visits already moved stay moved. A calendar without a later working day is such a failure.
    bool AjustaVisitas(const TAjusteVisitas& ajuste) const;
    /// Whether the salesperson has kept up the contacts of the month's closing window: true until the window has
    /// passed, then true only when a contact with a chance of closing of 1 or 2 was worked within it.
    bool VerificaContatos(int PMes, int PAno, int PUsuario, const QString& PSistematica) const;
    /// True when the contact was written; a failure is told.
    bool GravaContatoSMS(const TContatoSMS& sms) const;

private:
    TdmGeralServer& m_geral;
};
