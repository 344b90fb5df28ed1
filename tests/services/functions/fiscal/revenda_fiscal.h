#pragma once

// Dealership 1.1 of CNPJ 11222333000181 in São Paulo, whose NF-e settings name the authority "SP" for normal emission
// and "RS" for contingency; every address is its column's name in lower case. The fiscal connector is `conector`.

#include "nfe/support/apoio.h"
#include "services/support/test_services.h"

#include <QTemporaryDir>

struct RevendaFiscal : TestServices
{
    static constexpr char Cnpj[] = "11222333000181";

    RevendaFiscal();

    /// A connector's answer with a status of the tax authority.
    void RespondeFisco(const QString& cStat, const QString& motivo = "Motivo", const QString& xml = {});

    QTemporaryDir pasta;
    ConectorFalso conector;
};
