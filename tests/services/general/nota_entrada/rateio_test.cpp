#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/mensagens_capturadas.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace NotaEntrada;

namespace {

/// A run state over a note of 300.00 in merchandise, without the database.
struct Apportionment : Test, MensagensCapturadas
{
    Apportionment()
    {
        opcoes.cbPfMensagem = &callback;
        opcoes.PAjustarDiferencas = true;
        estado.nota.TOT_MERCADORIA = 300;
        estado.nota.Tolerancia = 0.05;
        estado.nota.DiferencaInformadoCalculado = "I";
    }

    RItemLista& Item(double valor, double pctDesc = 0)
    {
        RItemLista& item = estado.itens.emplace_back();
        item.Vlr_Total = valor;
        item.PctDesc = pctDesc;
        item.Pct_Item = valor / 300;
        return item;
    }

    std::vector<double> Descontos() const
    {
        std::vector<double> centavos;
        for (const RItemLista& item : estado.itens)
            centavos.push_back(item.Vlr_Desc.Valor());
        return centavos;
    }

    TOpcoesNotaEntrada opcoes;
    TEstadoNotaEntrada estado{.opcoes = opcoes};
};

TEST_F(Apportionment, TheNoteDiscountIsSpreadByValueAndItsDifferenceSettledByTheParameters)
{
    struct Caso
    {
        const char* nome;
        const char* bloqueio;
        const char* manter;
        double tolerancia;
        bool resultado;
        std::vector<double> centavos;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"within the tolerance, absorbed silently", "", "I", 0.05, true, {334, 333, 333}, nullptr},
        {"within the tolerance, blocked by the parameter",
         "S",
         "I",
         0.05,
         false,
         {333, 333, 333},
         "mtWarning#$#A Diferença entre o valor informado [10,00] e o valor calculado [9,99] do campo [Valor do "
         "Desconto] é maior que o permitido.\r\n\r\nConsolidação não será executada!"},
        {"the calculated value kept", "", "C", 0.05, true, {333, 333, 333}, nullptr},
        {"beyond the tolerance, the informed value kept",
         "",
         "I",
         0,
         true,
         {334, 333, 333},
         "mtWarning#$#A Diferença entre o valor informado [10,00] e o valor calculado [9,99] do campo [Valor do "
         "Desconto] é maior que o permitido.\r\nSerá considerado o valor [Informado], conforme parâmetro [Tratar "
         "diferenças de valores na entrada de peças pelo valor:] em Peças - Parâmetros, aba [Compras]."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        opcoes.pNotaEntradaErro = false;
        estado.itens.clear();
        estado.somas = {};
        estado.nota.VALDESCONTO = estado.somas.DescontoNota = 10;
        estado.nota.BloqueiaDiferenca = caso.bloqueio;
        estado.nota.DiferencaInformadoCalculado = caso.manter;
        estado.nota.Tolerancia = caso.tolerancia;
        Item(100);
        Item(100);
        Item(100);

        EXPECT_EQ(RateiaValoresNotaEntrada(estado), caso.resultado);

        EXPECT_EQ(Descontos(), caso.centavos);
        EXPECT_EQ(opcoes.pNotaEntradaErro, !caso.resultado);
        EXPECT_EQ(mensagens, caso.mensagem ? QStringList{caso.mensagem} : QStringList{});
        if (caso.resultado) {
            EXPECT_DOUBLE_EQ(estado.somas.DescontoNota, caso.manter == QString("C") ? 9.99 : 10);
        }
    }
}

TEST_F(Apportionment, AnAdjustmentThatLeavesTheDiscountNegativeBlocks)
{
    opcoes.Tipo_Desconto = 1;
    estado.nota.VALDESCONTO = 0.5;
    Item(100, 1);
    Item(100, 1);

    EXPECT_FALSE(RateiaValoresNotaEntrada(estado));

    EXPECT_TRUE(opcoes.pNotaEntradaErro);
    ASSERT_THAT(mensagens, SizeIs(2));
    EXPECT_EQ(mensagens[1], "mtWarning#$#O Valor da diferença [-1,50] ajustado no campo [Valor do Desconto], deixou o "
                            "mesmo negativo [-0,50].\r\nConsolidação não será executada!");
}

TEST_F(Apportionment, TaxReformTotalsOnlyWarnAndTheFreightOfANaturalPersonGoesToTheFirstGreatestShare)
{
    estado.nota.ReformaNota.ValCBS = 10;
    // Within the tolerance: no warning.
    estado.nota.ReformaNota.ValsIS = 1.02;
    estado.nota.ReformaNota.ValIBS = 5.10;
    estado.nota.VAL_FRETE_PF = 10.01;
    for (int i = 0; i < 2; ++i) {
        RItemLista& item = Item(150);
        item.ValCBS = 4;
        item.ValIBS = 2.5;
        item.ValsIS = 0.5;
        // As the gathering leaves them: each half of 10.01 rounded up to 5.01.
        item.Vlr_FretePF = Centavos::DeCentavos(501);
        estado.somas.FretePF += item.Vlr_FretePF;
    }
    estado.somas.MaiorPctItem = 0;

    EXPECT_TRUE(RateiaValoresNotaEntrada(estado));

    EXPECT_THAT(mensagens, ElementsAre("mtWarning#$#Existe Diferença entre o valor informado [5,10] e o valor somado "
                                       "[5,00] do campo [Valor do IBS]. Será considerado o valor da soma dos itens!",
                                       "mtWarning#$#Existe Diferença entre o valor informado [10,00] e o valor somado "
                                       "[8,00] do campo [Valor da Valor do CBS]. Será considerado o valor da soma "
                                       "dos itens!"));
    EXPECT_EQ(estado.itens[0].ValCBS, 4);
    EXPECT_EQ(estado.itens[0].Vlr_FretePF.Valor(), 500);
    EXPECT_EQ(estado.itens[1].Vlr_FretePF.Valor(), 501);
    EXPECT_FALSE(opcoes.pNotaEntradaErro);
}

TEST_F(Apportionment, AComparisonNotShownStillReportsItsDifference)
{
    double diferenca = 0;
    EXPECT_TRUE(ComparaDiferenca(estado, "Valor de ICMS Retido", "N", diferenca, 20, 18.5));
    EXPECT_DOUBLE_EQ(diferenca, 1.5);
    EXPECT_FALSE(ComparaDiferenca(estado, "Valor de ICMS Retido", "S", diferenca, 20, 20));
    EXPECT_THAT(mensagens, IsEmpty());
}

TEST(NoteEntryArithmetic, RoundsAsTheConsolidationDoes)
{
    // 50 % of 100.25 is 50.125: half-even gives 50.12, so the whole is 60.12 and not 60.13.
    EXPECT_DOUBLE_EQ(ValorPercentual(2, 50, 10, 100, 100.25), 60.12);
    EXPECT_DOUBLE_EQ(ValorPercentual(2, 100, 0, 18, 123.45), 22.22);
    EXPECT_DOUBLE_EQ(ValorPorDentro(2, 82, 18), 100);
    EXPECT_DOUBLE_EQ(ValorPorDentro(2, 50, 100), 50);
    double base = 0;
    double imposto = 0;
    CalculaBaseEImposto("N", -2, base, 100.999, 100, 18, imposto);
    EXPECT_DOUBLE_EQ(base, 100.99);
    EXPECT_DOUBLE_EQ(imposto, 18.17);
    CalculaBaseEImposto("S", -2, base, 100.999, 100, 18, imposto);
    EXPECT_DOUBLE_EQ(base, 101);
    EXPECT_DOUBLE_EQ(imposto, 18.18);
    EXPECT_DOUBLE_EQ(MaiorValor(10.02, 10), 10.02);
    EXPECT_DOUBLE_EQ(MaiorValor(10.01, 10), 10);
    EXPECT_DOUBLE_EQ(AplicaMVA("N", 100, 33.333), 133.33);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, -2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfAway(-0.125, -2), -0.13);
}

} // namespace
