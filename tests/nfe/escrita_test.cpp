#include "nfe/reader/elemento_xml.h"
#include "nfe/serializer.h"
#include "nfe/support/apoio.h"
#include "nfe/writer/escritor.h"
#include "nfe/writer/pagamento.h"
#include "support/paths.h"

#include <span>

using namespace testing;
using enum TVersao;

namespace {

const QDateTime Agora({2024, 6, 3}, {14, 30, 5});
constexpr char Ausente[] = "(ausente)";
/// What `Em` answers for an element that the path picks by its position, such as "infAdic/obsCont[10]".
constexpr char Presente[] = "(presente)";

/// The text at a path such as "det[2]/imposto/ICMS/ICMS00/vBC" below `infNFe`; `Ausente` when there is none.
QString Em(const QString& xml, const QString& caminho)
{
    const ElementoXml raiz = ElementoXml::Extrai(xml, {"NFe"});
    const ElementoXml* atual = &raiz["infNFe"];
    QStringList partes = caminho.split(u'/');
    const QString ultima = partes.takeLast();
    const auto desce = [&](const QString& parte) {
        const qsizetype colchete = parte.indexOf(u'[');
        const QByteArray nome = parte.left(colchete).toLatin1();
        const int indice = colchete < 0 ? 1 : parte.mid(colchete + 1).chopped(1).toInt();
        int i = 0;
        for (const ElementoXml& filho : atual->Todos(nome.constData())) {
            if (++i == indice)
                return &filho;
        }
        static const ElementoXml nenhum;
        return &nenhum;
    };
    for (const QString& parte : partes)
        atual = desce(parte);
    if (ultima.startsWith(u'@'))
        return atual->Existe() ? atual->Atributo(ultima.mid(1).toLatin1().constData()) : Ausente;
    if (ultima.contains(u'['))
        return desce(ultima)->Existe() ? Presente : Ausente;
    const QByteArray nome = ultima.toLatin1();
    return (*atual)[nome.constData()].Existe() ? atual->Texto(nome.constData()) : Ausente;
}

TEndereco Endereco(const QString& uf, int cMun, const QString& xMun)
{
    TEndereco e;
    e.xLgr = "Avenida São João";
    e.nro = "100";
    e.xBairro = "Centro";
    e.cMun = cMun;
    e.xMun = xMun;
    e.UF = uf;
    e.CEP = 1035000;
    e.cPais = 1058;
    e.xPais = "Brasil";
    e.fone = "1133334444";
    return e;
}

TProduto Produto(const QString& codigo, const QString& cfop = "5102")
{
    TProduto p;
    p.cProd = codigo;

    p.xProd = "Peça " + codigo;
    p.NCM = "87089990";
    p.CFOP = cfop;
    p.uCom = "PC";
    p.uTrib = "PC";
    p.qCom = p.qTrib = 2;
    p.vUnCom = p.vUnTrib = 50;
    p.vProd = 100;
    p.indTot = 1;
    p.Imposto.ICMS.orig = "0";
    p.Imposto.ICMS.CST = "00";
    p.Imposto.Pis.CST = "01";
    p.Imposto.Pis.vBC = 100;
    p.Imposto.Pis.pPIS = 1.65;
    p.Imposto.Pis.vPIS = 1.65;
    p.Imposto.Cofins.CST = "01";
    p.Imposto.Cofins.vBC = 100;
    p.Imposto.Cofins.pCOFINS = 7.6;
    p.Imposto.Cofins.vCOFINS = 7.6;
    return p;
}

/// A sale of parts from São Paulo to a company in the same state, with nothing unusual.
TNotaFiscalEletronica Nota(TVersao versao)
{
    TNotaFiscalEletronica nota;
    nota.Versao = versao;
    nota.TimeZone = -3;
    TIde& ide = nota.Identificacao;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = "Venda de peças";
    ide.serie = 2;
    ide.nNF = 123;
    ide.dhEmi = QDateTime({2024, 5, 31}, {23, 20, 30});
    ide.dhSaiEnt = QDateTime({2024, 6, 1}, {8, 0});
    ide.tpNF = TTipoNota::tnSaida;
    ide.cMunFG = 3550308;
    ide.indFinal = "0";
    ide.indPres = "1";
    ide.verProc = "1.0";
    TEmitente& emitente = nota.Emitente;
    emitente.CNPJ = "11222333000181";
    emitente.xNome = "João & Filhos Veículos";
    emitente.enderEmit = Endereco("SP", 3550308, "São Paulo");
    emitente.IE = "110042490114";
    emitente.CRT = "3";
    TDestinatario& dest = nota.Destinatario;
    dest.SetCNPJCPF("44555666000102");
    dest.xNome = "Oficina Central";
    dest.enderDest = Endereco("SP", 3509502, "Campinas");
    dest.IE = "244.066.724.111";
    nota.Produtos = {Produto("1")};
    nota.TotalICMS.vProd = 100;
    nota.TotalICMS.vNF = 100;
    nota.Pag = {TTPag{.tPag = 1, .vPag = 100}};
    return nota;
}

struct Escrita
{
    bool ok = false;
    QString xml;
    QString erro;
};

Escrita Escreve(TNotaFiscalEletronica& nota)
{
    Escrita e;
    e.ok = TNFeSerializer(QString()).NotaToXML(nota, e.xml, e.erro, Agora);
    return e;
}

QString Esquema(TVersao versao)
{
    const QString v = CodigoXml(versao);
    return v + "/nfe_v" + v + ".xsd";
}

TIcms Icms(const QString& cst)
{
    TIcms icms;
    icms.orig = "0";
    icms.CST = cst;
    icms.modBC = TModDetBaseCalculoICMS::miValorOperacao;
    icms.modBCST = TModDetBaseCalculoICMSST::msMargemValorAgregado;
    icms.vBC = 100;
    icms.pICMS = 18;
    icms.vICMS = 18;
    icms.pRedBC = 10;
    icms.pMVAST = 40;
    icms.vBCST = 150;
    icms.pICMSST = 18;
    icms.vICMSST = 9;
    icms.vFCP = 2;
    icms.pFCP = 2;
    icms.vBCFCP = 100;
    icms.vFCPST = 1;
    icms.pFCPST = 1;
    icms.vBCFCPST = 150;
    icms.vICMSDeson = 5;
    icms.motDesICMS = "9";
    icms.vBCSTRet = 80;
    icms.pST = 18;
    icms.vICMSSTRet = 14.4;
    icms.vICMSSubstituto = 3;
    icms.vICMSOp = 18;
    icms.pDif = 50;
    icms.vICMSDif = 9;
    return icms;
}

void ComItens(TNotaFiscalEletronica& nota, const QStringList& codigos)
{
    nota.Produtos.clear();
    for (const QString& codigo : codigos) {
        TProduto p = Produto(codigo);
        p.Imposto.ICMS = Icms(codigo);
        nota.Produtos.append(p);
    }
}

/// The ICMS group of each item, in order.
QStringList GruposIcms(const QString& xml, int itens)
{
    const ElementoXml raiz = ElementoXml::Extrai(xml, {"NFe"});
    QStringList grupos;
    for (const ElementoXml& det : raiz["infNFe"].Todos("det")) {
        QString nome = Ausente;
        for (const char* g :
             {"ICMS00", "ICMS10", "ICMS20", "ICMS30", "ICMS40", "ICMS51", "ICMS60", "ICMS70", "ICMS90", "ICMSPart",
              "ICMSST", "ICMSSN101", "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900"}) {
            if (det["imposto"]["ICMS"][g].Existe())
                nome = g;
        }
        grupos << nome;
    }
    EXPECT_EQ(grupos.size(), itens);
    return grupos;
}

TVeiculos Veiculo()
{
    TVeiculos v;
    v.tpOp = TTipoOperacaoVeic::toFaturamentoDireto;
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "01";
    v.xCor = "Pérola";
    v.pot = "120";
    v.CM3 = "1598";
    v.pesoL = "1100";
    v.pesoB = "1500";
    v.nSerie = "4251";
    v.tpComb = "16";
    v.nMotor = "M1";
    v.CMKG = "1.8000";
    v.dist = "2560";
    v.anoMod = 2025;
    v.anoFab = 2024;
    v.tpPint = "M";
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = "N";
    v.condVeic = 1;
    v.cMod = "123456";
    v.cCorDENATRAN = "04";
    v.lota = 5;
    v.tpRest = 9;
    return v;
}

void NoExterior(TNotaFiscalEletronica& nota)
{
    TDestinatario& dest = nota.Destinatario;
    dest.SetCNPJCPF("");
    dest.idEstrangeiro = "AR1234";
    dest.IE = QString();
    dest.xNome = "Importadora del Sur";
    dest.enderDest = Endereco("EX", 9999999, "EXTERIOR");
    dest.enderDest.cPais = 639;
    dest.enderDest.xPais = "ARGENTINA";
}

struct Caso
{
    const char* nome;
    std::vector<TVersao> versoes;
    std::function<void(TNotaFiscalEletronica&, TVersao)> prepara;
    /// Path and text, for every layout; "(ausente)" for an element that must not be there.
    std::vector<std::pair<QString, QString>> esperado;
    /// Per layout, where the layouts differ.
    std::function<void(const QString& xml, TVersao)> confere = {};
};

const std::vector<TVersao> Todas{tv400, tv310, tv200};

std::vector<Caso> Casos()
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
          {"pag/detPag/tPag", "90"}}},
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

