#pragma once

// When a note is billed or cancelled, billing queues it for the integrations of the makers and importers that the
// dealership works with, and records which of its parts fall under disposal management. Rows are only queued here;
// other programs read and send them. A note that matches no filter, a dealership of another brand and an
// integration switched off end silently with nothing queued. A database error reaches the caller, and rows queued
// before it stay: the caller's transaction, when there is one, decides.

#include "billing/faturamento/nota_fiscal.h"

class TdmFaturamento2Server;

class TFilasMarcas
{
public:
    explicit TFilasMarcas(TdmFaturamento2Server& modulo) : m_modulo(modulo) {}

    /// `CHR_XML`, dealerships of "CHRY" and "JEEP".
    void GravaNFChrysler(const TChaveNotaFaturamento& nota) const;
    /// `FIA_XML`, dealerships of "LEAP", "FIAT", "CITR" and "PEUG".
    void GravaNFFiat(const TChaveNotaFaturamento& nota) const;
    /// `YAM_XML`, dealerships of "YAMA": one row, of the last kind of line that the note has.
    void GravaNFYamaha(const TChaveNotaFaturamento& nota) const;
    /// `ITC_NF`, dealerships of "MITS" or "SUZU" with the importer's integration switched on.
    void GravaNFSugar(const TChaveNotaFaturamento& nota) const;
    /// `PEC_MOV_GEST_DESCARTE`: one row per part of the note whose brand and group an active disposal set lists.
    void GeraDadosParaGestaoDeDescarte(const TChaveNotaFaturamento& nota) const;

    struct TFila;

private:
    void GravaNFMarca(const TFila& fila, const TChaveNotaFaturamento& nota) const;

    TdmFaturamento2Server& m_modulo;
};
