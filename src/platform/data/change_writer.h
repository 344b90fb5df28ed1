#pragma once

// Turns a dataset's changes into INSERT, UPDATE and DELETE statements with bound values. An insert names only the
// fields that have a value, and an update only those that changed. The caller holds the transaction.

#include "platform/data/provider.h"
#include "platform/data/row_store.h"

#include <map>

/// Whether a name given from outside the program is safe to write into SQL: one part only, as a qualified one could
/// reach another schema's objects or functions, of a letter and then at most 30 letters, digits, "_" or "$", as the
/// databases take a name unquoted.
bool IsPlainName(QStringView name);
/// Whether the name of a table or a column is safe to write into SQL: plain names joined by dots.
bool IsIdentifier(const QString& name);
/// Throws unless `IsIdentifier`.
void CheckIdentifier(const QString& name);

/// The table after the statement's own FROM; empty when there is none.
QString FirstTableOf(const QString& select);

/// The data fields that are flagged as keys, or named so by the provider.
std::vector<const Field*> KeyFields(const Dataset& dataset, const Provider& provider);

class ChangeWriter
{
public:
    /// Throws unless the table is known and its name is a plain identifier.
    ChangeWriter(const Dataset& dataset, const Provider& provider);

    /// Answers why the change was refused, or nothing: for a key that another record holds, a sentence naming the
    /// fields by their labels and the values typed. Throws when it reached more than one row, which only rolling
    /// back undoes.
    std::optional<QString> Write(const Change& change);
    /// For the reconcile handler, with the values that the row now has in the database.
    RefusedChange Describe(const Change& change, const QString& message);

private:
    using FieldSet = std::vector<const Field*>;

    void Insert(const Cells& cells);
    int Update(const Cells& before, const Cells& after);
    int Delete(const Cells& before);
    int Execute(const QString& sql, const Parameters& parameters);
    std::map<const Field*, Value> ReadBack(const Cells& cells);
    QString DuplicateKey(const Change& change) const;

    const Dataset& m_dataset;
    Database& m_database;
    QString m_table;
    FieldSet m_written;
    FieldSet m_keys;
    /// Those by which a row is found.
    FieldSet m_identifying;
    std::map<QString, Statement> m_statements;
};
