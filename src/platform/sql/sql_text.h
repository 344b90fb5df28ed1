#pragma once

// The little that has to be known of SQL's lexical form: where literals and comments lie, and where the markers are.

#include <QStringList>

/// Where the literal, quoted name or comment that starts at `at` ends; `at` itself when none starts there.
/// One that is never closed runs to the end of the text.
qsizetype SkipQuotedOrComment(QStringView sql, qsizetype at);

/// The first position from `at` that is neither white space nor inside a comment.
qsizetype SkipBlanks(QStringView sql, qsizetype at);

inline bool IsNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_' || character == u'$';
}

/// Whether the statement's first word is `keyword`, without case.
bool StartsWithKeyword(QStringView sql, QStringView keyword);

/// Whether the statement creates, alters or drops something.
bool IsDefinition(QStringView sql);

struct MarkedSql
{
    /// The statement with "?" for every marker.
    QString text;
    /// One entry per marker: its name, or empty for a "?".
    QStringList markers;
};

MarkedSql FindMarkers(const QString& sql);
