#include "utils/message_callback.h"

#include <QCoreApplication>

namespace {

/// In the order in which they are searched.
constexpr std::pair<QStringView, MessageKind> tipos[] = {{u"mtInformation", MessageKind::Information},
                                                         {u"mtError", MessageKind::Error},
                                                         {u"mtConfirmation", MessageKind::Confirmation},
                                                         {u"mtCustom", MessageKind::Custom},
                                                         {u"mtWarning", MessageKind::Warning}};

struct Cortada
{
    QString inicio;
    QString resto;
};

/// At the first separator; without one, the whole text is the rest.
Cortada Corta(const QString& texto)
{
    const qsizetype corte = texto.indexOf(TMessageCallback::Separador);
    if (corte < 0)
        return {.resto = texto};
    return {texto.first(corte), texto.sliced(corte + TMessageCallback::Separador.size())};
}

MessageKind TipoDe(const QString& palavra)
{
    for (const auto& [nome, tipo] : tipos) {
        if (palavra.contains(nome))
            return tipo;
    }
    return MessageKind::Warning;
}

QString PedeTexto(const QString& partes)
{
    const auto [titulo, resto] = Corta(partes);
    const auto [pergunta, padrao] = Corta(resto);
    return Prompts::Current().AskText(titulo, pergunta, padrao).value_or(padrao);
}

} // namespace

IJsonNode MostraMensagemDoServidor(const QString& mensagem)
{
    // The windows repaint before the dialog covers them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const auto [palavra, texto] = Corta(mensagem);
    if (palavra.contains("InputBox"))
        return PedeTexto(texto);
    if (TipoDe(palavra) == MessageKind::Confirmation)
        return Confirm(texto);
    Prompts::Current().Show({.kind = TipoDe(palavra), .text = texto});
    return false;
}

TMessageCallback TMessageCallback::CreateCallback()
{
    return TMessageCallback([](const IJsonNode& argumento) -> IJsonNode {
        const QString mensagem = argumento.AsString();
        const IJsonNode resposta = MostraMensagemDoServidor(mensagem);
        if (Corta(mensagem).inicio.contains("mtConfirmationDLL"))
            return resposta.AsBoolean() ? "SIM" : "NAO";
        return resposta;
    });
}

bool TMessageCallback::Envia(MessageKind tipo, const QString& texto) const
{
    const QStringView nome = std::ranges::find(tipos, tipo, &std::pair<QStringView, MessageKind>::second)->first;
    return Execute(nome.toString().append(Separador).append(texto)).AsBoolean();
}

const TMessageCallback& QELUtils::MessageCallback()
{
    static const TMessageCallback callback = TMessageCallback::CreateCallback();
    return callback;
}
