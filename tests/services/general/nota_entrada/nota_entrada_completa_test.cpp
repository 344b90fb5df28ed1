#include "services/general/nota_entrada/consolidacao.h"

#include "platform/sql/database.h"
#include "services/functions/fiscal/rateio_nota.h"
#include "services/general/nota_entrada/registro_nota_entrada.h"
#include "services/support/compra_nota_entrada.h"
#include "services/support/test_services.h"
#include "utils/message_callback.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Itens =
    "select ORDEM, BASE_ICMS, VAL_ICMS, ALIQUOTA_ICMS, VAL_FRETE, VAL_SEGURO, VAL_ENCARGOS_FINANCEIROS,"
    " VAL_DESCONTO, BASE_ICMS_FSEE, VAL_ICMS_FRETE_SEGURO, VAL_OUTROS_FSEE, BASE_ICMS_AUX_OUTROS,"
    " VALOR_ICMS_AUX_OUTROS, VAL_OUTROS, VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO, VAL_CUSTO_MEDIO,"
    " VAL_CUSTO_MEDIO_SEM_ICMSRET, CALCULADO from FAT_MOVIMENTO_ITEM order by ORDEM";
const QString Capa = "select STATUS, VAL_BASE_ICMS, VAL_ICMS, BASE_ICMS_FSEE, VAL_ICM_FRETE_SEGURO, VAL_OUTROS_FSEE,"
                     " BASE_ICMS_AUX_OUTROS, VALOR_ICMS_AUX_OUTROS, VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO,"
                     " TOT_CUSTO_MEDIO, TOT_CUSTO_MEDIO_SEM_ICMSRET, TOT_NOTA_FISCAL from FAT_MOVIMENTO_CAPA";
const QStringList CapaAntes = {"A|582|104,76|48|8,64|null|null|null|690|48,6|null|null|null"};
const QStringList ItensAntes = {
    "1|null|null|null|null|null|null|18|null|null|null|null|null|null|null|null|null|null|null",
    "2|null|null|null|null|null|null|12|null|null|null|null|null|null|null|null|null|null|null"};

/// PIS of 1.65 % on 60 % of every item's value, and no COFINS.
const char* const PisNaBaseDe60 = "update FAT_TIPO_TRANSACAO set CALCULA_PIS_COFINS = 'S';"
                                  "update GER_REVENDA set PCT_PIS = 1.65, PCT_COFINS = 0;"
                                  "update PEC_ITEM_ESTOQUE set BASE_PIS = 60, BASE_COFINS = 0";

/// Stock and financial integration that answer as told and leave a mark of their own.
struct TRegistroAnotado : TRegistroNotaEntrada
{
    bool aceita = true;
    int chamadas = 0;
    bool MovimentaEstoque(Database& banco, const TNotaEntradaRegistro& nota, bool, QString& erro) override
    {
        ++chamadas;
        banco.Execute("update PEC_ITEM_ESTOQUE set ITEM_ESTOQUE_PUB = ITEM_ESTOQUE_PUB || '*'");
        if (!aceita)
            erro = QString("Nota %1 recusada pelo estoque.").arg(nota.numeroNota);
        return aceita;
    }
    bool IntegraFinanceiro(Database&, const TNotaEntradaRegistro&, const TMessageCallback&) override { return true; }
};

class Consolidacao : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override
    {
        Seed();
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        db.Run(CompraNotaEntrada);
        opcoes = OpcoesCompraNotaEntrada(mensagens);
    }

    TOpcoesNotaEntrada opcoes;
    QStringList recebidas;
    TMessageCallback mensagens{[this](const IJsonNode& m) -> IJsonNode {
        recebidas << m.AsString();
        return false;
    }};
    TRegistroAnotado registro;
    TRegistroNotaEntrada::Override registroEmUso{registro};
};

