#pragma once

// The pictures behind `./dev screenshots`. Each file registers its scenes, and each scene drives the real program over
// a demonstration installation of its own. A message that a scene leaves untaken fails the run.

#include "shell/support/test_program.h"

/// Registers a scene: `const Scene login("login", ShowLogin);` at namespace scope.
struct Scene
{
    Scene(const QString& name, std::function<void(TestProgram&)> play);
};

/// Writes `name`.png of the top-level window that holds the widget, showing it first if need be.
void Shoot(QWidget& widget, const QString& name);
