#include "platform/data/dataset.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/mensagens_capturadas.h"
#include "services/general/notas/notas_fiscais.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace NotaEntrada;

namespace {

/// The residues of the first apportionment run over three items of 100.00 in a note of 300.00, the informed values
/// kept, a tolerance of 0.05.
TEST(NoteEntryResidues, EachNoteValueIsSettledOnItsDesignatedItem)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TEstadoNotaEntrada&)> prepara;
        std::function<void(const TEstadoNotaEntrada&)> confere;
    };
    const Caso casos[] = {
        {"Simples Nacional credit: 3.02 informed, 3.00 summed, the greatest credit takes 0.02",
         [](TEstadoNotaEntrada& e) {
             e.nota.VAL_CREDITO_ICMS_SIMPLES_NAC = 3.02;
             e.itens[0].Val_Credito_ICMS_Simples_Nac = 1;
             e.itens[1].Val_Credito_ICMS_Simples_Nac = 2;
         },
         [](const TEstadoNotaEntrada& e) {
             EXPECT_DOUBLE_EQ(e.itens[0].Val_Credito_ICMS_Simples_Nac, 1);
             EXPECT_DOUBLE_EQ(e.itens[1].Val_Credito_ICMS_Simples_Nac, 3.02 - 1);
             EXPECT_DOUBLE_EQ(e.somas.CreditoSimplesNac, 3.02);
         }},
        {"ICMS relief of 10.00: 3.33 each, the first of the equal greatest shares takes 0.01",
         [](TEstadoNotaEntrada& e) { e.nota.VAL_ICMS_COMO_DESCONTO = 10; },
         [](const TEstadoNotaEntrada& e) {
             EXPECT_DOUBLE_EQ(e.itens[0].Vlr_ICMS_Desonerado, 3.34);
             EXPECT_DOUBLE_EQ(e.itens[1].Vlr_ICMS_Desonerado, 3.33);
             EXPECT_DOUBLE_EQ(e.itens[2].Vlr_ICMS_Desonerado, 3.33);
         }},
        {"freight of 10.00 spread by share: 333 cents each, 1 cent to the first",
         [](TEstadoNotaEntrada& e) {
             e.opcoes.UsarEsteVlrFreteRateio = true;
             e.nota.VAL_FRETE = 10;
         },
         [](const TEstadoNotaEntrada& e) {
             EXPECT_EQ(e.itens[0].Vlr_Frete.Valor(), 334);
             EXPECT_EQ(e.itens[1].Vlr_Frete.Valor(), 333);
             EXPECT_EQ(e.itens[2].Vlr_Frete.Valor(), 333);
             EXPECT_EQ(e.somas.Frete.Valor(), 1000);
         }},
        {"PIS/COFINS on natural-person freight of 10.01 over bases of 10.00: the greatest base takes 0.01",
         [](TEstadoNotaEntrada& e) {
             e.nota.RATEIO_PIS_COFINS_FPF_TUDO = "S";
             e.nota.VAL_FRETE_PF = 10.01;
             e.somas.BasePisFPF = 10;
             e.somas.MaiorBasePisFPF = 1;
             RItemLista& item = e.itens[1];
             item.PctPISItem = 1.65;
             item.PctCOFINSItem = 7.6;
             item.Base_PIS_FPF = item.Base_COFINS_FPF = 5;
         },
         [](const TEstadoNotaEntrada& e) {
             const RItemLista& item = e.itens[1];
             EXPECT_DOUBLE_EQ(item.Base_PIS_FPF, 5.01);
             EXPECT_DOUBLE_EQ(item.Base_COFINS_FPF, 5.01);
             // 1.65 % of 5.01 is 0.082665; 7.6 % of it 0.38076.
             EXPECT_DOUBLE_EQ(item.VAL_PIS_FPF, 0.08);
             EXPECT_DOUBLE_EQ(item.VAL_COFINS_FPF, 0.38);
             EXPECT_DOUBLE_EQ(e.itens[0].Base_PIS_FPF, 0);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        MensagensCapturadas mensagens;
        TOpcoesNotaEntrada opcoes;
        opcoes.cbPfMensagem = &mensagens.callback;
        opcoes.PAjustarDiferencas = true;
        TEstadoNotaEntrada estado{.opcoes = opcoes};
        estado.nota.TOT_MERCADORIA = 300;
        estado.nota.Tolerancia = 0.05;
        estado.nota.DiferencaInformadoCalculado = "I";
        for (int i = 0; i < 3; ++i) {
            RItemLista& item = estado.itens.emplace_back();
            item.Vlr_Total = 100;
            item.Pct_Item = 100.0 / 300;
        }
        estado.somas.MaiorPctItem = 0;
        caso.prepara(estado);

        ASSERT_TRUE(RateiaValoresNotaEntrada(estado));

        caso.confere(estado);
        EXPECT_FALSE(opcoes.pNotaEntradaErro);
    }
}

/// The second run over note 4510 of dealership 1.1, the informed values kept, a tolerance of 0.05.
struct SecondRun : Test, TestServices, MensagensCapturadas
{
    SecondRun()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
               " TIPO_TRANSACAO, CONTADOR, STATUS) values (1, 1, 4510, '1', 'C01', 1, 'A')");
        geral.Notas().AbreNota(4510, "1", "C01", 1);
        opcoes.cbPfMensagem = &callback;
        estado.nota.Tolerancia = 0.05;
        estado.nota.DiferencaInformadoCalculado = "I";
        estado.nota.BCRedIsenOut = "O";
        estado.nota.FRETE_USA_CODTRBUT_ITEM = "N";
        estado.nota.CalculaPisCofins = "N";
    }

    /// An item of `valor` at 18 % on a base reduced to 60 %.
    static RItemLista Item(int ordem, double valor)
    {
        RItemLista it;
        it.OrdemItem = ordem;
        it.CodigoItem = ordem;
        it.OperFiscal = 1;
        it.Tributado = true;
        it.Vlr_Total = valor;
        it.AliqICMS = 18;
        it.BaseICMS = 60;
        return it;
    }

    bool Concilia() { return ConciliaICMSNotaEntrada(estado, recursos); }

    QStringList Nota(const char* colunas)
    {
        return db.Rows(QString("select %1 from FAT_MOVIMENTO_CAPA where NUMERO_NOTA_FISCAL = 4510").arg(colunas));
    }

    TOpcoesNotaEntrada opcoes;
    TEstadoNotaEntrada estado{.opcoes = opcoes};
    TRecursosNotaEntrada recursos{.geral = geral, .conexao = conexao, .datasets = geral.Notas()};
};

