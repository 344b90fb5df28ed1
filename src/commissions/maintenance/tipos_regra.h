#pragma once

// The types of rule that can be maintained: the calculated ones, and paid weekly rest.

#include <QString>

struct TTipoMantido
{
    /// As `TIPO_REGRA` stores it.
    const char* letra;
    const char* nome;
    /// Holds at most one row per rule.
    const char* tabela;
    const char* dataset;
};

inline constexpr TTipoMantido tiposMantidos[] = {
    {"V", "Veículos", "MCC_REGRA_VEICULO", "cdsRegraVeiculo"},
    {"P", "Peças", "MCC_REGRA_PECA", "cdsRegraPeca"},
    {"O", "Oficina", "MCC_REGRA_OFICINA", "cdsRegraOficina"},
    {"B", "Boqueta", "MCC_REGRA_BOQUETA", "cdsRegraBoqueta"},
    {"A", "Agendamento", "MCC_REGRA_AGENDAMENTO", "cdsRegraAgendamento"},
    {"D", "DSR", "MCC_REGRA_DSR", "cdsRegraDSR"},
};

/// The types a rule can be given by hand; paid weekly rest is not one of them.
inline bool TipoOferecido(const TTipoMantido& tipo)
{
    return QString(tipo.letra) != "D";
}

/// Empty for an unknown letter.
inline QString NomeDoTipo(const QString& letra)
{
    for (const TTipoMantido& tipo : tiposMantidos) {
        if (letra == tipo.letra)
            return tipo.nome;
    }
    return {};
}
