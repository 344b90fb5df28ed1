// The interstate ICMS of a sale and the fiscal look-ups around it, on Firebird.

#include "services/functions/funcoes_gerais.h"
#include "services/functions/taxes/tributos.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace Impostos;

namespace {

struct DifalVenda : Test, TestServices
{
    const TDifal& difal = funcoes.Tributos().Difal();

    DifalVenda()
    {
        aplicacao.DadosRevenda.UFRevenda = "RS";
        db.Run(R"(
            insert into GER_REVENDA (EMPRESA, REVENDA, UF, PCT_PARTILHA_ICMS_INTER) values (1, 1, 'RS', 100);
            insert into GER_REVENDA (EMPRESA, REVENDA, UF) values (1, 2, 'SC');
            insert into GER_ESTADO (UF, FORMA_CALC_IMPOSTOS_NT2015_03, ICMSST_PELA_DIFAL, ICMSST_DIFAL_VEI_NOVO,
                FCP_COMPOE_ICMSST_DIFAL) values ('SC', 'F', 'S', 'N', 'S');
            insert into GER_ESTADO (UF, FORMA_CALC_IMPOSTOS_NT2015_03) values ('MG', 'S');
            insert into FAT_CATEGORIA_CLIENTE (CATEGORIA, CONSUMIDOR_FINAL) values (4, 'S');
            insert into FAT_CATEGORIA_CLIENTE (CATEGORIA, CONSUMIDOR_FINAL) values (5, 'N');
            insert into FAT_CLIENTE (CLIENTE, FISJUR, ENDERECO_MALA, UF_ENTREGA, UF_COBRANCA, CATEGORIA, INDICADOR_IE)
                values (600, 'F', 1, 'SC', 'PR', 4, 9);
            insert into FAT_CLIENTE (CLIENTE, FISJUR, ENDERECO_MALA, UF_ENTREGA, CATEGORIA, INDICADOR_IE)
                values (601, 'J', 1, 'SC', 5, 1);
            insert into FAT_PESSOA_JURIDICA (CLIENTE, INSCRICAO_ESTADUAL) values (601, '123');
            insert into FAT_CLIENTE (CLIENTE, FISJUR, ENDERECO_MALA, UF_ENTREGA, CATEGORIA) values (602, 'F', 1, 'PR', 4);
            insert into FAT_CLIENTE (CLIENTE, FISJUR, ENDERECO_MALA, UF_ENTREGA, CATEGORIA) values (603, 'F', 1, 'MG', 4);
            insert into FAT_CLIENTE (CLIENTE, FISJUR, ENDERECO_MALA, UF_COBRANCA, INDICADOR_IE) values (604, 'F', 2, 'PR', 2);
            insert into FAT_CLIENTE (CLIENTE, FISJUR, ENDERECO_MALA, INDICADOR_IE) values (605, 'J', 3, 2);
            insert into FAT_CLIENTE (CLIENTE, FISJUR, PRODUTOR_RURAL, INDICADOR_IE) values (606, 'F', 'S', null);
            insert into FAT_PESSOA_FISICA (CLIENTE, INSCRICAO_ESTADUAL) values (606, '77');
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQ_DIFERIMENTO_ICMS, INDTOT)
                values (1, 1, 6108, 50, null);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, INDTOT) values (1, 1, 5949, 0);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_UF_DESTINO,
                ALIQ_ICMS_UF_ENVOLVI, ALIQ_ICMS_COMB_POBRE, PCT_BASE, ALIQ_FCP_ST) values (1, 1, 6108, 'SC', 18, 12, 2, 0, 1.5);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_UF_DESTINO,
                ALIQ_ICMS_UF_ENVOLVI, ALIQ_FCP_ST) values (1, 1, 6108, 'PR', 19, 12, 1);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_UF_DESTINO,
                ALIQ_ICMS_UF_ENVOLVI) values (1, 1, 6108, 'MG', 18, 12);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_FCP_ST) values (1, 1, 6108, 'RS', 2.5);
            insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, COD_LOCAL_ENTREGA, UF_ENTREGA,
                CONSUMIDOR_FINAL, INDICADOR_PRESENCA) values (1, 1, 70, 'P', 602, 'PR', 'S', 2);
            insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, COD_LOCAL_ENTREGA, UF_ENTREGA,
                CONSUMIDOR_FINAL, INDICADOR_PRESENCA) values (1, 2, 71, 'P', 602, 'PR', 'S', 2);
            insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, CONSUMIDOR_FINAL, INDICADOR_PRESENCA)
                values (1, 1, 72, 'P', 'S', 1);
            insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, CONSUMIDOR_FINAL, INDICADOR_PRESENCA)
                values (1, 1, 73, 'O', 'N', 3);
        )");
    }

    TICMSOperInter Venda(const QString& cliente, int contato = 0, const std::function<void(TOperacaoInter&)>& muda = {})
    {
        TOperacaoInter op{.Cliente = cliente, .CodCFOP = "6108", .Origem = "P", .Contato = contato, .ValorLiq = 1000};
        if (muda)
            muda(op);
        return difal.VeSeCalcICMSOperInter(op);
    }

    static std::array<double, 5> Valores(const TICMSOperInter& r)
    {
        return {r.valores.VBCUFDest, r.valores.ValICMSPartilUFDest, r.valores.ValICMSPartilUFRem,
                r.valores.ValICMSCombPobreza, r.valores.ValFCPDiferido};
    }
};

