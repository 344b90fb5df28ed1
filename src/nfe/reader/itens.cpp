#include "nfe/reader/secoes.h"

#include "platform/error.h"

namespace {

void LeDadosDoProduto(const ElementoXml& prod, TProduto& produto)
{
    produto.cProd = prod.Texto("cProd");
    produto.cEAN = prod.Texto("cEAN");
    produto.xProd = prod.Texto("xProd");
    produto.NCM = prod.Texto("NCM");
    produto.CEST = prod.Texto("CEST");
    produto.EXTIPI = prod.Texto("EXTIPI");
    produto.CFOP = prod.Texto("CFOP");
    produto.uCom = prod.Texto("uCom");
    produto.qCom = prod.Decimal("qCom");
    produto.vUnCom = prod.Decimal("vUnCom");
    produto.vProd = prod.Decimal("vProd");
    produto.cEANTrib = prod.Texto("cEANTrib");
    produto.uTrib = prod.Texto("uTrib");
    produto.qTrib = prod.Decimal("qTrib");
    produto.vUnTrib = prod.Decimal("vUnTrib");
    produto.vFrete = prod.Decimal("vFrete");
    produto.vSeg = prod.Decimal("vSeg");
    produto.vDesc = prod.Decimal("vDesc");
    produto.vOutro = prod.Decimal("vOutro");
    produto.indTot = prod.Inteiro("indTot", 1);
    produto.indBemMovelUsado = prod.Texto("indBemMovelUsado");
    produto.xPed = prod.Texto("xPed");
    produto.nItemPed = prod.Texto("nItemPed");
    produto.nFCI = prod.Texto("nFCI");
    produto.cProdANP = prod["comb"].Texto("cProdANP");

    const ElementoXml& credito = prod["gCred"];
    produto.CCredPresumido = credito.Texto("cCredPresumido");
    produto.PCredPresumido = credito.Decimal("pCredPresumido");
    produto.VCredPresumido = credito.Decimal("vCredPresumido");
}

TDI LeImportacao(const ElementoXml& grupo)
{
    const ElementoXml& adicao = grupo["adi"];
    if (grupo.Existe() && !adicao.Existe())
        throw Error("Declaração de importação sem adição.");

    TDI importacao;
    importacao.nDI = grupo.Texto("nDI");
    importacao.dDI = grupo.Data("dDI");
    importacao.xLocDesemb = grupo.Texto("xLocDesemb");
    importacao.UFDesemb = grupo.Texto("UFDesemb");
    importacao.dDesemb = grupo.Data("dDesemb");
    importacao.cExportador = grupo.Texto("cExportador");
    importacao.nAdicao = adicao.Inteiro("nAdicao");
    importacao.nSeqAdic = adicao.Inteiro("nSeqAdic");
    importacao.cFabricante = adicao.Texto("cFabricante");
    importacao.vDescDI = adicao.Decimal("vDescDI");
    return importacao;
}

TVeiculos LeVeiculo(const ElementoXml& grupo)
{
    TVeiculos veiculo;
    veiculo.tpOp = DoCodigoXml<TTipoOperacaoVeic>(QString::number(grupo.Inteiro("tpOp")));
    veiculo.chassi = grupo.Texto("chassi");
    veiculo.cCor = grupo.Texto("cCor");
    veiculo.xCor = grupo.Texto("xCor");
    veiculo.pot = grupo.Texto("pot");
    veiculo.CM3 = grupo.Texto("cilin");
    veiculo.pesoL = grupo.Texto("pesoL");
    veiculo.pesoB = grupo.Texto("pesoB");
    veiculo.nSerie = grupo.Texto("nSerie");
    veiculo.tpComb = grupo.Texto("tpComb");
    veiculo.nMotor = grupo.Texto("nMotor");
    veiculo.CMKG = grupo.Texto("CMT");
    veiculo.dist = grupo.Texto("dist");
    veiculo.anoMod = grupo.Inteiro("anoMod");
    veiculo.anoFab = grupo.Inteiro("anoFab");
    veiculo.tpPint = grupo.Texto("tpPint");
    veiculo.tpVeic = grupo.Inteiro("tpVeic");
    veiculo.espVeic = grupo.Inteiro("espVeic");
    veiculo.VIN = grupo.Texto("VIN");
    veiculo.condVeic = grupo.Inteiro("condVeic");
    veiculo.cMod = grupo.Texto("cMod");
    veiculo.cCorDENATRAN = grupo.Texto("cCorDENATRAN");
    veiculo.lota = grupo.Inteiro("lota");
    veiculo.tpRest = grupo.Inteiro("tpRest");
    return veiculo;
}

TProduto LeItem(const ElementoXml& det, TVersao versao)
{
    TProduto produto;
    const ElementoXml& prod = det["prod"];
    LeDadosDoProduto(prod, produto);
    produto.DI = LeImportacao(prod["DI"]);
    produto.veicProd = LeVeiculo(prod["veicProd"]);

    const ElementoXml& imposto = det["imposto"];
    LeICMS(imposto["ICMS"], versao, produto.Imposto.ICMS);
    LeOutrosImpostos(imposto, produto.Imposto);
    LeImpostosDaReforma(imposto, produto);

    const ElementoXml& devolvido = det["impostoDevol"];
    produto.ImpostoDevolvido.pDevol = devolvido.Decimal("pDevol");
    produto.ImpostoDevolvido.vIPIDevol = devolvido["IPI"].Decimal("vIPIDevol");
    produto.infAdProd = det.Texto("infAdProd");
    produto.vItem = det.Decimal("vItem");
    return produto;
}

} // namespace

void LeItens(const ElementoXml& infNFe, TNotaFiscalEletronica& nota)
{
    for (const ElementoXml& det : infNFe.Todos("det")) {
        if (det["prod"].Preenchido("cProd"))
            nota.Produtos.append(LeItem(det, nota.Versao));
    }
}
