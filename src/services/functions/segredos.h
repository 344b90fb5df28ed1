#pragma once

// Keeps passwords, tokens and keys out of traces and trails. They are known by their names.

#include <QString>

inline constexpr auto MascaraDeSegredo = "********";

bool EhNomeDeSegredo(const QString& nome);
/// Masks the values of such JSON members and address parameters.
QString MascaraSegredos(QString texto);