TEST_F(DifalVenda, AFinalConsumerInAnotherStateSharesTheDifferential)
{
    const TICMSOperInter venda = Venda("600");
    EXPECT_EQ(std::tuple(venda.UFCliente, venda.CalcICMSOperInter, venda.Forma),
              std::tuple(QString("SC"), true, QString("F")));
    // Base 1000, destination 180, sender 120: 60 to the destination; the FCP of 2 % is 20, half of it deferred.
    EXPECT_THAT(Valores(venda), ElementsAre(1000, 60, 0, 20, 10));
    EXPECT_EQ(venda.PctFCPDiferido, 50);

    EXPECT_THAT(Valores(Venda("600", 0, [](TOperacaoInter& op) { op.AnoDevolucao = 2017; })),
                ElementsAre(1000, 36, 24, 20, 10));
    EXPECT_THAT(Valores(Venda("600", 0, [](TOperacaoInter& op) { op.BCFCP = 500; })), ElementsAre(1000, 60, 0, 20, 10))
        << "another state: the caller's FCP base is dropped";
    EXPECT_THAT(Valores(Venda("600", 0, [](TOperacaoInter& op) { op.CodCFOP = "6108 or 1=1"; })),
                ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(DifalVenda, WhenTheRegimeDoesNotApply)
{
    const TICMSOperInter contribuinte = Venda("601");
    EXPECT_EQ(std::tuple(contribuinte.UFCliente, contribuinte.CalcICMSOperInter), std::tuple(QString("SC"), false));
    EXPECT_THAT(Valores(contribuinte), ElementsAre(0, 0, 0, 0, 0));

    for (const QString desconhecido : {"999", "600 or 1=1"}) {
        const TICMSOperInter r = Venda(desconhecido);
        EXPECT_EQ(std::tuple(r.UFCliente, r.CalcICMSOperInter), std::tuple(QString(), false));
    }

    // Form "S" for a non-contributor final consumer who is present in the shop.
    EXPECT_FALSE(Venda("603", 72).CalcICMSOperInter);
    EXPECT_TRUE(Venda("603").CalcICMSOperInter);

    // The caller's FCP base comes back as it went for a sale inside the state, and as none for another state.
    const auto comBase = [](TOperacaoInter& op) { op.BCFCP = 500; };
    EXPECT_EQ(Venda("601", 0, comBase).valores.BCFCP, 0);
    db.Run("update FAT_CLIENTE set UF_ENTREGA = 'RS' where CLIENTE = 601");
    const TICMSOperInter dentro = Venda("601", 0, comBase);
    EXPECT_EQ(std::tuple(dentro.UFCliente, dentro.CalcICMSOperInter), std::tuple(QString("RS"), false));
    EXPECT_EQ(dentro.valores.BCFCP, 500);
}

TEST_F(DifalVenda, ADeliveryPlaceOfThisDealershipTakesItsStatesRates)
{
    const TICMSOperInter entrega = Venda("600", 70);
    EXPECT_EQ(entrega.UFCliente, "PR");
    EXPECT_THAT(Valores(entrega), ElementsAre(1000, 70, 0, 0, 0));
    // The same contact number in another dealership says nothing here.
    EXPECT_EQ(Venda("600", 71).UFCliente, "SC");

    // A present buyer whose delivery place stands in the additional data of another origin: that place's state.
    db.Run(R"(
        insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, COD_LOCAL_ENTREGA) values (1, 1, 74, 'O', 602);
        insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, COD_LOCAL_ENTREGA) values (1, 2, 74, 'P', 603);
        insert into CAC_FORMA_CONTATO (EMPRESA, FORMA_CONTATO, INDICADOR_PRESENCA) values (1, 3, 1);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, FORMA_CONTATO) values (1, 1, 74, 3);
    )");
    const TICMSOperInter presente = Venda("600", 74);
    EXPECT_EQ(std::tuple(presente.UFCliente, presente.CalcICMSOperInter), std::tuple(QString("PR"), true));

    TClienteEntrega local{.UF = "antes"};
    EXPECT_TRUE(difal.ConfereEnderecoEntrega("602", "P", 70, local));
    EXPECT_EQ(std::tuple(local.UF, local.ConsumidorFinal, local.Contribuinte, local.IndicadorPresenca),
              std::tuple(QString("PR"), QString("S"), QString(), QString("2")));
    EXPECT_FALSE(difal.ConfereEnderecoEntrega("999", "P", 70, local));
    EXPECT_EQ(local.UF, "PR");
}

