#pragma once

// The base of what a service answers to a window or a web front end: a status, what to do next, and a message.

#include "utils/json/serializer.h"

enum class TAcaoResposta { arNone, arStop, arRetry, arWait };

constexpr TAcaoResposta JsonLastValue(TAcaoResposta)
{
    return TAcaoResposta::arWait;
}

struct TResposta
{
    QString Status = "00000";
    TAcaoResposta Acao = TAcaoResposta::arNone;
    QString MensagemErro;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"Status", &TResposta::Status}, JsonField{"Acao", &TResposta::Acao},
                          JsonField{"MensagemErro", &TResposta::MensagemErro}};
    }
};
