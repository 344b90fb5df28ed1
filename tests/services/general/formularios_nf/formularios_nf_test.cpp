#include "services/general/formularios_nf/formularios_nf.h"

#include "core/sessao_usuario.h"
#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "support/seams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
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
        explicit Sessao(TestContext& teste) : banco(teste.db.Settings()), contexto(teste.Folder())
        {
            contexto.Empresa = 1;
            contexto.Revenda = 1;
            conexao.Abre(banco);
        }
        // The connection module outlives nothing it uses: the database goes last.
        Database banco;
        TAplicacao contexto;
        TdmConexao conexao{contexto};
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

    // A session that holds its number inside its caller's open transaction keeps the other waiting: the other
    // draws the next number once the first commits, or the same one when the first rolls back.
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        const int proximo = db->Scalar("select PROXIMO_NUMERO from GER_NUMERADOR").AsInteger();
        std::atomic<int> sorteado = 0;
        std::thread outra;
        {
            Transaction chamador(sessoes[0].banco);
            EXPECT_EQ(sessoes[0].formularios.BuscaNumeroNF(7, "N"), proximo);
            outra = std::thread([&] { sorteado = sessoes[1].formularios.BuscaNumeroNF(7, "N"); });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(sorteado, 0);
            if (confirma)
                chamador.Commit();
        }
        outra.join();
        EXPECT_EQ(sorteado, confirma ? proximo + 1 : proximo);
    }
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

TEST_F(FormulariosNF, ThePickingListGoesToThePrinterOfThePartsZone)
{
    aplicacao.DadosUsuario.ImpressoraUsuarioRomaneio = 5;
    EXPECT_EQ(formularios.ImpressoraRomaneio(100), 5);
    db.Run(
        "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, LOCACAO_ZONA, LOCACAO_PRATELEIRA, LOCACAO_RUA,"
        " LOCACAO_NUMERO, LOCACAO_ESTANTE) values (1, 1, 100, 'B', 'P2', '12', '3', '9')");
    EXPECT_EQ(formularios.ImpressoraRomaneio(100), 5);
    const auto zona = [&](int sequencia, int impressora, const char* zonas, int ruaFim) {
        const QStringList limites = QString(zonas).split('-');
        db->Execute("insert into PEC_IMPRESSORA_ZONA (EMPRESA, REVENDA, SEQUENCIA, IMPRESSORA, ZONA_INI, ZONA_FIM,"
                    " PRATELEIRA_INI, PRATELEIRA_FIM, RUA_INI, RUA_FIM, NUMERO_INI, NUMERO_FIM, ESTANTE_INI,"
                    " ESTANTE_FIM) values (1, 1, ?, ?, ?, ?, 'P1', 'P3', 10, ?, 1, 3, 0, 99)",
                    {sequencia, impressora, limites[0], limites[1], ruaFim});
    };
    // Street 12 lies beyond 11 only as a number: as texts "12" < "9" would hold.
    zona(1, 7, "A-C", 11);
    EXPECT_EQ(formularios.ImpressoraRomaneio(100), 5);
    zona(2, 7, "A-B", 12);
    zona(3, 8, "B-Z", 90);
    zona(4, 9, "C-Z", 90);
    EXPECT_EQ(formularios.ImpressoraRomaneio(100), 8);
    // A containing zone of the user's own printer answers at once.
    zona(0, 5, "B-B", 12);
    EXPECT_EQ(formularios.ImpressoraRomaneio(100), 5);
}

