#include "services/functions/contrato_sms.h"

#include <QStringList>

namespace ContratoSms {

std::optional<QString> NomeExterno(const QString& tipo)
{
    // Each has a twin with the suffix "2", which goes by the same name.
    static const QStringList comGemeo{"sendSmsRequest",          "sendSmsResponse",    "sendSmsMultiReq",
                                      "simpleSendSmsRequest",    "getSmsStatusResp",   "cancelSmsReq",
                                      "cancelSmsResponse",       "getMoReq",           "getMoResp",
                                      "InvalidRequestException", "SmsServiceException"};
    static const QStringList demais{"sendSmsReq",           "sendSmsResp",
                                    "sendSmsMultiRequest",  "sendSmsMultiResp",
                                    "sendSmsMultiResponse", "Array_Of_sendSmsRequest",
                                    "getSmsStatusRequest",  "getSmsStatusReq",
                                    "getStatusSmsReq",      "getSmsStatusResponse",
                                    "cancelSmsRequest",     "cancelSmsResp",
                                    "getMoRequest",         "mo",
                                    "moNotification",       "mos",
                                    "callbackMtRequest",    "callbackMtReq",
                                    "callbackOption",       "smsServiceResponse"};

    const QString nome = tipo.endsWith(u'2') ? tipo.chopped(1) : tipo;
    if (comGemeo.contains(nome) || demais.contains(tipo))
        return nome;
    return std::nullopt;
}

QString NomeExterno(const QString& tipo, const QString& membro)
{
    // `getMoResp` is declared the same as `getMoResp2`, so its items travel alike.
    if ((tipo == "getMoResp2" || tipo == "getMoResp") && membro == "mos")
        return "mo";
    return membro == "to_" || membro == "message_" ? membro.chopped(1) : membro;
}

} // namespace ContratoSms
