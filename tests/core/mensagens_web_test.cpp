#include "core/mensagens_web.h"
#include "support/printers.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>

#include <thread>

using namespace std::chrono_literals;

namespace {

/// A host that takes one question and answers it.
std::jthread Host(TMensagensWeb& web, std::function<TMensagemWebConfirmacao(const IJsonNode&)> responde)
{
    return std::jthread([&web, responde](std::stop_token fim) {
        for (; !fim.stop_requested(); std::this_thread::sleep_for(1ms)) {
            if (const QString pergunta = web.TomaRetornoCallback(); !pergunta.isEmpty())
                return web.SetMensagemWebConfirmacao(responde(JsonParse(pergunta)));
        }
    });
}

} // namespace

TEST(MensagensWeb, TheHostAnswersAForm)
{
    TMensagensWeb web;
    web.PilhaCallback = 3;
    const auto host = Host(web, [&](const IJsonNode& pergunta) {
        EXPECT_EQ(pergunta.Format("<tipo> <nomeComponente> <WebRespondeu>", u'<', u'>'), "8 TdmGeral false");
        EXPECT_EQ(web.PilhaCallback, 0);
        return TMensagemWebConfirmacao{.Resposta = 6, .id = pergunta.GetD("id")};
    });
    EXPECT_EQ(web.ShowModalWeb("TdmGeral"), 6);
    EXPECT_EQ(web.PilhaCallback, 3);
}

TEST(MensagensWeb, ANegativeCountOfPendingCallsStaysWhileAFormIsShownAndComesBackAsZero)
{
    TMensagensWeb web;
    web.PilhaCallback = -2;
    const auto host = Host(web, [&](const IJsonNode& pergunta) {
        EXPECT_EQ(web.PilhaCallback, -2);
        return TMensagemWebConfirmacao{.Resposta = 6, .id = pergunta.GetD("id")};
    });
    EXPECT_EQ(web.ShowModalWeb("TdmGeral"), 6);
    EXPECT_EQ(web.PilhaCallback, 0);
}

TEST(MensagensWeb, TheHostRunsARecordSearch)
{
    TMensagensWeb web;
    const auto host = Host(web, [](const IJsonNode& pergunta) {
        const TResultadoSelRegistro resultado{.retorno = true,
                                              .selecionados = pergunta.GetS("dadosSelRegistro.fIndice")};
        return TMensagemWebConfirmacao{.id = pergunta.GetD("id"), .ResultadoSelRegistro = resultado};
    });
    EXPECT_EQ(JsonParse(web.ExecutaSelRegistro(JsonParse("{fIndice:4}"))).GetS("FSelecionados"), "4");
}

TEST(MensagensWeb, AQuestionWithoutItsOwnAnswerIsCancelled)
{
    TMensagensWeb web;
    EXPECT_EQ(JsonParse(web.ExecutaSelRegistro({}, 1ms)).GetS("FRetorno"), "false");
    EXPECT_EQ(web.TomaRetornoCallback(), "");

    const auto host = Host(web, [](const IJsonNode&) { return TMensagemWebConfirmacao{.Resposta = 1, .id = -1}; });
    EXPECT_EQ(web.ShowModalWeb("TdmGeral", 50ms), TMensagemWebConfirmacao::Cancelada);
}

TEST(MensagensWeb, TheCallbackCheckWaitsASecondEvenWithNothingPending)
{
    TMensagensWeb web;
    QElapsedTimer relogio;
    relogio.start();
    web.VerificaCallBack();
    EXPECT_GE(relogio.elapsed(), 1000);
}
