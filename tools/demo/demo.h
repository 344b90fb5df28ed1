#pragma once

// A demonstration installation, all in one folder: the program's place and its "korvan.ini", the server directory with
// the settings, the key and the database, an empty update directory, and one for exported files.
// The settings hold paths of at most 100 characters. In a deeper folder they are relative, and the program must be
// started from there.

#include "platform/sql/database.h"

#include <QDir>

class DemoInstallation
{
public:
    static constexpr auto User = "DEMO";
    /// Of every user.
    static constexpr auto Password = "demo";

    explicit DemoInstallation(const QString& folder);

    /// False also for one whose creation was cut short.
    bool Exists() const;
    /// From db/schema and db/demo. `emptyDatabase`, a file that already has the tables, saves making them.
    void Create(const QString& emptyDatabase = {}) const;
    /// Keeps it usable as the months pass, and after its folder has moved.
    void Refresh() const;

    /// Where the program belongs.
    QString Executable() const { return m_folder.filePath("comissoes"); }
    QString ServerFile(const QString& name) const;
    ConnectionSettings Settings() const;

private:
    void CreateDatabase(const QString& emptyDatabase) const;
    void WriteSettings(Database& database) const;
    QString PathForSettings(const QString& path) const;
    QString IniPath() const;
    QByteArray IniContent() const;

    QDir m_folder;
};
