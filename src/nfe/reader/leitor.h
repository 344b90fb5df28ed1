#pragma once

#include "nfe/model/nota_fiscal.h"

/// Fills `nota` from the first `nfeProc` or `NFe` element of the text, in any layout. Throws when the text is no
/// note; what was read until then stays.
void LeNota(const QString& xml, TNotaFiscalEletronica& nota);
