#pragma once

// The shared registers that the suite's maintenance windows edit through the general module: states, dealerships,
// brands, road types, standard observations, departments, documents, tax codes, numerators, approval requests,
// packing-list printers, reasons, NF-e servers and the users shown in look-ups. Each dataset comes with its defaults
// and checks, writes each post and delete at once, and, for the nine audited registers, logs each change once written.
// Every handler works on the dataset that fired it, also where several datasets share one register.

#include "platform/sql/database.h"

#include <memory>

class Dataset;
class TdmGeral;

class TCatalogos
{
public:
    explicit TCatalogos(TdmGeral& geral) : m_geral(geral) {}

    /// The dataset of that name ("cdsEstado", "cdsRevenda", ...) with its rules, over the parameters of its query in
    /// order: a company for "cdsRevenda", "cdsDocumento" and the tax codes; company and dealership for observations,
    /// departments, numerators and reasons; and a third value, the request or the user, for approvals and packing-list
    /// printers. Throws for a name that is not a register.
    std::unique_ptr<Dataset> Abre(const QString& nome, const Parameters& parametros = {});

    /// Tells the e-commerce integration that the current dealership's prices changed. Failures are logged and passed
    /// over.
    void MarcaAlteracaoPrecoEcommerce();

private:
    void RegrasRevenda(Dataset& dataset);
    void RegrasNumerador(Dataset& dataset);
    /// The highest number that the numerator's table already uses; nothing when it cannot be told.
    std::optional<qint64> MaiorNumeroUsado(const QString& tabela, const QString& coluna);

    TdmGeral& m_geral;
};
