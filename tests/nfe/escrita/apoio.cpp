#include "apoio.h"

using namespace testing;
using enum TVersao;

namespace EscritaNFe {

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

TProduto Produto(const QString& codigo, const QString& cfop)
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

} // namespace EscritaNFe
