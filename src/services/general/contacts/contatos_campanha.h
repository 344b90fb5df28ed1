#pragma once

// The CRM's contacts: the writer of one contact, through which every campaign and distributed contact goes, the
// closing of post-sale contacts, the campaign a screen works on, and how urgent a lead has become. Contacts fall on
// working days of the dealership's calendar, and a seller with a daily quota gets no more contacts on one day.

#include "platform/sql/database.h"
#include "suite/geral01.h"

#include <QDateTime>

#include <optional>

class TCalendario;
class TdmConexao;
class TMessageCallback;
struct TConsultaNomeada;

/// A contact to open. -1 for type and sub-type, and 0 for form and traffic origin, take the defaults of the origin.
struct TContatoCampanha
{
    int Empresa = 0;
    int Revenda = 0;
    int Cliente = 0;
    /// 0 for none.
    int Campanha = 0;
    int Vendedor = 0;
    QString Descricao;
    /// "P" parts, "O" workshop, "R" revision, "V" vehicles, "C" consortium, "G" insurance, or another.
    QString Origem;
    int pTipoRevisaoServico = 0;
    QString pChassi;
    int pTipoContato = -1;
    int pSubTipoContato = -1;
    /// For origins "O" and "R" only.
    int Ano_Agenda = 0;
    int Mes_Agenda = 0;
    int pFormaContato = 0;
    int pOrigemTrafego = 0;
    /// In days: a customer who answered one of `pQuestionarioResp` so recently gets no contact. 0 asks nothing.
    int pPeriodoRespostaQues = 0;
    /// Questionnaire numbers separated by ",".
    QString pQuestionarioResp;
    /// None: the processing date.
    QDate pDataInicialContato;
    /// Each -1 for none.
    int pContatoReparoPendente = -1;
    int pEmpresaReparoPendente = -1;
    int pRevendaReparoPendente = -1;
};

class TContatosCampanha
{
public:
    TContatosCampanha(TdmConexao& conexao, const TMessageCallback& mensagens, ZGGeral01& geral01,
                      const TCalendario& calendario)
        : m_conexao(conexao), m_mensagens(mensagens), m_geral01(geral01), m_calendario(calendario)
    {}

    /// The new contact's number. None when it stopped: the customer answered recently, the seller has no department
    /// in the dealership, the campaign is over, or the calendar has no working day left; but for the first, the user
    /// has been told why. Throws for a questionnaire list that is not numbers, and when the database fails.
    std::optional<int> GravaContatoCampanha(const TContatoCampanha& contato) const;

    /// Through the general library, on the shared connection.
    void GravaContatoPosVenda(const TContatoPosVenda& contato) const;
    /// Closes the post-sale contact of an attendance, on `banco`, unless it belongs to a survey of another type.
    void FechaContatoPosVenda(Database& banco, int Empresa, int Revenda, int Contato, int TipoPesquisa) const;
    /// The same on the shared connection.
    void FechaContatoPosVenda(int Empresa, int Revenda, int Contato, int TipoPesquisa) const;

    bool MostrarCampanhas() const;
    void SetaNroCampanha(int NroCampanha, const QString& TipoCampanha);
    int BuscaNroCampanha(QString& TipoCampanha) const;

    /// For status 1 and 2, 1 to 3 by the working hours since `DtaContato` against the alert hours; any other status
    /// is returned as it is.
    int BuscaStatusLeads(int Status, const QDateTime& DtaContato) const;

private:
    TdmConexao& m_conexao;
    const TMessageCallback& m_mensagens;
    ZGGeral01& m_geral01;
    const TCalendario& m_calendario;
    int m_nroCampanha = 0;
    QString m_tipoCampanha;
};

namespace ConsultasContatos {

/// A customer's open campaign contacts of campaigns valid on a date, for the contact screens. Parameters: `:Empresa`,
/// `:Revenda`, `:Cliente`, `:DataValidade`. Only the contact's own columns are written back.
extern const TConsultaNomeada cdsConCampanha;

} // namespace ConsultasContatos
