#pragma once

#include <QString>

/// The suite's trim: the characters below the code 33 (blanks, line breaks, control characters) at both ends, and no
/// others, so that a no-break space or any other character of a stored text stays.
QString AparaControles(const QString& texto);