TEST_F(DifalVenda, ASaleInsideRioKeepsTheCallersFCPBase)
{
    aplicacao.DadosRevenda.UFRevenda = "RJ";
    db.Run(R"(
        update GER_REVENDA set UF = 'RJ' where REVENDA = 1;
        update FAT_CLIENTE set UF_ENTREGA = 'RJ' where CLIENTE = 601;
        insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_UF_DESTINO, ALIQ_ICMS_UF_ENVOLVI,
            ALIQ_ICMS_COMB_POBRE) values (1, 1, 6108, 'RJ', 20, 20, 2);
    )");
    const TICMSOperInter contribuinte = Venda("601", 0, [](TOperacaoInter& op) { op.BCFCP = 500; });
    EXPECT_EQ(std::tuple(contribuinte.UFCliente, contribuinte.CalcICMSOperInter), std::tuple(QString("RJ"), true));
    EXPECT_THAT(Valores(contribuinte), ElementsAre(0, 0, 0, 10, 5)) << "no differential, FCP on 500";
}

TEST_F(DifalVenda, FiscalLookUpsOfCustomersAndCodes)
{
    EXPECT_DOUBLE_EQ(difal.RetornaAliqFCPST(1, 1, 6108, 600, "RS"), 1.5);
    EXPECT_DOUBLE_EQ(difal.RetornaAliqFCPST(1, 1, 6108, 604, "RS"), 2.5) << "no delivery state, though it bills to PR";
    EXPECT_DOUBLE_EQ(difal.RetornaAliqFCPST(1, 1, 6108, 999, "RS"), 0);

    EXPECT_TRUE(difal.RetornaICMSSTPelaDIFAL("SC"));
    EXPECT_FALSE(difal.CalculaStVeiculoNovoPorDIFAL("SC"));
    EXPECT_TRUE(difal.RetornaFCPCompoeICMSSTDIFAL("SC"));
    EXPECT_FALSE(difal.RetornaICMSSTPelaDIFAL("MG"));
    db.Run("update GER_ESTADO set ICMSST_DIFAL_VEI_NOVO = 'S'");
    EXPECT_TRUE(difal.CalculaStVeiculoNovoPorDIFAL("SC"));
    EXPECT_FALSE(difal.CalculaStVeiculoNovoPorDIFAL("MG")) << "new vehicles only where the DIFAL carries ICMS-ST";

    const auto presenca = [&](int contato, const QString& origem) {
        int indicador = -1;
        bool final = false;
        difal.RetornaIndicadorPresencaConsumidorFinal(1, 1, contato, origem, indicador, final);
        return std::pair(indicador, final);
    };
    EXPECT_EQ(presenca(70, "P"), std::pair(2, true));
    EXPECT_EQ(presenca(73, "O"), std::pair(3, false));
    EXPECT_EQ(presenca(73, "P"), std::pair(0, true)) << "another origin";

    EXPECT_EQ(difal.RetornaIndTotCFOP(1, 1, 6108), 1);
    EXPECT_EQ(difal.RetornaIndTotCFOP(1, 1, 5949), 0);
    EXPECT_EQ(difal.RetornaIndTotCFOP(1, 1, 1234), 1);
    EXPECT_TRUE(difal.TestaSomarAoTotalNF("6108"));
    EXPECT_FALSE(difal.TestaSomarAoTotalNF("5949"));
    EXPECT_FALSE(difal.TestaSomarAoTotalNF("1234"));
    EXPECT_FALSE(difal.TestaSomarAoTotalNF("6108 or 1=1"));

    EXPECT_EQ(difal.RetornaUFCliente(1, 1, 600), "SC");
    EXPECT_EQ(difal.RetornaUFCliente(1, 1, 604), "PR");
    EXPECT_EQ(difal.RetornaUFCliente(1, 1, 605), "RS");
    EXPECT_EQ(difal.RetornaUFCliente(1, 1, 999), "");

    EXPECT_FALSE(difal.ClienteAptoParaDifal(600));
    EXPECT_TRUE(difal.ClienteAptoParaDifal(601));
    EXPECT_TRUE(difal.ClienteAptoParaDifal(604)) << "a person registered";
    EXPECT_FALSE(difal.ClienteAptoParaDifal(605)) << "a company without a registration";
    EXPECT_TRUE(difal.ClienteAptoParaDifal(606)) << "a rural producer";
    EXPECT_FALSE(difal.ClienteAptoParaDifal(999));
}

} // namespace
