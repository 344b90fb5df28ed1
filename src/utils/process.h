#pragma once

// This process, and those that it waits for.

#include "platform/launcher.h"

namespace QELUtils {

/// Waits for at most an hour. Answers 0, or a system error code when the program cannot be started.
int ExecutaEAguarda(const Command& comando);

/// Hands free memory back to the system, then runs the pending events, so that windows repaint after the pause.
void LiberaMemoria();
/// Resident kilobytes; 0 when the system does not tell.
int RetornaMemoriaUsada();

/// The executable's full name.
QString RetornaNomeModulo();

} // namespace QELUtils
