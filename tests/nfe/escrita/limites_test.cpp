// Small changes to a plain note at the edges of the writer's rules, and what the schemas refuse.

#include "apoio.h"

using namespace testing;
using namespace EscritaNFe;
using enum TVersao;

namespace {

/// A note written after a small change, and what must then stand at some of its paths.
struct Ajuste
{
    TVersao versao;
    const char* descricao;
    std::function<void(TNotaFiscalEletronica&)> prepara;
    std::vector<std::pair<QString, QString>> esperado;
};

void Confere(std::span<const Ajuste> ajustes)
{
    for (const Ajuste& a : ajustes) {
        TNotaFiscalEletronica nota = Nota(a.versao);
        a.prepara(nota);
        const Escrita e = Escreve(nota);
        ASSERT_TRUE(e.ok) << a.descricao << ": " << e.erro.toStdString();
        if (!SharedPath("nfe-schemas").isEmpty()) {
            EXPECT_EQ(ErrosDeEsquema(Assinado(e.xml, "NFe"), Esquema(a.versao)), "") << a.descricao;
        }
        for (const auto& [caminho, texto] : a.esperado)
            EXPECT_EQ(Em(e.xml, caminho), texto) << a.descricao << ": " << caminho.toStdString();
    }
}

} // namespace

TEST(EscritaDaNota, StopsAtTheEdgesOfItsRules)
{
    const Ajuste ajustes[] = {
        {tv400,
         "a sale through a site that names no intermediary indicator",
         [](auto& n) {
             n.Identificacao.indPres = "9";
             n.Identificacao.indIntermed = -1;
         },
         {{"ide/indIntermed", Ausente}}},
        {tv400,
         "a sale through a site without an intermediary",
         [](auto& n) { n.Identificacao.indPres = "9"; },
         {{"ide/indIntermed", "0"}}},
        {tv400,
         "twelve payment observations alone",
         [](auto& n) {
             for (int i = 1; i <= 12; ++i)
                 n.ObsCont.append(TObsCont{"PAG", QString("Parcela %1").arg(i)});
         },
         {{"infAdic/obsCont[9]/@xCampo", "PAG9"}, {"infAdic/obsCont[10]", Ausente}}},
        {tv400,
         "a service of the Simples Nacional that gives no indicator",
         [](auto& n) {
             n.Emitente.CRT = "1";
             n.Produtos[0].Imposto.ISSQN = {
                 .vBC = 100, .vAliq = 5, .vISSQN = 5, .cMunFG = 3550308, .cListServ = "14.01"};
         },
         {{"det/imposto/ISSQN/indISS", "3"}, {"det/imposto/ISSQN/indIncentivo", "2"}}},
        {tv400,
         "substitution charged earlier, sold to someone who is no final consumer",
         [](auto& n) {
             TIcms& icms = n.Produtos[0].Imposto.ICMS;
             icms = Icms("60");
             icms.vBCEfet = 100;
             icms.pICMSEfet = 18;
             icms.vICMSEfet = 18;
         },
         {{"det/imposto/ICMS/ICMS60/vBCSTRet", "80.00"}, {"det/imposto/ICMS/ICMS60/vICMSEfet", Ausente}}},
        {tv400,
         "a withholding on the transport that is less than a thousandth",
         [](auto& n) { n.Frete.vServ = 0.0005; },
         {{"transp/retTransp", Ausente}}},
        {tv400,
         "an exempt recipient",
         [](auto& n) { n.Destinatario.IE = "ISENTO"; },
         {{"dest/indIEDest", "2"}, {"dest/IE", Ausente}}},
        {tv400,
         "a foreigner whose identifier is longer than its field",
         [](auto& n) {
             NoExterior(n);
             n.Destinatario.idEstrangeiro = "AR12345678901234567890XYZ";
         },
         {{"dest/idEstrangeiro", "AR123456789012345678"}}},
        {tv400,
         "an import that did not come by sea, with its seals",
         [](auto& n) {
             TProduto& p = n.Produtos[0];
             p.CFOP = "3102";
             p.DI = {.nDI = "2412345",
                     .dDI = {2024, 4, 1},
                     .xLocDesemb = "Santos",
                     .UFDesemb = "SP",
                     .dDesemb = {2024, 4, 2},
                     .tpViaTransp = "4",
                     .vAFRMM = 12.5,
                     .cExportador = "EXP",
                     .nAdicao = 1,
                     .nSeqAdic = 1,
                     .cFabricante = "FAB"};
             p.Imposto.IPI.CST = "50";
             p.Imposto.IPI.cSelo = "SELO";
             p.Imposto.IPI.qSelo = 3.6;
         },
         {{"det/prod/DI/tpViaTransp", "4"}, {"det/prod/DI/vAFRMM", Ausente}, {"det/imposto/IPI/qSelo", "4"}}},
        {tv400,
         "a service total with a negative deduction",
         [](auto& n) { n.TotalISSQN = {.vServ = 100, .vBC = 100, .vISS = 5, .vDeducao = -5}; },
         {{"total/ISSQNtot/vServ", "100.00"}, {"total/ISSQNtot/vDeducao", Ausente}}},
        {tv400,
         "a payment by bank transfer whose payer and acquirer are known",
         [](auto& n) {
             n.Vigencia_NT2023_004 = true;
             n.Pag = {TTPag{.tPag = 17, .vPag = 100, .CNPJPag = "11222333000181", .UFPag = "SP"}};
             n.Pag[0].card = {.CNPJ = "55666777000188", .cAut = "A1", .tpIntegra = 1};
         },
         {{"pag/detPag/CNPJPag", "11222333000181"}, {"pag/detPag/card/cAut", "A1"}}},
        {tv400,
         "a credit transfer of the reform",
         [](auto& n) {
             n.GeraTagsReforma = true;
             TImposto& imposto = n.Produtos[0].Imposto;
             imposto.TribNFe.CST = "000";
             imposto.TribNFe.cClassTrib = "000001";
             imposto.IND_GTRANSFCRED = 1;
             imposto.IBSCBS.IBSUF.vIBSUF = 10;
             imposto.IBSCBS.IBSMun.vIBSMun = 2.5;
             imposto.IBSCBS.CBS.vCBS = 9;
         },
         {{"det/imposto/IBSCBS/gTransfCred/vIBS", "12.50"}, {"det/imposto/IBSCBS/gTransfCred/vCBS", "9.00"}}},
        {tv400,
         "deferral with no reduction of the base",
         [](auto& n) {
             n.Produtos[0].Imposto.ICMS = Icms("51");
             n.Produtos[0].Imposto.ICMS.pRedBC = 0;
         },
         {{"det/imposto/ICMS/ICMS51/pRedBC", "0.00"}}},
        {tv400,
         "a return from another state without the remitting state's share",
         [](auto& n) {
             n.Identificacao.tpNF = TTipoNota::tnEntrada;
             n.Identificacao.finNFe = TFinalidade::fnDevolucaoRetorno;
             n.Destinatario.enderDest = Endereco("RJ", 3304557, "Rio de Janeiro");
         },
         {{"ide/idDest", "2"}, {"det/imposto/ICMSUFDest", Ausente}}},
        {tv400,
         "a consumer who gives a document and no street",
         [](auto& n) {
             n.Identificacao.modNF = "65";
             n.Identificacao.indFinal = "1";
             n.Destinatario.TipoPessoa = TTipoPessoa::tpPessoaFisica;
             n.Destinatario.SetCNPJCPF("12345678909");
             n.Destinatario.enderDest.xLgr = "";
         },
         {{"dest/CPF", "12345678909"}, {"dest/enderDest", Ausente}}},
        {tv310, "a sale at the counter within the state", [](auto&) {}, {{"retirada", Ausente}, {"entrega", Ausente}}},
        {tv310,
         "a purchase at the counter within the state",
         [](auto& n) { n.Identificacao.tpNF = TTipoNota::tnEntrada; },
         {{"retirada/CNPJ", "44555666000102"}, {"entrega", Ausente}}},
        {tv200,
         "a test note to a company",
         [](auto& n) { n.Identificacao.tpAmb = TTipoAmbiente::taHomologacao; },
         {{"dest/CNPJ", "99999999000191"}, {"dest/IE", ""}}},
    };
    Confere(ajustes);
}

