#include "apoio.h"

using namespace testing;
using enum TVersao;

namespace EscritaNFe {

std::vector<Caso> CasosDaNota()
{
    return {
        {"a plain sale",
         Todas,
         [](TNotaFiscalEletronica&, TVersao) {},
         {{"ide/cUF", "35"},
          {"ide/cNF", "12345678"},
          {"ide/mod", "55"},
          {"emit/xNome", "Joao e Filhos Veiculos"},
          {"emit/xFant", Ausente},
          {"dest/CNPJ", "44555666000102"},
          {"dest/IE", "244066724111"},
          {"det/@nItem", "1"},
          {"total/ICMSTot/vNF", "100.00"},
          {"transp/modFrete", "0"}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "@versao"), CodigoXml(v));
             EXPECT_EQ(Em(xml, "@Id"), "NFe35240511222333000181550020000001231123456781");
             EXPECT_EQ(Em(xml, "det/prod/vUnTrib"), v == tv200 ? "50.00000" : "50.0000000000");
             if (v != tv200) {
                 EXPECT_EQ(Em(xml, "ide/dhEmi"), "2024-05-31T23:20:30-03:00");
                 EXPECT_EQ(Em(xml, "ide/idDest"), "1");
                 EXPECT_EQ(Em(xml, "dest/indIEDest"), "1");
             } else {
                 EXPECT_EQ(Em(xml, "ide/dEmi"), "2024-05-31");
             }
         }},
        {"a vehicle",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             TProduto& p = nota.Produtos[0];
             p.NCM = "87032310";
             p.veicProd = Veiculo();
             p.cProdANP = "320102001";
         },
         {{"det/prod/veicProd/tpOp", "2"},
          {"det/prod/veicProd/chassi", "9BWZZZ377VT004251"},
          {"det/prod/veicProd/xCor", "Perola"},
          {"det/prod/veicProd/cilin", "1598"},
          {"det/prod/veicProd/CMT", "1.8000"},
          {"det/prod/veicProd/anoMod", "2025"},
          {"det/prod/veicProd/tpVeic", "6"},
          {"det/prod/veicProd/tpRest", "9"},
          {"det/prod/comb", Ausente}}},
        {"a service",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao v) {
             TProduto& p = nota.Produtos[0];
             p.Imposto.ISSQN.vBC = 100;
             p.Imposto.ISSQN.vAliq = 5;
             p.Imposto.ISSQN.vISSQN = 5;
             p.Imposto.ISSQN.vDeducao = 10;
             p.Imposto.ISSQN.cMunFG = 3550308;
             p.Imposto.ISSQN.cListServ = v == tv200 ? "1401" : "14.01";
             p.Imposto.IPI.CST = "52";
             p.Imposto.II.vII = 3;
             nota.TotalISSQN.vServ = 100;
             nota.TotalISSQN.vBC = 100;
             nota.TotalISSQN.vISS = 5;
             nota.TotalISSQN.vPIS = 0.004;
         },
         {{"det/imposto/ICMS", Ausente},
          {"det/imposto/II", Ausente},
          {"det/imposto/ISSQN/vISSQN", "5.00"},
          {"det/imposto/ISSQN/cMunFG", "3550308"},
          {"total/ISSQNtot/vServ", "100.00"},
          {"total/ISSQNtot/vISS", "5.00"},
          {"total/ISSQNtot/vPIS", Ausente}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "det/imposto/IPI/IPINT/CST"), v == tv200 ? Ausente : "52");
             EXPECT_EQ(Em(xml, "det/imposto/ISSQN/vDeducao"), v == tv200 ? Ausente : "10.00");
             EXPECT_EQ(Em(xml, "det/imposto/ISSQN/indISS"), v == tv200 ? Ausente : "1");
             EXPECT_EQ(Em(xml, "det/imposto/ISSQN/indIncentivo"), v == tv200 ? Ausente : "2");
             EXPECT_EQ(Em(xml, "det/imposto/ISSQN/cSitTrib"), v == tv200 ? "N" : Ausente);
             EXPECT_EQ(Em(xml, "total/ISSQNtot/dCompet"), v == tv200 ? Ausente : "2024-05-31");
         }},
        {"an import",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             NoExterior(nota);
             nota.Identificacao.tpNF = TTipoNota::tnEntrada;
             TProduto& p = nota.Produtos[0];
             p.CFOP = "3102";
             TDI& di = p.DI;
             di.nDI = "2412345";
             di.dDI = {2024, 4, 1};
             di.xLocDesemb = "Paranaguá & Cia";
             di.UFDesemb = "PR";
             di.dDesemb = {2024, 4, 2};
             di.tpViaTransp = "1";
             di.vAFRMM = 12.5;
             di.cExportador = "EXP";
             di.nAdicao = 7;
             di.nSeqAdic = 8;
             di.cFabricante = "FAB";
             di.vDescDI = 0.004;
             p.Imposto.II = {.vBC = 100, .vDespAdu = 1, .vII = 10, .vIOF = 0.5};
             p.Imposto.IPI.CST = "00";
             p.Imposto.IPI.vBC = 110;
             p.Imposto.IPI.pIPI = 5;
             p.Imposto.IPI.vIPI = 5.5;
             nota.TotalICMS.vII = 10;
             nota.TotalICMS.vIPI = 5.5;
         },
         {{"det/prod/DI/nDI", "2412345"},
          {"det/prod/DI/dDI", "2024-04-01"},
          {"det/prod/DI/xLocDesemb", "Paranagua e Cia"},
          {"det/prod/DI/adi/nSeqAdic", "8"},
          {"det/prod/DI/adi/vDescDI", Ausente},
          {"det/imposto/II/vII", "10.00"},
          {"det/imposto/II/vIOF", "0.50"},
          {"det/imposto/IPI/cEnq", "999"},
          {"det/imposto/IPI/IPITrib/vIPI", "5.50"},
          {"total/ICMSTot/vIPI", "5.50"}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "det/prod/DI/vAFRMM"), v == tv200 ? Ausente : "12.50");
             EXPECT_EQ(Em(xml, "det/prod/DI/UFTerceiro"), v == tv200 ? Ausente : "SP");
             EXPECT_EQ(Em(xml, "ide/idDest"), v == tv200 ? Ausente : "3");
             EXPECT_EQ(Em(xml, "dest/idEstrangeiro"), v == tv200 ? Ausente : "00000000000000AR1234");
             EXPECT_EQ(Em(xml, "dest/CNPJ"), v == tv200 ? "" : Ausente);
         }},
        {"an export",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             NoExterior(nota);
             nota.Produtos[0].CFOP = "7101";
             nota.Exporta = {.UFEmbarq = "PR", .xLocEmbarq = "Porto de Paranagua"};
         },
         {},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, v == tv200 ? "exporta/UFEmbarq" : "exporta/UFSaidaPais"), "PR");
             EXPECT_EQ(Em(xml, v == tv200 ? "exporta/xLocEmbarq" : "exporta/xLocExporta"), "Porto de Paranagua");
             EXPECT_EQ(Em(xml, "dest/indIEDest"), v == tv200 ? Ausente : "9");
             EXPECT_EQ(Em(xml, "infAdic"), Ausente);
         }},
        {"a contingency",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.tpEmis = TFormaEmissao::feContingenciaOFF;
             nota.Identificacao.dhCont = QDateTime({2024, 6, 3}, {10, 0});
         },
         {{"ide/tpEmis", "2"}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "@Id").mid(37, 1), "2");
             EXPECT_EQ(Em(xml, "ide/dhCont"), v == tv200 ? "2024-06-03T10:00:00" : "2024-06-03T14:30:05-03:00");
             EXPECT_EQ(Em(xml, "ide/xJust"), "Contingencia em funcao de problemas tecnico de internet");
         }},
        {"the tax reform",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.GeraTagsReforma = true;
             nota.DeveGerarTotaisIS = nota.DeveGerarTotaisCBSIBS = nota.DeveGerarIBSeCBSNosTotais = true;
             nota.DeveGerarTotaisEstCred = true;
             nota.TotalISeletivo.vIS = 1;
             TTotalIBSCBSTot& t = nota.TotalIBSCBSTot;
             t.vBCIBSCBS = 100;
             t.vIBSUF = 0.1;
             t.vIBSMun = 0.12;
             t.vIBS = 0.22;
             t.vCBS = 0.9;
             t.vIBSEstCred = 0.05;
             t.vNFTot = 102.12;
             TProduto& p = nota.Produtos[0];
             p.vItem = 102.12;
             p.DFeReferenciado = {.ChaveAcesso = "35240411222333000181550010000000011000000010", .NItem = 2};
             TImposto& i = p.Imposto;
             i.ISel = {
                 .CSTIS = "0", .CClassTribIS = "123", .vBCIS = 100, .pIS = 1, .uTrib = "UN", .qTrib = 1, .vIS = 1};
             i.TribNFe.CST = "000";
             i.TribNFe.cClassTrib = "000001";
             i.TribNFe.IndDoacao = "1";
             i.TribNFe.GIBSCBS.vBC = 100;
             i.IND_GIBSCBS = i.IND_GDIF = i.IND_GRED = i.IND_G_TRIB_REGULAR = i.IND_GESTORNOCRED = 1;
             TIBSCBS& ibs = i.IBSCBS;
             ibs.IBSUF.pIBSUF = 0.1;
             ibs.IBSUF.vIBSUF = 0.1;
             ibs.IBSUF.Dif.PDifIBSUF = 10;
             ibs.IBSUF.Red.pRedAliqUF = 20;
             ibs.IBSMun.pIBSMun = 0.1234;
             ibs.IBSMun.vIBSMun = 0.12;
             ibs.vIBS = 0.22;
             ibs.CBS.pCBS = 0.9;
             ibs.CBS.vCBS = 0.9;
             ibs.vIBSEstCred = 0.05;
             i.TribRegular = {.CSTReg = "1", .cClassTribReg = "12"};
             i.CredPresOper.cCredPres = 7;
             i.CredPresOper.vBCCredPres = 100;
         },
         {{"det/imposto/IS/CSTIS", "000"},
          {"det/imposto/IS/cClassTribIS", "000123"},
          {"det/imposto/IS/qTrib", "1.0000"},
          {"det/imposto/IBSCBS/CST", "000"},
          {"det/imposto/IBSCBS/indDoacao", "1"},
          {"det/imposto/IBSCBS/gIBSCBS/vBC", "100.00"},
          {"det/imposto/IBSCBS/gIBSCBS/gIBSUF/gDif/pDif", "10.0000"},
          {"det/imposto/IBSCBS/gIBSCBS/gIBSUF/gRed/pRedAliq", "20.0000"},
          {"det/imposto/IBSCBS/gIBSCBS/gIBSMun/pIBSMun", "0.1234"},
          {"det/imposto/IBSCBS/gIBSCBS/gCBS/vCBS", "0.90"},
          {"det/imposto/IBSCBS/gIBSCBS/gTribRegular/CSTReg", "001"},
          {"det/imposto/IBSCBS/gIBSCBS/gTribRegular/cClassTribReg", "000012"},
          {"det/imposto/IBSCBS/gEstornoCred/vIBSEstCred", "0.05"},
          {"det/imposto/IBSCBS/gCredPresOper/cCredPres", "07"},
          {"det/imposto/ICMS/ICMS00/CST", "00"},
          {"det/vItem", "102.12"},
          {"det/DFeReferenciado/nItem", "2"},
          {"total/ISTot/vIS", "1.00"},
          {"total/IBSCBSTot/vBCIBSCBS", "100.00"},
          {"total/IBSCBSTot/gIBS/gIBSMun/vIBSMun", "0.12"},
          {"total/IBSCBSTot/gIBS/vIBS", "0.22"},
          {"total/IBSCBSTot/gEstornoCred/vIBSEstCred", "0.05"},
          {"total/vNFTot", "102.12"}}},
        {"a debit note of the reform, which drops the current taxes",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.GeraTagsReforma = true;
             nota.Identificacao.finNFe = TFinalidade::fnDebito;
             nota.Identificacao.tpNFDebito = "01";
             nota.DeveGerarTotaisEstCred = true;
             TImposto& i = nota.Produtos[0].Imposto;
             i.IPI.CST = "50";
             i.TribNFe.CST = "000";
             i.TribNFe.cClassTrib = "000001";
         },
         {{"ide/finNFe", "6"},
          {"ide/tpNFDebito", "01"},
          {"det/imposto/ICMS", Ausente},
          {"det/imposto/IPI", Ausente},
          {"det/imposto/PIS", Ausente},
          {"det/imposto/IBSCBS/cClassTrib", "000001"},
          {"total/IBSCBSTot/vBCIBSCBS", "0.00"},
          {"pag/detPag/tPag", "01"}}},
        {"the partilha and the fuel passed on",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.GeraICMSPART = true;
             nota.Identificacao.indFinal = "1";
             ComItens(nota, {"10", "90", "60"});
             TProduto& fuel = nota.Produtos[2];
             fuel.cProdANP = "320102001";
             fuel.descANP = "GASOLINA C COMUM";
             fuel.Imposto.ICMSUFDest.vBCUFDest = 80;
             fuel.Imposto.ICMS.vICMSEfet = 8;
             fuel.Imposto.ICMS.pICMSEfet = 18;
         },
         {{"det[1]/imposto/ICMS/ICMSPart/CST", "10"},
          {"det[1]/imposto/ICMS/ICMSPart/pBCOp", "66.67"},
          {"det[1]/imposto/ICMS/ICMSPart/UFST", "SP"},
          {"det[2]/imposto/ICMS/ICMSPart/CST", "90"},
          {"det[3]/imposto/ICMS/ICMSST/vBCSTDest", "80.00"},
          {"det[3]/imposto/ICMS/ICMSST/vICMSEfet", "8.00"},
          {"det[3]/imposto/ICMS/ICMSST/vFCPSTRet", "2.00"},
          {"det[3]/prod/comb/descANP", "GASOLINA C COMUM"},
          {"det[3]/prod/comb/UFCons", "SP"}}},
        {"a consumer's note paid by card and cash",
         {tv400, tv310},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.modNF = "65";
             nota.Identificacao.indFinal = "1";
             nota.Destinatario = TDestinatario();
             nota.Vigencia_NT2023_004 = true;
             TTPag cartao{.tPag = 3, .vPag = 60};
             cartao.card = {.CNPJ = "112223330001", .tBand = 1, .cAut = "A1B2", .tpIntegra = 1};
             nota.Pag = {cartao, TTPag{.tPag = 1, .vPag = 50.40}};
         },
         {{"ide/mod", "65"},
          {"ide/tpImp", "4"},
          {"ide/dhSaiEnt", Ausente},
          {"dest", Ausente},
          {"transp/modFrete", "9"}},
         [](const QString& xml, TVersao v) {
             if (v == tv400) {
                 EXPECT_EQ(Em(xml, "pag/detPag[1]/card/CNPJ"), "00112223330001");
                 EXPECT_EQ(Em(xml, "pag/detPag[1]/card/tBand"), "01");
                 EXPECT_EQ(Em(xml, "pag/detPag[2]/vPag"), "50.40");
                 EXPECT_EQ(Em(xml, "pag/vTroco"), "10.40");
             } else {
                 EXPECT_EQ(Em(xml, "pag[1]/tPag"), "03");
                 EXPECT_EQ(Em(xml, "pag[1]/card/cAut"), "A1B2");
                 EXPECT_EQ(Em(xml, "pag[2]/vPag"), "50.40");
             }
         }},
        {"instalments that miss the total by a cent",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Pag = {TTPag{.tPag = 15, .vPag = 100}};
             for (int mes = 7; mes <= 9; ++mes)
                 nota.Titulos.append({.nDup = "X", .dVenc = {2024, mes, 1}, .vDup = 33.33});
         },
         {{"cobr/fat/nFat", "123"},
          {"cobr/fat/vOrig", "100.00"},
          {"cobr/fat/vLiq", "100.00"},
          {"cobr/dup[1]/nDup", "001"},
          {"cobr/dup[3]/nDup", "003"},
          {"cobr/dup[3]/dVenc", "2024-09-01"},
          {"cobr/dup[3]/vDup", "33.34"},
          {"pag/detPag/tPag", "15"}}},
        {"an overpayment the last payment cannot absorb",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Pag = {TTPag{.tPag = 1, .vPag = 100.50}, TTPag{.tPag = 1, .vPag = 0.30}};
         },
         {{"pag/detPag[1]/vPag", "100.50"}, {"pag/detPag[2]/vPag", "0.30"}, {"pag/vTroco", "0.80"}}},
        {"a note without payments",
         {tv400},
         [](TNotaFiscalEletronica& nota, TVersao) { nota.Pag.clear(); },
         {{"pag/detPag/tPag", "90"}, {"pag/detPag/vPag", "0"}, {"pag/vTroco", Ausente}}},
        {"a test note to a person",
         Todas,
         [](TNotaFiscalEletronica& nota, TVersao) {
             nota.Identificacao.tpAmb = TTipoAmbiente::taHomologacao;
             nota.Destinatario.TipoPessoa = TTipoPessoa::tpPessoaFisica;
             nota.Destinatario.SetCNPJCPF("12345678909");
         },
         {{"ide/tpAmb", "2"}, {"dest/CPF", Ausente}},
         [](const QString& xml, TVersao v) {
             EXPECT_EQ(Em(xml, "dest/CNPJ"), v == tv200 ? "" : "99999999000191");
             EXPECT_EQ(Em(xml, "dest/xNome"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
             EXPECT_EQ(Em(xml, "dest/IE"), v == tv200 ? "" : Ausente);
             EXPECT_EQ(Em(xml, "dest/indIEDest"), v == tv400 ? "1" : v == tv310 ? "9" : Ausente);
         }},
    };
}

} // namespace EscritaNFe
