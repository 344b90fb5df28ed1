#pragma once

// Inside a web host a module cannot open a modal window. It publishes its question as JSON and blocks until the host,
// from a thread of its own, places the answer of the same `id`. A question that gets none in time counts as cancelled.

#include "utils/json/serializer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

enum class TTiposMensagemPerguntas {
    ttPergunta,
    ttInformacao,
    ttAlerta,
    ttErro,
    ttInputBox,
    ttSelecionaRegistro,
    ttPanelForm,
    ttRelatorio,
    ttForm,
    ttDocumentoWord
};

struct TMensagemWebPergunta
{
    std::nullptr_t Timer = nullptr;
    bool WebRespondeu = false;
    /// Drawn when the question is asked.
    double id = 0;
    TTiposMensagemPerguntas tipo = TTiposMensagemPerguntas::ttPergunta;
    QString mensagem;
    /// The class of the module that asks.
    QString nomeComponente;
    int tempoEmSegundo = 0;
    /// The record picker's parameters.
    IJsonNode dadosSelRegistro;

    static constexpr auto JsonFields()
    {
        using T = TMensagemWebPergunta;
        return std::tuple{JsonField{"Timer", &T::Timer},
                          JsonField{"WebRespondeu", &T::WebRespondeu},
                          JsonField{"id", &T::id},
                          JsonField{"tipo", &T::tipo},
                          JsonField{"mensagem", &T::mensagem},
                          JsonField{"nomeComponente", &T::nomeComponente},
                          JsonField{"tempoEmSegundo", &T::tempoEmSegundo},
                          JsonField{"dadosSelRegistro", &T::dadosSelRegistro}};
    }
};

struct TResultadoSelRegistro
{
    QString listaSelecionados;
    bool retorno = false;
    QString descSelecionados;
    QString selecionados;

    static constexpr auto JsonFields()
    {
        using T = TResultadoSelRegistro;
        return std::tuple{JsonField{"FlistaSelecionados", &T::listaSelecionados}, JsonField{"FRetorno", &T::retorno},
                          JsonField{"FdescSelecionados", &T::descSelecionados},
                          JsonField{"FSelecionados", &T::selecionados}};
    }
};

struct TMensagemWebConfirmacao
{
    /// The answer code of a dialog closed with Cancel.
    static constexpr int Cancelada = 2;

    int Resposta = 0;
    double id = 0;
    QString Observacao;
    /// The ordinal of the question's kind.
    int Tipo = 0;
    std::optional<TResultadoSelRegistro> ResultadoSelRegistro;

    static constexpr auto JsonFields()
    {
        using T = TMensagemWebConfirmacao;
        return std::tuple{JsonField{"FResposta", &T::Resposta}, JsonField{"Fid", &T::id},
                          JsonField{"FObservacao", &T::Observacao}, JsonField{"FTipo", &T::Tipo},
                          JsonField{"FResultadoSelRegistro", &T::ResultadoSelRegistro}};
    }
};

class TMensagensWeb
{
public:
    using Prazo = std::chrono::milliseconds;

    // The module's side

    /// Has the host show the module's form, and answers its code.
    int ShowModalWeb(const QString& nomeComponente, Prazo prazo = std::chrono::seconds(90));
    /// Has the host run a record search, and answers the JSON of its `TResultadoSelRegistro`.
    QString ExecutaSelRegistro(const IJsonNode& parametros, Prazo prazo = std::chrono::minutes(15));
    /// Waits a second, then until the host has taken the question, `prazo` in all.
    void VerificaCallBack(Prazo prazo = std::chrono::seconds(30));

    // The host's side

    /// Takes the question's JSON; empty when none is waiting.
    QString TomaRetornoCallback();
    void SetMensagemWebConfirmacao(TMensagemWebConfirmacao confirmacao);
    /// The host's count of its pending calls into the application. It reads 0 while a form is shown.
    std::atomic<int> PilhaCallback = 0;

private:
    TMensagemWebConfirmacao Resposta(TMensagemWebPergunta pergunta, Prazo prazo);

    std::mutex m_mutex;
    std::condition_variable m_mudou;
    QString m_retornoCallback;
    std::optional<TMensagemWebConfirmacao> m_confirmacao;
};