TEST_F(Consolidacao, NotaComIPIStFreteSeguroDescontoEDespesasFechaComOQueDeclara)
{
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_FALSE(opcoes.pNotaEntradaErro);
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|582|104,76|18|30|12|6|18|48|8,64|0|0|0|0|0|0|690|690|S",
                                           "2|0|0|0|20|8|4|12|0|0|32|420|75,6|388|690|48,6|508,6|460|S"}));
    // The note's total: 1,000.00 + IPI 100.00 + 50.00 + 20.00 + 10.00 - 30.00 + the retained 48.60, and, recorded,
    // the discount back.
    EXPECT_EQ(db.Rows(Capa), QStringList({"F|582|104,76|48|8,64|32|420|75,6|690|48,6|1198,6|1150|1228,6"}));
    EXPECT_EQ(registro.chamadas, 1);
    EXPECT_EQ(opcoes.poNota.value("TOT_NOTA_FISCAL").toDouble(), 1228.6);
}

// Whichever stage stops the run, the note stays as it was, the answer is false with the stage's message, and the note
// is never marked as consolidated.
TEST_F(Consolidacao, UmaEtapaQueParaNaoDeixaNotaParcial)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        bool estoqueAceita;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem total das mercadorias", "update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = 0", true,
         "mtError#$#Não informado o valor total das mercadorias.\r\nConsolidação não será executada!"},
        {"item bloqueado", "update PEC_ITEM_ESTOQUE set BLOQUEAR_COMPRA = 'S' where ITEM_ESTOQUE = 2", true,
         "mtError#$#O item [B2] não pode ser movimentado, pois encontra-se em processo de Bloqueio para Entrada. "
         "\r\n\r\nConforme marcação do parâmetro em: [Peças - Cadastros - Itens - Aba Manutenção] o campo "
         "[Bloqueado para Entrada]"},
        {"estoque recusado", "", false, "mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        if (*caso.preparo)
            db->Execute(caso.preparo);
        registro.aceita = caso.estoqueAceita;
        recebidas.clear();
        opcoes.pNotaEntradaErro = false;
        EXPECT_FALSE(geral.ValidaItensNotaEntrada(opcoes));
        EXPECT_TRUE(opcoes.pNotaEntradaErro);
        ASSERT_FALSE(recebidas.isEmpty());
        EXPECT_EQ(recebidas.last(), caso.mensagem);
        EXPECT_EQ(db.Rows(Itens), ItensAntes);
        EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"A"}));
        EXPECT_EQ(db.Rows("select count(*) from PEC_ITEM_ESTOQUE where ITEM_ESTOQUE_PUB like '%*'"),
                  QStringList({"0"}));
    }
}

// A statement refused anywhere in the run, its own commit and what comes after it included, leaves the note whole
// and answered as done, or as it was and answered as refused (or raised); never a done note reported as failed.
TEST_F(Consolidacao, UmaGravacaoRecusadaNaoDeixaNada)
{
    const QString marcados = "select count(*) from PEC_ITEM_ESTOQUE where ITEM_ESTOQUE_PUB like '%*'";
    const auto restaura = [&] {
        db.Run("delete from FAT_MOVIMENTO_ITEM; delete from FAT_MOVIMENTO_CAPA;"
               "update PEC_ITEM_ESTOQUE set ITEM_ESTOQUE_PUB = replace(ITEM_ESTOQUE_PUB, '*', '')");
        for (const QString& comando : QString(CompraNotaEntrada).split(u';'))
            if (comando.trimmed().startsWith("insert into FAT_MOVIMENTO_"))
                db->Execute(comando);
    };
    const qint64 antes = db->StatementCount();
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    const qint64 comandos = db->StatementCount() - antes;
    const QStringList capaDepois = db.Rows(Capa);
    const QStringList itensDepois = db.Rows(Itens);
    ASSERT_GT(comandos, 10);
    restaura();
    ASSERT_EQ(db.Rows(Capa), CapaAntes);
    for (int n = 1; n <= comandos; ++n) {
        SCOPED_TRACE(n);
        db->FailStatement(n);
        recebidas.clear();
        opcoes.pNotaEntradaErro = false;
        bool concluida = false;
        bool levantou = false;
        try {
            concluida = geral.ValidaItensNotaEntrada(opcoes);
        } catch (const Error&) {
            levantou = true;
        }
        db->FailStatement(0);
        if (db.Rows(Capa) == capaDepois) {
            EXPECT_TRUE(concluida && !levantou && !opcoes.pNotaEntradaErro) << "done, and reported as failed";
            EXPECT_EQ(db.Rows(Itens), itensDepois);
            EXPECT_EQ(db.Rows(marcados), QStringList({"2"}));
        } else {
            EXPECT_FALSE(concluida);
            EXPECT_TRUE(levantou || (opcoes.pNotaEntradaErro && !recebidas.isEmpty()));
            EXPECT_EQ(db.Rows(Capa), CapaAntes);
            EXPECT_EQ(db.Rows(Itens), ItensAntes);
            EXPECT_EQ(db.Rows(marcados), QStringList({"0"}));
        }
        restaura();
    }
}

