#pragma once

// Whether a dealership's tax regime takes part in the documents of the consumption-tax reform (CBS, IBS and IS).

#include <QString>

class TdmConexao;

/// True off the simple regime ("N"), on presumed profit ("S") or with regime code 3; otherwise only when the current
/// dealership's parameter "ENVIA_CBSIBSIS_SIMPLES_NACIONA" is "S" (a parameter that is missing or cannot be read is
/// not).
bool RegimePermiteReformaTributaria(TdmConexao& conexao, const QString& enquadradoNoSimples,
                                    const QString& lucroPresumido, int codRegimeTributario);
