#pragma once

// Where a dataset's rows come from and where its changes go.

#include "platform/sql/database.h"

enum class UpdateMode {
    /// A row is found by its key fields; by all fields when none is a key.
    WhereKey,
    /// A row is found by the old values of all its fields, so another user's change to it is a conflict.
    WhereAll
};

struct Provider
{
    Database& database;
    QString sql;
    Parameters parameters;
    /// The table written to. Empty: the first table of `sql`.
    QString table;
    /// Key fields, besides those flagged on the fields. Names that the dataset lacks are passed over.
    QStringList keys;
    /// Fields that are only shown: never written, never required.
    QStringList displayOnly;
    UpdateMode mode = UpdateMode::WhereKey;
    /// Turns `sql` into the database's dialect before each query.
    std::function<QString(const QString& sql)> translate;

    Cursor Query() const { return database.Query(translate ? translate(sql) : sql, parameters); }
};
