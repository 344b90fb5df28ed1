#pragma once

// One run of the program: its configuration, its modules and its main window. Start-up stops at the first step that
// fails, after that step's one message. The well-known globals point to the modules for as long as this object lives.

#include "shell/invocacao.h"
#include "shell/menu/funcoes.h"

#include <memory>

class TfrmMenu;
class TTerminoPorSinal;

class TPrograma
{
public:
    static constexpr auto Titulo = "Zavor GVX Comissões Customizadas";

    explicit TPrograma(TInvocacao invocacao, TFuncoesMenu funcoes = FuncoesDoMenu());
    ~TPrograma();

    /// Starts, and runs until the main window closes. Answers the exit status.
    int Executa();

    /// Start-up, update check and login. Answers nothing when the main window is up, otherwise the exit status.
    std::optional<int> Inicia();
    /// Once `Inicia` has brought it up.
    TfrmMenu& Menu() const { return *m_frmMenu; }

private:
    struct TContexto;
    struct TModulos;

    bool LeConfiguracao();
    bool AbreBanco();

    std::unique_ptr<TTerminoPorSinal> m_termino;
    TInvocacao m_invocacao;
    TFuncoesMenu m_funcoes;
    std::unique_ptr<TContexto> m_contexto;
    std::unique_ptr<TModulos> m_modulos;
    std::unique_ptr<TfrmMenu> m_frmMenu;
};
