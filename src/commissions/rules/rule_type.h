#pragma once

// The business lines that a calculation knows, by the letter that `TIPO_REGRA` stores. Rules of any other letter,
// such as "D" (paid weekly rest), are maintained but never calculated.

#include <QString>

enum class TTipoRegra : char { Veiculos = 'V', Pecas = 'P', Oficina = 'O', Boqueta = 'B', Agendamento = 'A' };

inline QString Letra(TTipoRegra tipo)
{
    return QChar(static_cast<char>(tipo));
}

/// The label that results carry as `DES_TIPO_REGRA`.
inline QString DesTipoRegra(TTipoRegra tipo)
{
    switch (tipo) {
    case TTipoRegra::Veiculos: return "VEÍCULOS";
    case TTipoRegra::Pecas: return "PEÇAS";
    case TTipoRegra::Oficina: return "OFICINA";
    case TTipoRegra::Boqueta: return "BOQUETA";
    case TTipoRegra::Agendamento: return "AGENDAMENTO";
    }
    return {};
}
