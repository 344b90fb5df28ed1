#pragma once

// The diagnostic trouble codes of a work order (or of one of its lines): a fixed grid of seven system groups, one row
// each with six code cells, over stored rows that exist only for groups with at least one code.
//
// Grid: `TIPO_DTC` (integer, the group), a description, `DTC1` to `DTC6`. Stored rows: `EMPRESA`, `REVENDA`, `NRO_OS`,
// `TIPO_DTC`, optionally `LINHA` and `SEQUENCIA`, `COD_DTC_1` to `COD_DTC_6`. Saving the stored rows is the caller's.

#include <QString>

#include <array>

class Dataset;
class TAplicacao;

struct TGrupoDTC
{
    int tipo;
    const char* descricao;
};

inline constexpr std::array<TGrupoDTC, 7> GruposDTC{{
    {1, "Motor & Câmbio (PCM) - KOEO"},
    {2, "Motor & Câmbio (PCM) - KOEC"},
    {3, "Motor & Câmbio (PCM) - KOER"},
    {4, "Carroceria"},
    {5, "Chassis"},
    {6, "Comunicação"},
    {7, "Outros"},
}};

/// With `criarLinhas` the grid is emptied and gets the seven groups first. Codes come from the stored rows from
/// their current position on; a group without a grid row is skipped.
void CarregaGridDTC(Dataset& grid, Dataset& fonte, bool criarLinhas);
/// Whether a code was entered in an engine group (1 to 3) or in communication (6). With one the grid is left after
/// its last row; without, on its first.
bool VerificaDTC(Dataset& grid);
/// A group emptied loses its stored row; one filled for the first time gets one, of the current dealership and of
/// the order, and of the line when `nroLinha` is not -1.
void AtualizaDTC(Dataset& grid, Dataset& destino, const TAplicacao& aplicacao, int nroOS, int nroLinha);
