#pragma once

#include "platform/prompts.h"

namespace QELUtils {

/// Answers the button that was pressed.
inline Button MensagemDlg(const QString& texto, MessageKind tipo, const QList<Button>& botoes = {Button::Ok})
{
    return Prompts::Current().Show({.kind = tipo, .text = texto, .buttons = botoes});
}

} // namespace QELUtils
