#pragma once

// Credit services that reach beyond the check: the back end's credit analysis, the queue of credit limits that go to
// the car maker, and a customer's open receivables month by month.

#include <QString>

#include <memory>

class Dataset;
class TdmConexaoServer;
class TRequisicoesWeb;

/// What the back end's credit analysis receives.
struct TRequestAnaliseCreditoJolv
{
    int Empresa = 0;
    int Revenda = 0;
    int Cliente = 0;
    /// "###,###,###,##0.00", in pt-BR.
    QString LimiteRequisitado;

    static constexpr auto JsonFields();
    QString ToJson() const;
};

class TAnaliseCredito
{
public:
    TAnaliseCredito(TdmConexaoServer& conexao, TRequisicoesWeb& web) : m_conexao(conexao), m_web(web) {}

    /// True when the analysis approves the customer, or when the dealership asks for none. `sPfRetorno` gets the
    /// answer, a line per "|", or the reason that there is none. A failure of the setting's query throws.
    bool ConsultarAnaliseCreditoJolv(int iPfEmpresa, int iPfRevenda, int iPfCliente, double dPfLimiteRequisitado,
                                     QString& sPfRetorno, bool bPfVerificarUtilizaIntegracao) const;
    /// Queues the customer's limit for sending, when the dealership sends them. Throws when the database fails.
    void GravaLimiteCredito(int piEmpresa, int piRevenda, int piCliente, bool pbVerificaUtilizaIntegracao) const;
    /// `MES`, `VALOR` and `SALDO` (the limit less `VALOR`) of each month in which the open receivables of a customer,
    /// or of a group when `pGrupo` is 1 or more, fall due, from the earliest, in a new dataset that replaces
    /// `pDatset`. True when a month was listed. A failure of the database answers false with the new dataset empty.
    bool ValorTitulosAbertoMensal(std::unique_ptr<Dataset>& pDatset, int pCliente, int pGrupo) const;

private:
    TdmConexaoServer& m_conexao;
    TRequisicoesWeb& m_web;
};