// PIS on a base of 60 %: the rewrite from the stored row applies the base percentage once, 1.65 % of 349.20 = 5.76
// (not 1.65 % of 60 % of it). The freight group pays PIS on its whole 48.00 and 32.00 (0.79 and 0.53), and both come
// off the average cost: 690.00 - 5.76 - 0.79 and 460.00 - 3.84 - 0.53 (+ 48.60 retained). A note that declares no
// PIS totals has nothing to reconcile to: the items keep their own amounts and the header takes their sum.
TEST_F(Consolidacao, PisNaBaseReduzidaUmaSoVez)
{
    db.Run(PisNaBaseDe60);
    for (const char* capa : {"update FAT_MOVIMENTO_CAPA set VAL_BASE_PIS = 582, VAL_PIS = 9.60",
                             "update FAT_MOVIMENTO_CAPA set VAL_BASE_PIS = null, VAL_PIS = null"}) {
        SCOPED_TRACE(capa);
        Transaction desfeita(db);
        db->Execute(capa);
        ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select ORDEM, BASE_PIS, VAL_PIS, PCT_PIS, BASE_PIS_OUTROS, VAL_PIS_OUTROS, VAL_CUSTO_MEDIO,"
                          " VAL_CUSTO_MEDIO_SEM_ICMSRET from FAT_MOVIMENTO_ITEM order by ORDEM"),
                  QStringList({"1|349,2|5,76|1,65|48|0,79|683,45|683,45", "2|232,8|3,84|1,65|32|0,53|504,23|455,63"}));
        EXPECT_EQ(db.Rows("select VAL_BASE_PIS, VAL_PIS, BASE_PIS_OUTROS, PIS_OUTROS from FAT_MOVIMENTO_CAPA"),
                  QStringList({"582|9,6|80|1,32"}));
    }
}

// COFINS of 7.6 % on the same 60 %, on a note that declares no COFINS totals: 7.6 % of 349.20 and of 232.80 stay on
// their items, and so does the credit, off each cost with the freight group's (7.6 % of 48.00 and of 32.00):
// 690.00 - 26.54 - 3.65 and 508.60 - 17.69 - 2.43.
TEST_F(Consolidacao, CofinsNaoDeclaradaFicaComOsItens)
{
    db.Run("update FAT_TIPO_TRANSACAO set CALCULA_PIS_COFINS = 'S';"
           "update GER_REVENDA set PCT_PIS = 0, PCT_COFINS = 7.6;"
           "update PEC_ITEM_ESTOQUE set BASE_PIS = 0, BASE_COFINS = 60");
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select ORDEM, BASE_COFINS, VAL_COFINS, VAL_CUSTO_MEDIO from FAT_MOVIMENTO_ITEM order by ORDEM"),
              QStringList({"1|349,2|26,54|659,81", "2|232,8|17,69|488,48"}));
    EXPECT_EQ(db.Rows("select VAL_BASE_COFINS, VAL_COFINS from FAT_MOVIMENTO_CAPA"), QStringList({"582|44,23"}));
}

