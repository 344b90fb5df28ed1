#include "services/general/formularios_nf/formularios_nf.h"

#include "services/support/test_services.h"
#include "support/seams.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <set>
#include <thread>

using namespace testing;

namespace {

struct FormulariosNF : Test, TestServices
{
    FormulariosNF()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
    }

    TFormulariosNF& formularios = geral.FormulariosNF();
    ScriptedPrompts prompts;
};

TEST_F(FormulariosNF, TheFormFollowsTheKindOfNoteAndCarriesItsSeries)
{
    EXPECT_EQ(formularios.BuscaFormularioNotas("S", "P", geral.MessageCallback()).formulario, -1);
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("[Erro 2050] A Revenda [1] não possui formulário de nota fiscal cadastrado."));

    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, MODELO_NFVEICULOS, MODELO_NFPECAS, MODELO_NFOFICINA)"
           " values (1, 1, 10, 20, 30);"
           "insert into GER_FORMULARIO_CAPA (EMPRESA, FORMULARIO, NF_E, SERIE, SERIE_CONTINGENCIA)"
           " values (1, 20, 'S', '1', '900');"
           "insert into GER_FORMULARIO_CAPA (EMPRESA, FORMULARIO, NF_E, SERIE) values (1, 30, 'N', 'U')");
    struct Caso
    {
        const char* saidaEntrada;
        const char* origem;
        int formulario;
        bool nfe;
        const char* serie;
        const char* contingencia;
    };
    // An inbound note of a dealership without an entry form takes its origin's.
    const Caso casos[] = {{"S", "P", 20, true, "1", "900"}, {"S", "A", 20, true, "1", "900"},
                          {"E", "O", 30, false, "U", ""},   {"S", "S", 30, false, "U", ""},
                          {"S", "V", 10, false, "", ""},    {"S", "X", -1, false, "", ""}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.origem);
        const TFormularioNota nota =
            formularios.BuscaFormularioNotas(caso.saidaEntrada, caso.origem, geral.MessageCallback());
        EXPECT_EQ(nota.formulario, caso.formulario);
        EXPECT_EQ(nota.bPbFormularioEhNFe, caso.nfe);
        EXPECT_EQ(nota.sPbSerieNFe, caso.serie);
        EXPECT_EQ(nota.sPbSerieNFeContingencia, caso.contingencia);
    }
    db.Run("update GER_REVENDA set MODELO_NFENTRADA = 20");
    EXPECT_EQ(formularios.BuscaFormularioNotas("E", "O", geral.MessageCallback()).formulario, 20);
    EXPECT_EQ(formularios.BuscaFormularioNotas("S", "O", geral.MessageCallback()).formulario, 30);

    EXPECT_EQ(formularios.BuscaSerieNota(30, geral.MessageCallback()), "U");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_EQ(formularios.BuscaSerieNota(40, geral.MessageCallback()), "");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("[Erro 2064] Não foi encontrada a séria da nota fiscal,\r\n"
                                                 " código do formulário [40], Empresa [1], Revenda [1]"));
}

TEST_F(FormulariosNF, NumbersAreReservedOnePerCallAndJoinTheCallersTransaction)
{
    EXPECT_EQ(formularios.BuscaNumeroNF(20, "N"), 1);
    EXPECT_EQ(formularios.BuscaNumeroNF(20, "N"), 2);
    EXPECT_EQ(formularios.BuscaNumeroNF(20, "S"), 1);
    EXPECT_THAT(db.Rows("select NUMERADOR, TABELA, PROXIMO_NUMERO from GER_NUMERADOR order by NUMERADOR"),
                ElementsAre("NUMERO_NOTA_20|FAT_MOVIMENTO_CAPA|3", "NUMERO_NOTA_SCAN_20|FAT_MOVIMENTO_CAPA|2"));
    {
        Transaction chamador(db);
        EXPECT_EQ(formularios.BuscaNumeroNF(20, "N"), 3);
    }
    // The caller rolled back: the number is free again.
    EXPECT_EQ(formularios.BuscaNumeroNF(20, "N"), 3);
}

TEST_F(FormulariosNF, TwoSessionsDrawingAtOnceNeverShareANumber)
{
    constexpr int PorSessao = 25;
    struct Sessao
    {
        explicit Sessao(TestContext& teste) : contexto(teste.Folder()), banco(teste.db.Settings())
        {
            contexto.Empresa = 1;
            contexto.Revenda = 1;
            conexao.Abre(banco);
        }
        TAplicacao contexto;
        TdmConexao conexao{contexto};
        Database banco;
        TFormulariosNF formularios{conexao};
        std::vector<int> numeros;
    };
    Sessao sessoes[2] = {Sessao(*this), Sessao(*this)};
    std::atomic<int> prontas = 0;
    const auto sessao = [&](int indice) {
        ++prontas;
        while (prontas < 2) {
        }
        for (int i = 0; i < PorSessao; ++i)
            sessoes[indice].numeros.push_back(sessoes[indice].formularios.BuscaNumeroNF(7, "N"));
    };
    std::thread primeira(sessao, 0);
    std::thread segunda(sessao, 1);
    primeira.join();
    segunda.join();
    std::set<int> todos(sessoes[0].numeros.begin(), sessoes[0].numeros.end());
    todos.insert(sessoes[1].numeros.begin(), sessoes[1].numeros.end());
    EXPECT_EQ(todos.size(), 2u * PorSessao);
    EXPECT_EQ(*todos.begin(), 1);
    EXPECT_EQ(*todos.rbegin(), 2 * PorSessao);
    EXPECT_THAT(db.Rows("select PROXIMO_NUMERO from GER_NUMERADOR"), ElementsAre(QString::number(2 * PorSessao + 1)));
}

