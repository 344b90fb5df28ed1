#pragma once

// Fiscal events about issued notes: cancellation, correction letter, the recipient's manifestation, extension of an
// ICMS suspension, the interested party, payment confirmation (ECONF) and the tax-reform events. The server half fills
// an event command, runs it through the fiscal connector and files the authority's answer in the dealership's folder
// of issued notes; the client half adds what only the workstation knows, its time zone, and the receiving organ.
// The NF-e settings (parametros_nfe.h) must have been loaded.

#include <QDateTime>
#include <QString>

class TdmConexao;
class TLogErro;

/// What every event carries; each operation reads the fields of its kind.
struct TPedidoEvento
{
    int sequencia = 0;
    QString tipoEvento;
    QString chaveAcesso;
    /// The service's address; only the tax-reform events read it.
    QString webService;
    QString motivo;
    double nrRequisicao = 0;
    /// Behind UTC: 1 to 5 are hours, 60 and more minutes; anything else takes the workstation's zone.
    int fusoLocal = 0;
    QString orgao;
    /// Empty for the dealership's.
    QString cnpj;

    /// Of the note, for an extension of the ICMS suspension and the tax-reform events.
    QString protAutNFe;
    // Interested party
    QString cnpjAutorizado;
    QString tpAutorizacao;
    // Tax reform
    QString ordem;
    QString unidade;
    double ibs = 0;
    double cbs = 0;
    double quantidade = 0;
    double credIbs = 0;
    double credCbs = 0;
    QDateTime data;
    double bc = 0;
    double pCredIbs = 0;
    double pCredCbs = 0;
    int cCredPres = 0;
    // Payment confirmation
    QString tPag;
    QString indPag;
    QString cnpjPag;
    QString ufPag;
    QString cnpjIF;
    QString tBand;
    QString cAut;
    QString cnpjReceb;
    QString ufReceb;
    double valor = 0;
    QDateTime dataRecebimento;
};

/// The answer; the XML texts and the protocol are written only when the command succeeded.
struct TRespostaEvento
{
    QString descrStatus;
    QString protocoloEvento;
    /// 99 when the status is no number.
    int status = 0;
    QString xmlEvento;
    QString xmlEnvioEvento;
};

struct TPedidoCancelamento
{
    QString chaveAcesso;
    QString protocoloEmissao;
    QString justificativa;
    double nrRequisicao = 0;
    int fusoLocal = 0;
    /// "110111" when empty; "110001" cancels an event.
    QString tipoEvento;
    /// 0 keeps the command's own.
    int sequencia = 0;
};

struct TRespostaCancelamento
{
    QString descrStatusNFE;
    /// Given by the caller; replaced by the event's when it came empty or "null".
    QString protocoloCancel;
    int status = 0;
    QString xmlCancel;
    QString danfe;
};

class TEventosNfeServer
{
public:
    TEventosNfeServer(TdmConexao& conexao, const TLogErro& logErro) : m_conexao(conexao), m_logErro(logErro) {}

    [[nodiscard]] bool EventoNFe(const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoProrrogSuspICMS(const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoAtorInteressado(const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoCBSIBS(const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoECONF(const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    /// Always for the dealership's CNPJ, of type "110110".
    [[nodiscard]] bool CartaCorrecaoNFe(const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    /// Keys issued in SVC contingency go to the contingency authority; the context's addresses stay as they were.
    [[nodiscard]] bool CancelaNFe(int empresa, int revenda, const TPedidoCancelamento& pedido,
                                  TRespostaCancelamento& resposta) const;

    /// Empty when the dealership's authority is a virtual one, else "90".
    QString BuscaOrgaoAutorizador(int empresa, int revenda) const;

private:
    struct Tipo;

    bool Executa(const Tipo& tipo, const TPedidoEvento& pedido, TRespostaEvento& resposta) const;
    /// The answer as it came, as "<chave><sequencia>-<sufixo>.xml"; a failure is logged, never raised.
    void GravaXmlEvento(const QString& pasta, const QString& nome, const QString& texto, const QString& sufixo) const;
    void CarregaWebServicesContingencia(int empresa, int revenda) const;

    TdmConexao& m_conexao;
    const TLogErro& m_logErro;
};

/// The client half, which fills the zone and the organ that the caller does not give.
class TEventosNfe
{
public:
    TEventosNfe(TdmConexao& conexao, const TEventosNfeServer& server) : m_conexao(conexao), m_server(server) {}

    const TEventosNfeServer& Server() const { return m_server; }

    /// The zone and organ by the event's type: the manifestation's organ for the four manifestation types.
    [[nodiscard]] bool EventoNFe(int empresa, int revenda, TPedidoEvento pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoProrrogSuspICMS(int empresa, int revenda, TPedidoEvento pedido,
                                             TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoAtorInteressado(TPedidoEvento pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoCBSIBS(TPedidoEvento pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool EventoECONF(TPedidoEvento pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool CartaCorrecaoNFe(TPedidoEvento pedido, TRespostaEvento& resposta) const;
    [[nodiscard]] bool CancelaNFe(int empresa, int revenda, TPedidoCancelamento pedido,
                                  TRespostaCancelamento& resposta) const;

    /// The current dealership's hours behind UTC; when it sets none, the workstation's minutes. -1 without its row.
    int BuscaFusoHorarioRevenda() const;
    /// The minutes that the workstation is behind UTC (its active bias).
    static int BuscaFusoHorarioWindows();
    static int LeFusoHorarioRegistro() { return BuscaFusoHorarioWindows(); }
    /// The organ of events other than the manifestation, by the correction-letter or the event column.
    QString BuscaOrgaoRecepcaoEvento(int empresa, int revenda) const;
    QString RetornaOrgaoEvento(int empresa, int revenda) const { return BuscaOrgaoRecepcaoEvento(empresa, revenda); }

private:
    /// A column of the dealership's authority, by environment: `sufixo` follows "PRO_" or "HOM_".
    QString ColunaDoAutorizador(int empresa, int revenda, const QString& sufixo) const;
    /// The state's organ of the current dealership.
    QString OrgaoDoEstado() const;

    TdmConexao& m_conexao;
    const TEventosNfeServer& m_server;
};
