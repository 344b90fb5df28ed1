#pragma once

// Names of the files that the fiscal services write from keys, note numbers and names given by callers: a name is
// one path component, so that no value can lead outside its folder.

#include <QString>

/// The path of `nome` in `pasta`; empty when `nome` is empty, ".", "..", or holds a separator of any system.
QString CaminhoNaPasta(const QString& pasta, const QString& nome);
