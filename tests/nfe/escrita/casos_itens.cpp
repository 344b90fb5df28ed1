#include "apoio.h"

using namespace testing;
using enum TVersao;

namespace EscritaNFe {

std::vector<Caso> CasosDosItens()
{
    return {
        {"the additional information",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.infAdFisco = "Fisco & cia";
             nota.infCpl = "Obs & mais";
             nota.ObsCont = {{"PAG", "A"}, {"COR", "AZUL"}, {"PAG", "B"}, {"LOGO", "S"}};
             nota.RegDpec = "123456789012345";
             nota.NProc = QString(60, u'7');
             nota.ObsFisco = {{"LEI", "Art. 1"}};
             nota.Identificacao.indPres = "2";
             nota.Identificacao.indIntermed = 1;
             nota.InfIntermed = {{"11111111000111", "loja-1"}, {"22222222000122", "loja-2"}};
             nota.xNEmp = "EMP-1";
             nota.RespTecnico = {.CNPJ = "33444555000166",
                                 .XContato = "Suporte",
                                 .Email = "suporte@example.com",
                                 .Fone = "1144445555",
                                 .IdCSRT = "01",
                                 .CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"};
         },
         {},
         [](const QString& xml, TVersao v) {
             const auto obs = [&](int i) {
                 const QString caminho = QString("infAdic/obsCont[%1]/").arg(i);
                 return Em(xml, caminho + "@xCampo") + "|" + Em(xml, caminho + "xTexto");
             };
             if (v == tv400) {
                 EXPECT_EQ(Em(xml, "infAdic/infAdFisco"), "Fisco & cia");
                 EXPECT_THAT((QStringList{obs(1), obs(2), obs(3), obs(4)}),
                             ElementsAre("PAG1|A", "PAG2|B", "OBSQEL|COR=AZUL;LOGO=S", "REGDPEC|123456789012345"));
                 EXPECT_EQ(Em(xml, "infAdic/obsFisco/@xCampo"), "LEI");
                 EXPECT_EQ(Em(xml, "infAdic/procRef[1]/nProc"), QString(55, u'7'));
                 EXPECT_EQ(Em(xml, "infAdic/procRef[2]/nProc"), "77777");
                 EXPECT_EQ(Em(xml, "infIntermed/CNPJ"), "22222222000122");
                 EXPECT_EQ(Em(xml, "infRespTec/idCSRT"), "01");
                 EXPECT_EQ(Em(xml, "infRespTec/hashCSRT").size(), 28);
             } else if (v == tv310) {
                 EXPECT_EQ(Em(xml, "infAdic/infAdFisco"), "Fisco e cia");
                 EXPECT_THAT((QStringList{obs(1), obs(2), obs(3), obs(4)}),
                             ElementsAre("OBSQEL|COR=AZUL;LOGO=S", "PAG0|A", "PAG2|B", "REGDPEC|123456789012345"));
             } else {
                 EXPECT_EQ(obs(1), "OBSQEL|PAG=A;COR=AZUL;PAG=B;LOGO=S");
                 EXPECT_EQ(Em(xml, "infAdic/obsFisco/@xCampo"), "REGDPEC");
             }
             EXPECT_EQ(Em(xml, "infAdic/infCpl"), "Obs e mais");
             EXPECT_EQ(Em(xml, "compra/xNEmp"), v == tv200 ? Ausente : "EMP-1");
             EXPECT_FALSE(xml.contains("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
         }},
        {"a carrier",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao v) {
             TFrete& f = nota.Frete;
             // Only layout 4.00 lets the vehicle's state out.
             f.UFPlaca = v == tv400 ? "" : "SP";
             f.modFrete = TModalidadeFrete::pcTerceito;
             f.SetCNPFCPF("55666777000188");
             f.xNome = "Transportes Ágeis";
             f.IE = "111222333444";
             f.xEnder = "Rua do Porto, 5";
             f.xMun = "Santos";
             f.UF = "SP";
             f.vServ = 50;
             f.vBCRet = 50;
             f.pICMSRet = 12;
             f.vICMSRet = 6;
             f.CFOP = "5352";
             f.cMunFG = 3548500;
             f.placa = "ABC1234";
             f.qVol = 2;
             f.esp = "Caixa";
             f.pesoB = 12.5;
         },
         {{"transp/modFrete", "2"},
          {"transp/transporta/CNPJ", "55666777000188"},
          {"transp/transporta/xNome", "Transportes Ageis"},
          {"transp/veicTransp/placa", "ABC1234"},
          {"transp/vol/qVol", "2"},
          {"transp/vol/pesoB", "12.500"},
          {"transp/vol/pesoL", Ausente}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "transp/retTransp/cMunFG"), v == tv200 ? Ausente : "3548500");
             EXPECT_EQ(Em(xml, "transp/veicTransp/UF"), v == tv400 ? Ausente : "SP");
         }},
        {"documents referred to",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             TNFref ambos;
             ambos.refNFe = "35240411222333000181550010000000011000000010";
             ambos.RefNF = {.cUF = 41, .AAMM = "2403", .CNPJ = "11222333000181", .modelo = "01", .serie = 3, .nNF = 45};
             TNFref conhecimento;
             conhecimento.refCTe = "35240411222333000181570010000000011000000010";
             nota.Identificacao.NFref = {ambos, conhecimento, TNFref()};
         },
         {{"ide/NFref[1]/refNFe", "35240411222333000181550010000000011000000010"},
          {"ide/NFref[2]/refNF/cUF", "41"},
          {"ide/NFref[2]/refNF/mod", "01"},
          {"ide/NFref[3]/refCTe", "35240411222333000181570010000000011000000010"},
          {"ide/NFref[4]", Ausente}}},
        {"the product's details",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao v) {
             nota.GeraCBarra = true;
             nota.GeraIndSomaPISCOFINSST = true;
             TProduto& p = nota.Produtos[0];
             p.cBarra = " 7891234567895 ";
             p.CEST = "0107500";
             p.IndicadorEscala = false;
             p.CNPJFab = "11222333000181";
             p.CodBeneficioFiscal = "SP123456";
             p.CCredPresumido = "SP000001";
             p.PCredPresumido = 2.5;
             p.VCredPresumido = 10;
             // Layout 4.00 writes the exception as a number of two digits; the others as it stands.
             p.EXTIPI = v == tv400 ? "1" : "01";
             p.vDesc = 5;
             p.indBemMovelUsado = "1";
             p.xPed = "PED-9";
             p.nItemPed = "7";
             p.infAdProd = "  Aplicação: linha leve & pesada  ";
             p.Imposto.PisST = {.vBC = 100, .pPIS = 1, .vPIS = 1, .indSomaPISST = "0"};
             p.Imposto.CofinsST = {.vBC = 100, .pCOFINS = 3, .vCOFINS = 3, .indSomaCOFINSST = "0"};
             p.Imposto.Pis.CST = "99";
             p.Imposto.Cofins.CST = "03";
         },
         {{"det/prod/vDesc", "5.00"},
          {"det/prod/xPed", "PED-9"},
          {"det/prod/nItemPed", "7"},
          {"det/infAdProd", "Aplicacao: linha leve e pesada"},
          {"det/imposto/PIS/PISOutr/CST", "99"},
          {"det/imposto/COFINS/COFINSNT/CST", "04"},
          {"det/imposto/PISST/vPIS", "1.00"},
          {"det/imposto/COFINSST/vCOFINS", "3.00"}},
         [](const QString& xml, TVersao v) {
             const bool v400 = v == tv400;
             EXPECT_EQ(Em(xml, "det/prod/cBarra"), v400 ? "7891234567895" : Ausente);
             EXPECT_EQ(Em(xml, "det/prod/CEST"), v == tv200 ? Ausente : "0107500");
             EXPECT_EQ(Em(xml, "det/prod/indEscala"), v400 ? "N" : Ausente);
             EXPECT_EQ(Em(xml, "det/prod/CNPJFab"), v400 ? "11222333000181" : Ausente);
             EXPECT_EQ(Em(xml, "det/prod/cBenef"), v400 ? "SP123456" : Ausente);
             EXPECT_EQ(Em(xml, "det/prod/gCred/pCredPresumido"), v400 ? "2.50" : Ausente);
             EXPECT_EQ(Em(xml, "det/prod/EXTIPI"), "01");
             EXPECT_EQ(Em(xml, "det/prod/indBemMovelUsado"), v400 ? "1" : Ausente);
             EXPECT_EQ(Em(xml, "det/imposto/PISST/indSomaPISST"), v400 ? "0" : Ausente);
         }},
        {"places, readers and a delivery forecast",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.dtPrevEntrega = {2024, 6, 5};
             TLocal& retirada = nota.LocalRetirada;
             retirada.CpfCnpj = "12345678909";
             retirada.Nome = "Deposito";
             retirada.Logradouro = "Rua Dois";
             retirada.Numero = "2";
             retirada.Bairro = "Lapa";
             retirada.CodMunicipio = "3550308";
             retirada.NomeMunicipio = "Sao Paulo";
             retirada.UF = "SP";
             retirada.CEP = " 5075000 ";
             nota.LocalEntrega = retirada;
             nota.LocalEntrega.CpfCnpj = "44555666000102";
             nota.LocalEntrega.CEP.clear();
             TautXML contador;
             contador.SetCNPJCPF("12345678909");
             nota.AutXML = {contador};
         },
         {{"ide/dPrevEntrega", "2024-06-05"},
          {"retirada/CPF", "12345678909"},
          {"retirada/CEP", "05075000"},
          {"entrega/CNPJ", "44555666000102"},
          {"entrega/CEP", Ausente},
          {"autXML/CPF", "12345678909"}}},
        {"an interstate sale to a consumer",
         {tv400, tv310},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.indFinal = "1";
             nota.Destinatario.enderDest = Endereco("PR", 4106902, "Curitiba");
             nota.Destinatario.IE = QString();
             nota.Produtos[0].CFOP = "6108";
             nota.Produtos[0].Imposto.ICMS = Icms("00");
             nota.Produtos[0].Imposto.ICMSUFDest = {.vBCUFDest = 100,
                                                    .pFCPUFDest = 2,
                                                    .pICMSUFDest = 18,
                                                    .pICMSInter = 12,
                                                    .pICMSInterPart = 100,
                                                    .vFCPUFDest = 2,
                                                    .vICMSUFDest = 6,
                                                    .vICMSUFRemet = 0,
                                                    .vBCFCPUFDest = 100};
             nota.TotalICMS.vFCP = 2;
             nota.TotalICMS.vFCPUFDest = 2;
             nota.TotalICMS.vICMSUFDest = 6;
         },
         {{"ide/idDest", "2"},
          {"dest/indIEDest", "9"},
          {"det/imposto/ICMS/ICMS00/pFCP", Ausente},
          {"det/imposto/ICMSUFDest/pICMSInter", "12.00"},
          {"det/imposto/ICMSUFDest/vICMSUFDest", "6.00"},
          {"total/ICMSTot/vFCPUFDest", "2.00"},
          {"total/ICMSTot/vICMSUFDest", "6.00"}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "det/imposto/ICMSUFDest/vBCFCPUFDest"), v == tv400 ? "100.00" : Ausente);
             EXPECT_EQ(Em(xml, "total/ICMSTot/vFCP"), v == tv400 ? "0.00" : Ausente);
             EXPECT_EQ(Em(xml, "entrega/xLgr"), v == tv400 ? Ausente : "Avenida Sao Joao");
         }},
        {"a return with returned IPI",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.finNFe = TFinalidade::fnDevolucaoRetorno;
             nota.Identificacao.tpNF = TTipoNota::tnEntrada;
             nota.Destinatario.enderDest = Endereco("PR", 4106902, "Curitiba");
             nota.Produtos[0].CFOP = "2202";
             nota.Produtos[0].ImpostoDevolvido = {.pDevol = 100, .vIPIDevol = 5};
             nota.Produtos[0].Imposto.ICMSUFDest.vICMSUFRemet = 12.5;
             nota.Produtos[0].Imposto.ICMSUFDest.pICMSInter = 12;
             nota.TotalICMS.vIPIDevol = 5;
         },
         {{"det/impostoDevol/pDevol", "100.00"},
          {"det/impostoDevol/IPI/vIPIDevol", "5.00"},
          {"det/imposto/ICMSUFDest/vICMSUFRemet", "12.50"},
          {"det/imposto/ICMSUFDest/vBCFCPUFDest", Ausente},
          {"total/ICMSTot/vIPIDevol", "5.00"},
          {"pag/detPag/tPag", "90"},
          {"pag/detPag/vPag", "0"}}},
        {"a public body's purchase",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.EhOrgaoPublico = true;
             nota.GeraTagsReforma = true;
             nota.Identificacao.gCompraGov = {.tpEnteGov = 1, .pRedutor = 12.5, .tpOperGov = 1};
             nota.Identificacao.gPagAntecipado.refNFe = "35240411222333000181550010000000011000000010";
             TImposto& i = nota.Produtos[0].Imposto;
             i.TribNFe.CST = "000";
             i.TribNFe.cClassTrib = "000001";
             i.IND_GIBSCBS = 1;
             i.TribCompraGov = {.pAliqIBSUF = 0.1, .vTribIBSUF = 0.1};
         },
         {{"ide/gCompraGov/pRedutor", "12.50"},
          {"ide/gPagAntecipado/refNFe", "35240411222333000181550010000000011000000010"},
          {"det/imposto/IBSCBS/gIBSCBS/gIBSUF/gRed/pRedAliq", "0.0000"},
          {"det/imposto/IBSCBS/gIBSCBS/gTribCompraGov/pAliqIBSUF", "0.1000"}}},
        {"an entry taken at the counter",
         {tv310},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.tpNF = TTipoNota::tnEntrada;
             nota.Produtos[0].CFOP = "1202";
         },
         {{"retirada/CNPJ", "44555666000102"},
          {"retirada/xLgr", "Avenida Sao Joao"},
          {"retirada/cMun", "3550308"},
          {"retirada/xMun", "Sao Paulo"},
          {"entrega", Ausente}}},
        {"every group of the normal regime",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao v) {
             // A code without a group of its own: only layout 4.00 accepts an item without ICMS.
             ComItens(nota,
                      {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90", v == tv400 ? "02" : "00"});
             nota.Produtos[4].Imposto.ICMS.indDeduzDeson = "1";
             nota.Produtos[3].Imposto.ICMS.pMVAST = 0.004;
             // Layout 2.00 takes a blank text for none.
             if (v == tv200)
                 nota.Produtos[5].Imposto.ICMS.motDesICMS = "  ";
         },
         {{"det[1]/imposto/ICMS/ICMS00/vICMS", "18.00"},
          {"det[2]/imposto/ICMS/ICMS10/modBCST", "4"},
          {"det[2]/imposto/ICMS/ICMS10/pMVAST", "40.00"},
          {"det[3]/imposto/ICMS/ICMS20/pRedBC", "10.00"},
          {"det[4]/imposto/ICMS/ICMS30/pMVAST", Ausente},
          {"det[4]/imposto/ICMS/ICMS30/vBCST", "150.00"},
          {"det[6]/imposto/ICMS/ICMS40/CST", "41"},
          {"det[7]/imposto/ICMS/ICMS40/CST", "50"},
          {"det[9]/imposto/ICMS/ICMS60/vBCSTRet", "80.00"},
          {"det[9]/imposto/ICMS/ICMS60/vICMSSTRet", "14.40"},
          {"det[11]/imposto/ICMS/ICMS90/pRedBC", "10.00"},
          {"det[12]/imposto/PIS/PISAliq/vPIS", "1.65"}},
         [](const QString& xml, TVersao v) {
             EXPECT_THAT(GruposIcms(xml, 12),
                         ElementsAre("ICMS00", "ICMS10", "ICMS20", "ICMS30", "ICMS40", "ICMS40", "ICMS40", "ICMS51",
                                     "ICMS60", "ICMS70", "ICMS90", v == tv400 ? Ausente : "ICMS00"));
             const bool v400 = v == tv400;
             EXPECT_EQ(Em(xml, "det[1]/imposto/ICMS/ICMS00/pFCP"), v400 ? "2.00" : Ausente);
             EXPECT_EQ(Em(xml, "det[2]/imposto/ICMS/ICMS10/vFCPST"), v400 ? "1.00" : Ausente);
             EXPECT_EQ(Em(xml, "det[3]/imposto/ICMS/ICMS20/vBCFCP"), v400 ? "100.00" : Ausente);
             EXPECT_EQ(Em(xml, "det[3]/imposto/ICMS/ICMS20/motDesICMS"), v == tv200 ? Ausente : "9");
             EXPECT_EQ(Em(xml, "det[5]/imposto/ICMS/ICMS40/indDeduzDeson"), v400 ? "1" : Ausente);
             EXPECT_EQ(Em(xml, "det[5]/imposto/ICMS/ICMS40/vICMSDeson"), v == tv200 ? Ausente : "5.00");
             EXPECT_EQ(Em(xml, "det[5]/imposto/ICMS/ICMS40/vICMS"), v == tv200 ? "5.00" : Ausente);
             if (v == tv200) {
                 EXPECT_EQ(Em(xml, "det[6]/imposto/ICMS/ICMS40/vICMS"), Ausente);
                 EXPECT_EQ(Em(xml, "det[6]/imposto/ICMS/ICMS40/motDesICMS"), Ausente);
             }
             EXPECT_EQ(Em(xml, "det[8]/imposto/ICMS/ICMS51/vICMSDif"), v400 ? "9.00" : Ausente);
             EXPECT_EQ(Em(xml, "det[8]/imposto/ICMS/ICMS51/pRedBC"), "10.00");
             EXPECT_EQ(Em(xml, "det[9]/imposto/ICMS/ICMS60/vICMSSubstituto"), v400 ? "3.00" : Ausente);
             EXPECT_EQ(Em(xml, "det[10]/imposto/ICMS/ICMS70/vFCP"), v400 ? "2.00" : Ausente);
         }},
        {"every group of the Simples Nacional",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao v) {
             nota.Emitente.CRT = "1";
             ComItens(nota, {"101", "102", "103", "300", "400", "201", "202", "203", "500", "900", "900",
                             v == tv400 ? "204" : "102"});
             nota.Produtos[10].Imposto.ICMS.vBC = 0;
             nota.Produtos[5].Imposto.ICMS.modBC = TModDetBaseCalculoICMS::miPauta;
             nota.Produtos[9].Imposto.ICMS.pICMS = 0;
         },
         {{"det[1]/imposto/ICMS/ICMSSN101/pCredSN", "18.00"},
          {"det[1]/imposto/ICMS/ICMSSN101/vCredICMSSN", "18.00"},
          {"det[3]/imposto/ICMS/ICMSSN102/CSOSN", "103"},
          {"det[6]/imposto/ICMS/ICMSSN201/modBCST", "4"},
          {"det[6]/imposto/ICMS/ICMSSN201/vCredICMSSN", "0.00"},
          {"det[8]/imposto/ICMS/ICMSSN202/CSOSN", "203"},
          {"det[9]/imposto/ICMS/ICMSSN500/vICMSSTRet", "14.40"},
          {"det[10]/imposto/ICMS/ICMSSN900/vBC", "100.00"},
          {"det[10]/imposto/ICMS/ICMSSN900/pICMS", "0.00"},
          {"det[10]/imposto/ICMS/ICMSSN900/vBCST", "150.00"},
          {"det[11]/imposto/ICMS/ICMSSN900/modBC", Ausente},
          {"det[11]/imposto/ICMS/ICMSSN900/vICMSST", "9.00"}},
         [](const QString& xml, TVersao v) {
             EXPECT_THAT(GruposIcms(xml, 12),
                         ElementsAre("ICMSSN101", "ICMSSN102", "ICMSSN102", "ICMSSN102", "ICMSSN102", "ICMSSN201",
                                     "ICMSSN202", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSSN900",
                                     v == tv400 ? Ausente : "ICMSSN102"));
             EXPECT_EQ(Em(xml, "det[6]/imposto/ICMS/ICMSSN201/vFCPST"), v == tv400 ? "1.00" : Ausente);
             EXPECT_EQ(Em(xml, "det[9]/imposto/ICMS/ICMSSN500/vICMSSubstituto"), v == tv400 ? "3.00" : Ausente);
         }},
    };
}

} // namespace EscritaNFe
