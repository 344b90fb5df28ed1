#pragma once

// The embedded engine shares a file between processes only when all of them use one lock folder. Each user of the
// machine gets a private one, so an embedded file is opened by its owner alone; others go through a server.

#include <QString>

/// Points the client library at our configuration and lock folder, unless the environment already names others.
/// Must precede the library's first call.
void SetUpEmbeddedFirebird();

/// Throws when `database` is a local file of another user.
void CheckEmbeddedFileOwner(const QString& database);