// The lines that the reform's taxes read take the freight group's ICMS that the consolidation wrote: item 1's
// 104.76 and 8.64.
TEST_F(Consolidacao, OsItensDaNotaLevamOIcmsDoFrete)
{
    db.Run("insert into FAT_CLIENTE (CLIENTE, NOME) values (10, 'Fornecedor')");
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    const QList<Impostos::TItemNotaReforma> itens = funcoes.RateioNota().RetornaItensDaNF({.NumeroNota = 4510,
                                                                                           .SerieNota = "1",
                                                                                           .TipoTransacao = "C01",
                                                                                           .TipoItem = "P",
                                                                                           .Contador = 1,
                                                                                           .Empresa = 1,
                                                                                           .Revenda = 1});
    ASSERT_EQ(itens.size(), 2);
    EXPECT_DOUBLE_EQ(itens[0].VAL_IMPOSTOS, 113.40);
}

// What the note declares beyond its items' PIS lands on the first row with PIS, whose cost gives it back; a note whose
// items have no PIS keeps nothing of its declared PIS.
TEST_F(Consolidacao, DiferencaRestanteVaiParaAPrimeiraLinhaQueSeQualifica)
{
    db.Run(PisNaBaseDe60);
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_BASE_PIS = 582.10, VAL_PIS = 9.65");
    {
        Transaction desfeita(db);
        ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select ORDEM, BASE_PIS, VAL_PIS, VAL_CUSTO_MEDIO from FAT_MOVIMENTO_ITEM order by ORDEM"),
                  QStringList({"1|349,3|5,81|683,4", "2|232,8|3,84|504,23"}));
        EXPECT_EQ(db.Rows("select VAL_BASE_PIS, VAL_PIS from FAT_MOVIMENTO_CAPA"), QStringList({"582,1|9,65"}));
    }
    db.Run("update FAT_TIPO_TRANSACAO set CALCULA_PIS_COFINS = 'N'");
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select ORDEM, BASE_PIS, VAL_PIS from FAT_MOVIMENTO_ITEM order by ORDEM"),
              QStringList({"1|0|0", "2|0|0"}));
    EXPECT_EQ(db.Rows("select VAL_BASE_PIS, VAL_PIS from FAT_MOVIMENTO_CAPA"), QStringList({"0|0"}));
}

// With the smaller item first, the differences still land on the first qualifying row, not on the largest: the 0.10
// of PIS base and 0.05 of PIS go to item 2, now on row 1, whose cost gives the PIS back (504.23 - 0.05).
TEST_F(Consolidacao, DiferencaRestanteVaiParaAPrimeiraLinhaMesmoMenor)
{
    db.Run(PisNaBaseDe60);
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_BASE_PIS = 582.10, VAL_PIS = 9.65;"
           "delete from FAT_MOVIMENTO_ITEM;"
           "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, VAL_IPI,"
           " CODFISCAL_OPERACAO, CODTRIBUTACAO_ITEM, INDTOT, PCT_MARGEM_LUCRO_ITEM)"
           " values (1, 1, 4510, '1', 'C01', 1, 1, 2, 1, 400, 12, 40, 1403, 60, 1, 50);"
           "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, VAL_IPI,"
           " CODFISCAL_OPERACAO, CODTRIBUTACAO_ITEM, INDTOT)"
           " values (1, 1, 4510, '1', 'C01', 1, 2, 1, 2, 600, 18, 60, 1102, 10, 1)");
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select ORDEM, ITEM_ESTOQUE, BASE_PIS, VAL_PIS, VAL_CUSTO_MEDIO from FAT_MOVIMENTO_ITEM"
                      " order by ORDEM"),
              QStringList({"1|2|232,9|3,89|504,18", "2|1|349,2|5,76|683,45"}));
    EXPECT_EQ(db.Rows("select VAL_BASE_PIS, VAL_PIS from FAT_MOVIMENTO_CAPA"), QStringList({"582,1|9,65"}));
}

