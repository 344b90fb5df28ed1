#pragma once

#include <QString>

/// A path inside the checkout.
QString SourcePath(const QString& relative);

/// A path inside the `shared` folder beside the checkout; empty when it is absent, and the test then skips.
QString SharedPath(const QString& relative);

/// A path inside the build folder, for what test runs may keep and share.
QString BuildPath(const QString& relative);
