#pragma once

// Commands for SAT/MFE terminals. Their answers carry no status: they succeed when the service hands back a value.

#include "nfe/connector/nfe_objeto.h"

/// Opens a card payment for a sale.
class TIniciaVendaVqxSat : public TNfeObjeto, public VendaSat
{
public:
    using TNfeObjeto::TNfeObjeto;
    /// Sent as it is given, without leading zeros.
    using VendaSat::Cnpj;

    [[nodiscard]] bool Executa();

    // Filled by `Executa`; a failure of the connector leaves them as they were.
    QString IdPagamento;
    QString IdReferenciaClient;
};

/// Asks for the reconciliation of a fiscal coupon.
class TConciliarCFeMFE : public TNfeObjeto
{
public:
    using TNfeObjeto::TNfeObjeto;

    [[nodiscard]] bool Executa();

    QString UrlGetConciliacao;
    QString Chave;
    /// Filled by `Executa`; a failure of the connector leaves it as it was.
    QString Retorno;
};
