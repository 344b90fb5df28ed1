#include "services/general/nota_entrada/consolidacao.h"

#include "platform/data/dataset.h"
#include "services/general/notas/notas_fiscais.h"
#include "services/support/test_services.h"

#include <gtest/gtest.h>

namespace {

/// An item of 1,000.00 at 18 % of ICMS on its whole value, PIS 1.65 % and COFINS 7.6 % on its whole value.
RItemLista Item(int ordem, double valor)
{
    RItemLista it;
    it.OrdemItem = ordem;
    it.CodigoItem = ordem;
    it.OperFiscal = 1;
    it.Tributado = true;
    it.Vlr_Total = valor;
    it.AliqICMS = 18;
    it.BaseICMS = 100;
    it.BasePIS = 100;
    it.BaseCOFINS = 100;
    it.PctPISItem = 1.65;
    it.PctCOFINSItem = 7.6;
    return it;
}

class ImpostosItens : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        db.Run(
            "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, STATUS) values (1, 1, 4510, '1', 'C01', 1, 'A')");
        geral.Notas().AbreNota(4510, "1", "C01", 1);
        estado.nota.CalculaPisCofins = "S";
        estado.nota.BCRedIsenOut = "O";
        estado.nota.FRETE_USA_CODTRBUT_ITEM = "N";
        opcoes.PAjustarDiferencas = true;
    }

    void Calcula()
    {
        TRecursosNotaEntrada recursos{geral, conexao, geral.Notas()};
        ASSERT_TRUE(CalculaImpostosItensNotaEntrada(estado, recursos));
    }

    TOpcoesNotaEntrada opcoes;
    TEstadoNotaEntrada estado{.opcoes = opcoes};
};

// The IPI joins the ICMS base; the discount (in cents) leaves it; the last item takes what the note declares beyond
// the others' ICMS when that is within 0.05 of its own. PIS and COFINS leave in cents.
TEST_F(ImpostosItens, ICMSComIPINaBaseEUltimoItemComOResto)
{
    estado.nota.SOMA_IPI_BASE_ICMS = true;
    estado.nota.VAL_ICMS = 249.03;
    RItemLista primeiro = Item(1, 1000);
    primeiro.Vlr_Desc = Centavos::DeCentavos(5000);
    primeiro.Vlr_IPI = 100;
    RItemLista segundo = Item(2, 500);
    segundo.AliqICMS = 12;
    estado.itens = {primeiro, segundo};
    Calcula();

    const RItemLista& a = estado.itens[0];
    const RItemLista& b = estado.itens[1];
    // 18 % of (950.00 + 100.00).
    EXPECT_DOUBLE_EQ(a.Vlr_ICMS.Valor(), 18900);
    EXPECT_DOUBLE_EQ(a.Vlr_Base_ICMS, 1050);
    // 12 % of 500.00 is 60.00; the note declares 249.03 - 189.00 = 60.03.
    EXPECT_DOUBLE_EQ(b.Vlr_ICMS.Valor(), 6003);
    EXPECT_DOUBLE_EQ(b.Vlr_Base_ICMS, 500);
    // 1.65 % of 950.00 = 15.675, rounded up at the half; 7.6 % of 950.00.
    EXPECT_DOUBLE_EQ(a.Vlr_PIS.Valor(), 1568);
    EXPECT_DOUBLE_EQ(a.Vlr_COFINS.Valor(), 7220);
    EXPECT_DOUBLE_EQ(a.Vlr_Base_PIS, 950);
    EXPECT_DOUBLE_EQ(estado.somas.ICMS, 249.03);
    EXPECT_DOUBLE_EQ(estado.somas.BaseICMS, 1550);
    EXPECT_DOUBLE_EQ(estado.somas.BasePisItens, 1450);
    EXPECT_EQ(estado.somas.MaiorICMS, 0);
}

// Beyond 0.05 the last item keeps its own ICMS.
TEST_F(ImpostosItens, ForaDaToleranciaOUltimoItemFicaComOSeu)
{
    estado.nota.VAL_ICMS = 240.10;
    estado.itens = {Item(1, 1000), Item(2, 250)};
    Calcula();
    EXPECT_DOUBLE_EQ(estado.itens[1].Vlr_ICMS.Valor(), 4500);
}

// A base of 60 % taxes 600.00 and puts the 400.00 left out among the "other" amounts.
TEST_F(ImpostosItens, BaseReduzidaVaiParaOutros)
{
    RItemLista it = Item(1, 1000);
    it.BaseICMS = 60;
    estado.itens = {it};
    Calcula();
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_ICMS.Valor(), 10800);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_Base_ICMS, 600);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_Outros, 400);
    EXPECT_DOUBLE_EQ(estado.somas.Outros, 400);
}

