#pragma once

// What the rewrites of this folder share. They search text and count parentheses; none of them parses SQL, and each
// leaves alone what it does not recognise.

#include <QRegularExpression>
#include <QStringList>

namespace TextoSql {

/// Hides literals, quoted names and comments behind numbered stand-ins ('3', "4", /*5*/), so that nothing inside them
/// is taken for SQL.
class Mascara
{
public:
    QString Oculta(const QString& sql);
    QString Revela(const QString& oculto) const;

    /// Whether `operando` is the stand-in of a literal that holds a blank.
    bool EhLiteralComEspaco(QStringView operando) const;

private:
    QStringList m_trechos;
};

/// A pattern that ignores case.
QRegularExpression Padrao(const QString& expressao);

/// The position of the first ")" from `inicio` that closes nothing opened from there on; the text's size when none.
qsizetype FimDoNivel(QStringView sql, qsizetype inicio);

/// The position of the "(" that is still open just before `fim`; -1 when there is none.
qsizetype InicioDoNivel(QStringView sql, qsizetype fim);

/// The first match from `inicio` that does not lie inside parentheses opened from there on.
QRegularExpressionMatch BuscaNoNivel(const QString& sql, const QRegularExpression& padrao, qsizetype inicio = 0);

/// Where the join condition that starts at `inicio` ends.
qsizetype FimDaCondicaoDeJuncao(const QString& sql, qsizetype inicio);

/// These move over white space.
qsizetype Avanca(QStringView sql, qsizetype posicao);
qsizetype Recua(QStringView sql, qsizetype posicao);

/// The name, number or keyword that ends at `fim`; empty when something else does.
QStringView PalavraAte(QStringView sql, qsizetype fim);

/// Whether a value is expected after the word, as it is after SELECT, AND or THEN.
bool PrecedeValor(QStringView palavra);

} // namespace TextoSql
