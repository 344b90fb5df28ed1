#pragma once

// A routine that runs behind a web front end cannot open dialogs. It collects here what it would have shown, and
// whether the process must stop; the caller sends all of it as JSON, and the front end sends its answers back.

#include "utils/json/serializer.h"

struct TDlgBotao
{
    QChar IdentificadorIcone;
    QChar PosicaoDoIcone;
    QString TextoDoBotao;
    std::nullptr_t Valor = nullptr;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"IdentificadorIcone", &TDlgBotao::IdentificadorIcone},
                          JsonField{"PosicaoDoIcone", &TDlgBotao::PosicaoDoIcone},
                          JsonField{"TextoDoBotao", &TDlgBotao::TextoDoBotao}, JsonField{"Valor", &TDlgBotao::Valor}};
    }
};

struct TRespostaFront
{
    /// The `VarResposta` of the question answered.
    QString Variavel;
    QChar Resposta;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"Variavel", &TRespostaFront::Variavel},
                          JsonField{"Resposta", &TRespostaFront::Resposta}};
    }
};

struct TDlgMensagem
{
    static constexpr int Aviso = 412;
    static constexpr int Abortar = 413;
    static constexpr int Confirmacao = 208;

    QString TextoDeConfirmacao;
    /// The right concerned; 0 for none.
    int FFuncao = 0;
    QChar IdentificadorIcone;
    int UsuarioAprovador = 0;
    std::vector<TDlgBotao> ListaDeBotoes;
    IJsonNode InformacoesComplementares;
    int StatusCode = 0;
    QString VarResposta;

    /// Answers the button's index.
    int AddBotao(TDlgBotao botao);
    void LimparBotoes() { ListaDeBotoes.clear(); }
    /// The status code, the answer's variable and the further information stay.
    void Limpar();
    /// As standard JSON, in the order of the fields.
    QString ToJsonString() const;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"TextoDeConfirmacao", &TDlgMensagem::TextoDeConfirmacao},
                          JsonField{"FFuncao", &TDlgMensagem::FFuncao},
                          JsonField{"IdentificadorIcone", &TDlgMensagem::IdentificadorIcone},
                          JsonField{"UsuarioAprovador", &TDlgMensagem::UsuarioAprovador},
                          JsonField{"ListaDeBotoes", &TDlgMensagem::ListaDeBotoes},
                          JsonField{"InformacoesComplementares", &TDlgMensagem::InformacoesComplementares},
                          JsonField{"StatusCode", &TDlgMensagem::StatusCode},
                          JsonField{"VarResposta", &TDlgMensagem::VarResposta}};
    }
};

enum class TDlgFrontInterruptType { itSemInterrupcao, itExit, itAbort };

constexpr TDlgFrontInterruptType JsonLastValue(TDlgFrontInterruptType)
{
    return TDlgFrontInterruptType::itAbort;
}

struct TDlgFrontend
{
    using enum TDlgFrontInterruptType;

    TDlgFrontInterruptType Interrupcao = itSemInterrupcao;
    std::vector<TDlgMensagem> ListaDlgMsg;
    bool ErroProcesso = false;
    std::vector<TRespostaFront> ListaRespFront;
    std::nullptr_t InformacoesComplementares = nullptr;

    void DialogoAviso(const QString& mensagem, int usuario, TDlgFrontInterruptType interrupcao, int funcao = 0,
                      const IJsonNode& informacoesComplementares = {});
    void DialogoAbortar(const QString& mensagem, int usuario, TDlgFrontInterruptType interrupcao, int funcao = 0,
                        const IJsonNode& informacoesComplementares = {});
    void DialogoConfirmacao(const QString& mensagem, int usuario, TDlgFrontInterruptType interrupcao, int funcao,
                            const QString& varResposta);
    /// Both answer the new element's index.
    int AddDlgMensagem(TDlgMensagem mensagem);
    int AddRespostaFront(TRespostaFront resposta);
    /// The first interruption recorded wins.
    void AtualizarInterrupcao(TDlgFrontInterruptType interrupcao);

    /// The last answer of that name; empty when there is none.
    QString BuscarResposta(const QString& variavel) const;
    QString BuscarMensagem(int indice) const { return ListaDlgMsg.at(indice).TextoDeConfirmacao; }
    bool TemMensagem() const { return !ListaDlgMsg.empty(); }
    int TotalMsgs() const { return int(ListaDlgMsg.size()); }
    bool SemInterrupcao() const { return Interrupcao == itSemInterrupcao; }
    bool InterrupcaoExit() const { return Interrupcao == itExit; }
    bool InterrupcaoAbort() const { return Interrupcao == itAbort; }

    /// The answers stay, for the run that follows them.
    void Limpar();
    void LimparListaDlgMsg() { ListaDlgMsg.clear(); }
    void LimparRespFront() { ListaRespFront.clear(); }

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"Interrupcao", &TDlgFrontend::Interrupcao},
                          JsonField{"ListaDlgMsg", &TDlgFrontend::ListaDlgMsg},
                          JsonField{"ErroProcesso", &TDlgFrontend::ErroProcesso},
                          JsonField{"ListaRespFront", &TDlgFrontend::ListaRespFront},
                          JsonField{"InformacoesComplementares", &TDlgFrontend::InformacoesComplementares}};
    }
};
