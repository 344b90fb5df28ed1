#pragma once

// The general module's per-user layouts of plain grids, by window unit and grid, in the grid's own column store.
// Restoring reads every grid of a unit at once and keeps those rows while the same user asks for the same unit; a
// save or a removal drops them.

#include "components/grids/plain/estado_das_colunas.h"

#include <optional>

class Error;
class TdmGeralServer;
class TDBGridQEL;

class TGradesUsuario
{
public:
    explicit TGradesUsuario(TdmGeralServer& geral);

    /// Applies the saved layout; a grid without one keeps its design. Each saved column that the grid has takes its
    /// title and width and moves to its saved position, in the saved rows' order; every frozen row counts, its field
    /// found or not.
    void LeGrid(const QString& NomeUnit, TDBGridQEL& XGrid);
    /// Replaces the saved layout with the grid's current one; a blank unit saves nothing. False, with the former
    /// layout kept and the failure reported as `RemoveGrid` reports its own, when the database refuses.
    bool SalvaGrid(const QString& NomeUnit, const TDBGridQEL& XGrid);
    /// A failure is reported through the general module's error reports, not raised.
    void RemoveGrid(const QString& NomeUnit, const TDBGridQEL& XGrid);

private:
    struct Cache
    {
        int usuario = 0;
        QString unit;
        QList<ColunaGravada> linhas;
    };

    EstadoDasColunas Estado(const QString& NomeUnit, const TDBGridQEL& XGrid) const;
    void Relata(const QString& mensagem, const QString& sql, const Error& erro);

    TdmGeralServer& m_geral;
    std::optional<Cache> m_cache;
};
