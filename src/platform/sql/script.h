#pragma once

// Creating a database and filling it from SQL scripts.

#include "platform/sql/database.h"

/// A disposable database does not wait for the disk, and may not survive a power cut.
enum class Durability { Durable, Disposable };

/// Creates an empty UTF8 database. Throws when the file exists.
void CreateFirebirdDatabase(const ConnectionSettings& settings, Durability durability = Durability::Durable);

/// Runs statements that end at ";" (or at what `SET TERM` chose) outside literals and comments. Work is committed at
/// each `COMMIT`, around each definition and at the end. A failure undoes what came since and names the line.
void RunScript(Database& database, QStringView script);

/// The file is UTF-8.
void RunScriptFile(Database& database, const QString& path);

/// The paths of a folder's `*.sql` files, in the order of their names.
QStringList ScriptFiles(const QString& folder);
void RunScriptFolder(Database& database, const QString& folder);
