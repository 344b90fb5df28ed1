#pragma once

// Yes-or-no questions that sales, parts and contact windows ask: dealership switches, whether a seller's cost centre
// is inactive, and a customer's credit with the car maker, asked of the integration service through its queue.

#include <QString>

#include <chrono>

class TdmConexao;
class TdmGeralServer;

/// A customer's credit as the car maker has it.
struct TCreditoSAP
{
    /// -1 when the integration service did not answer in time.
    double pVlrLimite = 0;
    double pVlrUtilizado = 0;
    double pVlrDisponivel = 0;
    /// The customer that the car maker's code belongs to; at first the one asked about.
    int pCodClienteFaturamento = 0;
};

class TParametrosVenda
{
public:
    explicit TParametrosVenda(TdmGeralServer& geral) : m_geral(geral) {}

    bool UtilizaWebVeiculos(int pEmpresa, int pRevenda) const;
    bool UsaPrecoMarkUp(int pEmpresa, int pRevenda) const;
    bool UsaSMS(int iPfEmpresa, int iPfRevenda) const;

    /// Whether the cost centre of the seller's department is inactive. With a department, `pMensagemInativo` gets
    /// the warning that names them, inactive or not.
    bool VerificaCentroCustoInativo(int pEmpresa, int pRevenda, int pVendedor, QString& pMensagemInativo) const;

    /// Queues the request and waits, the event loop turning, up to the dealership's `TEMPOESPERA_SAP` seconds for the
    /// answer. False when it does not come, cannot be read, or the car maker blocks the customer.
    bool VerificaClienteSAP(int pCliente, TCreditoSAP& credito) const;
    /// Between two looks at the queue.
    std::chrono::milliseconds intervaloSAP{500};

    /// Through the general-functions library.
    void AtualizaVMotors(int pAvaliacao, int pIDVMotors, const QString& pJSon) const;

private:
    bool Parametro(const char* sql, int empresa, int revenda) const;

    TdmGeralServer& m_geral;
};
