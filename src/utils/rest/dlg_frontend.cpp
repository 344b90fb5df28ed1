#include "utils/rest/dlg_frontend.h"

#include <ranges>

int TDlgMensagem::AddBotao(TDlgBotao botao)
{
    ListaDeBotoes.push_back(std::move(botao));
    return int(ListaDeBotoes.size()) - 1;
}

void TDlgMensagem::Limpar()
{
    TextoDeConfirmacao.clear();
    FFuncao = -1;
    IdentificadorIcone = u' ';
    UsuarioAprovador = -1;
    LimparBotoes();
}

QString TDlgMensagem::ToJsonString() const
{
    return ToJson(*this, JsonOrder::Insertion).AsJSon({.escape = true});
}

void TDlgFrontend::DialogoAviso(const QString& mensagem, int usuario, TDlgFrontInterruptType interrupcao, int funcao,
                                const IJsonNode& informacoesComplementares)
{
    AtualizarInterrupcao(interrupcao);
    AddDlgMensagem({.TextoDeConfirmacao = mensagem,
                    .FFuncao = funcao,
                    .IdentificadorIcone = u'!',
                    .UsuarioAprovador = usuario,
                    .ListaDeBotoes = {{u'V', u'L', "Ok"}},
                    .InformacoesComplementares = informacoesComplementares,
                    .StatusCode = TDlgMensagem::Aviso});
}

void TDlgFrontend::DialogoAbortar(const QString& mensagem, int usuario, TDlgFrontInterruptType interrupcao, int funcao,
                                  const IJsonNode& informacoesComplementares)
{
    DialogoAviso(mensagem, usuario, interrupcao, funcao, informacoesComplementares);
    ListaDlgMsg.back().StatusCode = TDlgMensagem::Abortar;
}

void TDlgFrontend::DialogoConfirmacao(const QString& mensagem, int usuario, TDlgFrontInterruptType interrupcao,
                                      int funcao, const QString& varResposta)
{
    AtualizarInterrupcao(interrupcao);
    AddDlgMensagem({.TextoDeConfirmacao = mensagem,
                    .FFuncao = funcao,
                    .IdentificadorIcone = u'?',
                    .UsuarioAprovador = usuario,
                    .ListaDeBotoes = {{u'U', u'L', "Sim"}, {u'D', u'L', "Não"}},
                    .StatusCode = TDlgMensagem::Confirmacao,
                    .VarResposta = varResposta});
}

int TDlgFrontend::AddDlgMensagem(TDlgMensagem mensagem)
{
    ListaDlgMsg.push_back(std::move(mensagem));
    return TotalMsgs() - 1;
}

int TDlgFrontend::AddRespostaFront(TRespostaFront resposta)
{
    ListaRespFront.push_back(std::move(resposta));
    return int(ListaRespFront.size()) - 1;
}

void TDlgFrontend::AtualizarInterrupcao(TDlgFrontInterruptType interrupcao)
{
    if (!SemInterrupcao())
        return;
    Interrupcao = interrupcao;
    ErroProcesso = !SemInterrupcao();
}

QString TDlgFrontend::BuscarResposta(const QString& variavel) const
{
    for (const TRespostaFront& resposta : ListaRespFront | std::views::reverse) {
        if (resposta.Variavel == variavel)
            return resposta.Resposta;
    }
    return {};
}

void TDlgFrontend::Limpar()
{
    Interrupcao = itSemInterrupcao;
    ErroProcesso = false;
    LimparListaDlgMsg();
}
