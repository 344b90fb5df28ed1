#pragma once

// The errors kept for support in `GER_LOG_ERRO`. Texts are cut to their columns.

#include <QString>

class QDateTime;
class TdmConexao;

struct TRelatoErro
{
    /// The window or module where it arose.
    QString formulario;
    /// For the user.
    QString mensagem;
    QString sql;
    /// The exception's own text.
    QString eMessage;
    int usuario = 0;
    int empresa = 0;
    int revenda = 0;
    /// "S" when it arose in the web front end.
    QString zavorGVX = "N";
};

/// Both operations answer false, and never throw, when the row cannot be written.
class TLogErro
{
public:
    explicit TLogErro(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Stamped now. Blank texts are null, and so are company and dealership unless both are given.
    [[nodiscard]] bool GravaLogErro(const TRelatoErro& relato) const;
    /// Exactly as reported.
    [[nodiscard]] bool GravaRelato(const TRelatoErro& relato, const QDateTime& momento) const;

private:
    TdmConexao& m_conexao;
};

/// Appends the text as a line of its own to a text file, with no time stamp, and answers "NULL". A file error
/// reaches the caller.
QString EscreveLogSemData(const QString& arquivo, const QString& texto);
