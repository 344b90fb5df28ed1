#pragma once

#include <QString>

/// One recording of the SQL monitor: a time-stamped line per statement. Its first line replaces an earlier recording.
class TMonitorSQL
{
public:
    explicit TMonitorSQL(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    /// Never fails: a file that cannot be written must not stop the statement being traced.
    void Registra(const QString& texto);

private:
    QString m_arquivo;
    bool m_iniciado = false;
};