// ICMS that the note does not record moves to the other-ICMS members in currency (20.00, not 2,000), and the item
// ends without rate; a Simples Nacional credit leaves an item without own ICMS.
TEST_F(ImpostosItens, ICMSNaoGravadoNaNotaESimplesNacional)
{
    RItemLista naoGrava = Item(1, 200);
    naoGrava.AliqICMS = 10;
    naoGrava.CalculaICMSNaogravaNaNF = true;
    RItemLista simples = Item(2, 300);
    simples.Val_Credito_ICMS_Simples_Nac = 5;
    estado.itens = {naoGrava, simples};
    Calcula();

    const RItemLista& a = estado.itens[0];
    EXPECT_DOUBLE_EQ(a.Valor_ICMS_Aux_Outros, 20);
    EXPECT_DOUBLE_EQ(a.VlrBase_ICMS_Aux_Outros, 200);
    EXPECT_DOUBLE_EQ(a.Aliq_ICMS_Aux_Outros, 10);
    EXPECT_DOUBLE_EQ(a.Vlr_Outros, 200);
    EXPECT_DOUBLE_EQ(a.Vlr_ICMS.Valor(), 0);
    EXPECT_DOUBLE_EQ(a.AliqICMS, 0);
    EXPECT_TRUE(estado.somas.ICMSNaoGravadoNaNota);
    EXPECT_DOUBLE_EQ(estado.somas.ValorICMSAuxOutros, 20);

    EXPECT_DOUBLE_EQ(estado.itens[1].Vlr_ICMS.Valor(), 0);
    EXPECT_DOUBLE_EQ(estado.itens[1].Vlr_Base_ICMS, 0);
    EXPECT_DOUBLE_EQ(estado.somas.ICMS, 0);
}

// In the XML-values-only mode the note's PIS and COFINS (currency) are kept and go on in cents like the calculated
// ones; a return keeps them in currency, so 15.675 stays 1,567.5 cents rather than being rounded.
TEST_F(ImpostosItens, PisCofinsLidosFicamEmCentavos)
{
    struct Caso
    {
        const char* subtipo;
        double pisCentavos, cofinsCentavos;
    };
    for (const Caso& caso : {Caso{"", 1568, 7220}, Caso{"D", 1567.5, 7220}}) {
        SCOPED_TRACE(caso.subtipo);
        estado.nota.SomenteValoresXml = true;
        estado.nota.SubtipoTransacao = caso.subtipo;
        estado.somas = {};
        RItemLista it = Item(1, 950);
        it.Vlr_PIS_Lido = 15.675;
        it.Vlr_COFINS_Lido = 72.20;
        estado.itens = {it};
        Calcula();
        EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_PIS.Valor(), caso.pisCentavos);
        EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_COFINS.Valor(), caso.cofinsCentavos);
    }
}

// The note's own ICMS of an operation-kind-3 item under the XML switch goes on in cents (36.00 is 3,600 cents and
// sums as 36.00); the reduced-base split also runs on the tax-load-to-pay path, which calculates no own ICMS: of
// 1,000.00 at a 60 % base, 400.00 go to the "other" amounts.
TEST_F(ImpostosItens, ICMSEmCentavosEBaseReduzidaEmTodoCaminho)
{
    estado.nota.CONSIDERA_ICMS_ST_XML = true;
    RItemLista outros = Item(1, 200);
    outros.OperFiscal = 3;
    outros.Vlr_ICMS_Lido = 36;
    estado.itens = {outros};
    Calcula();
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_ICMS.Valor(), 3600);
    EXPECT_DOUBLE_EQ(estado.somas.ICMS, 36);

    estado.nota.CONSIDERA_ICMS_ST_XML = false;
    estado.somas = {};
    opcoes.EstPecas_ST = true;
    RItemLista carga = Item(1, 1000);
    carga.BaseICMS = 60;
    carga.CalculaSTCargaTrib = true;
    carga.TemICMSRetARecolher = true;
    estado.itens = {carga};
    Calcula();
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_ICMS.Valor(), 0);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_Base_ICMS, 1000);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_Outros, 400);
}

