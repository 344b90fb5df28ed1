#include "nfe/reader/secoes.h"

#include "platform/formats.h"

namespace {

/// Paper notes and rural producers' notes are referred to alike, but for their issuer.
template <typename Referencia>
Referencia LeNotaReferenciada(const ElementoXml& grupo)
{
    Referencia nota;
    nota.cUF = grupo.Inteiro("cUF");
    nota.AAMM = grupo.Texto("AAMM");
    nota.modelo = grupo.Texto("mod");
    nota.serie = grupo.Inteiro("serie");
    nota.nNF = grupo.Inteiro("nNF");
    return nota;
}

TNFref LeReferencia(const ElementoXml& grupo)
{
    TNFref referencia;
    referencia.refNFe = grupo.Texto("refNFe");
    referencia.RefNFeSig = grupo.Texto("refNFeSig");
    referencia.refCTe = grupo.Texto("refCTe");

    const ElementoXml& papel = grupo["refNF"];
    referencia.RefNF = LeNotaReferenciada<TRefNF>(papel);
    referencia.RefNF.CNPJ = papel.Texto("CNPJ");

    const ElementoXml& produtor = grupo["refNFP"];
    referencia.RefNFP = LeNotaReferenciada<TRefNFP>(produtor);
    referencia.RefNFP.CNPJCPF = produtor.Texto("CNPJ") + produtor.Texto("CPF");
    referencia.RefNFP.IE = produtor.Texto("IE");

    const ElementoXml& cupom = grupo["refECF"];
    referencia.RefECF = {.modelo = cupom.Texto("mod"), .nECF = cupom.Texto("nECF"), .nCOO = cupom.Texto("nCOO")};
    return referencia;
}

TFormaEmissao FormaDeEmissao(const QString& codigo)
{
    // Code 5 is the other kind of security paper (FS-DA), which has no member of its own.
    return codigo == u"5" ? TFormaEmissao::feContingenciaOFF : DoCodigoXml<TFormaEmissao>(codigo);
}

void LeCodigos(const ElementoXml& ide, TIde& identificacao)
{
    identificacao.indPag = DoCodigoXml<TFormaPagamento>(ide.Texto("indPag"));
    identificacao.tpNF = DoCodigoXml<TTipoNota>(ide.Texto("tpNF"));
    identificacao.tpImp = DoCodigoXml<TTipoImpressao>(ide.Texto("tpImp"));
    identificacao.tpEmis = FormaDeEmissao(ide.Texto("tpEmis"));
    identificacao.tpAmb = DoCodigoXml<TTipoAmbiente>(ide.Texto("tpAmb"));
    identificacao.finNFe = DoCodigoXml<TFinalidade>(ide.Texto("finNFe"));
    identificacao.procEmi = DoCodigoXml<TProcessoEmissao>(ide.Texto("procEmi"));
    identificacao.idDest = ide.Inteiro("idDest");
    identificacao.tpNFCredito = ide.Texto("tpNFCredito");
    identificacao.tpNFDebito = ide.Texto("tpNFDebito");
    identificacao.indFinal = ide.Texto("indFinal");
    identificacao.indPres = ide.Texto("indPres");
    identificacao.indIntermed = ide.Inteiro("indIntermed", -1);
}

/// Before layout 3.10 the issue had only a date, and the exit a date and a time apart.
void LeDatas(const ElementoXml& ide, TIde& identificacao)
{
    identificacao.dhEmi = ide.DataHora(ide["dhEmi"].Existe() ? "dhEmi" : "dEmi");
    identificacao.dhSaiEnt = ide.DataHora("dhSaiEnt");
    if (const QDate saida = ide.Data("dSaiEnt"); saida.isValid())
        identificacao.dhSaiEnt = LocalMoment(saida, TryParseTime(ide.Texto("hSaiEnt")).value_or(QTime(0, 0)));
    identificacao.dtPrevEntrega = ide.Data("dPrevEntrega");
    identificacao.dhCont = ide.DataHora("dhCont");
}

} // namespace

void LeIdentificacao(const ElementoXml& ide, TIde& identificacao)
{
    identificacao.cUF = ide.Inteiro("cUF");
    identificacao.cNF = ide.Decimal("cNF");
    identificacao.natOp = ide.Texto("natOp");
    identificacao.modNF = ide.Texto("mod");
    identificacao.serie = ide.Inteiro("serie");
    identificacao.nNF = ide.Decimal("nNF");
    identificacao.cMunFG = ide.Inteiro("cMunFG");
    identificacao.cDV = ide.Inteiro("cDV");
    identificacao.verProc = ide.Texto("verProc");
    identificacao.xJust = ide.Texto("xJust");
    LeCodigos(ide, identificacao);
    LeDatas(ide, identificacao);

    for (const ElementoXml& referencia : ide.Todos("NFref"))
        identificacao.NFref.append(LeReferencia(referencia));

    const ElementoXml& compra = ide["gCompraGov"];
    identificacao.gCompraGov.tpEnteGov = compra.Inteiro("tpEnteGov");
    identificacao.gCompraGov.pRedutor = compra.Decimal("pRedutor");
    identificacao.gCompraGov.tpOperGov = compra.Inteiro("tpOperGov");
    identificacao.gPagAntecipado.refNFe = ide["gPagAntecipado"].Texto("refNFe");
}