void PrintTo(const std::pair<Caso, TVersao>& caso, std::ostream* out)
{
    *out << caso.first.nome << " in " << CodigoXml(caso.second).toStdString();
}

class EscritaNosLeiautes : public TestWithParam<std::pair<Caso, TVersao>>
{};

TEST_P(EscritaNosLeiautes, IsValidAndHoldsItsValues)
{
    const auto& [caso, versao] = GetParam();
    TNotaFiscalEletronica nota = Nota(versao);
    caso.prepara(nota, versao);
    const Escrita e = Escreve(nota);
    ASSERT_TRUE(e.ok) << e.erro.toStdString();
    EXPECT_EQ(e.erro, "");
    if (SharedPath("nfe-schemas").isEmpty()) {
        std::cerr << "Not validated: needs ../shared/nfe-schemas\n";
    } else {
        EXPECT_EQ(ErrosDeEsquema(Assinado(e.xml, "NFe"), Esquema(versao)), "") << e.xml.toStdString();
    }
    for (const auto& [caminho, texto] : caso.esperado) {
        EXPECT_EQ(Em(e.xml, caminho), texto) << caminho.toStdString();
    }
    if (caso.confere)
        caso.confere(e.xml, versao);
}

std::vector<std::pair<Caso, TVersao>> Combinacoes()
{
    std::vector<std::pair<Caso, TVersao>> todas;
    for (const Caso& caso : Casos()) {
        for (TVersao v : caso.versoes)
            todas.emplace_back(caso, v);
    }
    return todas;
}

