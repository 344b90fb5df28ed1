#pragma once

// Server code shows no window of its own: it sends a message through a callback and acts on the answer.
// A message is a kind, "#$#" and a text; that of an input box is "InputBox" with a caption, a prompt and a default.

#include "platform/prompts.h"
#include "utils/json/json.h"

/// Shows the message in the dialog of its kind, a warning unless another is named. Answers the text of an input box,
/// true for a confirmation answered Yes, and false for anything else.
IJsonNode MostraMensagemDoServidor(const QString& mensagem);

class TMessageCallback
{
public:
    using TDSCallbackMethod = std::function<IJsonNode(const IJsonNode&)>;

    static constexpr QStringView Separador = u"#$#";

    explicit TMessageCallback(TDSCallbackMethod metodo) : m_metodo(std::move(metodo)) {}

    /// The utilities' callback: `MostraMensagemDoServidor`, but "mtConfirmationDLL" is answered "SIM" or "NAO".
    static TMessageCallback CreateCallback();

    IJsonNode Execute(const IJsonNode& argumento) const { return m_metodo(argumento); }
    /// Sends a message of that kind; true when the user confirmed it.
    bool Envia(MessageKind tipo, const QString& texto) const;

private:
    TDSCallbackMethod m_metodo;
};

namespace QELUtils {

const TMessageCallback& MessageCallback();

} // namespace QELUtils
