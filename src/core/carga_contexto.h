#pragma once

// Chooses the user's dealership and loads it into the context. A refusal answers false; a database failure throws.
// The "Web" forms hand the refusal's text to a caller without dialogs.

#include "platform/prompts.h"

class Row;
class TAplicacao;

class TCargaContexto
{
public:
    static constexpr auto SemRevenda =
        "[Erro 2009] Nenhuma Revenda vinculada a este usuário. Comunique o administrador do sistema.";

    explicit TCargaContexto(TAplicacao& aplicacao) : m_aplicacao(aplicacao) {}

    /// Sets the company and dealership: the automatic ones when both are given, else the user's default, else the
    /// user's first. Refuses a user without any.
    [[nodiscard]] bool BuscaRevendaPadraoUsuario(const QString& empresaAutomatico = {},
                                                 const QString& revendaAutomatico = {}, bool exibeMsg = true);
    [[nodiscard]] bool BuscaRevendaPadraoUsuarioWeb(const QString& empresaAutomatico, const QString& revendaAutomatico,
                                                    QString& mensagem);

    /// Loads the current dealership, provided that the user may work in it on the processing date.
    [[nodiscard]] bool BuscaDadosRevenda(bool exibeMsg = true);
    [[nodiscard]] bool BuscaDadosRevendaWeb(QString& mensagem);
    /// Why the last dealership load refused; empty when it did not.
    const QString& sPbMsgKorvanWeb() const { return m_recusa.text; }

    /// Finds the user of an e-mail address, in any case, for the Microsoft sign-in. Throws when several users have it.
    [[nodiscard]] bool BuscaUsuarioAutenticacaoFederada(const QString& email);
    /// Loads the sign-in settings; without a row for company 1 the sign-in is off. Throws when the read fails.
    void VersaoBDValida();

    /// Whether work may be dated in the month of `processamento`: the month after the stock's closing, once the server
    /// has reached it, or the closed month itself while the server is still in it.
    static bool PeriodoValido(QDate processamento, QDate encerramento, QDate servidor);
    /// A CNPJ without its branch number and check digits.
    static QString BuscaCnpjBase(const QString& cnpj);

private:
    std::optional<Prompt> CarregaRevenda();
    std::optional<Prompt> ConfereDataProcessamento(int horasDifServidor);
    void CopiaRevenda(const Row& linha);
    void CarregaParametros(const Row& linha);

    TAplicacao& m_aplicacao;
    Prompt m_recusa;
};
