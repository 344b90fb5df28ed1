#pragma once

// The general module's small services.

#include <QString>

class TdmConexao;

class TUtilidades
{
public:
    explicit TUtilidades(TdmConexao& conexao) : m_conexao(conexao) {}

    /// False for a copy under another name or database user. The first database that asks registers itself.
    bool EhBaseDeProducao();

    /// The first column of the first row. When that is blank, or the command is no query, an empty text and -1.
    QString SelQueryStr(const QString& comando) const;
    int SelQueryInt(const QString& comando) const;

    /// The libraries beside the executable, a line each, with their last-write times as the file system stores
    /// them, not turned into local time.
    QString ListaDLL() const;
    /// Opens an address or a file in the application that the desktop chooses; a failure is not reported.
    static void ExecutaShell(const QString& comando);

    /// An HTML body: `conteudo`, which is HTML, and then the dealership's logo.
    QString RetornaLogoCorpoEmail(int empresa, int revenda, const QString& conteudo) const;
    static QString RemoveCaracterEspecialEmail(QString email);
    /// "S" when the current dealership mails the PDF of its invoices, else "N".
    QString BuscaEnviaPdfRevenda() const;

private:
    TdmConexao& m_conexao;
};
