#include "nfe/support/apoio.h"
#include "support/paths.h"
#include "support/seams.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

class Leitura : public testing::Test
{
protected:
    TNotaFiscalEletronica nota = Le(NotaDeExemplo("nota_400.xml"));
};

QString Observacao(const QString& campo, const QString& texto, const QString& grupo = "obsCont")
{
    return QString(R"(<%1 xCampo="%2"><xTexto>%3</xTexto></%1>)").arg(grupo, campo, texto);
}

TNotaFiscalEletronica LeAdicionais(const QString& conteudo, const QString& versao = "4.00")
{
    return Le(NotaCom("<infAdic>" + conteudo + "</infAdic>", versao));
}

} // namespace

TEST(Exemplos, AreValidNotesOfTheirLayouts)
{
    if (SharedPath("nfe-schemas").isEmpty())
        GTEST_SKIP() << "needs ../shared/nfe-schemas";
    for (const char* versao : {"2.00", "3.10", "4.00"}) {
        const QString arquivo = QString("nota_%1.xml").arg(QString(versao).remove('.'));
        const QString esquema = QString("%1/procNFe_v%1.xsd").arg(versao);
        EXPECT_EQ(ErrosDeEsquema(Assinado(NotaDeExemplo(arquivo), "NFe"), esquema), "") << versao;
    }
}

TEST_F(Leitura, Identification)
{
    EXPECT_EQ(nota.Versao, TVersao::tv400);
    EXPECT_EQ(nota.ChaveDeAcesso(), "35240511222333000181550020000001237123456780");
    EXPECT_THAT(nota.Protocolo, FieldsAre(QDateTime({2024, 6, 1}, {0, 20, 31}), "135240000000001", "", ""));

    const TIde& ide = nota.Identificacao;
    EXPECT_THAT(std::tie(ide.cUF, ide.cNF, ide.natOp, ide.modNF, ide.serie, ide.nNF, ide.idDest, ide.cMunFG),
                FieldsAre(35, 12345678, "Venda de veiculo e pecas", "55", 2, 123, 2, 3550308));
    EXPECT_THAT(std::tie(ide.dhEmi, ide.dhSaiEnt, ide.dhCont, ide.dtPrevEntrega),
                FieldsAre(QDateTime({2024, 5, 31}, {23, 20, 30}), QDateTime({2024, 6, 1}, {8, 0}),
                          QDateTime({2024, 5, 31}, {22, 0}), QDate(2024, 6, 5)));
    EXPECT_THAT(std::tie(ide.tpNF, ide.tpImp, ide.tpEmis, ide.tpAmb, ide.finNFe, ide.procEmi),
                FieldsAre(TTipoNota::tnSaida, TTipoImpressao::tiPaisagem, TFormaEmissao::feSVCRS,
                          TTipoAmbiente::taHomologacao, TFinalidade::fnDevolucaoRetorno,
                          TProcessoEmissao::peAvulsaAplicativoFisco));
    EXPECT_THAT(std::tie(ide.indFinal, ide.indPres, ide.indIntermed, ide.xJust),
                FieldsAre("1", "9", 0, "Servico da SEFAZ fora do ar"));
    EXPECT_THAT(ide.gCompraGov, FieldsAre(2, 12.5, 1));

    ASSERT_EQ(ide.NFref.size(), 5);
    EXPECT_EQ(ide.NFref[0].refNFe.mid(20, 2), "55");
    EXPECT_THAT(ide.NFref[1].RefNF, FieldsAre(41, "2403", "11222333000181", "01", 3, 45));
    EXPECT_THAT(ide.NFref[2].RefNFP, FieldsAre(43, "2402", "01234567890", "123456", "04", 4, 46));
    EXPECT_EQ(ide.NFref[3].refCTe.mid(20, 2), "57");
    EXPECT_THAT(ide.NFref[4].RefECF, FieldsAre("2D", "001", "000002"));
}

