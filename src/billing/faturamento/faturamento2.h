#pragma once

// The second billing module's client half. It owns its server twin and hands it out for the server operations, and
// makes its datasets on demand: "cdsX" (or "sdsX") is bound to the twin's provider "dspX", so that each open reads
// the query afresh and each post and delete goes to its table at once.

#include "billing/faturamento/faturamento2_server.h"

#include <map>
#include <memory>

class Dataset;

class TdmFaturamento2
{
public:
    explicit TdmFaturamento2(TdmConexao& conexao);
    ~TdmFaturamento2();

    TdmFaturamento2Server& Server() { return *dmFaturamento2Server; }

    /// The client dataset of that name, closed the first time. Throws for a name the twin has no query for.
    Dataset& Cds(const QString& nome);
    /// Gives the dataset of that name the text it runs from now on, as given: like every text of the module it is
    /// translated before each open, and its values stay bound. For the datasets whose text the caller writes, as
    /// `cdsRemessaBanco`.
    void DefineTexto(const QString& nome, const QString& sql);
    /// Closes the dataset of that name; a name that has none open does nothing.
    void FechaSds(const QString& nome);

    /// Whether the dealership prices parts by their origin, and its percentage for `origem` ("I" imported,
    /// anything else national); `percentual` is 0 when it does not.
    bool BuscaPoliticaOrigem(int empresa, int revenda, double& percentual, const QString& origem) const;

    /// Hands the module to the web host and answers the host's code.
    int ShowModalZavor();

private:
    std::unique_ptr<TdmFaturamento2Server> dmFaturamento2Server;
    std::map<QString, std::unique_ptr<Dataset>> m_datasets;
};

/// For windows: set on the first "Cálculo" of the running program.
inline TdmFaturamento2* dmFaturamento2 = nullptr;

/// The origin-price policy of the parts parameters, over one connection.
bool BuscaPoliticaOrigem(Database& banco, int empresa, int revenda, double& percentual, const QString& origem);
