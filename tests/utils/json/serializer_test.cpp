#include "platform/error.h"
#include "platform/formats.h"
#include "support/printers.h"
#include "utils/json/dataset_json.h"
#include "utils/rest/dlg_frontend.h"
#include "utils/rest/resposta.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

namespace {

struct Pedido : TResposta
{
    int numero = 0;
    bool ok = false;
    QDateTime quando;
    QUuid guid;
    std::array<double, 2> valores{};
    std::shared_ptr<TResposta> anterior;

    static constexpr auto JsonFields()
    {
        return std::tuple_cat(std::tuple{JsonField{"numero", &Pedido::numero}, JsonField{"ok", &Pedido::ok},
                                         JsonField{"quando", &Pedido::quando}, JsonField{"guid", &Pedido::guid},
                                         JsonField{"valores", &Pedido::valores},
                                         JsonField{"anterior", &Pedido::anterior}},
                              TResposta::JsonFields());
    }
};

struct Lote
{
    std::vector<qint64> itens;
    std::shared_ptr<TResposta> resposta;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"itens", &Lote::itens}, JsonField{"resposta", &Lote::resposta}};
    }
};

struct Filho
{
    QString nome;

    static constexpr auto JsonFields() { return std::tuple{JsonField{"nome", &Filho::nome}}; }
};

struct Pai
{
    std::shared_ptr<Filho> filho;
    std::shared_ptr<Filho> outro;
    Filho reg;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"filho", &Pai::filho}, JsonField{"outro", &Pai::outro},
                          JsonField{"reg", &Pai::reg}};
    }
};

/// São Paulo's rules of 2018: three hours behind UTC, and two in summer.
auto InSaoPaulo()
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "BRT3BRST,M11.1.0/0,M2.3.0/0");
    return qScopeGuard([previous] { previous.isNull() ? qunsetenv("TZ") : qputenv("TZ", previous); });
}

const std::vector<FieldDef> campos = {{"NOME"},
                                      {"VALOR", FieldType::Currency},
                                      {"DIA", FieldType::Date},
                                      {"HORA", FieldType::DateTime},
                                      {"OBS", FieldType::Memo},
                                      {"FOTO", FieldType::Blob},
                                      {"ATIVO", FieldType::Boolean}};

} // namespace

TEST(JsonSerializer, WritesAndReadsAModel)
{
    const QString texto =
        R"({"numero":7,"ok":true,"quando":1589710830123,"guid":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)"
        R"("valores":[1.5,2],"anterior":{"Status":"1","Acao":0,"MensagemErro":""},"Status":"ação","Acao":2)";
    Pedido pedido;
    ASSERT_TRUE(FromJson(pedido, texto + R"(,"MensagemErro":"NaoGerarJson"})"));
    EXPECT_EQ(ToJson(pedido, JsonOrder::Insertion).AsString(), texto + "}");
}

TEST(JsonSerializer, AnInstanceIsWrittenOncePerWrite)
{
    TJsonRttiContext contexto(JsonOrder::Insertion);
    Pai pai{std::make_shared<Filho>("primeiro"), nullptr, {"registro"}};
    pai.outro = pai.filho;
    const IJsonNode primeiro = contexto.ToJson(pai);
    EXPECT_EQ(primeiro.AsString(),
              R"({"filho":{"nome":"primeiro"},"outro":{"nome":"primeiro"},"reg":{"nome":"registro"}})");
    EXPECT_EQ(primeiro.GetO("filho").AsObject(), primeiro.GetO("outro").AsObject());

    // The next write on the same context meets the instance afresh.
    pai.filho->nome = "segundo";
    const IJsonNode segundo = contexto.ToJson(pai);
    EXPECT_EQ(segundo.GetS("filho.nome"), "segundo");
    EXPECT_EQ(primeiro.GetS("filho.nome"), "primeiro");
    EXPECT_NE(segundo.GetO("filho").AsObject(), primeiro.GetO("filho").AsObject());
}

TEST(JsonSerializer, OnlyAnInstanceWithholdsItsTexts)
{
    Pai pai{std::make_shared<Filho>("NaoGerarJson"), nullptr, {"NaoGerarJson"}};
    EXPECT_EQ(ToJson(pai, JsonOrder::Insertion).AsString(),
              R"({"filho":{},"outro":null,"reg":{"nome":"NaoGerarJson"}})");
    EXPECT_EQ(ToJson(Filho{"NaoGerarJson"}).AsString(), "{}");
}

