#pragma once

// A private database with the tables of db/schema and no rows, removed with the object.

#include "platform/sql/database.h"

#include <QTemporaryDir>

class TestDatabase
{
public:
    TestDatabase();

    /// Connects on first use.
    Database& Db();
    operator Database&() { return Db(); }
    Database* operator->() { return &Db(); }

    /// For further connections.
    const ConnectionSettings& Settings() const { return m_settings; }

    /// Runs statements separated by ";".
    void Run(const QString& script);
    /// Each row as its values' texts joined by "|", with "null" for a null.
    QStringList Rows(const QString& sql, const Parameters& parameters = {});

private:
    QTemporaryDir m_folder;
    ConnectionSettings m_settings;
    std::optional<Database> m_database;
};

/// `TestDatabase::Rows`, on any connection.
QStringList RowTexts(Database& database, const QString& sql, const Parameters& parameters = {});
