#include "platform/sql/script.h"

#include "support/printers.h"
#include "support/test_database.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Script, SplitsOutsideLiteralsAndKeepsTheMeaningOfValues)
{
    TestDatabase database;
    database.Run(R"(
        -- it's; a comment
        create table T (ID integer, NAME varchar(20), AMOUNT numeric(15,2), DUE date);
        /* ; */ insert into T values (1, 'a;b''c, :d)', -1.005, '2024-03-01');
        insert into T values (2, null, 1 + 1, '01/03/2024');;
        insert into T (ID, NAME) values (3, 'x' || 'ç');
        set term ^ ;
        execute block as declare N integer = 4; begin insert into T (ID) values (:N); end^
        set term ; ^
        alter table T add MORE integer;
        insert into T (ID) values (5) -- no terminator)");
    EXPECT_THAT(database.Rows("select ID, NAME, AMOUNT, DUE from T order by 1"),
                ElementsAre("1|a;b'c, :d)|-1,01|01/03/2024", "2|null|2|03/01/2024", "3|xç|null|null",
                            "4|null|null|null", "5|null|null|null"));
}

TEST(Script, FailureNamesTheLineAndUndoesBackToTheLastCommit)
{
    TestDatabase database;
    EXPECT_THAT(
        [&] {
            database.Run("create table T (ID integer);\ninsert into T values (1); commit;\n"
                         "insert into T values (2);\ninsert into T values ('x');");
        },
        testing::ThrowsMessage<DatabaseError>(testing::StartsWith("Linha 4: ")));
    EXPECT_THAT(database.Rows("select ID from T"), ElementsAre("1"));
}

TEST(Script, NeverCreatesADatabaseOverAnother)
{
    TestDatabase database;
    EXPECT_THROW(CreateFirebirdDatabase(database.Settings()), DatabaseError);
}
