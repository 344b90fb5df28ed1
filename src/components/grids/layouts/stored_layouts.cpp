#include "components/grids/layouts/stored_layouts.h"

namespace {

const QString OfView = " where USUARIO = :USUARIO and NOME_UNIT = :NOMEUNIT and NOME_GRID = :NOMEGRID";
const QString OfLayout = OfView + " and CONTADOR = :CONTADOR";

} // namespace

StoredLayouts::StoredLayouts(Database& database, int user, const QString& form, const QString& view)
    : m_database(database), m_user(user), m_form(form.toUpper()), m_view(view.toUpper())
{}

QList<StoredLayouts::Entry> StoredLayouts::List() const
{
    QList<Entry> entries;
    Cursor row = m_database.Query(
        "select CONTADOR, DES_CONFIGURACAO from GER_GRID_USUARIO" + OfView + " order by CONTADOR", Key());
    while (row.Next())
        entries.append({row[0].AsInteger(), row[1].AsString()});
    return entries;
}

std::optional<QByteArray> StoredLayouts::Read(int number) const
{
    Cursor row = m_database.Query("select CONFIGURACAO from GER_GRID_USUARIO" + OfLayout, Key(number));
    return row.Next() ? std::optional(row[0].AsBytes()) : std::nullopt;
}

void StoredLayouts::Write(const Entry& entry, const QByteArray& layout) const
{
    Transaction transaction(m_database);
    m_database.Execute("delete from GER_GRID_USUARIO" + OfLayout, Key(entry.number));
    m_database.Execute(
        "insert into GER_GRID_USUARIO (USUARIO, NOME_UNIT, NOME_GRID, CONFIGURACAO, CONTADOR, DES_CONFIGURACAO)"
        " values (:USUARIO, :NOMEUNIT, :NOMEGRID, :CONFIGURACAO, :CONTADOR, :DESCONF)",
        Key(entry.number).Set("CONFIGURACAO", layout).Set("DESCONF", entry.description));
    transaction.Commit();
}

void StoredLayouts::Update(int number, const QByteArray& layout) const
{
    m_database.Execute("update GER_GRID_USUARIO set CONFIGURACAO = :CONFIGURACAO" + OfLayout,
                       Key(number).Set("CONFIGURACAO", layout));
}

Provider StoredLayouts::Rows() const
{
    return {.database = m_database,
            .sql = "select * from GER_GRID_USUARIO" + OfView,
            .parameters = Key(),
            .keys = {"USUARIO", "NOME_UNIT", "NOME_GRID", "CONTADOR"}};
}

Parameters StoredLayouts::Key(int number) const
{
    return Parameters::Named({{"USUARIO", m_user}, {"NOMEUNIT", m_form}, {"NOMEGRID", m_view}, {"CONTADOR", number}});
}