TEST(JsonSerializer, StopsAtTheFirstFieldThatFails)
{
    Pedido pedido;
    EXPECT_FALSE(FromJson(pedido, R"({"numero":"12","ok":"yes","Status":"9"})"));
    EXPECT_EQ(pedido.numero, 12);
    EXPECT_EQ(pedido.Status, "00000");

    for (const char* texto : {"{", "ilegível", "null", "{}", "{Acao:4}", "{Acao:1.0}", "{Acao:1,Status:[]}"}) {
        TResposta resposta;
        EXPECT_FALSE(FromJson(resposta, texto)) << texto;
    }
}

TEST(JsonSerializer, AFieldThatFailsKeepsNothingOld)
{
    const auto antiga = std::make_shared<TResposta>();
    Lote lote{{1, 2}, antiga};
    EXPECT_FALSE(FromJson(lote, R"({"itens":[3,"x"]})"));
    EXPECT_TRUE(lote.itens.empty());
    EXPECT_EQ(lote.resposta, antiga);

    EXPECT_FALSE(FromJson(lote, R"({"itens":[3],"resposta":"texto"})"));
    EXPECT_EQ(lote.itens, std::vector<qint64>{3});
    EXPECT_EQ(lote.resposta, nullptr);

    // An object read part of the way is a new instance, filled up to the member that failed.
    lote.resposta = antiga;
    EXPECT_FALSE(FromJson(lote, R"({"resposta":{"Status":"1","Acao":9}})"));
    ASSERT_NE(lote.resposta, nullptr);
    EXPECT_NE(lote.resposta, antiga);
    EXPECT_EQ(lote.resposta->Status, "1");
}