// Every item's average cost is checked, and the first negative one is shown: the natural-person freight's ICMS of
// 2,000.00, taken off the costs, leaves 690.00 - 1,200.00 and 508.60 - 800.00.
TEST_F(Consolidacao, CustoMedioNegativoBloqueiaMostrandoOPrimeiro)
{
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_ICMS_FRETE_PF = 2000, DEDUZ_ICMS_FPF_CUSTO_PECA = 'S'");
    EXPECT_FALSE(geral.ValidaItensNotaEntrada(opcoes));
    EXPECT_TRUE(opcoes.pNotaEntradaErro);
    ASSERT_FALSE(recebidas.isEmpty());
    EXPECT_EQ(recebidas.last(), "mtError#$#A Nota Fiscal gerou custo médio negativo [-510,00].\r\nA operação não será "
                                "efetuada.");
    EXPECT_EQ(db.Rows(Itens), ItensAntes);
    EXPECT_EQ(registro.chamadas, 0);
}

// Without record mode, or in print mode, the items and the header are written but nothing is recorded.
TEST_F(Consolidacao, SemGravarOuImprimindoNaoRegistra)
{
    for (const auto& [gravar, imprime] : {std::pair{false, false}, std::pair{true, true}}) {
        SCOPED_TRACE(gravar);
        Transaction desfeita(db);
        opcoes.GravarDados = gravar;
        opcoes.ImprimeNota = imprime;
        ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"A"}));
        EXPECT_EQ(db.Rows("select VAL_CUSTO_MEDIO from FAT_MOVIMENTO_ITEM order by ORDEM"),
                  QStringList({"690", "508,6"}));
        EXPECT_EQ(registro.chamadas, 0);
    }
}