TEST_F(Leitura, Parties)
{
    const auto endereco = FieldsAre("Avenida Sao Joao", "100", "", "Centro", 3550308, "Sao Paulo", "SP", 1035000, 1058,
                                    "Brasil", "1133334444");
    EXPECT_THAT(nota.Emitente, FieldsAre("11222333000181", "00000000000", "Joao e Filhos Veiculos", "JF", endereco,
                                         "110042490114", "", "987", "4511101", "", "3"));

    const TDestinatario& dest = nota.Destinatario;
    EXPECT_THAT(
        std::tie(dest.TipoPessoa, dest.CNPJCPF(), *dest.xNome, dest.enderDest.xCpl, dest.indIEDest, dest.Email),
        FieldsAre(TTipoPessoa::tpPessoaFisica, "01234567890", "Conceicao & <Cia>", "Sala 2", "9", "c@example.com"));
    EXPECT_THAT(nota.LocalEntrega, FieldsAre("01234567890", "", "Praca Dois", "2º", "", "Batel", "4106902", "Curitiba",
                                             "PR", "08000000", "", "", "", "", ""));
    EXPECT_EQ(nota.LocalRetirada.CpfCnpj, "");

    const TFrete& frete = nota.Frete;
    EXPECT_THAT(
        std::tie(frete.modFrete, frete.TipoPessoa, frete.CNPFCPF(), frete.xNome, frete.UF),
        FieldsAre(TModalidadeFrete::pcTerceito, TTipoPessoa::tpPessoaFisica, "09876543210", "Ze do Frete", "SC"));
    EXPECT_THAT(std::tie(frete.placa, frete.UFPlaca, frete.qVol, frete.esp, frete.pesoL),
                FieldsAre("ABC1D23", "RS", 3, "Caixa", 1.25));
}

TEST_F(Leitura, Items)
{
    ASSERT_EQ(nota.Produtos.size(), 2);
    const TProduto& carro = nota.Produtos[0];
    EXPECT_THAT(std::tie(carro.cProd, carro.xProd, carro.NCM, carro.CFOP, carro.uCom, carro.uTrib, carro.infAdProd),
                FieldsAre("V-1", "Seda 1.6", "87032310", "6202", "UN", "PC", "Desconto de 1,5% a vista"));
    EXPECT_THAT(std::tie(carro.qCom, carro.vUnCom, carro.vProd, carro.qTrib, carro.vUnTrib, carro.vFrete, carro.vSeg,
                         carro.vDesc, carro.vOutro, carro.indTot, carro.vItem),
                FieldsAre(1.5, 666.6666666667, 1000, 2, 500, 1.1, 1.2, 1.3, 1.4, 0, 1047.4));
    EXPECT_THAT(std::tie(carro.CCredPresumido, carro.PCredPresumido, carro.VCredPresumido),
                FieldsAre("SP000001", 1.5, 15));
    EXPECT_THAT(carro.DI, FieldsAre("2412345", QDate(2024, 4, 1), "Paranaguá", "PR", QDate(2024, 4, 2), "", 0, "", "",
                                    "", "EXP", 7, 8, "FAB", 9.1));
    EXPECT_THAT(carro.ImpostoDevolvido, FieldsAre(50, 22.5));

    const TVeiculos& veiculo = carro.veicProd;
    EXPECT_THAT(
        std::tie(veiculo.tpOp, veiculo.chassi, veiculo.xCor, veiculo.CM3, veiculo.CMKG, veiculo.anoMod, veiculo.tpVeic),
        FieldsAre(TTipoOperacaoVeic::toFaturamentoDireto, "9BWZZZ377VT004251", "Perola", "1598", "1.8000", 2025, 6));
    EXPECT_EQ(nota.Produtos[1].veicProd.tpOp, TTipoOperacaoVeic::toOutros);
}