INSTANTIATE_TEST_SUITE_P(Notas, EscritaNosLeiautes, ValuesIn(Combinacoes()), [](const auto& info) {
    QString nome = QString(info.param.first.nome) + "_" + CodigoXml(info.param.second);
    return nome.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
});

} // namespace

namespace {

Reconciliacao ReconciliaEmCentavos(QList<std::pair<int, qint64>> pagamentos, QList<qint64> parcelas, qint64 total,
                                   bool admiteParcelas = true)
{
    return Reconcilia(
        {.pagamentos = pagamentos, .parcelas = parcelas, .total = total, .admiteParcelas = admiteParcelas});
}

} // namespace

TEST(ReconciliacaoDePagamentos, TakesRoundingOffTheLastPaymentAndGivesChangeForTheRest)
{
    Reconciliacao r = ReconciliaEmCentavos({{1, 6000}, {1, 4050}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(6000, 4000));
    EXPECT_EQ(r.troco, 0);
    EXPECT_EQ(r.pagoEmParcelas, 0);

    r = ReconciliaEmCentavos({{1, 15000}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(15000));
    EXPECT_EQ(r.troco, 5000);

    // A whole real over the total is change, not rounding.
    r = ReconciliaEmCentavos({{1, 10100}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(10100));
    EXPECT_EQ(r.troco, 100);
}

TEST(ReconciliacaoDePagamentos, CorrectsTheLastInstalmentThatIsNotZero)
{
    Reconciliacao r = ReconciliaEmCentavos({{15, 10000}}, {3333, 3333, 3333}, 10000);
    EXPECT_THAT(r.parcelas, ElementsAre(3333, 3333, 3334));
    EXPECT_EQ(r.valorFatura, 10000);
    EXPECT_TRUE(r.escreveParcelas);

    r = ReconciliaEmCentavos({{2, 10000}}, {5000, 4999, 0}, 10000);
    EXPECT_THAT(r.parcelas, ElementsAre(5000, 5000, 0));

    // A difference of ten cents or more is no rounding: the instalments stand as they are.
    r = ReconciliaEmCentavos({{15, 10000}}, {5000, 4990}, 10000);
    EXPECT_THAT(r.parcelas, ElementsAre(5000, 4990));
    EXPECT_EQ(r.valorFatura, 9990);

    r = ReconciliaEmCentavos({{15, 10000}}, {3333, 3333, 3333}, 10000, false);
    EXPECT_THAT(r.parcelas, ElementsAre(3333, 3333, 3333));
    EXPECT_FALSE(r.escreveParcelas);
    EXPECT_EQ(r.valorFatura, 10000);

    r = ReconciliaEmCentavos({{1, 10000}}, {3333, 3333, 3333}, 10000);
    EXPECT_EQ(r.pagoEmParcelas, 0);
    EXPECT_FALSE(r.escreveParcelas);
}

TEST(EscritaDaNota, KeepsTheCorrectionsInTheNote)
{
    TNotaFiscalEletronica nota = Nota(tv400);
    nota.Identificacao.modNF.clear();
    nota.Pag = {TTPag{.tPag = 15, .vPag = 100}, TTPag{.tPag = 1, .vPag = 20.50}};
    nota.Titulos = {{.vDup = 50}, {.vDup = 49.99}};
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_EQ(nota.Identificacao.modNF, "55");
    EXPECT_DOUBLE_EQ(nota.Pag[1].vPag, 20.50);
    EXPECT_DOUBLE_EQ(nota.vTroco, 20.50);
    EXPECT_DOUBLE_EQ(nota.Titulos[1].vDup, 50);

    nota = Nota(tv400);
    nota.Identificacao.tpAmb = TTipoAmbiente::taHomologacao;
    nota.Destinatario.TipoPessoa = TTipoPessoa::tpPessoaFisica;
    nota.Destinatario.SetCNPJCPF("12345678909");
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_EQ(nota.Destinatario.IE, "");

    nota = Nota(tv200);
    nota.Identificacao.modNF = "65";
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_EQ(nota.Identificacao.modNF, "55");
}

TEST(EscritaDaNota, FailsWithoutTextForWhatTheLayoutCannotSay)
{
    const auto falha = [](TVersao versao, const std::function<void(TNotaFiscalEletronica&)>& prepara) {
        TNotaFiscalEletronica nota = Nota(versao);
        prepara(nota);
        const Escrita e = Escreve(nota);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.xml, "");
        EXPECT_TRUE(e.erro.startsWith("\n\r")) << e.erro.toStdString();
        return e.erro.mid(2);
    };
    EXPECT_EQ(falha(tv110, [](auto&) {}), "O leiaute 1.10 da NF-e não é suportado na escrita.");
    EXPECT_EQ(falha(tv300, [](auto&) {}), "O leiaute 3.00 da NF-e não é suportado na escrita.");
    EXPECT_EQ(falha(tv310, [](auto& n) { n.Identificacao.finNFe = TFinalidade::fnCredito; }),
              "O leiaute 3.10 não tem código para a finalidade 5 da nota.");
    EXPECT_EQ(falha(tv200, [](auto& n) { n.Identificacao.finNFe = TFinalidade::fnDevolucaoRetorno; }),
              "O leiaute 2.00 não tem código para a finalidade 4 da nota.");
    EXPECT_EQ(falha(tv200, [](auto& n) { n.Identificacao.tpEmis = TFormaEmissao::feContingenciaNFCE; }),
              "O leiaute 2.00 não tem código para a contingência da NFC-e.");
    for (TVersao versao : {tv310, tv200}) {
        for (const char* cst : {"10", "30", "70", "90"}) {
            EXPECT_EQ(falha(versao,
                            [&](auto& n) {
                                ComItens(n, {cst});
                                n.Produtos[0].Imposto.ICMS.modBCST = TModDetBaseCalculoICMSST::msValorOperacao;
                            }),
                      QString("O leiaute %1 não tem a modalidade 6 (valor da operação) da base do ICMS ST.")
                          .arg(CodigoXml(versao)));
        }
    }
    EXPECT_THAT(falha(tv400, [](auto& n) { n.Produtos[0].EXTIPI = "A1"; }).toStdString(), HasSubstr("A1"));
    EXPECT_EQ(falha(tv400, [](auto& n) { n.Identificacao.verProc = "1.0\x01"; }),
              "A nota contém um caractere que o XML não admite.");

    TNotaFiscalEletronica nota = Nota(tv400);
    nota.Produtos[0].Imposto.ICMS = Icms("10");
    nota.Produtos[0].Imposto.ICMS.modBCST = TModDetBaseCalculoICMSST::msValorOperacao;
    EXPECT_EQ(Em(Escreve(nota).xml, "det/imposto/ICMS/ICMS10/modBCST"), "6");
}

TEST(EscritaDaNota, FormatsNumbersAndTimesOneWay)
{
    TNotaFiscalEletronica nota = Nota(tv400);
    nota.TimeZone = 0;
    TProduto& p = nota.Produtos[0];
    p.vFrete = 0.004;
    p.vSeg = 0.005;
    p.vProd = 2.675;
    p.vUnCom = 1.2345678;
    nota.TotalICMS.vBC = -0.001;
    nota.TotalICMS.vICMS = -1.005;
    const QString xml = Escreve(nota).xml;
    EXPECT_EQ(Em(xml, "ide/dhEmi"), "2024-05-31T23:20:30+00:00");
    EXPECT_EQ(Em(xml, "det/prod/vFrete"), Ausente);
    EXPECT_EQ(Em(xml, "det/prod/vSeg"), "0.01");
    EXPECT_EQ(Em(xml, "det/prod/vProd"), "2.68");
    EXPECT_EQ(Em(xml, "det/prod/vUnCom"), "1.2345678000");
    EXPECT_EQ(Em(xml, "total/ICMSTot/vBC"), "0.00");
    EXPECT_EQ(Em(xml, "total/ICMSTot/vICMS"), "-1.01");

    nota.TimeZone = 2;
    EXPECT_EQ(Em(Escreve(nota).xml, "ide/dhEmi"), "2024-05-31T23:20:30+02:00");
}

TEST(EscritaDaNota, SuppliesWhatAContingencyLacks)
{
    struct Contingencia
    {
        TVersao versao;
        TFormaEmissao tpEmis;
        QDateTime dhCont;
        QString xJust;
        QString tpEmisEscrito, dhContEscrito, xJustEscrito;
    };
    const QString padrao = "Contingencia em funcao de problemas tecnico de internet";
    const QDateTime doModelo({2024, 6, 3}, {10, 0});
    const Contingencia casos[] = {
        {tv310, TFormaEmissao::feContingenciaNFCE, {}, "", "9", "2024-06-03T14:30:05-03:00", padrao},
        {tv400, TFormaEmissao::feSVCAN, doModelo, "Motivo do modelo", "6", "2024-06-03T14:30:05-03:00", padrao},
        {tv200, TFormaEmissao::feSVCAN, doModelo, "Motivo do modelo", "6", "2024-06-03T14:30:05", padrao},
        {tv200,
         TFormaEmissao::feContingenciaOFF,
         {},
         "Motivo do modelo",
         "2",
         "2024-06-03T14:30:05",
         "Motivo do modelo"},
        {tv200, TFormaEmissao::feDPEC, doModelo, "", "4", "2024-06-03T10:00:00", padrao},
        {tv200, TFormaEmissao::feContingenciaSCAN, {}, "", "3", Ausente, Ausente},
        {tv400, TFormaEmissao::feNormal, doModelo, "Motivo do modelo", "1", Ausente, Ausente},
    };
    for (const Contingencia& c : casos) {
        TNotaFiscalEletronica nota = Nota(c.versao);
        if (c.tpEmis == TFormaEmissao::feContingenciaNFCE) {
            nota.Identificacao.modNF = "65";
            nota.Destinatario = TDestinatario();
            nota.Identificacao.indFinal = "1";
        }
        nota.Identificacao.tpEmis = c.tpEmis;
        nota.Identificacao.dhCont = c.dhCont;
        nota.Identificacao.xJust = c.xJust;
        const Escrita e = Escreve(nota);
        ASSERT_TRUE(e.ok) << e.erro.toStdString();
        EXPECT_THAT((QStringList{Em(e.xml, "ide/tpEmis"), Em(e.xml, "ide/dhCont"), Em(e.xml, "ide/xJust")}),
                    ElementsAre(c.tpEmisEscrito, c.dhContEscrito, c.xJustEscrito))
            << CodigoXml(c.versao).toStdString() << " " << c.tpEmisEscrito.toStdString();
        if (!SharedPath("nfe-schemas").isEmpty()) {
            EXPECT_EQ(ErrosDeEsquema(Assinado(e.xml, "NFe"), Esquema(c.versao)), "");
        }
    }
}

TEST(EscritaDaNota, HashesTheTechnicalResponsiblesSecretWithTheKey)
{
    // The example that the tax authority publishes with the hash.
    EXPECT_EQ(HashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    EXPECT_EQ(HashCSRT("aWv6LeEM4X6u4+qBI2OYZ8grigw=", "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");

    TNotaFiscalEletronica nota = Nota(tv400);
    EXPECT_EQ(Em(Escreve(nota).xml, "infRespTec"), Ausente);
}

TEST(EscritaDaNota, TakesTheExportUnitOfTechnicalNote2016001)
{
    const QHash<QString, QString> tabela{{"87089990", "KG"}};
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "7101", "87089990", "PC"), "KG");
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "5501", "87089990", "PC"), "KG");
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "5102", "87089990", "PC"), "PC");
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "7101", "11111111", "PC"), "PC");
    EXPECT_EQ(BuscaCodigoNT2016({}, "7101", "87089990", "PC"), "PC");
}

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
         "only a contingency registration",
         [](auto& n) { n.RegDpec = "123456789012345"; },
         {{"infAdic/obsFisco/xTexto", "123456789012345"}, {"infAdic/obsCont", Ausente}}},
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