// The write-back's branches, one note each, worked by hand from the purchase above (items of 600.00 and 400.00 of a
// note of 1,000.00; costs 690.00 and 508.60).
TEST_F(Consolidacao, RamosDaGravacao)
{
    struct Caso
    {
        const char* nome;
        QString preparo;
        std::function<void(TOpcoesNotaEntrada&)> opcoes;
        QString itens;
        QStringList esperado;
    };
    const Caso casos[] = {
        // The note's service and AFRMM shared by value, 60/40, and added to the costs.
        {"encargos de importação",
         "update FAT_MOVIMENTO_CAPA set VAL_SERVICO_COMANDER = 50, VAL_AFRMM = 10",
         {},
         "VAL_SERVICO_COMANDER, VAL_AFRMM, VAL_CUSTO_MEDIO",
         {"1|30|6|726", "2|20|4|532,6"}},
        // The note's IPI base shared among the items with IPI by value: 60 % and 40 % of 900.00, not each item's own
        // value.
        {"base do IPI da nota",
         "update FAT_MOVIMENTO_CAPA set VAL_BASE_IPI = 900",
         {},
         "VAL_BASE_IPI",
         {"1|540", "2|360"}},
        // The note's PIS kept and shared by value: 60 % and 40 % of the base 1,000.00 and of the PIS 16.50. The costs
        // lose the PIS each item calculated (1.65 % of 582.00 and of 388.00) and the freight group's (1.65 % of
        // 48.00 and of 32.00): 690.00 - 9.60 - 0.79 and 508.60 - 6.40 - 0.53.
        {"PIS da nota mantido",
         QString(PisNaBaseDe60)
             + ";update FAT_MOVIMENTO_CAPA set VAL_BASE_PIS = 1000, VAL_PIS = 16.50;"
               "update PEC_ITEM_ESTOQUE set BASE_PIS = 100",
         [](TOpcoesNotaEntrada& o) { o.UsarEstesVlrsPisCofins = true; },
         "BASE_PIS, VAL_PIS, BASE_PIS_OUTROS, VAL_PIS_OUTROS, VAL_CUSTO_MEDIO",
         {"1|600|9,9|48|0,79|679,61", "2|400|6,6|32|0,53|501,67"}},
        // Items of a simple-shipment operation are not marked as checked; the others take the caller's mark.
        {"itens a conferir",
         "update FAT_TIPO_TRANSACAO set MARCAR_ITENS_CONFERE = 'S';"
         "update FAT_CODFISCAL_OPERACAO set SIMPLES_REMESSA_FCA = 'S' where CODFISCAL_OPERACAO = 1102",
         [](TOpcoesNotaEntrada& o) { o.Conferencia = true; },
         "CONFERENCIA",
         {"1|N", "2|S"}},
        // The rate difference against the dealership's 18 %, from another state's 12 %: 6 % of (582.00 + the freight
        // group's 48.00), and of (388.00 + 32.00 - the retained 48.60) = 22.284, which is less than the retained.
        {"diferencial de alíquota",
         "update FAT_MOVIMENTO_CAPA set DIFERENCIAL_ICMS = 'S', UF_CLIENTE = 'MG';"
         "insert into GER_ESTADO (UF, PCT_ICMS_ESTADUAL, PCT_ICMS_ITEM_NACIONAL) values ('MG', 18, 12)",
         [](TOpcoesNotaEntrada& o) { o.AliqICMSDiferRev = 18; },
         "ALIQUOTA_DIFERENCA_ICMS, DIFERENCA_ICMS_REDUZIDO",
         {"1|12|37,8", "2|12|22,28"}},
        // The PIS under substitution that the note declares, spread by value over the items with a PIS base: 60 %
        // and 40 % of 500.00 and of 10.00.
        {"PIS por substituição",
         QString(PisNaBaseDe60)
             + ";update FAT_MOVIMENTO_CAPA set SOMA_PIS_COFINS = 'S', VAL_BASE_PIS_SUBTRIBUTA = 500,"
               " VAL_PIS_SUBST_TRIBUTARIA = 10",
         {},
         "VAL_BASE_PIS_ST, VAL_PIS_SUBTRIBUTARIA, VAL_BASE_COFINS_ST",
         {"1|300|6|null", "2|200|4|null"}},
        // The natural person's retained ICMS that the note declares, spread by each item's share of the note's total
        // of 1,198.60 (merchandise, IPI, freight group, less the discount, plus the retained 48.60): 600.00 and 60.00,
        // 400.00 and 40.00, into the costs; the first item takes what is left, 198.60 and 19.86.
        {"ICMS retido de pessoa física",
         "update FAT_MOVIMENTO_CAPA set PCT_MVA_ICMSRET_PF = 40, PCT_ALIQICMS_ICMSRET_PF = 12,"
         " BASE_ICMS_RETIDO_PF = 1198.60, VAL_ICMS_RETIDO_PF = 119.86",
         {},
         "BASE_ICMS_RETIDO_PF, VAL_ICMS_RETIDO_PF, VAL_CUSTO_MEDIO",
         {"1|798,6|79,86|769,86", "2|400|40|548,6"}},
        // PIS withheld at the rate of item 1's class, 0.65 % of its PIS base of 349.20 = 2.2698; item 2 has no class.
        {"retenção de PIS",
         QString(PisNaBaseDe60)
             + ";update FAT_TIPO_TRANSACAO set CALCULA_RETENCAO_PIS_COFINS = 'S';"
               "update PEC_ITEM_ESTOQUE set POSICAO_FISCAL = '87089990' where ITEM_ESTOQUE = 1;"
               "insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, PCT_RETENCAO_PIS, PCT_RETENCAO_COFINS)"
               " values ('87089990', 1, 0.65, 3)",
         {},
         "VAL_RETENCAO_PIS, VAL_RETENCAO_COFINS",
         {"1|2,27|0", "2|0|0"}},
        // COFINS withheld at 3 % of item 1's COFINS base of 349.20 (7.6 % on 60 %) = 10.476; item 2 has no class.
        {"retenção de COFINS",
         "update FAT_TIPO_TRANSACAO set CALCULA_PIS_COFINS = 'S', CALCULA_RETENCAO_PIS_COFINS = 'S';"
         "update GER_REVENDA set PCT_PIS = 0, PCT_COFINS = 7.6;"
         "update PEC_ITEM_ESTOQUE set BASE_PIS = 0, BASE_COFINS = 60;"
         "update PEC_ITEM_ESTOQUE set POSICAO_FISCAL = '87089990' where ITEM_ESTOQUE = 1;"
         "insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, PCT_RETENCAO_PIS, PCT_RETENCAO_COFINS)"
         " values ('87089990', 1, 0.65, 3)",
         {},
         "BASE_COFINS, VAL_RETENCAO_PIS, VAL_RETENCAO_COFINS",
         {"1|349,2|0|10,48", "2|232,8|0|0"}},
        // An imported note keeps the ICMS it declares, shared by value among the items taxed by their own operation
        // (both, here): 60 % and 40 % of 582.00 and of 104.76 (62.856 and 41.904). The ICMS on the customs value the
        // items would have been charged is no total to reconcile the first row to.
        {"ICMS da nota importada mantido",
         "update FAT_MOVIMENTO_CAPA set NOTA_PRODUTO_IMPORTADO = 'S';"
         "update FAT_MOVIMENTO_ITEM set CODTRIBUTACAO_ITEM = 10",
         [](TOpcoesNotaEntrada& o) { o.UsarEstesVlrsICMSNormal = true; },
         "BASE_ICMS, VAL_ICMS, VAL_OUTROS, BASE_ICMS_AUX_OUTROS, VALOR_ICMS_AUX_OUTROS",
         {"1|349,2|62,86|0|0|0", "2|232,8|41,9|0|0|0"}},
        // An imported note keeps the other ICMS it declares the same way, 60 % and 40 % of 420.00 and of 75.60, at
        // the items' rate; each item's net value goes to other.
        {"outros ICMS da nota importada mantidos",
         "update FAT_MOVIMENTO_CAPA set NOTA_PRODUTO_IMPORTADO = 'S', BASE_ICMS_AUX_OUTROS = 420,"
         " VALOR_ICMS_AUX_OUTROS = 75.60;"
         "update FAT_MOVIMENTO_ITEM set CODTRIBUTACAO_ITEM = 10",
         [](TOpcoesNotaEntrada& o) { o.UsarEstesVlrsICMSOutros = true; },
         "BASE_ICMS, VAL_ICMS, VAL_OUTROS, BASE_ICMS_AUX_OUTROS, VALOR_ICMS_AUX_OUTROS, ALIQ_ICMS_AUX_OUTROS",
         {"1|0|0|582|252|45,36|18", "2|0|0|388|168|30,24|18"}},
        // On an imported note the IPI base is each item's own value and import duty, not a share of the note's:
        // 600.00 + 50.00 and 400.00, and what the note declares beyond them (1,100.00 - 1,050.00) goes to the first
        // row with IPI. With a net weight the items keep no IPI base, and the difference finds no row above it.
        {"base do IPI da nota importada",
         "update FAT_MOVIMENTO_CAPA set NOTA_PRODUTO_IMPORTADO = 'S', VAL_BASE_IPI = 1100;"
         "update FAT_MOVIMENTO_ITEM set IMPOSTO_IMPORTACAO = 50 where ORDEM = 1",
         {},
         "VAL_BASE_IPI",
         {"1|700", "2|400"}},
        {"base do IPI da nota importada com peso",
         "update FAT_MOVIMENTO_CAPA set NOTA_PRODUTO_IMPORTADO = 'S', VAL_BASE_IPI = 1100, VAL_PESO_LIQUIDO = 10;"
         "update FAT_MOVIMENTO_ITEM set IMPOSTO_IMPORTACAO = 50 where ORDEM = 1",
         {},
         "VAL_BASE_IPI",
         {"1|0", "2|0"}},
        // The ST not shown keeps what exceeds the retained ICMS of its item (800.00 - 690.00, 60.00 - 48.60); an item
        // without retained ICMS keeps none.
        {"ST não destacado",
         "update FAT_MOVIMENTO_ITEM set BASEST_NAO_DESTACADO = 100, VALORST_NAO_DESTACADO = 10 where ORDEM = 1;"
         "update FAT_MOVIMENTO_ITEM set BASEST_NAO_DESTACADO = 800, VALORST_NAO_DESTACADO = 60 where ORDEM = 2",
         {},
         "BASEST_NAO_DESTACADO, VALORST_NAO_DESTACADO",
         {"1|0|0", "2|110|11,4"}},
        // An item without retained ICMS of its own takes the stock's per unit: 2 of 5 units holding 25.00 on 150.00.
        {"retido unitário",
         "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ICMS_RETIDO,"
         " BASE_ICMS_RETIDO) values (1, 1, 1, 5, 25, 150)",
         {},
         "VAL_ICMS_RETIDO_UNITARIO_AUX, BASE_ICMS_RETIDO_UNITARIO_AUX",
         {"1|10|60", "2|48,6|690"}},
        // The retained ICMS to refund, of the taxed item only: its base 582.00 + the freight group's 48.00 + IPI
        // 60.00 = 690.00; 18 % of it less its ICMS 104.76 and its freight group's 8.64.
        {"ICMS retido a ressarcir",
         "update FAT_CODFISCAL_OPERACAO set ICMS_RETIDO = 18 where CODFISCAL_OPERACAO = 1102",
         [](TOpcoesNotaEntrada& o) {
             o.UsarEstesVlrsICMSRet = true;
             o.CalculaICMSRetARessarcir = true;
         },
         "BASE_ICMSRET_ARESSARCIR, VALOR_ICMSRET_ARESSARCIR",
         {"1|690|10,8", "2|null|null"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        TOpcoesNotaEntrada opcoesDoCaso = opcoes;
        if (caso.opcoes)
            caso.opcoes(opcoesDoCaso);
        recebidas.clear();
        ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoesDoCaso)) << recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select ORDEM, " + caso.itens + " from FAT_MOVIMENTO_ITEM order by ORDEM"), caso.esperado);
    }
}

