#pragma once

// The Brazilian registration numbers of companies (CNPJ, 14 digits) and people (CPF, 11 digits). They are often stored
// as numbers, so missing leading zeros are put back.

#include <QString>

namespace QELUtils {

QString FormataCNPJ(QString cnpj);
QString FormataCPF(const QString& cpf);
/// Of the digits alone: a formatted number is not valid.
bool ValidaCNPJ(const QString& cnpj);

/// The check digit under the weights 2 to 9 from the right, as in a CNPJ and in an invoice's access key.
int DigitoModulo11(QStringView digitos);

} // namespace QELUtils
