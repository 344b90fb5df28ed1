#pragma once

// The periodic-service plan of the followed vehicles: one row per service type of the vehicle's maintenance cycle,
// with the mileage and the months at which it falls due and its predicted date. A run brings the plan in line with the
// cycle and with the services done: a contact whose work order carried a cycle item's labour realises that item. A
// date-resetting cycle counts the later services from the last one done, by date and by mileage. The predicted date is
// the earlier of the month date and the mileage date (the sale date plus the planned mileage over the monthly
// average, in months of 30 days); the vehicle is then "K" when a service falls due by mileage first, else "T".
//
// There is no transaction: a failure of one row's statement is told and the run goes on, any other failure leaves
// the steps already done in place.

#include <QDateTime>

class TdmGeralServer;

/// One chassis, or every vehicle of the cycles that the filters select (an empty filter selects all).
struct TCalculoPeriodicos
{
    QString pChassi;
    /// The mileage just read; 0 leaves the mileage alone.
    int pKM_Atual = 0;
    QString pMarca;
    QString pFamilia;
    QString pModelo;
    /// The cycle table; empty for any.
    QString pCodigoTabelaPeriodico;
    /// Forgets the realised automatic rows and the last revision, and finds them again.
    bool pRecalcularRealizados = false;
};

class TPeriodicos
{
public:
    explicit TPeriodicos(TdmGeralServer& geral) : m_geral(geral) {}

    void CalculaPeriodicos(const TCalculoPeriodicos& calculo) const;
    /// Stamps the service type on the contacts whose work orders carried the labour of an item of the table, and ties
    /// the plan row to the contact.
    void AtualizaTipoRevisaoContatos(int pCodigoTabelaPeriodico) const;
    /// Whether `pKM`, read after the counter turned over `pNroVirada` times (-1: unknown), is acceptable against the
    /// vehicle's last work order. A refusal is told. `pDataEmissao` is the new work order's; null when unknown.
    bool KmValida(const QString& pChassi, int pKM, int pNroVirada, const QDateTime& pDataEmissao) const;
    /// The mileage per month of 30 days from the sale to the processing date; 0 when the mileage is not positive.
    int CalculaKmMedia(QDate DtaVenda, int KmAtual) const;

private:
    TdmGeralServer& m_geral;
};