struct UltimaCompra : FormulariosNF
{
    UltimaCompra()
    {
        db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('EC', 'E', 'N');"
               "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('ET', 'E', 'T');"
               "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('ST', 'S', 'T')");
    }

    void Capa(int revenda, int numero, const char* transacao, const char* entrada, const char* processada,
              const QString& origem = {})
    {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, OPERACAO,"
                    " NFE_CHAVE_ACESSO) values (1, ?, ?, '1', ?, 1, 'F', ?, ?, ?, ?)",
                    {revenda, numero, transacao, QDate::fromString(entrada, Qt::ISODate),
                     QDateTime::fromString(processada, Qt::ISODate), 700 + numero, QString("CHAVE%1").arg(numero)});
        if (!origem.isEmpty())
            db->Execute(
                "update FAT_MOVIMENTO_CAPA set EMPRESA_ORIGINAL_TRANS = 1, REVENDA_ORIGINAL_TRANS = ?,"
                " OPERACAO_ORIGINAL_TRANS = ?, NF_ORIGINAL_TRANS = ? where REVENDA = ? and NUMERO_NOTA_FISCAL = ?",
                {origem.section(':', 0, 0).toInt(), origem.section(':', 1, 1).toInt(), numero, revenda, numero});
    }
    /// Item 100 on a note: quantity, ICMS base and value, retained base and value, last purchase's retained.
    void Item(int revenda, int numero, const char* transacao, double quantidade, double base, double icms,
              double baseRetido, double retido, double baseRetCompra = 0, double retCompra = 0)
    {
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ORDEM_TRANSACAO, ITEM_ESTOQUE, QUANTIDADE, BASE_ICMS, VAL_ICMS,"
                    " ALIQUOTA_ICMS, VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO, ALIQ_ICMS_RETIDO, BASE_ICMS_RET_ULT_COMPRA,"
                    " VAL_ICMS_RET_ULT_COMPRA) values (1, ?, ?, '1', ?, 1, 1, 1, 100, ?, ?, ?, 12, ?, ?, 18, ?, ?)",
                    {revenda, numero, transacao, quantidade, base, icms, baseRetido, retido, baseRetCompra, retCompra});
    }
    QStringList Compra(const QString& produto, const QString& tipo, const char* data)
    {
        std::unique_ptr<Dataset> notas =
            formularios.BuscaUltimaNotaCompra(1, 1, produto, tipo, QDateTime::fromString(data, Qt::ISODate));
        QStringList linhas;
        for (notas->First(); !notas->Eof(); notas->Next())
            linhas << QString("%1.%2|%3|%4|%5|%6|%7|%8|%9|%10")
                          .arg(notas->FieldByName("REVENDA").AsInteger())
                          .arg(notas->FieldByName("NUMERO_NOTA_FISCAL").AsInteger())
                          .arg(notas->FieldByName("SUBTIPO_TRANSACAO").AsString())
                          .arg(notas->FieldByName("BASE_ICMS_ULT_COMPRA").AsFloat())
                          .arg(notas->FieldByName("VAL_ICMS_ULT_COMPRA").AsFloat())
                          .arg(notas->FieldByName("ALIQ_ICMS_ULT_COMPRA").AsFloat())
                          .arg(notas->FieldByName("BASE_ICMS_RET_ULT_COMPRA").AsFloat())
                          .arg(notas->FieldByName("VAL_ICMS_RET_ULT_COMPRA").AsFloat())
                          .arg(notas->FieldByName("ALIQ_ICMS_RET_ULT_COMPRA").AsFloat())
                          .arg(notas->FieldByName("ORDEM").AsInteger());
        return linhas;
    }
};