TEST(EscritaDaNota, LeavesOutWhatTheSchemasRefuse)
{
    const auto ipi = [](const QString& cst, double vIPI) {
        return [=](TNotaFiscalEletronica& n) {
            n.Produtos[0].Imposto.IPI.CST = cst;
            n.Produtos[0].Imposto.IPI.vIPI = vIPI;
        };
    };
    const Ajuste ajustes[] = {
        {tv400,
         "a CNAE without a municipal registration",
         [](auto& n) { n.Emitente.CNAE = "4511101"; },
         {{"emit/CNAE", Ausente}, {"emit/IM", Ausente}}},
        {tv400, "IPI code 05", ipi("05", 10), {{"det/imposto/IPI/IPINT/CST", "05"}}},
        {tv310, "an IPI code that is neither taxed nor untaxed", ipi(" ", 10), {{"det/imposto/IPI", Ausente}}},
        {tv400,
         "an import without an IPI code",
         [](auto& n) {
             n.Produtos[0].CFOP = "3102";
             n.Produtos[0].Imposto.IPI.vIPI = 10;
         },
         {{"det/imposto/IPI", Ausente}, {"det/imposto/II/vII", "0.00"}}},
        {tv200,
         "IPI under 99 beside an item that charges it",
         [](auto& n) {
             n.Produtos.append(n.Produtos[0]);
             n.Produtos[0].Imposto.IPI.CST = "99";
             n.Produtos[0].Imposto.IPI.vIPI = 4;
             n.Produtos[1].Imposto.IPI.CST = "50";
             n.Produtos[1].Imposto.IPI.vIPI = 10;
             n.TotalICMS.vIPI = 10;
         },
         {{"det[1]/imposto/IPI/IPITrib/vIPI", "0.00"}, {"total/ICMSTot/vIPI", "10.00"}}},
        {tv400,
         "only the reform's groups, and none of them",
         [](auto& n) {
             n.GeraTagsReforma = true;
             n.Modalidade = "F";
         },
         {{"det/imposto/ICMS", Ausente}, {"det/imposto/PIS", Ausente}}},
        {tv400,
         "a selective tax without a unit",
         [](auto& n) {
             n.GeraTagsReforma = true;
             n.Produtos[0].Imposto.ISel = {.CSTIS = "000", .CClassTribIS = "000001", .vBCIS = 10, .pIS = 1, .vIS = 0.1};
             n.Produtos[0].Imposto.IND_G_TRIB_REGULAR = 1;
         },
         {{"det/imposto/IS/uTrib", Ausente}, {"det/imposto/IS/qTrib", Ausente}, {"det/imposto/IBSCBS", Ausente}}},
        {
            tv400,
            "twelve payment observations beside the print options and the contingency",
            [](auto& n) {
                for (int i = 1; i <= 12; ++i)
                    n.ObsCont.append(TObsCont{"PAG", QString("Parcela %1").arg(i)});
                n.ObsCont.append(TObsCont{"COR", "AZUL"});
                n.RegDpec = "123456789012345";
            },
            {{"infAdic/obsCont[8]/@xCampo", "PAG8"},
             {"infAdic/obsCont[9]/@xCampo", "OBSQEL"},
             {"infAdic/obsCont[10]/@xCampo", "REGDPEC"},
             {"infAdic/obsCont[11]", Ausente}},
        },
        {tv310,
         "payment observations alone",
         [](auto& n) {
             n.ObsCont = {{"PAG", "A"}};
         },
         {{"infAdic/obsCont[1]/@xCampo", "PAG0"}, {"infAdic/obsCont[1]/xTexto", "A"}}},
        {tv200,
         "blank bar codes, references and contingency registration",
         [](auto& n) {
             n.Produtos[0].cEAN = "  ";
             n.Produtos[0].cEANTrib = " ";
             TNFref nota, conhecimento;
             nota.refNFe = "  ";
             conhecimento.refCTe = " ";
             n.Identificacao.NFref = {nota, conhecimento};
             n.RegDpec = "  ";
             n.infCpl = "Obs";
         },
         {{"det/prod/cEAN", ""},
          {"det/prod/cEANTrib", ""},
          {"ide/NFref", Ausente},
          {"infAdic/infCpl", "Obs"},
          {"infAdic/obsFisco", Ausente}}},
        {tv200,
         "a contingency registration beside a complement",
         [](auto& n) {
             n.RegDpec = "123456789012345";
             n.infCpl = "Obs";
         },
         {{"infAdic/obsFisco/xTexto", "123456789012345"}, {"infAdic/obsCont", Ausente}}},
        {tv200,
         "only a contingency registration",
         [](auto& n) { n.RegDpec = "123456789012345"; },
         {{"infAdic", Ausente}}},
        {tv200,
         "own transport by the recipient",
         [](auto& n) { n.Frete.modFrete = TModalidadeFrete::pcProprioDestinataio; },
         {{"transp/modFrete", "1"}}},
        {tv310,
         "own transport by the sender",
         [](auto& n) { n.Frete.modFrete = TModalidadeFrete::pcProprioRemetente; },
         {{"transp/modFrete", "9"}}},
        {tv400,
         "a card payment outside the automation",
         [](auto& n) {
             n.Vigencia_NT2023_004 = true;
             n.Pag = {TTPag{.tPag = 4, .vPag = 100}};
             n.Pag[0].card.tBand = 2;
         },
         {{"pag/detPag/card/tpIntegra", "2"}, {"pag/detPag/card/tBand", "02"}, {"pag/detPag/card/cAut", Ausente}}},
        {tv310,
         "a consumer's card payment without a brand",
         [](auto& n) {
             n.Identificacao.modNF = "65";
             n.Identificacao.indFinal = "1";
             n.Destinatario = TDestinatario();
             n.Pag = {TTPag{.tPag = 3, .vPag = 100}};
             n.Pag[0].card = {.CNPJ = "112223330001", .cAut = "A1"};
         },
         {{"pag/card/CNPJ", "00112223330001"}, {"pag/card/tBand", Ausente}, {"pag/card/cAut", "A1"}}},
        {tv400,
         "a payment observation without text",
         [](auto& n) {
             n.ObsCont = {{"PAG", " "}, {"PAG", "B"}, {"COR", "AZUL"}};
         },
         {{"infAdic/obsCont[1]/@xCampo", "PAG1"},
          {"infAdic/obsCont[1]/xTexto", "B"},
          {"infAdic/obsCont[2]/@xCampo", "OBSQEL"},
          {"infAdic/obsCont[3]", Ausente}}},
        {tv310,
         "a payment observation without text",
         [](auto& n) {
             n.ObsCont = {{"PAG", ""}, {"PAG", "B"}, {"COR", "AZUL"}};
         },
         {{"infAdic/obsCont[1]/@xCampo", "OBSQEL"},
          {"infAdic/obsCont[2]/@xCampo", "PAG1"},
          {"infAdic/obsCont[2]/xTexto", "B"},
          {"infAdic/obsCont[3]", Ausente}}},
        {tv400,
         "substitution sums whose indicator is unset",
         [](auto& n) {
             n.GeraIndSomaPISCOFINSST = true;
             n.Produtos[0].Imposto.PisST = {.vBC = 100, .pPIS = 1, .vPIS = 1};
             n.Produtos[0].Imposto.CofinsST = {.vBC = 100, .pCOFINS = 3, .vCOFINS = 3, .indSomaCOFINSST = "1"};
         },
         {{"det/imposto/PISST/vPIS", "1.00"},
          {"det/imposto/PISST/indSomaPISST", Ausente},
          {"det/imposto/COFINSST/indSomaCOFINSST", "1"}}},
        {tv400,
         "bar codes kept as the old placeholder",
         [](auto& n) { n.Produtos[0].cEAN = n.Produtos[0].cEANTrib = "-"; },
         {{"det/prod/cEAN", ""}, {"det/prod/cEANTrib", ""}}},
        {tv200,
         "a carrier's registration kept as the old placeholder",
         [](auto& n) {
             n.Produtos[0].cEAN = "-";
             n.Frete.xNome = "Transportes Rapido";
             n.Frete.IE = "-";
         },
         {{"det/prod/cEAN", ""}, {"transp/transporta/IE", ""}}},
    };
    Confere(ajustes);
}
