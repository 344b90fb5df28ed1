#include "listing.h"
#include "platform/error.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace {

class DatasetTest : public testing::Test
{
protected:
    DatasetTest()
    {
        sellers.AppendRow({1, "Carla", 10.5});
        sellers.AppendRow({2, "ana", 0});
        sellers.AppendRow({3, "Bruno"});
        sellers.AppendRow({4, "Ana", 10.5});
    }

    QString Codes() const { return Listing(sellers, "CODIGO"); }
    int CurrentCode() const { return sellers["CODIGO"].AsInteger(); }

    Dataset sellers{{{.name = "CODIGO", .type = FieldType::Integer, .label = "Código", .required = true},
                     {"NOME", FieldType::Text, 6},
                     {"TOTAL", FieldType::Float}}};
};

TEST_F(DatasetTest, WalksAndReportsItsEnds)
{
    int sum = 0;
    for (sellers.First(); !sellers.Eof(); sellers.Next())
        sum += CurrentCode();
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(CurrentCode(), 4);

    sellers.MoveBy(-3);
    EXPECT_FALSE(sellers.Bof());
    sellers.Prior();
    EXPECT_TRUE(sellers.Bof());

    sellers.EmptyDataSet();
    EXPECT_TRUE(sellers.Bof() && sellers.Eof());
    EXPECT_EQ(sellers["total"].AsFloat(), 0);
    EXPECT_EQ(sellers["nome"].AsString(), "");
}

TEST_F(DatasetTest, FieldsConvertCutAndFormat)
{
    EXPECT_THROW(sellers["NOME"].Set("x"), Error);
    sellers.Edit();
    sellers["NOME"].Set("Conceição");
    EXPECT_EQ(sellers["NOME"].AsString(), "Concei");

    Field& total = sellers["TOTAL"].SetDisplayFormat("#,##0.00");
    total.SetText("1.234,5");
    EXPECT_EQ(total.DisplayText(), "1.234,50");
    EXPECT_THROW(total.SetText("1.5"), ConversionError);
    EXPECT_EQ(total.AsFloat(), 1234.5);
    EXPECT_EQ(total.OldValue(), Value(10.5));
    total.SetText("");
    EXPECT_TRUE(total.IsNull());
}

TEST_F(DatasetTest, MovingPostsAModifiedRecordAndDropsAnUntouchedOne)
{
    sellers.On(DatasetEvent::NewRecord, [&] { sellers["CODIGO"].Set(9); });
    sellers.MoveTo(1);
    sellers.Insert();
    EXPECT_EQ(Codes(), "1,9,2,3,4");
    EXPECT_EQ(sellers.RecordCount(), 4);
    sellers.Last();
    EXPECT_EQ(Codes(), "1,2,3,4");

    sellers.Insert();
    sellers["NOME"].Set("Davi");
    sellers.MoveTo(0);
    EXPECT_EQ(Codes(), "1,2,3,9,4");
    EXPECT_EQ(sellers.ChangeCount(), 1);
}

TEST_F(DatasetTest, ARefusedPostKeepsWhatWasTyped)
{
    sellers.Append();
    sellers["NOME"].Set("Davi");
    EXPECT_THAT([&] { sellers.Post(); }, testing::ThrowsMessage<Error>("O campo 'Código' deve ser preenchido."));
    sellers["CODIGO"].Set(5);
    {
        QObject window;
        sellers.On(DatasetEvent::BeforePost, &window, [] { throw Error("não"); });
        EXPECT_THROW(sellers.First(), Error);
    }
    {
        QObject editor;
        QObject::connect(&sellers, &Dataset::AboutToPost, &editor, [](bool& accepted) { accepted = false; });
        EXPECT_THROW(sellers.Post(), Aborted);
    }
    EXPECT_EQ(sellers.State(), DatasetState::Insert);
    sellers.Post();
    EXPECT_EQ(Listing(sellers, "NOME"), "Carla,ana,Bruno,Ana,Davi");
}

TEST_F(DatasetTest, TheLogKeepsFirstValuesAndUndoesEverything)
{
    Alter(sellers, "NOME", "X");
    Alter(sellers, "NOME", "Y");
    EXPECT_EQ(sellers["NOME"].OldValue(), Value("Carla"));
    sellers.Next();
    sellers.Delete();
    EXPECT_EQ(CurrentCode(), 3);
    sellers.AppendRecord({5});
    sellers.AppendRecord({6});
    sellers.Delete();
    EXPECT_EQ(sellers.ChangeCount(), 3);

    sellers.CancelUpdates();
    EXPECT_EQ(Listing(sellers, "NOME"), "Carla,ana,Bruno,Ana");
    EXPECT_EQ(CurrentCode(), 4);

    Alter(sellers, "NOME", "Z");
    sellers.MergeChangeLog();
    sellers.CancelUpdates();
    EXPECT_EQ(sellers["NOME"].OldValue(), Value("Z"));
}