TEST(JsonConversions, ReadsIso8601)
{
    const auto zone = InSaoPaulo();
    const std::pair<QString, QString> cases[] = {
        {"2020-05-17T07:20:30.123-03:00", "2020-05-17T10:20:30.123Z"},
        {"20200517t102030,5z", "2020-05-17T10:20:30.500Z"},
        {"2020-05-17T10:20:30.1239+0100", "2020-05-17T09:20:30.123Z"},
        {"2018-01-10 10:20", "2018-01-10T12:20:00.000Z"},
        {"2018-07-10T10", "2018-07-10T13:00:00.000Z"},
        {"2018-137", "2018-05-17T03:00:00.000Z"},
        {"2018137", "2018-05-17T03:00:00.000Z"},
        {"2018-W20-7", "2018-05-20T03:00:00.000Z"},
        {"2018W207", "2018-05-20T03:00:00.000Z"},
        {"2018", "2018-01-01T02:00:00.000Z"},
        {"2018-05", "2018-05-01T03:00:00.000Z"},
    };
    for (const auto& [text, utc] : cases)
        EXPECT_EQ(Iso8601ToUnixMs(text), QDateTime::fromString(utc, Qt::ISODate).toMSecsSinceEpoch())
            << qPrintable(text);
    EXPECT_EQ(Iso8601ToUnixMs("10:20"), 37'200'000 + 60'000 * LocalTimeZoneBias());
    // The day count goes on before the year 1, to a year 0 that is a leap year.
    EXPECT_EQ(Iso8601ToUnixMs("0001-01-01T00:00:00Z"), -62'135'596'800'000);
    EXPECT_EQ(Iso8601ToUnixMs("0000-01-01T00:00:00Z"), -62'135'596'800'000 - 366 * 86'400'000LL);
    EXPECT_EQ(Iso8601ToUnixMs("0000-03-01T00:00Z"), Iso8601ToUnixMs("0000-01-01T00:00Z").value() + 60 * 86'400'000LL);
    EXPECT_EQ(Iso8601ToUnixMs("0000-12-31T00:00Z"), Iso8601ToUnixMs("0001-01-01T00:00Z").value() - 86'400'000LL);
    EXPECT_TRUE(Iso8601ToUnixMs("0000-W01-1"));
    for (const char* text : {"", "2020-W20", "T10:20Z", "2021-02-29", "2020-13", "2020-05-17T102030",
                             "2020-05-17T24:00", "202005", "202005T10"})
        EXPECT_EQ(Iso8601ToUnixMs(text), std::nullopt) << text;
}

TEST(JsonConversions, ReadsGuids)
{
    const QUuid guid("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_EQ(ParseGuidText(" { 6f9619ff-8B86-D011-B42D-00C04FC964FF } "), guid);
    EXPECT_EQ(ParseGuidText("6F9619FF8B86D011B42D00C04FC964FF"), guid);
    EXPECT_FALSE(ParseGuidText("6F9619FF-8B86D011-B42D-00C04FC964FF"));
    EXPECT_FALSE(ParseGuidText("{6F9619FF8B86D011B42D00C04FC964FF"));
}

TEST(DatasetJson, RowsSurviveTheRoundTrip)
{
    const auto zone = InSaoPaulo();
    const QDate dia(2018, 7, 10);
    Dataset origem(campos);
    origem.AppendRecord({"José\r\n", 1234.56, dia, LocalMoment(dia, {8, 30}), "a", QByteArray(100, '\xFF'), true});
    origem.AppendRecord({"Ana", -0.5, dia, LocalMoment(dia), "", QByteArray("oi"), true});

    EXPECT_EQ(ToJson(origem, true).AsString(), R"([{"nome":"Ana","valor":-0.5,"dia":"2018-07-10",)"
                                               R"("hora":"2018-07-10T00:00:00.000-03:00","obs":" ","foto":"b2k="}])");

    Dataset destino(campos);
    destino.AppendRecord({"antigo"});
    ASSERT_TRUE(FromJson(destino, ToJson(origem).AsString()));
    ASSERT_EQ(destino.RowCount(), 2);
    for (int campo = 0; campo < 6; ++campo)
        EXPECT_EQ(destino.RowAt(0)[campo], origem.RowAt(0)[campo]);

    EXPECT_THROW(DataSetFromJson(destino, "{}"), Error);
    EXPECT_EQ(destino.RowCount(), 2);
}

TEST(DatasetJson, AnEmptyDatasetIsOneNullRow)
{
    Dataset vazio(std::vector<FieldDef>{{"A"}});
    EXPECT_EQ(ToJson(vazio).AsString(), R"([{"a":null}])");
    EXPECT_EQ(ToJson(Dataset()).AsString(), "[{}]");
    for (const char* texto : {R"([{"a":null}])", "[ { } ]", ""}) {
        vazio.AppendRecord({"x"});
        EXPECT_TRUE(FromJson(vazio, texto));
        EXPECT_TRUE(vazio.IsEmpty()) << texto;
    }
}

TEST(DatasetJson, ReadsATableRequest)
{
    const auto pedido =
        QELUtils::LeJSONTabela(R"({"tabela":"T","dataset":[{"A":1.5,"B":"ação"},{"C":true,"A":null}]})");
    EXPECT_EQ(pedido.tabela, "T");
    EXPECT_EQ(pedido.acao, "");
    EXPECT_EQ(DataSetToJsonObject(*pedido.dataset).AsString(),
              R"([{"a":"1.5","b":"ação","c":null},{"a":null,"b":null,"c":"true"}])");

    for (const char* texto : {"[]", R"({"tabela":"T"})", R"({"dataset":[]})", R"({"tabela":"T","dataset":[1]})"})
        EXPECT_THROW(QELUtils::LeJSONTabela(texto), Error) << texto;
}

TEST(DlgFrontend, TravelsToTheFrontEndAndBack)
{
    TDlgFrontend dialogos;
    dialogos.DialogoConfirmacao("Segue?", 3, TDlgFrontend::itSemInterrupcao, 197, "segue");
    EXPECT_FALSE(dialogos.ErroProcesso);
    dialogos.DialogoAbortar("Pare", 3, TDlgFrontend::itAbort);
    dialogos.DialogoAviso("Saia", 3, TDlgFrontend::itExit);

    const IJsonNode json = ToJson(dialogos);
    EXPECT_EQ(json.Format("<Interrupcao> <ErroProcesso> <ListaDlgMsg[0].StatusCode> <ListaDlgMsg[1].StatusCode> "
                          "<ListaDlgMsg[2].StatusCode> <ListaDlgMsg[0].ListaDeBotoes[1].TextoDoBotao>",
                          u'<', u'>'),
              "2 true 208 413 412 Não");

    json.PutO("ListaRespFront", JsonParse("[{Variavel:segue,Resposta:N},{Variavel:segue,Resposta:S}]"));
    TDlgFrontend devolvido;
    ASSERT_TRUE(FromJson(devolvido, json.AsString()));
    devolvido.Limpar();
    EXPECT_FALSE(devolvido.TemMensagem());
    EXPECT_EQ(devolvido.BuscarResposta("segue"), "S");
}