TEST_F(FormulariosNF, TheNFeFoldersAreCheckedOnlyWhenTheDealershipUsesNFe)
{
    QTemporaryDir pasta;
    const QString falta = pasta.path() + "/falta";
    db->Execute("insert into GER_REVENDA (EMPRESA, REVENDA, USA_NFE, PASTA_NFE_EMITIDA, PATH_SCHEMA_NFE)"
                " values (1, 1, 'N', ?, ?)",
                {falta, falta});
    QString ausente = "antes";
    EXPECT_TRUE(formularios.AchouDirNFe(ausente));
    EXPECT_EQ(ausente, "");
    EXPECT_TRUE(formularios.AchouSchemaNfe());

    db.Run("update GER_REVENDA set USA_NFE = 'S'");
    EXPECT_FALSE(formularios.AchouDirNFe(ausente));
    EXPECT_EQ(ausente, falta);
    EXPECT_FALSE(formularios.AchouSchemaNfe());

    ASSERT_TRUE(QDir(pasta.path()).mkdir("falta"));
    EXPECT_TRUE(formularios.AchouDirNFe(ausente));
    EXPECT_EQ(ausente, "");
    EXPECT_TRUE(formularios.AchouSchemaNfe());
}

TEST_F(FormulariosNF, ASupplierNoteIsFoundUnderAnyCodeOfTheSameTaxpayer)
{
    db.Run("insert into FAT_CLIENTE (CLIENTE, FISJUR) values (10, 'J');"
           "insert into FAT_CLIENTE (CLIENTE, FISJUR) values (11, 'J');"
           "insert into FAT_CLIENTE (CLIENTE, FISJUR) values (20, 'F');"
           "insert into FAT_CLIENTE (CLIENTE, FISJUR) values (21, 'F');"
           "insert into FAT_CLIENTE (CLIENTE, FISJUR) values (30, 'X');"
           "insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (10, 12345678000199);"
           "insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (11, 12345678000199);"
           "insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (20, 11122233344);"
           "insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (21, 11122233344);"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('E1', 'E');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('S1', 'S');"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, CLIENTE, STATUS) values (2, 3, 555, '1', 'E1', 1, 11, 'F');"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, CLIENTE, STATUS) values (1, 1, 556, '1', 'S1', 1, 11, 'F');"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, CLIENTE, STATUS) values (1, 1, 557, '1', 'E1', 1, 11, 'C');"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, CLIENTE, STATUS) values (1, 2, 77, 'A', 'E1', 1, 21, 'F')");
    TNotaFornecedorExistente existente;
    ASSERT_TRUE(formularios.ExisteNFMesmaNumeracaoSerieFornecedor("555", "1", "10", existente));
    EXPECT_THAT((QStringList{existente.pNroNotaExistente, existente.pSerieExistente, existente.pCodFornecNotaExistente,
                             existente.pEmpRevenda}),
                ElementsAre("555", "1", "11", "2.3"));
    EXPECT_TRUE(formularios.ExisteNFMesmaNumeracaoSerieFornecedor("77", "A", "20", existente));
    EXPECT_EQ(existente.pCodFornecNotaExistente, "21");

    struct Caso
    {
        const char* numero;
        const char* serie;
        const char* cliente;
    };
    // Another series, an outbound or unfinished note, another kind of person, and typed texts that are not numbers.
    const Caso semNota[] = {{"555", "2", "10"},          {"556", "1", "10"}, {"557", "1", "10"},
                            {"555", "1", "30"},          {"555", "1", "99"}, {"555 or 1=1", "1", "10"},
                            {"555", "1", "10) or (1=1"}, {"", "1", "10"},    {"-555", "1", "10"}};
    for (const Caso& caso : semNota) {
        SCOPED_TRACE((caso.numero + QString("/") + caso.serie + "/" + caso.cliente).toStdString());
        EXPECT_FALSE(
            formularios.ExisteNFMesmaNumeracaoSerieFornecedor(caso.numero, caso.serie, caso.cliente, existente));
        EXPECT_EQ(existente.pNroNotaExistente, "");
    }
}

TEST_F(FormulariosNF, AnOpenFactoryBillingTitleIsFoundByItsOperation)
{
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO,"
           " SITUACAO_FAT_FABRICA) values (1, 1, 100, '01', 5, 'CP', 40, 'A');"
           "insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO,"
           " SITUACAO_FAT_FABRICA) values (1, 1, 101, '01', 5, 'CP', 41, 'F')");
    EXPECT_TRUE(formularios.ExisteTituloFaturaFabricaAberto(1, 1, 40));
    EXPECT_FALSE(formularios.ExisteTituloFaturaFabricaAberto(1, 1, 41));
    EXPECT_FALSE(formularios.ExisteTituloFaturaFabricaAberto(1, 2, 40));
}

} // namespace
