#pragma once

// What the suite's sibling libraries have in common. Each library is a seam whose default is our own implementation;
// an installation that has the suite's own puts an adapter in its place. There is one session, so no call names it.

#include <QString>

class TdmConexaoServer;

class TBibliotecaSuite
{
public:
    virtual ~TBibliotecaSuite() = default;

    /// Runs before the database is open. False when the library does not serve that version of it; ours serve all.
    virtual bool DLL_Inicializa(const QString& /*versaoBD*/) { return true; }
    virtual QString DLL_Versao() const { return "1.01"; }
    /// Comes right before each business call, which then works on that connection and its context.
    virtual void DLL_AtualizaTAplicacao(TdmConexaoServer& conexao) { m_conexao = &conexao; }
    virtual void DLL_Finaliza() { m_conexao = nullptr; }

protected:
    /// Throws when none was handed over.
    TdmConexaoServer& Conexao() const;

private:
    TdmConexaoServer* m_conexao = nullptr;
};

/// For an entry point whose rule this installation does not have: a clear error that the caller reports.
[[noreturn]] void FuncaoNaoDisponivel(const QString& biblioteca, const QString& funcao);

/// Keeps a library initialised.
class TUsoBiblioteca
{
public:
    /// Throws when the library refuses the database's version. The message names it as `rotulo`.
    TUsoBiblioteca(TBibliotecaSuite& biblioteca, const QString& rotulo, const QString& versaoBD);
    ~TUsoBiblioteca();
    TUsoBiblioteca(const TUsoBiblioteca&) = delete;
    TUsoBiblioteca& operator=(const TUsoBiblioteca&) = delete;

private:
    TBibliotecaSuite& m_biblioteca;
};
