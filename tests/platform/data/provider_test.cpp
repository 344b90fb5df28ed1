#include "listing.h"
#include "platform/data/change_writer.h"
#include "platform/data/provider.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gmock/gmock.h>

namespace {

class ProviderTest : public testing::Test
{
protected:
    ProviderTest()
    {
        database.Run("create table PESSOA (ID integer not null primary key, NOME varchar(10),"
                     " SALDO numeric(15,2) check (SALDO >= 0), NASCIMENTO date, OBS blob sub_type text, FOTO blob);"
                     "insert into PESSOA (ID, NOME, SALDO) values (1, 'Ana', 0.1);"
                     "insert into PESSOA (ID, NOME) values (2, 'Bia')");
        people.Open();
    }

    QString Stored() { return database.Rows("select ID, NOME, SALDO from PESSOA order by ID").join(' '); }

    /// Answers `action` to each refusal.
    void ReconcileWith(ReconcileAction action)
    {
        people.OnReconcileError([this, action](RefusedChange& change) {
            refusals.push_back(change);
            return action;
        });
    }

    TestDatabase database;
    Dataset people{Provider{.database = database, .sql = "select * from PESSOA order by ID", .keys = {"id"}}};
    std::vector<RefusedChange> refusals;
};

TEST_F(ProviderTest, WritesEveryKindOfChangeAndValue)
{
    const QByteArray photo("\0\xff'", 3);
    Alter(people, "ID", 5);
    people.Next();
    people.Delete();
    people.AppendRecord({2, "D'Ávila?", 7.25, QDate(1990, 3, 1), "ação", photo});
    EXPECT_EQ(people.ApplyUpdates(), 0);
    EXPECT_EQ(people.ChangeCount(), 0);
    EXPECT_EQ(Stored(), "2|D'Ávila?|7,25 5|Ana|0,1");

    people.Refresh();
    EXPECT_EQ(people.Position(), 0);
    EXPECT_EQ(people["NASCIMENTO"].AsDate(), QDate(1990, 3, 1));
    EXPECT_EQ(people["OBS"].AsString(), "ação");
    EXPECT_EQ(people["FOTO"].AsBytes(), photo);
}

TEST_F(ProviderTest, WritesOnlyItsOwnTableOfAJoin)
{
    people.SetProvider({.database = database,
                        .sql = "SELECIONE (select 'from X' from PESSOA where ID = 1) ROTULO, P.ID, P.NOME, O.NOME"
                               " from PESSOA P join PESSOA O on O.ID <> P.ID where P.ID = :Id",
                        .parameters = Parameters::Named({{"ID", 2}}),
                        .displayOnly = {"ROTULO"},
                        .translate = [](QString sql) { return sql.replace("SELECIONE", "select"); }});
    people.Open();
    EXPECT_EQ(people["NOME_1"].AsString(), "Ana");
    Alter(people, "ROTULO", "x");
    Alter(people, "NOME_1", "y");
    Alter(people, "NOME", "Bela");
    EXPECT_EQ(people.ApplyUpdates(), 0);
    EXPECT_EQ(Stored(), "1|Ana|0,1 2|Bela|null");
}

TEST_F(ProviderTest, FieldsKeepTheirSettingsAcrossOpenings)
{
    const Field& name = people["NOME"].SetLabel("Nome");
    people.AddCalculatedField({"INICIAL"}, [](const Row& row) { return row["NOME"].AsString().left(1); });
    people.Source().sql = "select NOME from PESSOA order by ID desc";
    people.Open();
    EXPECT_EQ(&people.FieldAt(0), &name);
    EXPECT_EQ(people.FieldCount(), 2);
    EXPECT_EQ(Listing(people, "INICIAL"), "B,A");
}

TEST_F(ProviderTest, TheErrorLimitDecidesBetweenSomeAndNothing)
{
    Alter(people, "NOME", "Alice");
    people.AppendRecord({2, "Repetida"});
    people.AppendRecord({3, "Caio"});

    EXPECT_EQ(people.ApplyUpdates(0), 1);
    EXPECT_EQ(Stored(), "1|Ana|0,1 2|Bia|null");
    EXPECT_EQ(people.ChangeCount(), 3);
    EXPECT_THAT(people.LastError().toStdString(), testing::HasSubstr("Já existe um registro com ID = 2."));
    EXPECT_THROW(people.Refresh(), Error);

    EXPECT_EQ(people.ApplyUpdates(-1), 1);
    EXPECT_EQ(Stored(), "1|Alice|0,1 2|Bia|null 3|Caio|null");
    EXPECT_EQ(people.ChangeCount(), 1);
}

TEST_F(ProviderTest, RefusesToWriteTooWidelyOrToAnOddName)
{
    database.Run("update PESSOA set NOME = 'Ana'");
    people.Refresh();
    people.Delete();
    EXPECT_THROW(
        static_cast<void>(people.ApplyUpdates({.database = database, .table = "PESSOA", .keys = {"NOME"}}, -1)), Error);
    EXPECT_THROW(static_cast<void>(people.ApplyUpdates({.database = database, .table = "PESSOA --"}, -1)), Error);
    EXPECT_EQ(Stored(), "1|Ana|0,1 2|Ana|null");
}

TEST(PlainNames, AreWhatTheDatabasesTakeUnquotedAndIdentifiersAreTheirPartsJoined)
{
    // A name from outside the program: a letter first, at most 31 characters, one part.
    for (const char* name : {"NUMERO", "a1_$", "A012345678901234567890123456789"})
        EXPECT_TRUE(IsPlainName(QString(name))) << name;
    for (const char* name :
         {"", "_NUMERO", "1A", "A012345678901234567890123456789X", "A.B", "A B", "NUMERO\n", "NÚMERO"})
        EXPECT_FALSE(IsPlainName(QString::fromUtf8(name))) << name;
    // The program's own names of tables and columns.
    EXPECT_TRUE(IsIdentifier("_ESQUEMA.A012345678901234567890123456789X"));
    EXPECT_FALSE(IsIdentifier("A..B"));
    EXPECT_FALSE(IsIdentifier("A;B"));
}

TEST_F(ProviderTest, AConflictIsResolvedAsTheHandlerSays)
{
    const struct
    {
        ReconcileAction action;
        QString shown;
        QString storedAfterRetry;
    } cases[] = {
        {ReconcileAction::Skip, "Alice 0,1", "1|Ana|9"},  {ReconcileAction::Correct, "Alice 0,1", "1|Ana|9"},
        {ReconcileAction::Cancel, "Ana 0,1", "1|Ana|9"},  {ReconcileAction::Refresh, "Ana 9", "1|Ana|9"},
        {ReconcileAction::Merge, "Alice 9", "1|Alice|9"},
    };
    people.Source().mode = UpdateMode::WhereAll;
    for (const auto& [action, shown, storedAfterRetry] : cases) {
        database.Run("update PESSOA set SALDO = 0.1 where ID = 1");
        people.Open();
        database.Run("update PESSOA set SALDO = 9 where ID = 1");
        Alter(people, "NOME", "Alice");
        ReconcileWith(action);

        EXPECT_EQ(people.ApplyUpdates(), 1);
        EXPECT_EQ(people["NOME"].AsString() + ' ' + people["SALDO"].AsString(), shown);
        static_cast<void>(people.ApplyUpdates());
        EXPECT_EQ(Stored(), storedAfterRetry + " 2|Bia|null");
    }
    const auto& fields = refusals.front().fields;
    EXPECT_TRUE(fields[1].newValue && !fields[1].currentValue && !fields[2].newValue);
    EXPECT_EQ(fields[2].currentValue.value(), Value(9));
}

TEST_F(ProviderTest, ARefusedWriteThroughPostCanBeRetriedOrCancelled)
{
    people.SetWriteThrough(true);
    people.Append();
    people["ID"].Set(2);
    people["NOME"].Set("Caio");
    EXPECT_THAT([&] { people.Post(); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Já existe um registro com ID = 2.")));
    EXPECT_EQ(people.State(), DatasetState::Insert);
    people["ID"].Set(3);
    people.Post();
    EXPECT_EQ(Stored(), "1|Ana|0,1 2|Bia|null 3|Caio|null");

    // A key taken by another row is named by its label and the value typed; a change names only what it changed.
    people["ID"].SetLabel("Código");
    people.Edit();
    people["ID"].Set(1);
    EXPECT_THAT([&] { people.Post(); }, testing::ThrowsMessage<Error>(testing::StrEq(
                                            "Já existe um registro com Código = 1. Informe outro valor.")));
    people.Cancel();

    ReconcileWith(ReconcileAction::Skip);
    EXPECT_THROW(Alter(people, "SALDO", -1), Aborted);
    EXPECT_EQ(refusals.size(), 1);
    EXPECT_EQ(people["SALDO"].AsFloat(), -1);
    people.Cancel();
    EXPECT_TRUE(people["SALDO"].IsNull());
    EXPECT_EQ(people.ChangeCount(), 0);
}

TEST_F(ProviderTest, ARefusedWriteThroughPostEndsAsTheHandlerSays)
{
    const struct
    {
        ReconcileAction action;
        DatasetState state;
        QString shown;
    } cases[] = {
        {ReconcileAction::Skip, DatasetState::Edit, "Alice 0,1"},
        {ReconcileAction::Abort, DatasetState::Edit, "Alice 0,1"},
        {ReconcileAction::Cancel, DatasetState::Browse, "Ana 0,1"},
        {ReconcileAction::Refresh, DatasetState::Browse, "Ana 9"},
    };
    people.Source().mode = UpdateMode::WhereAll;
    people.SetWriteThrough(true);
    for (const auto& [action, state, shown] : cases) {
        SCOPED_TRACE(int(action));
        database.Run("update PESSOA set SALDO = 0.1 where ID = 1");
        people.Open();
        database.Run("update PESSOA set SALDO = 9 where ID = 1");
        ReconcileWith(action);

        EXPECT_THROW(Alter(people, "NOME", "Alice"), Aborted);
        EXPECT_EQ(people.State(), state);
        EXPECT_EQ(people["NOME"].AsString() + ' ' + people["SALDO"].AsString(), shown);
        EXPECT_EQ(people.ChangeCount(), 0);
        EXPECT_EQ(Stored(), "1|Ana|9 2|Bia|null");
        people.Cancel();
    }
}

TEST_F(ProviderTest, ARefusedWriteThroughDeleteKeepsTheRow)
{
    people.SetWriteThrough(true);
    database->FailStatement(1);
    EXPECT_THROW(people.Delete(), Error);
    EXPECT_EQ(Listing(people, "ID"), "1,2");

    people.Delete();
    EXPECT_EQ(Stored(), "2|Bia|null");
    EXPECT_EQ(people.ChangeCount(), 0);
}

} // namespace
