#pragma once

// What `Database` needs of a kind of connection. Private to this folder. Statements have "?" markers only, and never
// outlive their driver.

#include "platform/sql/database.h"

using BoundValues = std::span<const Value* const>;

class DriverStatement
{
public:
    virtual ~DriverStatement() = default;

    /// Outside a transaction the statement commits by itself.
    virtual void Run(BoundValues values) = 0;
    virtual int RowsAffected() = 0;

    virtual const QList<Column>& Columns() const = 0;
    virtual bool Fetch() = 0;
    virtual Value At(int column) const = 0;
};

class Driver
{
public:
    virtual ~Driver() = default;

    virtual std::unique_ptr<DriverStatement> Prepare(const QString& sql) = 0;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

/// Firebird is reached through its own client library: Qt's driver can start only snapshot transactions that wait for
/// a lock forever, and cuts a parameter that is too long without a word.
std::unique_ptr<Driver> ConnectFirebird(const ConnectionSettings& settings);

std::unique_ptr<Driver> ConnectOdbc(const ConnectionSettings& settings);
