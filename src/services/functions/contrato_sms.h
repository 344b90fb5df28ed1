#pragma once

// The names that the SMS gateway's SOAP contract gives to our types. Its address and namespace are configuration.

#include <QString>

#include <optional>

namespace ContratoSms {

/// Document style, literal encoding, UTF-8 and an empty SOAP action.
inline constexpr auto Interface = "SmsService";

/// Nothing for a type that is not of the contract.
std::optional<QString> NomeExterno(const QString& tipo);
QString NomeExterno(const QString& tipo, const QString& membro);

} // namespace ContratoSms
