#pragma once

// The state of a window's controls as one text: a run of entries, each a control's name, "||", its value and ";;".
// Windows remember their defaults in it, and saved screens and filter panels are stored in it; the stored texts stay
// readable, so the format has no escapes. A value ends at the last ";" of the first run of ";" that is two or more
// long, so a value may hold "||" and a lone ";", never ";;". An entry is found by its whole name only: EdtCli is never
// read from the entry of XEdtCli.

#include <QList>
#include <QString>

#include <optional>

struct TEntradaEstado
{
    QString nome;
    QString valor;

    bool operator==(const TEntradaEstado&) const = default;
};

namespace EstadoControles {

/// The entries in the order of the text. Text after the last whole entry is ignored.
QList<TEntradaEstado> Entradas(const QString& texto);
QString Texto(const QList<TEntradaEstado>& entradas);

/// The first entry named `nome`; nothing when there is none.
std::optional<QString> Valor(const QString& texto, const QString& nome);
/// `Valor`, empty when there is no entry.
QString LeValor(const QString& nome, const QString& texto);

/// `texto` with `novas` in place of the entries of the same names; the others are kept, new ones go at the end.
QString Mescla(const QString& texto, const QList<TEntradaEstado>& novas);

/// The entry name of one item of a check list: "name[index]".
QString NomeItem(const QString& nome, int indice);

} // namespace EstadoControles
