#pragma once

// The buffers through which values travel to and from Firebird's client library. Private to this folder.

#include "platform/sql/driver.h"

#include <ibase.h>

namespace Firebird {

/// The outcome of a call to the client library.
class Status
{
public:
    operator ISC_STATUS*() { return m_vector; }

    bool Failed() const { return m_vector[0] == isc_arg_gds && m_vector[1] != 0; }
    bool Has(ISC_STATUS code) const;
    /// Throws when the call failed.
    void Check(const QString& sql = {}) const;

private:
    ISC_STATUS_ARRAY m_vector{};
};

/// Where blobs are read and written.
struct Session
{
    isc_db_handle* database;
    isc_tr_handle* transaction;
};

/// An XSQLDA, whose size depends on its number of variables.
class Descriptor
{
public:
    using Describe = decltype(&isc_dsql_describe);

    Descriptor(isc_stmt_handle* statement, Describe describe);

    XSQLDA* Get() { return reinterpret_cast<XSQLDA*>(m_storage.data()); }
    std::span<XSQLVAR> Variables() { return {Get()->sqlvar, size_t(Get()->sqld)}; }

private:
    void Reserve(short count);

    std::vector<std::byte> m_storage;
};

/// A statement's parameters. Each value is sent in its own type and the server converts it, refusing what does not fit.
class InputRow
{
public:
    explicit InputRow(isc_stmt_handle* statement);

    XSQLDA* Bind(BoundValues values, Session session);
    /// Whether `value` is a text longer than the statement expects at that marker.
    bool Overflows(size_t marker, const Value& value) const;

private:
    struct Slot
    {
        XSQLVAR* variable;
        /// The type that the statement expects.
        short expected;
        /// Of a text, in characters; otherwise 0.
        int size;

        short null = 0;
        alignas(qint64) std::array<char, sizeof(qint64)> scalar{};
        QByteArray bytes;

        void Bind(const Value& value, Session session);
        void BindFloat(double number);
        void BindText(const Value& value);
        void BindBytes(QByteArray content, short characterSet);
        template <typename T>
        void BindScalar(short type, T content, short scale = 0);
    };

    Descriptor m_descriptor;
    std::vector<Slot> m_slots;
};

/// The current row of a result.
class OutputRow
{
public:
    explicit OutputRow(isc_stmt_handle* statement);

    XSQLDA* Get() { return m_descriptor.Get(); }
    const QList<Column>& Columns() const { return m_columns; }
    Value At(int column, Session session) const;

private:
    Descriptor m_descriptor;
    std::span<XSQLVAR> m_variables;
    QList<Column> m_columns;
    std::vector<qint64> m_data;
    std::vector<short> m_nulls;
};

} // namespace Firebird
