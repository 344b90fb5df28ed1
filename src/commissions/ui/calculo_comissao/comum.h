#pragma once

// What the parts of the calculation window share.

#include "commissions/calculation/result.h"

#include <QColor>

class QPushButton;

namespace CalculoComissao {

/// The colour of a formula that is paid in the period shown.
inline const QColor verdePago(0, 128, 0);

QPushButton* Botao(const QString& nome, const QString& titulo, const char* icone, const QString& dica = {});
/// "dd/mm/yyyy a dd/mm/yyyy".
QString TextoPeriodo(const TPeriodo& periodo);
bool Contem(const std::vector<TChaveFormula>& chaves, const TChaveFormula& chave);

} // namespace CalculoComissao
