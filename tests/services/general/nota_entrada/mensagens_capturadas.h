#pragma once

// What a consolidation sends through its callback, kept in order; every message is answered "no".

#include "utils/message_callback.h"

#include <QStringList>

struct MensagensCapturadas
{
    QStringList mensagens;
    TMessageCallback callback{[this](const IJsonNode& mensagem) {
        mensagens << mensagem.AsString();
        return IJsonNode(false);
    }};
};
