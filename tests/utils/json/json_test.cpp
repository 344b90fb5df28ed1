#include "support/printers.h"
#include "utils/json/parser.h"
#include "utils/json/schema.h"

#include <gmock/gmock.h>

#include <random>
#include <thread>

using enum TJsonType;
using enum TJsonTokenizerError;

namespace {

QString Rewritten(const QString& text, bool strict)
{
    const IJsonNode value = ParseString(text, {.strict = strict});
    return value.IsPresent() ? value.AsJSon() : "absent";
}

} // namespace

TEST(JsonParser, ReadsBothDialects)
{
    const struct
    {
        QString text, tolerant, strict = tolerant;
    } cases[] = {
        {"", R"("")", "absent"},
        {"  abc, def  ", R"("abc, def")", "absent"},
        {"[1,2,]", "[1,2]"},
        {"[1,,a b]", R"([1,"","a b"])", "absent"},
        {"{'a':'x', /* c */ 'a':2,}", R"({"a":2})"},
        {"{a :nulls}", R"({"a ":"nulls"})", "absent"},
        {"[null ,true,False]", R"([null,true,"False"])", "absent"},
        {"5 // note", "5"},
        {"1 2", "absent"},
        {R"("\u00e9\x41\q\ud83d\ude00")", R"("éAq😀")"},
        {"[007,-0.5,2.,1.50,1e2,1.23456,1e20,0.1e-6]", "[7,-0.5,2,1.5,100,1.23456,1E20,1E-7]"},
        {"[922337203685477.5807,-9223372036854775808]", "[922337203685477.5807,-9223372036854775808]"},
        {"[1-2,-,-.,1.2.3,9223372036854775808]", R"(["1-2","-","-.","1.2.3",9.22337203685478E18])"},
    };
    for (const auto& [text, tolerant, strict] : cases) {
        EXPECT_EQ(Rewritten(text, false), tolerant) << qPrintable(text);
        EXPECT_EQ(Rewritten(text, true), strict) << qPrintable(text);
    }
    EXPECT_EQ(JsonParse("1 2").AsInteger(), 1);
    EXPECT_TRUE(JsonParse("1.2345").IsType(stCurrency));
    EXPECT_TRUE(JsonParse("1.23456").IsType(stDouble));
}

