#include "suite/geral01.h"

#include "core/support/test_context.h"
#include "support/printers.h"

#include <future>
#include <numeric>

namespace {

const TNumerador Notas{.empresa = 1, .revenda = 1, .tabela = "FAT_MOVIMENTO_CAPA", .campo = "NUMERO_NOTA_1"};

TEST(Numbering, StartsAtOneAndReservesWholeBlocks)
{
    TestContext context;
    ZGGeral01 library;
    library.DLL_AtualizaTAplicacao(context.conexao);
    TNumerador other = Notas;
    other.revenda = 2;

    EXPECT_EQ(library.DLL_BuscaProximoNumero(Notas, 1), 1);
    EXPECT_EQ(library.DLL_BuscaProximoNumero(Notas, 10), 2);
    EXPECT_EQ(library.DLL_BuscaProximoNumero(Notas, 1), 12);
    EXPECT_EQ(library.DLL_BuscaProximoNumero(other, 5), 1);
    EXPECT_THROW(library.DLL_BuscaProximoNumero(Notas, -1), Error);
    EXPECT_EQ(context.db.Rows("select * from GER_NUMERADOR order by REVENDA"),
              QStringList({"1|1|NUMERO_NOTA_1|FAT_MOVIMENTO_CAPA|13", "1|2|NUMERO_NOTA_1|FAT_MOVIMENTO_CAPA|6"}));
}

TEST(Numbering, ARollbackGivesTheNumberBack)
{
    TestDatabase db;
    ZGGeral01 library;
    {
        Transaction undone(db);
        EXPECT_EQ(library.DLL_BuscaProximoNumeroTran(db, Notas, 1), 1);
    }
    EXPECT_EQ(library.DLL_BuscaProximoNumeroTran(db, Notas, 1), 1);
}

TEST(Numbering, WorkstationsNeverShareANumber)
{
    constexpr int Workstations = 4;
    constexpr int Each = 25;
    TestDatabase db;
    const auto draw = [](std::unique_ptr<Database> connection) {
        std::vector<int> numbers;
        for (int i = 0; i < Each; ++i) {
            Transaction document(*connection);
            numbers.push_back(ZGGeral01().DLL_BuscaProximoNumeroTran(*connection, Notas, 1));
            document.Commit();
        }
        return numbers;
    };
    std::vector<std::unique_ptr<Database>> connections;
    for (int i = 0; i < Workstations; ++i)
        connections.push_back(std::make_unique<Database>(db.Settings()));
    std::vector<std::future<std::vector<int>>> running;
    for (auto& connection : connections)
        running.push_back(std::async(std::launch::async, draw, std::move(connection)));

    std::vector<int> drawn;
    for (auto& workstation : running)
        std::ranges::copy(workstation.get(), std::back_inserter(drawn));
    std::ranges::sort(drawn);
    std::vector<int> expected(Workstations * Each);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(drawn, expected);
}

TEST(InternalMail, AMessageArrivesUnreadHoweverLong)
{
    TestContext context;
    ZGGeral01 library;
    library.DLL_AtualizaTAplicacao(context.conexao);
    // The subject keeps what its column holds, 100 characters, and the text its 2,000.
    library.DLL_GravaMensagem(0, 7, QString(60, u'a') + QString(60, u'b'), QString(3000, u'é'));
    EXPECT_EQ(context.db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO, SITUACAO, char_length(ASSUNTO),"
                              " char_length(MENSAGEM), ASSUNTO like '%b' from GER_MENSAGEM"),
              QStringList{"0|7|N|100|2000|S"});
}

} // namespace
