#pragma once

// Small look-ups of the billing, vehicle, workshop and cash windows: a note's totals worked out again from its
// items, a cheque's CMC-7 line split into its fields, the
// property code of a vehicle for the inventory, the maintenance contracts of a chassis, whether a note belongs to the
// engine maker's parts-order process, whether an operation's entry notes are authorised, whether a vehicle's last
// note allows a transaction type, and the status of a car maker's sales order. Typed keys reach SQL only as bound
// numbers or texts.

#include <QString>

class Dataset;
class TdmConexao;

/// The fields of a cheque's CMC-7 line; 0 or empty until read.
struct TCMC7
{
    int pBanco = 0;
    int pAgencia = 0;
    int pNroCheque = 0;
    QString pConta;
};

/// The customer of a vehicle's last invoiced movement with a contact.
struct TClienteInventario
{
    int pCliente = 0;
    QString pFisJur;
};

class TConsultasNota
{
public:
    explicit TConsultasNota(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Writes into the note on the current row of `cdsPCapa` (its first counter) the sums of its items: goods,
    /// ICMS base and value, retained base and value, IPI, and whether IPI is to be calculated (over 0.001).
    void TotalizaNF(const Dataset& cdsPCapa) const;
    /// False, with every field 0 or empty, when the bank, agency or cheque number is not a number. The account
    /// takes the bank's configured number of digits; a bank without one gives an empty account.
    bool RetornaCMC7Dividido(const QString& pCMC7, TCMC7& campos) const;
    /// "1" when the vehicle's last movement with a contact up to `DataLimite` ("dd/mm/yyyy") is an exit of subtype
    /// "S", "2" when it is such an entry, "0" otherwise or without movements.
    QString RetornaCodPropriedadeVeiculoInventario(int pEmpresa, int pRevenda, const QString& Veiculo,
                                                   const QString& DataLimite, TClienteInventario& cliente) const;
    /// The contracts of the chassis in force on the processing date, as "1, 2"; empty when none.
    QString RetornaContratosManutencao(const QString& PChassi) const;
    /// Whether the note is in the engine maker's parts-order process. Keys that are not numbers answer false.
    bool VerificaSeNotaDravel(const QString& PEmpresa, const QString& PRevenda, const QString& NroNota) const;
    /// True when no entry note of the operation that is not cancelled has an NF-e situation other than authorised.
    bool NotasOrigemValidadasSefaz(int pfEmpresa, int pfRevenda, int pfOperacao) const;
    /// True when `sPfTransacao` has no linked types, the vehicle has no invoiced note, or its last note's type is
    /// one of them; otherwise false with the explanation in `sPfMensErro`.
    bool VerificaTransacoesVinculadas(int iPfEmpresa, const QString& sPfVeiculo, const QString& sPfTransacao,
                                      QString& sPfMensErro) const;
    /// Marks the sales order for sending with the status ("Billed" for "Entrega") and the proposal's scheduled
    /// delivery date, when the dealership uses the sales integration. False when the database refuses.
    [[nodiscard]] bool AtualizaPedidoSalesFord(int pEmpresa, int pRevenda, int pPedido, const QString& pStatus) const;

private:
    TdmConexao& m_conexao;
};