TEST_F(Leitura, ItemTaxes)
{
    const TImposto& carro = nota.Produtos.at(0).Imposto;
    EXPECT_THAT(carro.IPI, FieldsAre("", "", "", 0, "", "50", 900, 5, 45));
    EXPECT_THAT(carro.II, FieldsAre(0, 2, 3, 0));
    EXPECT_THAT(carro.Pis, FieldsAre("01", 800, 1.65, 13.2));
    EXPECT_THAT(carro.Cofins, FieldsAre("49", 700, 7.6, 53.2));
    EXPECT_THAT(std::tie(carro.IBSCBS.vBC, carro.IBSCBS.vIBS), FieldsAre(600, 0.51));
    EXPECT_THAT(carro.TribNFe, FieldsAre("200", "200001", "", 0, 0.51, testing::_));

    const auto nada = FieldsAre(0, 0, 0, 0, 0, 0);
    const TIBSCBS& aliquotas = carro.TribNFe.GIBSCBS;
    EXPECT_THAT(aliquotas.IBSUF, FieldsAre(0.1, nada, FieldsAre(60, 0.04, 0, 0, 0, 0), 0.24));
    EXPECT_THAT(aliquotas.IBSMun, FieldsAre(0.05, FieldsAre(0, 0, 10, 0.03, 0, 0), nada, 0.27));
    EXPECT_THAT(aliquotas.CBS, FieldsAre(0.9, nada, nada, 5.4));

    const TImposto& servico = nota.Produtos.at(1).Imposto;
    EXPECT_THAT(std::tie(servico.ISSQN.vISSQN, servico.ISSQN.cMunFG, servico.ISSQN.cListServ),
                FieldsAre(7.5, 3550308, "14.01"));
    EXPECT_THAT(std::tie(*servico.ICMS.CST, *servico.IPI.CST, servico.Pis.CST, servico.Cofins.CST),
                FieldsAre("", "", "", "07"));
    EXPECT_EQ(servico.TribNFe.vIsento, 150);
}

