#pragma once

// The functions of the main window: one row for each function window, in the order of the button bar.

#include "components/forms/janela_principal.h"

#include <functional>
#include <memory>
#include <vector>

enum class TAcesso {
    Livre,
    /// Needs function right 197.
    Restrito,
    /// The same, but a refusal says nothing.
    RestritoSemAviso,
};

struct TFuncaoMenu
{
    TJanela janela;
    /// The button's object name; empty for a window that has no button.
    QString botao;
    QString titulo;
    QString icone;
    std::function<std::unique_ptr<QWidget>()> cria;
    TAcesso acesso = TAcesso::Restrito;
    /// A hidden button is disabled too.
    bool visivel = true;
};

using TFuncoesMenu = std::vector<TFuncaoMenu>;

TFuncoesMenu FuncoesDoMenu();
