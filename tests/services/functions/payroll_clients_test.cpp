#include "platform/data/dataset.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "services/functions/layout_txt.h"
#include "services/functions/rorever_api.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/printers.h"

#include <QBuffer>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Test;

namespace {

TEST(LayoutTxt, FillsCutsAndFallsBackAsItsColumnsSay)
{
    const struct
    {
        FieldType tipo;
        Value valor;
        QString strPad;
        int tamanho;
        Value padrao;
        QString esperado;
    } casos[] = {
        {FieldType::Float, 1234.5, "0", 10, 0.0, "0000123450"},
        {FieldType::Float, 0.0, "0", 10, 7.5, "0000000750"},
        {FieldType::Float, -3.0, "0", 6, "X", "00000X"},
        {FieldType::Text, "abc", "0", 4, "9", "0009"},
        {FieldType::Float, 12.5, "", 8, {}, "12,50"},
        {FieldType::Float, 100.0, "", 8, {}, "100"},
        {FieldType::Float, -12.5, "", 8, {}, "-12,5"},
        {FieldType::Text, {}, "", 5, "vazio", "vazio"},
        {FieldType::Text, "Conceição Ltda", "", 6, {}, "Concei"},
        {FieldType::Integer, 7, "ab", 4, {}, "bab7"},
        {FieldType::Integer, 7, "ab", 5, {}, "abab7"},
        {FieldType::Integer, 123456, "0", 4, {}, "1234"},
        {FieldType::Text, "x", "", 0, {}, ""},
    };
    for (const auto& caso : casos) {
        Dataset registros({{"CAMPO", caso.tipo}});
        registros.AppendRow({caso.valor});
        TLayoutTxt layout("");
        layout.AddColuna("Campo", "campo", caso.tamanho, caso.strPad, caso.padrao);
        QBuffer arquivo;
        arquivo.open(QIODevice::WriteOnly);
        EXPECT_TRUE(layout.GeraArquivo(&registros, arquivo));
        EXPECT_EQ(FromWindows1252(arquivo.data()), caso.esperado + "\r\n") << caso.valor.AsString().toStdString();
    }
}

TEST(LayoutTxt, DescribesItselfAndWritesFiles)
{
    TLayoutTxt rorever = TdmFuncoesGerais::CriaLayoutTXTRorever();
    EXPECT_EQ(rorever.Count(), 12);
    EXPECT_EQ(rorever.ColunaPorFieldName("cpf"), nullptr);
    EXPECT_EQ(rorever.ColunaPorFieldName("valor_comissao")->NomeColuna, "Campo de Valor");
    EXPECT_EQ(rorever.ColunaPorID(12), nullptr);
    EXPECT_EQ(rorever.ColunaPorID(-1), nullptr);
    EXPECT_EQ(TLayoutTxt(";").AddColuna("Sexo", "SEXO", 1, "").TextoLayout(), "LAYOUT\r\nSexo - 1 posição\r\n");

    Dataset registros({{"USUARIO", FieldType::Integer}, {"EMPRESA", FieldType::Integer}, {"VERBA"}});
    registros.AppendRow({15, 1, "101"});
    QBuffer linha;
    linha.open(QIODevice::WriteOnly);
    registros.AppendRow({16, 1, "102"});
    registros.First();
    rorever.GeraArquivo(&registros, linha);
    EXPECT_EQ(linha.data(), "0000000015;001;0000;MM;0000;000000;0101;;XXXXXXXXXXXXXXXXX;;;\r\n"
                            "0000000016;001;0000;MM;0000;000000;0102;;XXXXXXXXXXXXXXXXX;;;\r\n");
    EXPECT_TRUE(registros.Eof()) << "the dataset is left at its end";
    EXPECT_EQ(registros.Position(), 1);

    const QTemporaryDir pasta;
    EXPECT_THROW(rorever.GeraArquivo(&registros, pasta.filePath("sem extensao")), Error);
    const QString vazio = pasta.filePath("nova/pasta/vazio.txt");
    Dataset nenhum({{"USUARIO", FieldType::Integer}});
    EXPECT_FALSE(rorever.GeraArquivo(&nenhum, vazio));
    EXPECT_EQ(ReadFile(vazio), "");
}

TEST(LayoutTxt, AColumnReadBackFromJsonWritesAsBefore)
{
    const TLayoutTxt::TColuna colunas[] = {
        {"Valor", "VALOR", 10, "0", 7.5},
        {"Filial", "REVENDA", 4, "0", 12},
        {"Sexo", "SEXO", 1, "", "M"},
    };
    Dataset registros({{"VALOR", FieldType::Float}, {"REVENDA", FieldType::Integer}, {"SEXO"}});
    registros.AppendRow({Value(), Value(), Value()});
    for (const TLayoutTxt::TColuna& coluna : colunas) {
        for (const bool indentado : {false, true}) {
            TLayoutTxt::TColuna lida;
            lida.AssignFromJSON(coluna.AsJSON(indentado));
            EXPECT_EQ(lida.NomeColuna, coluna.NomeColuna);
            QBuffer original, copia;
            original.open(QIODevice::WriteOnly);
            copia.open(QIODevice::WriteOnly);
            TLayoutTxt("")
                .AddColuna(coluna.NomeColuna, coluna.FieldName, coluna.Tamanho, coluna.strPad, coluna.ValorDefault)
                .GeraArquivo(&registros, original);
            TLayoutTxt("")
                .AddColuna(lida.NomeColuna, lida.FieldName, lida.Tamanho, lida.strPad, lida.ValorDefault)
                .GeraArquivo(&registros, copia);
            EXPECT_EQ(copia.data(), original.data()) << coluna.NomeColuna.toStdString();
        }
    }
}

TEST(LayoutTxt, ADateDefaultGoesAsItsMomentInLocalOrUniversalTime)
{
    // Ten in the morning three hours behind universal time, whatever this machine's zone.
    const QDateTime momento(QDate(2026, 2, 3), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
    const TLayoutTxt::TColuna colunas[] = {{"Emissão", "DTA_EMISSAO", 19, "", momento},
                                           {"Dia", "DIA", 10, "", QDate(2026, 2, 3)}};
    EXPECT_EQ(JsonParse(colunas[0].AsJSON(false, true)).GetS("ValorDefault"), "2026-02-03T13:00:00.000Z");
    EXPECT_EQ(JsonParse(colunas[0].AsJSON()).GetS("ValorDefault"),
              momento.toLocalTime().toString("yyyy-MM-ddTHH:mm:ss.zzz"));
    for (const TLayoutTxt::TColuna& coluna : colunas) {
        for (const bool universal : {false, true}) {
            TLayoutTxt::TColuna lida;
            lida.AssignFromJSON(coluna.AsJSON(true, universal));
            EXPECT_EQ(lida.ValorDefault.Type(), coluna.ValorDefault.Type()) << coluna.NomeColuna.toStdString();
            EXPECT_EQ(lida.ValorDefault.AsDateTime(), coluna.ValorDefault.AsDateTime())
                << coluna.NomeColuna.toStdString() << universal;
        }
    }
}

struct RoreverAPI : Test, TestServices
{
    RoreverAPI()
    {
        LogIn();
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        server.GrantToken();
        db.Run("insert into GER_USUARIO (USUARIO, CPF) values (7, '12345678901')");
    }

    bool Importa(const QByteArray& resposta, int status = 200)
    {
        server.Answer("/Rorever/ImportarMovimento/1/1", resposta, status);
        Dataset registros({{"CPF"}, {"USUARIO", FieldType::Integer}, {"VALOR_COMISSAO", FieldType::Float}});
        registros.AppendRow({"123", 1, 10.5});
        registros.AppendRow({"000 00", 7, 2.0});
        return cliente.ImportarMovimento("112", &registros);
    }

    HttpServer server;
    TRoreverAPI cliente = funcoes.CriaRoreverAPI();
};

TEST_F(RoreverAPI, ReadsEveryKindOfAnswer)
{
    const struct
    {
        QByteArray resposta;
        int status;
        QStringList erros;
    } casos[] = {
        {"", 200, {}},
        {R"({"naoImportados": []})", 200, {}},
        {R"({"naoImportados": [{"cpf": "123", "menssagem": "x"}]})", 200, {R"(CPF "123": x)"}},
        {R"({"errors": {"itensMovimento[0].cpf": ["a", "b"], "itensMovimento[0].valor": "c", "geral": "d"}})",
         200,
         {R"(CPF: 123: "b", "c")", R"("d")"}},
        {R"({"error": "recusado"})", 200, {"recusado"}},
        {R"("{\"error\": \"dentro\"}")", 200, {"dentro"}},
        {"Importado com sucesso", 200, {"Importado com sucesso"}},
        {"", 500, {"Erro 500"}},
        {" fora do ar ", 503, {"fora do ar"}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(Importa(caso.resposta, caso.status), caso.erros.isEmpty()) << caso.resposta.toStdString();
        EXPECT_EQ(cliente.Erros(), caso.erros) << caso.resposta.toStdString();
        EXPECT_EQ(cliente.NomeArq(), "112.txt");
    }
}

TEST_F(RoreverAPI, SendsDefaultsAndTheSellersCpf)
{
    cliente.AddValorDefault("DT_LANCAMENTO", QDateTime(QDate(2026, 5, 4), QTime(10, 30)))
        .AddValorDefault("COD_PGTO", "0042")
        .AddValorDefault("CP_REFERENCIA", 0)
        .AddValorDefault("COD_LOTACAO", 7.123456);
    ASSERT_TRUE(Importa(""));
    const ReceivedRequest& pedido = server.requests.last();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.headers.value("authorization"), "bearer token");
    EXPECT_EQ(pedido.body, R"({"identificacaoProcesso":"112","itensMovimento":[)"
                           R"({"codigoFolha":"0042","competencia":null,"rubrica":null,"dataLancamento":"04\/05\/2026",)"
                           R"("lotacao":7.1235,"centroCusto":null,"referencia":0,"valor":10.5,"cpf":"123"},)"
                           R"({"codigoFolha":"0042","competencia":null,"rubrica":null,"dataLancamento":"04\/05\/2026",)"
                           R"("lotacao":7.1235,"centroCusto":null,"referencia":0,"valor":2,"cpf":"12345678901"}],)"
                           R"("continuaProcesso":true})");

    const std::size_t antes = server.requests.size();
    EXPECT_FALSE(cliente.ImportarMovimento("9", nullptr));
    EXPECT_THAT(cliente.Erros(), ElementsAre("Registros não informados."));
    Dataset vazio({{"CPF"}});
    EXPECT_FALSE(cliente.ImportarMovimento("9", &vazio));
    EXPECT_THAT(cliente.Erros(), IsEmpty());
    EXPECT_EQ(server.requests.size(), antes);
}

TEST_F(RoreverAPI, DeletesAProcessByItsBody)
{
    server.Answer("/Rorever/ExcluirMovimento/1/1", "");
    EXPECT_TRUE(cliente.ExcluirMovimento("112"));
    EXPECT_EQ(server.requests.last().method, "DELETE");
    EXPECT_EQ(server.requests.last().body, R"({"identificacaoProcesso":"112"})");

    server.Answer("/Rorever/ExcluirMovimento/1/1", R"({"error": "inexistente"})");
    EXPECT_FALSE(cliente.ExcluirMovimento("112"));
    EXPECT_THAT(cliente.Erros(), ElementsAre("Ocorreram erros na execução:\r", "inexistente"));
}

} // namespace
