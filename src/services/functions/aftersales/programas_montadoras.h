#pragma once

// What the integration jobs of the car makers' dealer programmes ask of the contacts: how often each job runs (0 when
// the dealership has no setting), which recent contacts the Ford lead programme is to receive, and whether the
// dealership uses the Ford SalesForce integration or the FCA online scheduling. The frequencies are those of the
// current company and dealership, whatever the arguments say.

#include <QString>

class TdmConexao;

class TProgramasMontadoras
{
public:
    explicit TProgramasMontadoras(TdmConexao& conexao) : m_conexao(conexao) {}

    int BuscaFrequenciaFordFacil(int pEmpresa, int pRevenda) const;
    int BuscaFrequenciaFordSEIS(int pEmpresa, int pRevenda) const;
    /// The "TROL" brand keeps its own.
    int BuscaFrequenciaAgendaFord(int pEmpresa, int pRevenda) const;
    int BuscaFrequenciaAgendaRemessa(int pEmpresa, int pRevenda) const;
    /// `iPfTipo` 0: the import; otherwise the send.
    int BuscaFrequenciaKirdane(int iPfTipo, int iPfEmpresa, int iPfRevenda) const;

    /// Queues for the Ford lead programme the vehicle-department contacts made since the day before the processing
    /// date, or with a follow-up dated since then: one queue row per contact and follow-up, of the kind of send its
    /// proposal, interest or description gives. A queued row is never changed.
    void PesquisaContatosFordFacil() const;

    /// Read on every call, so that a switch of dealership answers for the new one.
    bool UtilizaSalesForceFord() const;
    bool UtilizaAgendaOnlineFCA() const;

    /// "AP", "NF", "CA", "FL", "RB", or empty for nothing to send. An empty proposal situation is no proposal.
    static QString TipoRemessa(bool temProposta, const QString& situacaoProposta, bool temInteresse,
                               const QString& descricao, const QString& origem);

private:
    int Frequencia(const char* tabela, const char* coluna) const;

    TdmConexao& m_conexao;
};
