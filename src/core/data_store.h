#pragma once

// One cached answer and the time at which it was stored.

#include "platform/clock.h"

class TDataStore
{
public:
    TDataStore& SetData(const QString& valor)
    {
        m_data = valor;
        m_lastChange = Clock::Now();
        return *this;
    }
    TDataStore& SetData(bool valor) { return SetData(QString(valor ? "T" : "F")); }
    /// A literal would pass for true.
    TDataStore& SetData(const char*) = delete;

    const QString& GetDataAsString() const { return m_data; }
    bool GetDataAsBoolean() const { return m_data == "T"; }
    const QDateTime& LastChange() const { return m_lastChange; }

private:
    QString m_data;
    /// Long ago, so that a new entry is out of date at once.
    QDateTime m_lastChange = Clock::Now().addDays(-20);
};
