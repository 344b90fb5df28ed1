#pragma once

// The names that the SMS gateway's SOAP contract gives to our types. Its address and namespace are configuration.

#include <QString>

#include <array>
#include <optional>

namespace ContratoSms {

/// Document style, literal encoding, UTF-8 and an empty SOAP action.
inline constexpr auto Interface = "SmsService";

/// An operation of `SmsService`: it takes one request element, named as its type, and answers one response element.
struct TOperacao
{
    const char* operacao;
    const char* requisicao;
    const char* resposta;
};

/// In declaration order.
inline constexpr auto Operacoes = std::to_array<TOperacao>({
    {"cancelSms", "cancelSmsReq", "cancelSmsResp"},
    {"getMo", "getMoReq", "getMoResp"},
    {"sendSms", "sendSmsReq", "sendSmsResp"},
    {"sendSmsMulti", "sendSmsMultiReq", "sendSmsMultiResp"},
    {"getSmsStatus", "getStatusSmsReq", "getSmsStatusResp"},
});

/// The values of the enumeration `callbackOption`, as they travel.
inline constexpr auto CallbackOption = std::to_array<const char*>({"NONE", "FINAL", "ALL"});

/// Nothing for a type that is not of the contract.
std::optional<QString> NomeExterno(const QString& tipo);
QString NomeExterno(const QString& tipo, const QString& membro);

} // namespace ContratoSms