TEST_F(SecondRun, TheReducedBaseDifferenceIsSettledOnTheItemWithTheGreatestDifference)
{
    estado.nota.BaseCalculoReduzida = "S";
    estado.itens = {Item(1, 100), Item(2, 1000)};
    ASSERT_TRUE(CalculaImpostosItensNotaEntrada(estado, recursos));
    // 18 % of the full 100.00 and 1,000.00 less the ICMS of their reduced bases, 10.80 and 108.00.
    ASSERT_DOUBLE_EQ(estado.itens[0].Diferenca_ICMS_Reduzido, 7.2);
    ASSERT_DOUBLE_EQ(estado.itens[1].Diferenca_ICMS_Reduzido, 72);
    EXPECT_EQ(estado.somas.MaiorDiferencaICMSReduzido, 1);
    db.Run("update FAT_MOVIMENTO_CAPA set DIFERENCA_ICMS_REDUZIDO = 79.23");
    geral.Notas().AbreNota(4510, "1", "C01", 1);

    ASSERT_TRUE(Concilia()) << mensagens.join("\n").toStdString();

    EXPECT_THAT(mensagens, IsEmpty());
    EXPECT_DOUBLE_EQ(estado.itens[0].Diferenca_ICMS_Reduzido, 7.2);
    EXPECT_DOUBLE_EQ(estado.itens[1].Diferenca_ICMS_Reduzido, 72.03);
    EXPECT_DOUBLE_EQ(estado.somas.DiferencaICMSReduzido, 79.23);
}

TEST_F(SecondRun, OtherIcmsIsWrittenWhenTheNoteHasNoneAndElseSettledUnlessItsItemPaysRetainedIcms)
{
    struct Caso
    {
        const char* nome;
        const char* nota;
        bool aRecolher;
        double valorItem;
        double baseItem;
        const char* linha;
    };
    const Caso casos[] = {
        {"no other base on the note: the sums are written", "BASE_ICMS_AUX_OUTROS = 0, VALOR_ICMS_AUX_OUTROS = 0",
         false, 9, 50, "100|18"},
        {"informed 18.02 and 100.03: the greatest other ICMS takes the differences",
         "BASE_ICMS_AUX_OUTROS = 100.03, VALOR_ICMS_AUX_OUTROS = 18.02", false, 9.02, 50.03, "100,03|18,02"},
        {"the item pays retained ICMS imported with the note: nothing settled",
         "BASE_ICMS_AUX_OUTROS = 100.03, VALOR_ICMS_AUX_OUTROS = 18.02", true, 9, 50, "100,03|18,02"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        db.Run(QString("update FAT_MOVIMENTO_CAPA set %1").arg(caso.nota));
        geral.Notas().AbreNota(4510, "1", "C01", 1);
        estado.nota.ICMSRetARecolher = true;
        estado.itens = {Item(1, 100), Item(2, 100)};
        for (RItemLista& item : estado.itens) {
            item.Valor_ICMS_Aux_Outros = 9;
            item.VlrBase_ICMS_Aux_Outros = 50;
        }
        RItemLista& segundo = estado.itens[1];
        segundo.TemICMSRetARecolher = caso.aRecolher;
        segundo.Vlr_Base_ICMS_RT_IMPORTADO_NFE = 40;
        estado.somas = {};
        estado.somas.ValorICMSAuxOutros = 18;
        estado.somas.BaseICMSAuxOutros = 100;
        estado.somas.MaiorICMSAuxOutros = 1;

        ASSERT_TRUE(Concilia()) << mensagens.join("\n").toStdString();

        EXPECT_THAT(mensagens, IsEmpty());
        EXPECT_DOUBLE_EQ(segundo.Valor_ICMS_Aux_Outros, caso.valorItem);
        EXPECT_DOUBLE_EQ(segundo.VlrBase_ICMS_Aux_Outros, caso.baseItem);
        EXPECT_DOUBLE_EQ(estado.itens[0].Valor_ICMS_Aux_Outros, 9);
        EXPECT_THAT(Nota("BASE_ICMS_AUX_OUTROS, VALOR_ICMS_AUX_OUTROS"), ElementsAre(caso.linha));
    }
}

} // namespace