TEST_F(Leitura, TotalsAndClosingGroups)
{
    const TTotalICMS& t = nota.TotalICMS;
    EXPECT_THAT((std::array{t.vFCPSTRet, t.vBC, t.vICMS, t.vICMSDeson, t.vFCP, t.vBCST, t.vST, t.vFCPST, t.vProd,
                            t.vFrete, t.vSeg, t.vDesc, t.vII, t.vIPI, t.vIPIDevol, t.vPIS, t.vCOFINS, t.vOutro, t.vNF}),
                ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18));
    const TTotalIBSCBSTot& r = nota.TotalIBSCBSTot;
    EXPECT_THAT((std::array{r.vBCIBSCBS, r.vDif_IBSUF, r.vDevTrib_IBSUF, r.vIBSUF, r.vDif_IBSMun, r.vDevTrib_IBSMun,
                            r.vIBSMun, r.vIBS, r.vDif_CBS, r.vDevTrib_CBS, r.vCBS, r.vNFTot}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_THAT(std::tie(nota.TotalISSQN.vServ, nota.TotalISSQN.vISS, nota.TotalRetencaoTributos.vIRRF),
                FieldsAre(150, 7.5, 2.25));

    EXPECT_THAT(nota.Titulos,
                ElementsAre(FieldsAre("001", QDate(2024, 6, 30), 600.1), FieldsAre("002", QDate(), 500.2)));
    EXPECT_THAT(std::tie(nota.infAdFisco, nota.infCpl, nota.NProc, nota.IndProc), FieldsAre("A & B", "A e B", "77", 1));
    EXPECT_THAT(nota.Compra, FieldsAre("E-1", "Pedido no 4", ""));
}

TEST(LeituraDeGrupos, AbsentGroupsReadAsEmpty)
{
    const FixedClock relogio(QDateTime({2026, 1, 2}, {3, 4}));
    const TNotaFiscalEletronica nota = Le(NotaCom(""));
    EXPECT_EQ(nota.Protocolo.DtHrAutorizacao, relogio.now);
    EXPECT_EQ(nota.Identificacao.indIntermed, -1);
    EXPECT_FALSE(nota.Identificacao.dhSaiEnt.isValid());
    EXPECT_EQ(nota.Destinatario.CNPJCPF(), "");
    EXPECT_EQ(nota.Frete.modFrete, TModalidadeFrete::pcSemFrete);
    EXPECT_EQ(nota.Frete.CNPFCPF(), "");
    EXPECT_FALSE(nota.ImpTotDesc);
}

TEST(LeituraDeGrupos, AForeignerHasNoDocument)
{
    for (const char* dest : {"<idEstrangeiro/>", "<CNPJ/><enderDest><UF>EX</UF></enderDest>"}) {
        const TDestinatario lido = Le(NotaCom(QString("<dest>%1</dest>").arg(dest))).Destinatario;
        EXPECT_THAT(std::tie(lido.TipoPessoa, lido.CNPJCPF()), FieldsAre(TTipoPessoa::tpOutros, "")) << dest;
    }
}

TEST(LeituraDeGrupos, ValuesThatDoNotConvertTakeTheirDefaults)
{
    const auto nota = Le(NotaCom("<det><prod><cProd> </cProd></prod></det>"
                                 "<det><prod><cProd>1</cProd><qCom>1,5</qCom><vProd>NaN</vProd><vDesc>1e999</vDesc>"
                                 "<vSeg> 2.5 </vSeg><indTot>x</indTot><DI><dDI>31/05/2024</dDI><adi/></DI>"
                                 "<veicProd><tpOp>7</tpOp></veicProd></prod></det>"));
    ASSERT_EQ(nota.Produtos.size(), 1);
    const TProduto& item = nota.Produtos[0];
    EXPECT_THAT(std::tie(item.qCom, item.vProd, item.vDesc, item.vSeg, item.indTot, item.DI.dDI, item.veicProd.tpOp),
                FieldsAre(0, 0, 0, 2.5, 1, QDate(), TTipoOperacaoVeic::toVendaConcessionaria));

    // An instalment without a number is passed over, like an item without a code.
    const auto titulos = Le(NotaCom("<cobr><dup><nDup> </nDup><vDup>1</vDup></dup>"
                                    "<dup><nDup>002</nDup><dVenc>2024-13-01</dVenc><vDup>2</vDup></dup></cobr>"))
                             .Titulos;
    EXPECT_THAT(titulos, ElementsAre(FieldsAre("002", QDate(), 2)));
}

TEST(LeituraDeGrupos, ReformGroupsDependOnEachOther)
{
    const auto le = [](const QString& grupos) {
        return Le(NotaCom("<det><prod><cProd>1</cProd></prod><imposto>" + grupos + "</imposto></det>"))
            .Produtos.at(0)
            .Imposto;
    };
    const QString seletivo = "<IS><CSTIS>000</CSTIS><cClassTribIS>%1</cClassTribIS><vBCIS>1</vBCIS><pIS>2</pIS>"
                             "<uTrib>L</uTrib><qTrib>3</qTrib><vIS>4</vIS></IS>";
    EXPECT_THAT(le(seletivo.arg("9")).ISel, FieldsAre("000", "9", 1, 2, 0, "L", 3, 4));
    EXPECT_THAT(le(seletivo.arg("")).ISel, FieldsAre("", "", 0, 0, 0, "", 0, 0));

    const TImposto imposto = le(seletivo.arg("")
                                + "<IBSCBS><CST>550</CST><gIBSCBS>"
                                  "<gTribRegular><CSTReg>000</CSTReg><vTribRegCBS>5</vTribRegCBS></gTribRegular>"
                                  "<gTribCompraGov><vTribIBSUF>6</vTribIBSUF></gTribCompraGov></gIBSCBS></IBSCBS>");
    EXPECT_THAT(imposto.ISel, FieldsAre("000", "", 1, 2, 0, "", 0, 4));
    EXPECT_THAT(imposto.TribRegular, FieldsAre("000", "", 0, 0, 0, 0, 0, 5));
    EXPECT_THAT(imposto.TribCompraGov, FieldsAre(0, 6, 0, 0, 0, 0));

    // A base within a thousandth of zero is none: the item is exempt for its whole value.
    for (const auto& [base, isento] : {std::pair{"0.0005", 150.0}, std::pair{"0.0020", 0.0}}) {
        const TProduto item =
            Le(NotaCom(QString("<det><prod><cProd>1</cProd><vProd>150</vProd></prod><imposto><IBSCBS>"
                               "<CST>000</CST><gIBSCBS><vBC>%1</vBC></gIBSCBS></IBSCBS></imposto></det>")
                           .arg(base)))
                .Produtos.at(0);
        EXPECT_EQ(item.Imposto.TribNFe.vIsento, isento) << base;
    }
}

TEST(LeituraDeGrupos, ALaterGroupOverridesWhatItCarries)
{
    const QString impostos = "<ICMS><ICMS20><CST>20</CST><vICMSDeson>5</vICMSDeson><motDesICMS>9</motDesICMS></ICMS20>"
                             "<ICMS40><CST>40</CST><vICMSDeson>0</vICMSDeson><motDesICMS>7</motDesICMS></ICMS40></ICMS>"
                             "<PIS><PISAliq><CST>01</CST><vBC>10</vBC></PISAliq><PISNT><CST>07</CST></PISNT></PIS>";
    const TImposto imposto = Le(NotaCom("<det><prod><cProd>1</cProd></prod><imposto>" + impostos + "</imposto></det>"))
                                 .Produtos.at(0)
                                 .Imposto;
    EXPECT_THAT(std::tie(*imposto.ICMS.CST, imposto.ICMS.vICMSDeson, imposto.ICMS.motDesICMS), FieldsAre("40", 0, "9"));
    EXPECT_THAT(std::tie(imposto.Pis.CST, imposto.Pis.vBC), FieldsAre("07", 10));
}

TEST(LeituraDeGrupos, PrintOptionsComeFromTheirOwnObservation)
{
    const auto nota =
        LeAdicionais(Observacao("OBSQEL", "PDESC=S;VDESC=N;;X=1;IMPCRT=S=T") + Observacao("PAG1", "à vista")
                     + Observacao("REGDPEC", "891") + Observacao("Vendedor", "TDESC=S"));
    EXPECT_THAT(std::tie(nota.ImpPerDesc, nota.ImpValDesc, nota.ImpTotDesc, nota.ImpCRT, nota.RegDpec),
                FieldsAre(true, false, false, "S", "891"));
    EXPECT_THAT(nota.ObsCont, ElementsAre(FieldsAre("PAG1", "à vista"), FieldsAre("PDESC", "S"),
                                          FieldsAre("VDESC", "N"), FieldsAre("IMPCRT", "S")));

    const auto alheia = LeAdicionais(Observacao("Vendedor", "Ana") + Observacao("Pedido", "PDESC=S"));
    EXPECT_THAT(std::tie(alheia.ImpTotDesc, alheia.ImpPerDesc, alheia.RegDpec), FieldsAre(true, false, ""));
}

TEST(LeituraDeGrupos, OlderLayouts)
{
    const QString conteudo =
        "<ide><indPag>1</indPag><dEmi>2012-03-09</dEmi><dSaiEnt>2012-03-10</dSaiEnt>"
        "<hSaiEnt>14:30:05</hSaiEnt><tpEmis>5</tpEmis></ide><det><prod><cProd>1</cProd></prod><imposto>"
        "<ICMS><ICMS40><CST>41</CST><vICMS>10.00</vICMS><motDesICMS>9</motDesICMS></ICMS40></ICMS>"
        "<ISSQN><cSitTrib>N</cSitTrib></ISSQN></imposto></det>";
    const auto nota = Le(NotaCom(conteudo, "2.00"));
    const TIde& ide = nota.Identificacao;
    EXPECT_THAT(std::tie(ide.indPag, ide.dhEmi, ide.dhSaiEnt, ide.tpEmis),
                FieldsAre(TFormaPagamento::fpAPrazo, QDateTime({2012, 3, 9}, {0, 0}),
                          QDateTime({2012, 3, 10}, {14, 30, 5}), TFormaEmissao::feContingenciaOFF));
    const TImposto& imposto = nota.Produtos.at(0).Imposto;
    EXPECT_THAT(std::tie(imposto.ICMS.vICMS, imposto.ICMS.vICMSDeson, imposto.ICMS.motDesICMS, imposto.ISSQN.cSitTrib),
                FieldsAre(0, 10, "9", "N"));

    EXPECT_EQ(LeAdicionais(Observacao("REGDPEC", "891", "obsFisco"), "2.00").RegDpec, "891");
    EXPECT_EQ(LeAdicionais(Observacao("REGDPEC", "891", "obsFisco"), "4.00").RegDpec, "");

    EXPECT_EQ(nota.Versao, TVersao::tv200);
    EXPECT_EQ(Le(NotaCom("", "1.10")).Versao, TVersao::tv110);
    EXPECT_EQ(Le(NotaCom("", "3.00")).Versao, TVersao::tv200);
    EXPECT_EQ(Le(NotaCom("", "3.10")).Versao, TVersao::tv310);
}

TEST(Exemplos, Layout310)
{
    TNotaFiscalEletronica nota = Le(NotaDeExemplo("nota_310.xml"));
    EXPECT_EQ(nota.Versao, TVersao::tv310);
    EXPECT_EQ(nota.ChaveDeAcesso(), "43160899888777000166550010000045671000045670");
    EXPECT_THAT(nota.Protocolo, FieldsAre(QDateTime({2016, 8, 15}, {9, 12, 40}), "143160000123456", "", ""));

    const TIde& ide = nota.Identificacao;
    EXPECT_THAT(
        std::tie(ide.natOp, ide.indPag, ide.nNF, ide.dhEmi, ide.dhSaiEnt, ide.tpNF, ide.finNFe, ide.indIntermed),
        FieldsAre("Devolucao de pecas", TFormaPagamento::fpAPrazo, 4567, QDateTime({2016, 8, 15}, {9, 10, 11}),
                  QDateTime({2016, 8, 15}, {10, 0}), TTipoNota::tnEntrada, TFinalidade::fnDevolucaoRetorno, -1));
    EXPECT_THAT(ide.NFref,
                ElementsAre(testing::Field(&TNFref::refNFe, "43160811222333000181550010000000011000000017")));
    EXPECT_THAT(std::tie(nota.Emitente.xNome, nota.Emitente.enderEmit.xBairro, nota.Emitente.enderEmit.CEP),
                FieldsAre("Pecas Gauchas Ltda", "Centro Historico", 90020008));
    const TDestinatario& dest = nota.Destinatario;
    EXPECT_THAT(
        std::tie(dest.TipoPessoa, dest.CNPJCPF(), *dest.xNome, dest.IE, dest.indIEDest),
        FieldsAre(TTipoPessoa::tpPessoaJuridica, "11222333000181", "Joao & Filhos Veiculos", "0967654321", "1"));

    ASSERT_EQ(nota.Produtos.size(), 2);
    const TIcms& simples = nota.Produtos[0].Imposto.ICMS;
    EXPECT_THAT(
        std::tie(simples.CST, simples.modBC, simples.modBCST, simples.vBCST, simples.vICMSST),
        FieldsAre("202", TModDetBaseCalculoICMS::miMargemValorAgregado, TModDetBaseCalculoICMSST::msPauta, 130, 5.04));
    const TImposto& isento = nota.Produtos[1].Imposto;
    EXPECT_THAT(std::tie(isento.ICMS.CST, isento.ICMS.orig, isento.ICMS.vICMSDeson, isento.ICMS.motDesICMS),
                FieldsAre("41", "2", 1.44, "9"));
    EXPECT_THAT(isento.Pis, FieldsAre("99", 8, 0.65, 0.05));

    EXPECT_THAT(std::tie(nota.TotalICMS.vICMSDeson, nota.TotalICMS.vST, nota.TotalICMS.vNF),
                FieldsAre(1.44, 5.04, 115.04));
    EXPECT_THAT(std::tie(nota.Frete.modFrete, nota.Frete.CNPFCPF(), nota.Frete.IE, nota.Frete.pesoB),
                FieldsAre(TModalidadeFrete::pcEmitente, "55444333000122", "0961112222", 2.5));
    EXPECT_THAT(nota.Titulos, ElementsAre(FieldsAre("4567/1", QDate(2016, 9, 15), 115.04)));
    EXPECT_THAT(std::tie(nota.ImpPerDesc, nota.ImpValDesc, nota.ImpTotDesc, nota.ImpCRT, nota.RegDpec),
                FieldsAre(false, true, false, "S", "143160000000012"));
    EXPECT_THAT(nota.ObsCont, ElementsAre(FieldsAre("PAG1", "Boleto"), FieldsAre("PDESC", "N"), FieldsAre("VDESC", "S"),
                                          FieldsAre("IMPCRT", "S")));
}

TEST(Exemplos, Layout200)
{
    TNotaFiscalEletronica nota = Le(NotaDeExemplo("nota_200.xml"));
    EXPECT_EQ(nota.Versao, TVersao::tv200);
    EXPECT_EQ(nota.ChaveDeAcesso(), "43120399888777000166550010000007892000007895");
    EXPECT_THAT(nota.Protocolo, FieldsAre(QDateTime({2012, 3, 9}, {14, 31}), "443120000000100", "", ""));

    const TIde& ide = nota.Identificacao;
    EXPECT_THAT(std::tie(ide.indPag, ide.dhEmi, ide.dhSaiEnt, ide.tpEmis, ide.tpAmb, ide.dhCont, ide.idDest),
                FieldsAre(TFormaPagamento::fpOutros, QDateTime({2012, 3, 9}, {0, 0}),
                          QDateTime({2012, 3, 10}, {14, 30, 5}), TFormaEmissao::feContingenciaOFF,
                          TTipoAmbiente::taHomologacao, QDateTime({2012, 3, 9}, {8, 0}), 0));
    const TDestinatario& dest = nota.Destinatario;
    EXPECT_THAT(std::tie(dest.TipoPessoa, dest.CNPJCPF(), *dest.xNome, dest.IE),
                FieldsAre(TTipoPessoa::tpPessoaFisica, "01234567890", "Maria da Conceicao", ""));

    ASSERT_EQ(nota.Produtos.size(), 2);
    const TIcms& isento = nota.Produtos[0].Imposto.ICMS;
    EXPECT_THAT(std::tie(isento.CST, isento.vICMS, isento.vICMSDeson, isento.motDesICMS),
                FieldsAre("40", 0, 16.2, "7"));
    const TImposto& servico = nota.Produtos[1].Imposto;
    EXPECT_THAT(std::tie(*servico.ICMS.CST, servico.ISSQN.vBC, servico.ISSQN.vISSQN, servico.ISSQN.cListServ,
                         servico.ISSQN.cSitTrib, servico.Pis.CST),
                FieldsAre("", 60, 1.8, "1401", "N", "06"));

    EXPECT_THAT(std::tie(nota.TotalICMS.vNF, nota.TotalISSQN.vServ, nota.TotalISSQN.vISS), FieldsAre(150, 60, 1.8));
    EXPECT_EQ(nota.Frete.modFrete, TModalidadeFrete::pcSemFrete);
    EXPECT_THAT(std::tie(nota.infAdFisco, nota.ImpTotDesc, nota.NaoImpIPIItem, nota.RegDpec),
                FieldsAre("Isento conforme RICMS", true, true, "443120000000099"));
    EXPECT_THAT(nota.ObsCont, ElementsAre(FieldsAre("TDESC", "S"), FieldsAre("SEMIPI", "S")));
}
