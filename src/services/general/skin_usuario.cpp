#include "services/general/skin_usuario.h"

#include "core/aplicacao.h"
#include "core/conexao.h"

void TSkinUsuario::VerificaSkin()
{
    TrocaSkin(
        m_conexao.ExecutaSQLString("select SKIN from GER_USUARIO where USUARIO = ?", {m_conexao.Contexto().Usuario}));
}

void TSkinUsuario::TrocaSkin(const QString& skin)
{
    if (skin.isEmpty() || skin == "Padrão")
        return Skins::Current().Desliga();

    const QList<TSkin> skins = RetornaListaSkins();
    const auto escolhida = std::ranges::find(skins, skin, &TSkin::nome);
    if (escolhida == skins.end())
        return;
    try {
        Skins::Current().Aplica(escolhida->recurso);
    } catch (const Error& erro) {
        Prompts::Current().Show(
            {.kind = MessageKind::Custom, .text = "Error loading skin " + skin + ": " + erro.Message()});
    }
}
