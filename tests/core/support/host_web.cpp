#include "core/support/host_web.h"

std::jthread HostWeb(TMensagensWeb& web, std::function<int(const IJsonNode& pergunta)> resposta)
{
    return std::jthread([&web, resposta = std::move(resposta)](std::stop_token fim) {
        for (; !fim.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
            if (const QString pergunta = web.TomaRetornoCallback(); !pergunta.isEmpty()) {
                const auto json = JsonParse(pergunta);
                web.SetMensagemWebConfirmacao({.Resposta = resposta(json), .id = json.GetD("id")});
            }
        }
    });
}
