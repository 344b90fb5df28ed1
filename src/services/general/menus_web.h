#pragma once

// Opens the suite's web front end in a browser window, already logged in as the current user.

#include <QStringList>

class TdmConexao;

class TMenusWeb
{
public:
    explicit TMenusWeb(TdmConexao& conexao) : m_conexao(conexao) {}

    /// True when the current dealership runs this system on the web and its module was opened there. Never fails.
    bool AbrirWebControleMenus();
    /// `modulo` replaces the main module in the configured address. False when the browser did not start.
    [[nodiscard]] bool AbreMenuWeb(const QString& modulo, const QString& menu, const QStringList& parametros = {});

private:
    bool ExisteControleMenu(int menu) const;

    TdmConexao& m_conexao;
};