TEST_F(DatasetTest, IndexesAreStableAndFollowEdits)
{
    sellers.SetIndex({{.name = "NOME", .caseInsensitive = true}});
    EXPECT_EQ(Codes(), "2,4,3,1");
    EXPECT_EQ(CurrentCode(), 1);
    Alter(sellers, "NOME", "ANA");
    EXPECT_EQ(Codes(), "1,2,4,3");
    EXPECT_EQ(sellers.Position(), 0);

    sellers.SetIndex({{.name = "TOTAL", .descending = true}, {.name = "CODIGO", .descending = true}});
    EXPECT_EQ(Codes(), "4,1,2,3");
    EXPECT_THROW(sellers.SetIndexFieldNames("OUTRO"), Error);
    EXPECT_EQ(sellers.IndexFieldNames(), "TOTAL;CODIGO");
    sellers.SetIndexFieldNames("");
    EXPECT_EQ(Codes(), "1,2,3,4");
}

TEST_F(DatasetTest, FindsTheSameWithAnyIndex)
{
    const struct
    {
        QString fields;
        Cells values;
        LocateOptions options;
        int code;
    } cases[] = {
        {"NOME", {"Ana"}, {}, 4},
        {"NOME", {"BRUNO"}, {.caseInsensitive = true}, 3},
        {"NOME", {"Br"}, {.partialKey = true}, 3},
        {"NOME", {"c"}, {true, true}, 1},
        {"NOME", {"Br"}, {}, 0},
        {"TOTAL;NOME", {10.5, "Ana"}, {}, 4},
        {"TOTAL", {Value()}, {}, 3},
        {"CODIGO", {"2"}, {}, 2},
        {"CODIGO", {"dois"}, {}, 0},
        {"CODIGO", {2.4}, {}, 0},
    };
    const std::vector<IndexField> indexes[] = {{}, {{"NOME"}, {"TOTAL"}}, {{"NOME", true, true}}, {{"CODIGO", true}}};
    for (const auto& index : indexes) {
        sellers.SetIndex(index);
        for (const auto& [fields, values, options, code] : cases) {
            const auto row = sellers.Find(fields, values, options);
            EXPECT_EQ(row ? (*row)["CODIGO"].AsInteger() : 0, code) << fields.toStdString();
        }
    }
    EXPECT_TRUE(sellers.FindKey({3}));
    EXPECT_FALSE(sellers.Locate("CODIGO", {7}));
    EXPECT_EQ(CurrentCode(), 3);
}

TEST_F(DatasetTest, ARecordEditedOutOfTheFilterGivesWayToTheNext)
{
    sellers.SetPredicate([](const Row& row) { return row["CODIGO"] != 2; });
    sellers.SetFilter("TOTAL <> 0");
    const RowId first = sellers.Bookmark();
    Alter(sellers, "TOTAL", 0);
    EXPECT_EQ(CurrentCode(), 4);
    EXPECT_FALSE(sellers.GotoBookmark(first));

    sellers.SetFilter("");
    EXPECT_EQ(Codes(), "1,3,4");
    EXPECT_TRUE(sellers.GotoBookmark(first));
}

TEST_F(DatasetTest, CalculatedAndLookupFieldsFollowTheirSources)
{
    Dataset sales({{"VENDEDOR", FieldType::Integer}, {"VALOR", FieldType::Float}});
    sales.AppendRow({3, 2});
    sales.AppendRow({7, 4});
    sales.AddCalculatedField({"DOBRO", FieldType::Float}, [](const Row& row) { return row["VALOR"].AsFloat() * 2; });
    sales.AddLookupField({"NOME"}, {"VENDEDOR", &sellers, "CODIGO", "NOME"});
    EXPECT_EQ(Listing(sales, "NOME"), "Bruno,");

    sellers.AppendRecord({7, "Eva"});
    sales.Edit();
    sales["VALOR"].Set(5);
    EXPECT_EQ(Listing(sales, "NOME"), "Bruno,Eva");
    EXPECT_EQ(Listing(sales, "DOBRO"), "10,8");
    EXPECT_THROW(sales["DOBRO"].Set(1), Error);
}

TEST_F(DatasetTest, AQuietScopeEndsInOneSummary)
{
    QStringList heard;
    QObject::connect(&sellers, &Dataset::Reset, [&] { heard.append("reset"); });
    QObject::connect(&sellers, &Dataset::RowInserted, [&] { heard.append("inserted"); });
    QObject::connect(&sellers, &Dataset::CurrentChanged, [&] { heard.append("current"); });
    {
        const Dataset::QuietScope quiet(sellers);
        sellers.Next();
        sellers.Next();
    }
    {
        const Dataset::QuietScope quiet(sellers);
        sellers.AppendRecord({5});
        sellers.AppendRow({6});
    }
    EXPECT_EQ(heard.join(' '), "current reset current");
}

} // namespace