TEST(JsonParser, NamesTheFault)
{
    const auto nested = [](int depth) { return QString(depth, u'[') + "1" + QString(depth, u']'); };
    const std::pair<QString, TJsonTokenizerError> cases[] = {
        {nested(31), teSuccess},
        {nested(32), teDepth},
        {nested(1'000'000), teDepth},
        {"[1,2", teParseArray},
        {"'abc", teParseEof},
        {"/* a **/ 1", teParseEof},
        {"5 /* open", teParseEof},
        {"[5 // note", teParseEof},
        {"/ 1", teParseComment},
        {"{,}", teParseObjectKeyName},
        {"{'a' 1}", teParseObjectKeySep},
        {"{'a':1 2}", teParseObjectValueSep},
        {R"('\u00g1')", teParseString},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(ParseEx(text).err, error) << qPrintable(text.left(40));
}

TEST(JsonParser, TellsTheLineAndColumnWhereItStopped)
{
    // The character the parse stops on counts too, the end of a text given whole among them.
    const struct
    {
        QString text;
        TJsonTokenizerError error;
        qsizetype offset;
        int line, col;
    } cases[] = {
        {"[1,\n\t2 3]", teParseArray, 7, 2, 7},
        {"{\n 'a':1}\n", teSuccess, 10, 3, 1},
        {"\t\t5", teSuccess, 3, 1, 10},
        {"", teSuccess, 0, 1, 1},
        {"1 2", teSuccess, 2, 1, 3},
    };
    for (const auto& [text, error, offset, line, col] : cases) {
        const JsonParseResult result = ParseEx(text);
        EXPECT_EQ(result.err, error) << qPrintable(text);
        EXPECT_EQ(result.charOffset, offset) << qPrintable(text);
        EXPECT_EQ(std::pair(result.line, result.col), std::pair(line, col)) << qPrintable(text);
    }

    // In pieces the counting goes on from one piece to the next.
    TJsonIncrementalParser parser;
    JsonParseResult result = parser.ParseEx(u"[1,\n");
    EXPECT_EQ(std::pair(result.line, result.col), std::pair(2, 0));
    result = parser.ParseEx(u"\t2");
    EXPECT_EQ(result.err, teContinue);
    EXPECT_EQ(std::pair(result.line, result.col), std::pair(2, 5));
    result = parser.ParseEx(u" 3]");
    EXPECT_EQ(result.err, teParseArray);
    EXPECT_EQ(std::pair(result.line, result.col), std::pair(2, 7));
}

TEST(JsonParser, GoesOnWithTheNextPiece)
{
    const struct
    {
        QStringList pieces;
        TJsonTokenizerError error;
        QString value;
        qsizetype offset;
    } cases[] = {
        {{"{\"a\":[1", "2,tr", "ue],'x\\u00", "e9':nu", "ll} "}, teSuccess, R"({"a":[12,true],"xé":null})", 4},
        {{"123", "4\n"}, teSuccess, "1234", 2},
        {{"5 /", "* c *", "/"}, teSuccess, "5", 1},
        {{"5 // c", "\n"}, teSuccess, "5", 1},
        {{"[5", "] x"}, teSuccess, "[5]", 2},
        {{"[1 ", "2]"}, teParseArray, "absent", 0},
        {{"'ab", "c"}, teContinue, "absent", 1},
        {{"nul", "lx"}, teContinue, "absent", 2},
    };
    for (const auto& [pieces, error, value, offset] : cases) {
        TJsonIncrementalParser parser;
        JsonParseResult result;
        for (const QString& piece : pieces) {
            result = parser.ParseEx(piece);
            if (&piece != &pieces.back()) {
                EXPECT_EQ(result.err, teContinue) << qPrintable(pieces.join('|'));
            }
        }
        EXPECT_EQ(result.err, error) << qPrintable(pieces.join('|'));
        EXPECT_EQ(result.value.IsPresent() ? result.value.AsJSon() : "absent", value) << qPrintable(pieces.join('|'));
        EXPECT_EQ(result.charOffset, offset) << qPrintable(pieces.join('|'));
    }
}

TEST(JsonParser, SurvivesMutatedTexts)
{
    const QString seed = R"({"a":[1,-2.5,3e10,true,null,{"b":'x\u00e9\x41\n'}],/* c */ list:[[0],[a b]],"":{}} // end)";
    const QString paths = R"(a[5].b "list"[a[0]][].x(1,'y').z)";
    const QString alphabet = QString(R"({}[](),.:"'\/*-+eEux019 ntf€)") + QChar(0) + u'\n' + QChar(0xD800);
    std::mt19937 random(20240517);
    const auto mutated = [&](QString text) {
        for (int edits = 1 + random() % 6; edits > 0; --edits)
            text.replace(random() % (text.size() + 1), random() % 3,
                         QString(random() % 3, alphabet[random() % alphabet.size()]));
        return text;
    };

    for (int round = 0; round < 100'000; ++round) {
        const QString text = mutated(seed);
        const IJsonNode value = ParseString(text, {.strict = round % 8 == 0, .partial = true});
        if (round % 25 == 3) {
            // In pieces, with a NUL for the end, as in one text.
            const JsonParseResult whole = ParseEx(text, {.strict = round % 8 == 0});
            TJsonIncrementalParser parser({.strict = round % 8 == 0});
            for (qsizetype at = 0, size = 0; at < text.size(); at += size) {
                size = std::min<qsizetype>(1 + random() % 9, text.size() - at);
                parser.ParseEx(QStringView(text).sliced(at, size));
            }
            const JsonParseResult pieces = parser.ParseEx(QString(QChar(0)));
            ASSERT_EQ(pieces.err, whole.err) << qPrintable(text);
            ASSERT_EQ(pieces.value.AsJSon(), whole.value.AsJSon()) << qPrintable(text);
        }
        if (round % 10 != 1 || !value.IsPresent())
            continue;
        const QString written = value.AsJSon({.escape = true});
        ASSERT_EQ(ParseString(written, {.strict = true}).AsJSon({.escape = true}), written) << qPrintable(text);
        value.PutO(mutated(paths.mid(random() % 8)), round);
        value.Delete(mutated(paths));
    }
}

TEST(JsonWriter, OrdersIndentsAndEscapes)
{
    const QString request = "{acao:1,dataset:2,'':0,tabela:3,where:4}";
    EXPECT_EQ(JsonParse(request).AsString(), R"({"tabela":3,"where":4,"dataset":2,"acao":1,"":0})");
    EXPECT_EQ(ParseString(request, {.order = JsonOrder::Insertion}).Clone().AsString(),
              R"({"acao":1,"dataset":2,"":0,"tabela":3,"where":4})");
    EXPECT_EQ(JsonParse("{a:1,b:[true,null]}").AsJSon({.indent = true}),
              "{\r\n  \"b\": [\r\n    true,null],\r\n  \"a\": 1\r\n}");
    EXPECT_EQ(JsonParse("[{},[]]").AsJSon({.indent = true}), "[\r\n  {},[]]");

    const IJsonNode text = QString("/é€\t\v\"\\") + QChar(0);
    EXPECT_EQ(text.AsJSon({.escape = true}), R"("\/\u00e9\u20ac\t\u000b\"\\\u0000")");
    EXPECT_EQ(text.AsJSon(), "\"/é€\t\v\\\"\\\\\\u0000\"");
    EXPECT_EQ(IJsonNode(std::nan("")).AsJSon(), "null");
}

TEST(JsonValue, ConvertsWithoutFailing)
{
    const std::pair<IJsonNode, qint64> integers[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {1e300, 0},
        {TJsonCurrency{15'000}, 2},
        {TJsonCurrency{-25'000}, -2},
        {"12abc", 0},
        {"$1F", 31},
        {"-0x10", -16},
        {" 42", 42},
        {IJsonNode(), 0},
        {true, 1},
    };
    for (const auto& [value, integer] : integers)
        EXPECT_EQ(value.AsInteger(), integer) << qPrintable(value.AsJSon());
    EXPECT_TRUE(IJsonNode("false").AsBoolean());
    EXPECT_EQ(IJsonNode(0.123456).AsCurrency().tenThousandths, 1235);
    EXPECT_EQ(IJsonNode(" 1.5e1").AsDouble(), 15);
    EXPECT_EQ(IJsonNode("1,5").AsDouble(), 0);

    using enum TJsonCompareResult;
    // A text is parsed first; a string value compares as a text.
    EXPECT_EQ(IJsonNode(10).Compare(IJsonNode("9")), cpLess);
    EXPECT_EQ(IJsonNode(10).Compare(QString("9")), cpGreat);
    EXPECT_EQ(IJsonNode(10).Compare("9"), cpGreat);
    EXPECT_EQ(IJsonNode(10).Compare("10.0"), cpEqu);
    EXPECT_EQ(IJsonNode("b").Compare("a"), cpGreat);
    EXPECT_EQ(IJsonNode(true).Compare(1), cpEqu);
    EXPECT_EQ(IJsonNode(3).Compare(2.5), cpGreat);
    EXPECT_EQ(IJsonNode(stObject).Compare(1), cpError);
}

TEST(JsonValue, MergesSharesAndClears)
{
    const IJsonNode source = JsonParse("{a:[1],b:{c:2}}");
    const IJsonNode target = JsonParse("{b:{d:3}}");
    target.Merge(source, true);
    EXPECT_EQ(target.AsString(), R"({"b":{"d":3,"c":2},"a":[1]})");
    EXPECT_TRUE(target.GetO("a").IsSame(source.GetO("a")));
    target.Merge("{a:[7,{}],e:x}");
    EXPECT_EQ(target.AsString(), R"({"e":"x","b":{"d":3,"c":2},"a":[7,{}]})");
    EXPECT_EQ(source.GetS("a"), "[7,{}]");

    target.Clear(true);
    EXPECT_EQ(source.AsString(), R"({"b":{"c":2},"a":[]})");

    source.PutO("a[1]", source);
    EXPECT_EQ(source.AsString(), R"({"b":{"c":2},"a":[null]})");
    source.Pack(true);
    EXPECT_EQ(source.GetA("a")->Length(), 1);
    source.Clear(true);

    int owner = 0;
    const IJsonNode shared = target;
    target.SetDataPtr(&owner);
    EXPECT_EQ(shared.DataPtr(), &owner);
    EXPECT_EQ(target.Clone().DataPtr(), nullptr);
    IJsonNode().SetDataPtr(&owner);
    EXPECT_EQ(IJsonNode().DataPtr(), nullptr);
}

TEST(JsonValue, CountsTheValuesAlive)
{
    const qint64 before = IJsonNode::LiveCount();
    {
        const IJsonNode tree = JsonParse("{a:[1,{b:2},'x'],c:{}}");
        EXPECT_EQ(IJsonNode::LiveCount(), before + 7);
        const IJsonNode shared = tree;
        const IJsonNode copy = tree.Clone();
        EXPECT_EQ(IJsonNode::LiveCount(), before + 14);

        copy.Merge(JsonParse("{a:[5,{d:3}],e:[null]}"), false);
        tree.AsObject()->PutO("f", copy.GetO("e"));
        tree.GetA("a")->PutO(9, true);
        EXPECT_EQ(IJsonNode::LiveCount(), before + 17);
        EXPECT_EQ(copy.AsString(), R"({"e":[null],"c":{},"a":[5,{"d":3,"b":2},"x"]})");

        const IJsonNode removed = tree.Delete("a");
        tree.Clear(true);
    }
    EXPECT_EQ(IJsonNode::LiveCount(), before);

    const auto churn = [] {
        for (int round = 0; round < 20'000; ++round)
            JsonParse("[1,[2]]").Clone();
    };
    std::jthread other(churn);
    churn();
    other.join();
    EXPECT_EQ(IJsonNode::LiveCount(), before);
}

TEST(JsonValue, ReportsTheValuesLostAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto lose = [] {
        // Reachable from here, so that the leak checker of sanitised builds does not object.
        static const auto* lost = new IJsonNode(JsonParse("[1,2]"));
        std::exit(lost->IsPresent() ? 0 : 1);
    };
    EXPECT_EXIT(lose(), testing::ExitedWithCode(0), "jsonnode: Memory leak \\(3 values\\)");
}

TEST(JsonNameTable, SearchesTheNameOrItsNeighbours)
{
    using enum TJsonAvlSearchType;
    // In table order: "tabela", "where", "dataset", then "acao". "nome" would come between "dataset" and "acao",
    // "sql" before them all and the empty name after them all.
    const TJsonNameTable table{{"where", 2}, {"acao", 4}, {"tabela", 1}, {"dataset", 3}};
    const struct
    {
        QString name;
        TJsonAvlSearchTypes modes;
        std::optional<QString> found;
    } cases[] = {
        {"where", stEQual, "where"},
        {"nome", stEQual, std::nullopt},
        {"where", stLess, "tabela"},
        {"where", stGreater, "dataset"},
        {"where", {stEQual, stLess}, "where"},
        {"where", {stEQual, stGreater}, "where"},
        {"where", {stLess, stGreater}, "tabela"},
        {"where", {}, std::nullopt},
        {"nome", stLess, "dataset"},
        {"nome", stGreater, "acao"},
        {"nome", {stEQual, stLess}, "dataset"},
        {"nome", {stEQual, stGreater}, "acao"},
        {"tabela", stLess, std::nullopt},
        {"tabela", {stEQual, stLess}, "tabela"},
        {"acao", stGreater, std::nullopt},
        {"sql", stGreater, "tabela"},
        {"sql", {stEQual, stLess}, std::nullopt},
        {"", stLess, "acao"},
        {"", {stEQual, stGreater}, std::nullopt},
    };
    for (const auto& [name, modes, expected] : cases) {
        const std::optional<TJsonMember> found = table.SearchEntry(name, modes);
        ASSERT_EQ(found.has_value(), expected.has_value()) << qPrintable(name) << ' ' << modes.toInt();
        if (found) {
            EXPECT_EQ(found->name, *expected) << qPrintable(name) << ' ' << modes.toInt();
            EXPECT_EQ(found->value.AsString(), table.GetS(*expected));
        }
    }
    EXPECT_FALSE(TJsonNameTable().SearchEntry("a", {stEQual, stGreater}));
}

TEST(JsonNameTable, KeepsOneMemberPerNameWithCase)
{
    TJsonNameTable table;
    table.PutO("a", 1);
    table.PutO("a", 2);
    table.PutO("A", 3);
    table.PutN("x", {});
    table.PutO("vazio", {});
    EXPECT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetI("a"), 2);
    EXPECT_TRUE(table.GetO("x").IsPresent());

    IJsonNode found = 9;
    EXPECT_FALSE(table.Find("b", found));
    EXPECT_EQ(found.AsInteger(), 9);
    EXPECT_TRUE(table.Find("A", found));
    EXPECT_EQ(found.AsInteger(), 3);
    EXPECT_TRUE(table.Find("vazio", found));
    EXPECT_FALSE(found.IsPresent());

    table.Pack();
    EXPECT_EQ(table.GetNames().AsString(), R"(["x","a","A"])");
}

TEST(JsonPaths, ReadPutAndDelete)
{
    const IJsonNode root = JsonParse("{123:x,nome:Ana,true:0,i:1,list:[a,b,{k:7}]}");
    const std::pair<QString, QString> reads[] = {
        {"123", "x"},     {"true", "true"}, {"list[i]", "b"}, {"list[2].k", "7"}, {"list[].k", "7"},
        {"list[-1]", ""}, {"list[5]", ""},  {"x.nome", ""},   {"nome.x", ""},
    };
    for (const auto& [path, text] : reads)
        EXPECT_EQ(root.GetS(path), text) << qPrintable(path);
    EXPECT_EQ(root.GetO("list").Delete("1").AsString(), "b");
    EXPECT_EQ(root.GetO("list").GetS(""), R"({"k":7})");
    EXPECT_EQ(root.Format("Olá {nome}{x}! {nome", u'{', u'}'), "Olá Ana! ");

    const IJsonNode built(stObject);
    built.PutO("x.y[-1]", 1);
    EXPECT_EQ(built.AsString(), "{}");
    built.PutO("a.b.c", 1);
    built.PutO("l[1].k", 2);
    built.PutO("l[]", 3);
    built.PutO("m n", 4);
    built.ForcePath("x.y", stArray).AsArray()->Add(5);
    EXPECT_EQ(built.AsString(), R"({"x":{"y":[5]},"m":4,"l":[null,{"k":2},3],"a":{"b":{"c":1}}})");

    // An index that no document reaches is refused rather than grown to, as a value or as a container on the way;
    // any nearer one grows the array.
    for (const char* longe : {"l[209042904]", "l[1000000]", "l[2000000].k", "x.y[1000000]"})
        built.PutO(longe, 9);
    EXPECT_FALSE(built.ForcePath("l[1000001].k", stInt).IsPresent());
    EXPECT_EQ(built.AsString(), R"({"x":{"y":[5]},"m":4,"l":[null,{"k":2},3],"a":{"b":{"c":1}}})");
    built.PutO("l[5]", 5);
    built.PutO("x.y[2].k", 6);
    EXPECT_EQ(built.GetS("l"), R"([null,{"k":2},3,null,null,5])");
    EXPECT_EQ(built.GetS("x.y"), R"([5,null,{"k":6}])");
    built.PutO("vazia", JsonParse("[]"));
    built.PutO("vazia[2]", 7);
    EXPECT_EQ(built.GetS("vazia"), "[null,null,7]");
    built.PutO("vazia[999999]", 8);
    EXPECT_EQ(built.GetA("vazia")->Length(), 1'000'000);
}

TEST(JsonPaths, ABackslashIsPartOfAName)
{
    const IJsonNode root(stObject);
    root.AsObject()->PutO("a\\b", 1);
    root.AsObject()->PutO("ab", 2);
    EXPECT_EQ(root.GetI("a\\b"), 1);
    EXPECT_EQ(root.GetI("ab"), 2);
    root.PutO("x\\.y", 3);
    EXPECT_EQ(root.AsObject()->GetO("x.y").IsPresent(), false);
    EXPECT_EQ(root.AsObject()->GetO("x\\").GetI("y"), 3);
}

TEST(JsonPaths, CallMethods)
{
    const IJsonNode root = JsonParse("{n:5}");
    root.PutO(
        "m", +[](const IJsonNode& self, const IJsonNode& params) -> IJsonNode {
            return self.GetS("n") + u':' + params.AsString();
        });
    EXPECT_EQ(root.Call("m", "p").AsString(), "5:p");
    EXPECT_EQ(root.Call("m", QString("[1, 2]")).AsString(), "5:[1,2]");
    EXPECT_EQ(root.Call("m", IJsonNode("[1, 2]")).AsString(), "5:[1, 2]");
    const auto kind = +[](const IJsonNode&, const IJsonNode& params) -> IJsonNode { return int(params.DataType()); };
    root.PutO("kind", kind);
    EXPECT_EQ(root.Call("kind", "1").AsInteger(), int(stInt));
    EXPECT_EQ(root.Call("kind", QString("1")).AsInteger(), int(stInt));
    EXPECT_EQ(root.GetS("m(1)"), "5:1");
    EXPECT_EQ(root.GetS("m(1, n)"), "5:[1,5]");
    root.Delete("kind");
    EXPECT_EQ(root.AsString(), R"({"n":5})");
}

TEST(JsonSchema, ReportsEveryError)
{
    using enum TJsonValidateError;
    using Errors = std::vector<std::pair<TJsonValidateError, QString>>;
    const IJsonNode defs = JsonParse("[{name:id,type:int,unique:true,range:{minex:0}},{name:loop,inherit:loop}]");
    const struct
    {
        QString value, rules;
        Errors errors;
    } cases[] = {
        {"abc", "{type:str,length:{max:3},enum:[abc]}", {}},
        {"abcd", "{type:str,length:{max:3}}", {{veInvalidLength, ""}}},
        {"x", "{type:text,enum:[1]}", {{veValueNotInEnum, ""}}},
        {"x", "{type:int}", {{veInvalidDataType, ""}}},
        {"x", "{inherit:loop}", {{veRuleMalformated, ""}}},
        {"[", "{type:any,required:true}", {{veFieldIsRequired, ""}}},
        {"{a:1,c:1}",
         "{type:map,mapping:{a:{type:any},b:{type:any}}}",
         {{veUnexpectedField, ".c"}, {veFieldNotFound, ".b"}}},
        {"[{k:1},{k:0},{k:1}]",
         "{type:seq,sequence:{type:map,mapping:{k:{inherit:id}}}}",
         {{veInvalidRange, "[1].k"}, {veDuplicateEntry, "[2].k"}}},
    };
    for (const auto& [value, rules, expected] : cases) {
        Errors errors;
        const auto collect = [&](TJsonValidateError error, const QString& path) { errors.emplace_back(error, path); };
        EXPECT_EQ(Validate(JsonParse(value), JsonParse(rules), defs, collect), expected.empty());
        EXPECT_EQ(errors, expected) << qPrintable(rules);
        errors.clear();
        EXPECT_EQ(Validate(JsonParse(value), rules, defs.AsString(), collect), expected.empty());
        EXPECT_EQ(errors, expected) << "as texts: " << qPrintable(rules);
    }
    EXPECT_TRUE(Validate(IJsonNode(1), "{type:int}"));
    EXPECT_FALSE(Validate(IJsonNode("x"), "{type:int}"));
}
