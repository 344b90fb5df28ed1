#include "platform/data/change_writer.h"

#include "platform/data/dataset.h"
#include "platform/sql/sql_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr size_t MaxPreparedStatements = 64;

QString Where(const std::vector<const Field*>& fields, const Cells& cells, Parameters& parameters)
{
    if (fields.empty())
        throw Error("Não há campos que identifiquem o registro.");
    QStringList conditions;
    for (const Field* field : fields) {
        const Value value = CellAt(cells, field->Index());
        conditions.append(field->Name() + (value.IsNull() ? " is null" : " = ?"));
        if (!value.IsNull())
            parameters.Add(value);
    }
    return " where " + conditions.join(" and ");
}

} // namespace

bool IsPlainName(QStringView name)
{
    static const QRegularExpression plain(R"(\A[A-Za-z][A-Za-z0-9_$]{0,30}\z)");
    return plain.match(name).hasMatch();
}

bool IsIdentifier(const QString& name)
{
    static const QRegularExpression plain(R"(\A[A-Za-z_][\w$]*(\.[A-Za-z_][\w$]*)*\z)");
    return plain.match(name).hasMatch();
}

void CheckIdentifier(const QString& name)
{
    if (!IsIdentifier(name))
        throw Error(QString("'%1' não é um nome válido de tabela ou de coluna.").arg(name));
}

QString FirstTableOf(const QString& select)
{
    const auto nameAt = [&](qsizetype at) {
        const auto inName = [](QChar character) { return IsNameCharacter(character) || character == u'.'; };
        return QStringView(select.begin() + at, std::find_if_not(select.begin() + at, select.end(), inName));
    };
    int depth = 0;
    for (qsizetype at = 0; at < select.size();) {
        const QStringView name = nameAt(at);
        if (depth == 0 && name.compare(u"from", Qt::CaseInsensitive) == 0)
            return nameAt(SkipBlanks(select, at + name.size())).toString();
        depth += (select[at] == u'(') - (select[at] == u')');
        at = std::max({at + 1, at + name.size(), SkipQuotedOrComment(select, at)});
    }
    return {};
}

std::vector<const Field*> KeyFields(const Dataset& dataset, const Provider& provider)
{
    std::vector<const Field*> keys;
    for (const Field* field : dataset.Fields())
        if (field->IsData() && (field->IsKey() || provider.keys.contains(field->Name(), Qt::CaseInsensitive)))
            keys.push_back(field);
    return keys;
}

ChangeWriter::ChangeWriter(const Dataset& dataset, const Provider& provider)
    : m_dataset(dataset),
      m_database(provider.database),
      m_table(provider.table.isEmpty() ? FirstTableOf(provider.sql) : provider.table),
      m_keys(KeyFields(dataset, provider))
{
    if (m_table.isEmpty())
        throw Error("Não foi possível determinar a tabela a gravar.");
    CheckIdentifier(m_table);

    const bool byKey = provider.mode == UpdateMode::WhereKey && !m_keys.empty();
    for (const Field* field : dataset.Fields()) {
        const bool written = field->IsUpdated() && !provider.displayOnly.contains(field->Name(), Qt::CaseInsensitive);
        const bool key = std::ranges::count(m_keys, field) > 0;
        const bool comparable = field->Type() != FieldType::Memo && field->Type() != FieldType::Blob;
        if (written || key)
            CheckIdentifier(field->Name());
        if (written)
            m_written.push_back(field);
        if (key || (!byKey && written && comparable))
            m_identifying.push_back(field);
    }
}

std::optional<QString> ChangeWriter::Write(const Change& change)
{
    if (!change.before && !change.after)
        return std::nullopt;

    int rows = 0;
    try {
        switch (change.Kind()) {
        case UpdateKind::Insert: Insert(*change.after); return std::nullopt;
        case UpdateKind::Modify: rows = Update(*change.before, *change.after); break;
        case UpdateKind::Delete: rows = Delete(*change.before); break;
        }
    } catch (const DatabaseError& error) {
        if (error.Why() == DatabaseError::Cause::DuplicateKey && change.after)
            return DuplicateKey(change);
        return error.Message();
    }
    if (rows > 1)
        throw Error(QString("A alteração atingiria mais de um registro de %1 e não foi gravada.").arg(m_table));
    if (rows == 0)
        return "Registro não encontrado ou alterado por outro usuário.";
    return std::nullopt;
}

