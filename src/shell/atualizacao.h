#pragma once

#include <QString>

/// Starts the updater when the update directory holds a newer copy of the executable. True when it did: the program
/// must then end, to be replaced.
bool VerificaAtualizacao(const QString& executavel, const QString& dirAtualizacao);
