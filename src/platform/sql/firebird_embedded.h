#pragma once

// The embedded engine shares a file between processes only when all of them use one lock folder. Each user of the
// machine gets a private one, so an embedded file is opened by its owner alone; others go through a server.

#include <QString>

/// Points the client library at our configuration and lock folder, unless the environment already names others.
/// Must precede the library's first call.
void SetUpEmbeddedFirebird();

/// Throws when `database` is a local file of another user.
void CheckEmbeddedFileOwner(const QString& database);

/// The client library answers SIGINT and SIGTERM by closing every connection of the process, which would leave the
/// program running without its database. From this call on it calls `notify` instead, on a thread of its own, and
/// keeps the connections for the program to end in its own time. Once per process; later calls change nothing.
void KeepConnectionsOnSignal(void (*notify)());