/// Names the key that the record would share with another: on a change, those of its fields that changed.
QString ChangeWriter::DuplicateKey(const Change& change) const
{
    const Cells& after = *change.after;
    const auto changed = [&](const Field* field) {
        return !change.before || CellAt(*change.before, field->Index()) != CellAt(after, field->Index());
    };
    FieldSet named;
    std::ranges::copy_if(m_keys, std::back_inserter(named), changed);
    if (named.empty())
        std::ranges::copy_if(m_written, std::back_inserter(named), changed);
    QStringList values;
    for (const Field* field : named)
        values << QString("%1 = %2").arg(field->Label(), field->Format(CellAt(after, field->Index())));
    if (values.isEmpty())
        return "Já existe um registro com esta chave. Informe outro valor.";
    return QString("Já existe um registro com %1. Informe outro valor.").arg(values.join(", "));
}

RefusedChange ChangeWriter::Describe(const Change& change, const QString& message)
{
    RefusedChange refused{
        .datasetName = m_dataset.objectName(), .kind = change.Kind(), .message = message, .row = change.row};
    const Cells& expected = change.before ? *change.before : *change.after;
    const auto stored = ReadBack(expected);
    for (const Field* field : m_dataset.Fields()) {
        if (!field->IsData())
            continue;
        const int index = field->Index();
        RefusedChange::FieldValues values{.field = field};
        if (change.before)
            values.oldValue.emplace(CellAt(*change.before, index));
        if (change.after && CellAt(*change.after, index) != values.oldValue.value_or(Value()))
            values.newValue.emplace(CellAt(*change.after, index));
        if (stored.contains(field) && stored.at(field) != CellAt(expected, index))
            values.currentValue.emplace(stored.at(field));
        refused.fields.push_back(std::move(values));
    }
    return refused;
}

void ChangeWriter::Insert(const Cells& cells)
{
    QStringList columns;
    Parameters parameters;
    for (const Field* field : m_written) {
        if (const Value value = CellAt(cells, field->Index()); !value.IsNull()) {
            columns.append(field->Name());
            parameters.Add(value);
        }
    }
    if (columns.isEmpty())
        throw DatabaseError("O registro não tem nenhum campo preenchido.", {});
    const QStringList markers(columns.size(), "?");
    Execute(QString("insert into %1 (%2) values (%3)").arg(m_table, columns.join(", "), markers.join(", ")),
            parameters);
}

int ChangeWriter::Update(const Cells& before, const Cells& after)
{
    QStringList assignments;
    Parameters parameters;
    for (const Field* field : m_written) {
        if (const Value value = CellAt(after, field->Index()); value != CellAt(before, field->Index())) {
            assignments.append(field->Name() + " = ?");
            parameters.Add(value);
        }
    }
    if (assignments.isEmpty())
        return 1;
    const QString where = Where(m_identifying, before, parameters);
    return Execute("update " + m_table + " set " + assignments.join(", ") + where, parameters);
}

int ChangeWriter::Delete(const Cells& before)
{
    Parameters parameters;
    const QString where = Where(m_identifying, before, parameters);
    return Execute("delete from " + m_table + where, parameters);
}

int ChangeWriter::Execute(const QString& sql, const Parameters& parameters)
{
    auto statement = m_statements.find(sql);
    if (statement == m_statements.end()) {
        // Rows that differ in which fields are null each have a text of their own.
        if (m_statements.size() == MaxPreparedStatements)
            m_statements.clear();
        statement = m_statements.emplace(sql, m_database.Prepare(sql)).first;
    }
    return statement->second.Execute(parameters);
}

/// The written fields of the row with the key of `cells`; empty when that cannot be read.
std::map<const Field*, Value> ChangeWriter::ReadBack(const Cells& cells)
{
    std::map<const Field*, Value> values;
    if (m_keys.empty() || m_written.empty())
        return values;

    QStringList columns;
    for (const Field* field : m_written)
        columns.append(field->Name());
    Parameters parameters;
    const QString where = Where(m_keys, cells, parameters);
    try {
        Cursor cursor = m_database.Query("select " + columns.join(", ") + " from " + m_table + where, parameters);
        if (cursor.Next())
            for (int i = 0; i < columns.size(); ++i)
                values.emplace(m_written[i], m_written[i]->Convert(cursor[i]));
    } catch (const Error&) {
        // The refusal is what the user must hear of; these values only illustrate it.
        values.clear();
    }
    return values;
}