// The freight group's PIS: the deferred ICMS of the group comes off its base only where the ICMS comes off too, so
// alone that switch leaves 1.65 % of the whole 100.00; with both, 100.00 - 18.00 - 10.00 = 72.00 pays 1.19.
TEST_F(ImpostosItens, DiferidoDoFreteSaiDaBasePisSoComOICMS)
{
    struct Caso
    {
        bool excluiICMS;
        double base, pisCentavos;
    };
    for (const Caso& caso : {Caso{false, 100, 165}, Caso{true, 72, 119}}) {
        SCOPED_TRACE(caso.excluiICMS);
        estado.nota.bPvExcluirICMSBasePisCofins = caso.excluiICMS;
        estado.nota.bPvEclICMSDiferBasePisCofins = true;
        estado.somas = {};
        RItemLista it = Item(1, 1000);
        it.Vlr_Frete = Centavos::DeCentavos(10000);
        it.ValICMSFSEE = 18;
        it.ValICMSDiferidoFSEE = 10;
        estado.itens = {it};
        Calcula();
        EXPECT_DOUBLE_EQ(estado.itens[0].Base_PISOutros, caso.base);
        EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_PISOutros.Valor(), caso.pisCentavos);
    }
}

// An imported note with a net weight: the customs value leaves out the import duty and takes the item's own expenses
// and surcharge, 1,000.00 + IPI 50.00 + 10.00 + 20.00 + 5.00 + 3.00 = 1,088.00, grossed up at 18 % to 1,326.83 with
// an ICMS of 238.83; the retained base keeps the duty and the note's expenses share (40.00 × 1,000 / 2,000) but no
// surcharge share, 1,000.00 + 50.00 + 100.00 + 20.00 + 10.00 + 5.00 = 1,185.00.
TEST_F(ImpostosItens, ImportacaoComPesoLiquido)
{
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_PESO_LIQUIDO = 12, VAL_DESP_ADUANEIRA = 40, VAL_MAJORACAO_COFINS = 8");
    geral.Notas().AbreNota(4510, "1", "C01", 1);
    estado.nota.NOTA_PRODUTO_IMPORTADO = "S";
    estado.nota.TOT_MERCADORIA = 2000;
    opcoes.EstPecas_ST = true;
    RItemLista it = Item(1, 1000);
    it.BasePIS = 0;
    it.BaseCOFINS = 0;
    it.Vlr_IPI = 50;
    it.Imposto_importacao = 100;
    it.Val_txsiscomex = 10;
    it.Val_desp_aduaneira = 20;
    it.Val_afrmm = 5;
    it.Val_majoracao_cofins = 3;
    it.PctICMSRet = 18;
    estado.itens = {it};
    Calcula();
    const RItemLista& a = estado.itens[0];
    EXPECT_DOUBLE_EQ(a.Vlr_Base_ICMS, 1326.83);
    EXPECT_DOUBLE_EQ(a.Vlr_ICMS.Valor(), 23883);
    EXPECT_DOUBLE_EQ(a.Vlr_Base_ICMS_RT, 1185);
    EXPECT_DOUBLE_EQ(a.Vlr_ICMS_RT, -25.53);
    EXPECT_DOUBLE_EQ(estado.somas.ICMS, 238.83);
}

// A part under substitution taxed as "other" adds its other-ICMS members to the sums whatever its rate: without one it
// keeps those of its row (5.00 on 50.00) and they count.
TEST_F(ImpostosItens, PecaSubstituidaSemAliquotaSomaSeusOutros)
{
    opcoes.EstPecas_ST = true;
    RItemLista it = Item(1, 100);
    it.OperFiscal = 3;
    it.ICMSRet_por_Subst = true;
    it.AliqICMS = 0;
    it.Valor_ICMS_Aux_Outros = 5;
    it.VlrBase_ICMS_Aux_Outros = 50;
    estado.itens = {it};
    Calcula();
    EXPECT_DOUBLE_EQ(estado.somas.ValorICMSAuxOutros, 5);
    EXPECT_DOUBLE_EQ(estado.somas.BaseICMSAuxOutros, 50);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_ICMS.Valor(), 0);
}

// The retained ICMS of a part under substitution: a margin of 40 % over the value and its IPI, at 18 %. Only the
// other-ICMS value comes off it (none here); a part taxed as "other" carries its own ICMS there.
TEST_F(ImpostosItens, ICMSRetidoCalculado)
{
    opcoes.EstPecas_ST = true;
    RItemLista it = Item(1, 1000);
    it.AliqICMS = 12;
    it.Vlr_IPI = 50;
    it.PctICMSRet = 18;
    it.PctMargemLucroItem = 40;
    it.ArredICMS = "S";
    estado.itens = {it};
    Calcula();
    // Base: (1,000.00 + 50.00) x 1.4 = 1,470.00; ICMS: 18 % of it.
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_Base_ICMS_RT, 1470);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_ICMS_RT, 264.60);
    EXPECT_DOUBLE_EQ(estado.somas.BaseICMSRetido, 1470);
    EXPECT_EQ(estado.somas.MaiorBaseICMSRT, 0);
}

} // namespace