// Where a negative cost does not block (the contact has a return of a zeroed operation), the run goes on with such a
// cost counted as 0 instead of storing the negative.
TEST_F(Consolidacao, CustoMedioNegativoQueNaoBloqueiaContaComoZero)
{
    db.Run(R"(
        update FAT_MOVIMENTO_CAPA set VAL_ICMS_FRETE_PF = 2000, DEDUZ_ICMS_FPF_CUSTO_PECA = 'S';
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E21', 'E', 'D');
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, BLOQUEAR_OS_ZERADA) values (1, 1, 'N');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, FATOPERACAO, FATOPERACAO_ORIGINAL) values (1, 1, 2, '1', 'E21', 1, 77, 2, 1);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, FATOPERACAO, TOT_NOTA_FISCAL, VALDESCONTO) values (1, 1, 1, '1', 'C01', 1, 1, 80, 80)
    )");
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select ORDEM, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET from FAT_MOVIMENTO_ITEM"
                      " where NUMERO_NOTA_FISCAL = 4510 order by ORDEM"),
              QStringList({"1|0|0", "2|0|0"}));
}

// A return keeps the note's PIS and COFINS in currency (the note declares their sums), and the cost takes them off as
// such: 690.00 - 10.00 - 2.50
// and 508.60 - 4.00 (not a hundredth of them).
TEST_F(Consolidacao, DevolucaoTiraOPisECofinsDoCustoEmReais)
{
    db.Run("update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = 'D', CALCULA_PIS_COFINS = 'S';"
           "update FAT_MOVIMENTO_ITEM set VAL_PIS = 10, VAL_COFINS = 2.5 where ORDEM = 1;"
           "update FAT_MOVIMENTO_ITEM set VAL_PIS = 4, VAL_COFINS = 0 where ORDEM = 2;"
           "update FAT_MOVIMENTO_CAPA set VAL_PIS = 14, VAL_COFINS = 2.5");
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select ORDEM, VAL_PIS, VAL_COFINS, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET"
                      " from FAT_MOVIMENTO_ITEM order by ORDEM"),
              QStringList({"1|10|2,5|677,5|677,5", "2|4|0|504,6|456"}));
}

} // namespace