TEST_F(UltimaCompra, ATransferIsFollowedBackToThePurchaseThatCarriesTheRetainedICMS)
{
    // Dealership 1.2 bought ten on 5 January and sent four to 1.1 (exit 20, operation 720) on the 10th.
    Capa(2, 10, "EC", "2024-01-05", "2024-01-05T10:00:00");
    Item(2, 10, "EC", 10, 1000, 120, 500, 90);
    Capa(2, 20, "ST", "2024-01-10", "2024-01-10T09:00:00");
    Capa(1, 20, "ET", "2024-01-11", "2024-01-11T08:00:00", "2:720");
    Item(1, 20, "ET", 4, 0, 0, 0, 0);
    EXPECT_THAT(Compra("100", "P", "2024-01-04T00:00:00"), IsEmpty());
    QFile(QDir(Folder()).filePath("DEBUGANDO.TXT")).open(QIODevice::WriteOnly);
    // The purchase's ICMS and retained ICMS per unit.
    EXPECT_THAT(Compra("100", "P", "2024-02-01T00:00:00"), ElementsAre("2.10|N|100|12|12|50|9|18|1"));
    QFile trace(
        QDir(Folder()).filePath(QString::number(conexao.Sessao().RetornaIDSessaoUsuario()) + "_SQL_Recursividade.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(trace.readAll());
    EXPECT_EQ(linhas.count("01 - select"), 1);
    EXPECT_EQ(linhas.count("02 - select"), 1);
    // Each statement with its values, the transfer's search in the dealership the goods came from.
    EXPECT_FALSE(linhas.contains(u'?')) << qPrintable(linhas);
    EXPECT_EQ(linhas.count("where ITEM_ESTOQUE = 100)"), 2);
    EXPECT_TRUE(linhas.contains("where FMC.EMPRESA = 1 and FMC.REVENDA = 1 and FMC.STATUS = 'F'"));
    EXPECT_TRUE(linhas.contains("where FMC.EMPRESA = 1 and FMC.REVENDA = 2 and FMC.STATUS = 'F'"));

    // A transfer that carries the retained ICMS of its purchase is the answer itself.
    db.Run("update FAT_MOVIMENTO_ITEM set BASE_ICMS_RET_ULT_COMPRA = 200, VAL_ICMS_RET_ULT_COMPRA = 36"
           " where REVENDA = 1");
    EXPECT_THAT(Compra("100", "P", "2024-02-01T00:00:00"), ElementsAre("1.20|T|0|0|0|50|9|0|1"));
    // Without the exit note the trail ends with nothing.
    db.Run("update FAT_MOVIMENTO_ITEM set BASE_ICMS_RET_ULT_COMPRA = 0 where REVENDA = 1;"
           " delete from FAT_MOVIMENTO_CAPA where TIPO_TRANSACAO = 'ST'");
    EXPECT_THAT(Compra("100", "P", "2024-02-01T00:00:00"), IsEmpty());
    EXPECT_THAT(Compra("abc", "P", "2024-02-01T00:00:00"), IsEmpty());
}

TEST_F(UltimaCompra, ThePurchasesOwnValuesAreMadePerUnit)
{
    Capa(1, 30, "EC", "2024-03-01", "2024-03-01T10:00:00");
    Item(1, 30, "EC", 3, 0, 0, 300, 54);
    db.Run("update FAT_MOVIMENTO_ITEM set BASE_ICMS_AUX_OUTROS = 600, VALOR_ICMS_AUX_OUTROS = 42,"
           " ALIQ_ICMS_AUX_OUTROS = 7");
    // No ICMS of its own: the other ICMS.
    EXPECT_THAT(Compra("100", "P", "2024-03-01T00:00:00"), ElementsAre("1.30|N|200|14|7|100|18|18|1"));
    db.Run("update FAT_MOVIMENTO_ITEM set BASE_ICMS_ULT_COMPRA = 330, VAL_ICMS_ULT_COMPRA = 33,"
           " BASE_ICMS_RET_ULT_COMPRA = 90, VAL_ICMS_RET_ULT_COMPRA = 9");
    EXPECT_THAT(Compra("100", "P", "2024-03-01T00:00:00"), ElementsAre("1.30|N|110|11|0|30|3|0|1"));
    // A quantity of nothing is left as read.
    db.Run("update FAT_MOVIMENTO_ITEM set QUANTIDADE = 0");
    EXPECT_THAT(Compra("100", "P", "2024-03-01T00:00:00"), ElementsAre("1.30|N|330|33|0|90|9|0|1"));

    // A vehicle is one unit; the newest purchase comes first, and only it is made per unit.
    Capa(1, 31, "EC", "2024-03-02", "2024-03-02T10:00:00");
    Capa(1, 32, "EC", "2024-03-03", "2024-03-03T10:00:00");
    for (const int numero : {31, 32})
        db->Execute("insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO, VAL_BASE_ICMS, VAL_ICMS, ALIQUOTA_ICMS,"
                    " VAL_BASE_ICMS_RETIDO, VAL_ICMS_RETIDO, ALIQ_ICMS_RETIDO) values (1, 1, ?, '1', 'EC', 1, 1, 'V9',"
                    " ?, 6000, 12, 0, 0, 0)",
                    {numero, numero * 1000.0});
    EXPECT_THAT(Compra("V9", "V", "2024-03-31T00:00:00"),
                ElementsAre("1.32|N|32000|6000|12|0|0|0|1", "1.31|N|0|0|0|0|0|0|2"));
}

} // namespace
