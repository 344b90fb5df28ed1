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

// Item of 100.00, tax code taxed on its whole value unless a row says otherwise, CFOP rate 18 %.
TEST(AdjustmentNoteTaxes, OurRuleSplitsTheValueByTheTaxCode)
{
    struct Caso
    {
        const char* nome;
        TImpostoNFAjuste imposto;
        TTributacaoAjuste codigo;
        TValoresImpostoNFAjuste esperado;
    };
    const TTributacaoAjuste tributado{.OperacaoFiscal = "1", .AliquotaICMS = 18};
    const Caso casos[] = {
        {"taxed", {.Valor_Item = 100}, tributado, {.BaseICMS = 100, .AliqICMS = 18, .ValorICMS = 18}},
        {"reduced base, the rest exempt",
         {.Valor_Item = 100},
         {.BaseICM = 33.33, .OperacaoFiscal = "1", .AliquotaICMS = 18},
         {.BaseICMS = 33.33, .AliqICMS = 18, .ValorICMS = 6, .Isento = 66.67}},
        {"reduced base, the rest other",
         {.Valor_Item = 100},
         {.BaseICM = 50, .OperacaoFiscal = "1", .BCRedIsenOut = "O", .AliquotaICMS = 18},
         {.BaseICMS = 50, .AliqICMS = 18, .ValorICMS = 9, .Outros = 50}},
        {"exempt", {.Valor_Item = 100}, {.OperacaoFiscal = "2", .AliquotaICMS = 18}, {.Isento = 100}},
        {"other", {.Valor_Item = 100}, {.OperacaoFiscal = "3", .AliquotaICMS = 18}, {.Outros = 100}},
        {"substitution retains what the own ICMS leaves",
         {.MargemLucro = 40, .Valor_Item = 100},
         {.OperacaoFiscal = "1", .Substituicao = true, .AliquotaICMS = 18},
         {.BaseICMS = 100, .AliqICMS = 18, .ValorICMS = 18, .BaseICMSRet = 140, .ValorICMSRet = 7.2}},
        {"a stocked substitution part pays none of its own",
         {.MargemLucro = 40, .Valor_Item = 100, .EstPecas_St = true},
         {.OperacaoFiscal = "1", .Substituicao = true, .AliquotaICMS = 18},
         {.Outros = 100, .BaseICMS_Outros = 100, .AliqICMS_Outros = 18, .ValorICMS_Outros = 18}},
        {"PIS and COFINS on their base shares",
         {.Valor_Item = 100,
          .CalculaPisCofins = "S",
          .PctPis = 1.65,
          .PctCofins = 7.6,
          .PercentPis = 100,
          .PercentCofins = 90},
         {.OperacaoFiscal = "2"},
         {.Isento = 100, .BasePis = 100, .ValorPis = 1.65, .BaseCofins = 90, .ValorCofins = 6.84}},
        {"PIS and COFINS only when asked",
         {.Valor_Item = 100, .CalculaPisCofins = "N", .PctPis = 1.65, .PercentPis = 100},
         {.OperacaoFiscal = "2"},
         {.Isento = 100}},
    };
    const auto texto = [](const TValoresImpostoNFAjuste& v) {
        QStringList valores;
        for (const double valor :
             {v.BaseICMS, v.AliqICMS, v.ValorICMS, v.Isento, v.Outros, v.BaseICMSRet, v.ValorICMSRet, v.BaseICMS_Outros,
              v.AliqICMS_Outros, v.ValorICMS_Outros, v.BasePis, v.ValorPis, v.BaseCofins, v.ValorCofins})
            valores << QString::number(valor, 'f', 2);
        return valores.join(' ');
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(texto(CalculaImpostoAjuste(caso.imposto, caso.codigo)), texto(caso.esperado)) << caso.nome;
}

TEST(AdjustmentNoteTaxes, TheTaxCodeAndTheRateComeFromTheCurrentDealership)
{
    TestContext context;
    context.Seed();
    context.db.Run(
        "insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL,"
        " SUBSTITUICAO, BCRED_ISEN_OUT) values (1, 20, 50, '1', 'N', 'O');"
        "insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, OPERACAO_FISCAL) values (1, 21, '1');"
        "insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS)"
        " values (1, 1, 5927, 12);"
        "insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS)"
        " values (1, 2, 5927, 25)");
    ZGGeral01 library;
    library.DLL_AtualizaTAplicacao(context.conexao);

    const TValoresImpostoNFAjuste reduzido =
        library.DLL_CalculaImpostoNFAjuste({.CodTributacao = 20, .CodFiscalOperacao = 5927, .Valor_Item = 200});
    EXPECT_EQ(std::tuple(reduzido.BaseICMS, reduzido.AliqICMS, reduzido.ValorICMS, reduzido.Outros),
              std::tuple(100.0, 12.0, 12.0, 100.0));
    // A tax code without a base share taxes the whole value.
    EXPECT_EQ(library.DLL_CalculaImpostoNFAjuste({.CodTributacao = 21, .CodFiscalOperacao = 5927, .Valor_Item = 200})
                  .BaseICMS,
              200);
    EXPECT_THROW(library.DLL_CalculaImpostoNFAjuste({.CodTributacao = 99, .Valor_Item = 200}), Error);
}

TEST(PostSaleContact, AnAttendanceGetsOneContactOfItsCustomerThatItPointsTo)
{
    TestContext context;
    context.Seed();
    context.db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, SITUACAO) values (1, 1, 40, 7, 'F');"
                   "insert into GER_NUMERADOR (EMPRESA, REVENDA, NUMERADOR, TABELA, PROXIMO_NUMERO)"
                   " values (1, 1, 'CONTATO', 'CAC_CONTATO', 41)");
    ZGGeral01 library;
    library.DLL_AtualizaTAplicacao(context.conexao);
    const TContatoPosVenda venda{
        .Empresa = 1, .Revenda = 1, .Cliente = 7, .Contato = 40, .Usuario = 5, .Tipo = "V", .pChassi = " 9BW123 "};

    library.DLL_GravaContatoPosVenda(venda);
    library.DLL_GravaContatoPosVenda(venda);

    EXPECT_EQ(context.db.Rows("select CONTATO, CONTATO_POSVENDA from CAC_CONTATO where CONTATO = 40"),
              QStringList{"40|41"});
    EXPECT_EQ(context.db.Rows("select CLIENTE, SITUACAO, ORIGEM, USUARIO_ABRIU, USUARIO_ENCAMINHADO, CHASSI,"
                              " DES_CONTATO, DTA_CONTATO is not null from CAC_CONTATO where CONTATO = 41"),
              QStringList{"7|A|V|5|5|9BW123|Pós-venda do contato 40|S"});
    EXPECT_EQ(context.db.Rows("select count(*) from CAC_CONTATO"), QStringList{"2"});
    // An attendance that does not exist is told, and nothing is written.
    TContatoPosVenda outra = venda;
    outra.Contato = 99;
    EXPECT_THROW(library.DLL_GravaContatoPosVenda(outra), Error);
    EXPECT_EQ(context.db.Rows("select count(*) from CAC_CONTATO"), QStringList{"2"});
}

} // namespace
