#include "core/mensagens_web.h"

#include <QRandomGenerator>
#include <QScopeGuard>

#include <thread>

using enum TTiposMensagemPerguntas;

int TMensagensWeb::ShowModalWeb(const QString& nomeComponente, Prazo prazo)
{
    // The host sees no pending call while the form is shown; a count below one it set itself stays as it is.
    int pendentes = PilhaCallback.load();
    while (pendentes >= 1 && !PilhaCallback.compare_exchange_weak(pendentes, 0)) {
    }
    const auto restaura = qScopeGuard([&, devolve = std::max(pendentes, 0)] { PilhaCallback = devolve; });
    return Resposta({.tipo = ttForm, .nomeComponente = nomeComponente}, prazo).Resposta;
}

QString TMensagensWeb::ExecutaSelRegistro(const IJsonNode& parametros, Prazo prazo)
{
    const auto confirmacao = Resposta({.tipo = ttSelecionaRegistro, .dadosSelRegistro = parametros}, prazo);
    return ToJson(confirmacao.ResultadoSelRegistro.value_or(TResultadoSelRegistro())).AsString();
}

void TMensagensWeb::VerificaCallBack(Prazo prazo)
{
    // The host polls about once a second: the first look comes only after that second, even when nothing is pending.
    const Prazo primeira = std::min<Prazo>(std::chrono::seconds(1), prazo);
    std::this_thread::sleep_for(primeira);
    std::unique_lock trava(m_mutex);
    m_mudou.wait_for(trava, prazo - primeira, [this] { return m_retornoCallback.isEmpty(); });
}

QString TMensagensWeb::TomaRetornoCallback()
{
    const std::lock_guard trava(m_mutex);
    m_mudou.notify_all();
    return std::exchange(m_retornoCallback, {});
}

void TMensagensWeb::SetMensagemWebConfirmacao(TMensagemWebConfirmacao confirmacao)
{
    const std::lock_guard trava(m_mutex);
    m_confirmacao = std::move(confirmacao);
    m_mudou.notify_all();
}

TMensagemWebConfirmacao TMensagensWeb::Resposta(TMensagemWebPergunta pergunta, Prazo prazo)
{
    pergunta.id = QRandomGenerator::global()->bounded(99'999);

    std::unique_lock trava(m_mutex);
    // A late answer to an earlier question must not confirm one that draws the same number.
    m_confirmacao.reset();
    m_retornoCallback = ToJson(pergunta).AsString();
    if (m_mudou.wait_for(trava, prazo, [&] { return m_confirmacao && m_confirmacao->id == pergunta.id; }))
        return *std::exchange(m_confirmacao, {});

    m_retornoCallback.clear();
    return {.Resposta = TMensagemWebConfirmacao::Cancelada};
}
