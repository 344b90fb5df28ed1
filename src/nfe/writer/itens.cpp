// The items: `det` with `prod`, its import declaration, vehicle and fuel, and the order of the item's taxes.

#include "nfe/writer/escritor.h"

#include "platform/formats.h"
#include "utils/accents.h"

namespace {

bool SoReforma(const TNotaFiscalEletronica& nota)
{
    return nota.GeraTagsReforma && nota.Modalidade == "F";
}

} // namespace

void EscritorNFe::Itens()
{
    for (int i = 0; i < m_nota.Produtos.size(); ++i)
        Item(m_nota.Produtos[i], i + 1);
}

void EscritorNFe::Item(const TProduto& produto, int numero)
{
    Abre("det");
    m_xml.writeAttribute("nItem", QString::number(numero));
    Prod(produto);
    Impostos(produto);
    if (V400() && !SoReforma(m_nota) && produto.ImpostoDevolvido.pDevol > 0) {
        Abre("impostoDevol");
        Valor("pDevol", produto.ImpostoDevolvido.pDevol);
        Abre("IPI");
        Valor("vIPIDevol", produto.ImpostoDevolvido.vIPIDevol);
        Fecha();
        Fecha();
    }
    if (!produto.infAdProd->trimmed().isEmpty())
        Texto("infAdProd", QELUtils::RemoveAcentos(produto.infAdProd, u",.%"));
    if (V400() && m_nota.GeraTagsReforma) {
        ValorSePositivo("vItem", produto.vItem);
        if (const TDFeReferenciado& dfe = produto.DFeReferenciado; !dfe.ChaveAcesso.isEmpty()) {
            Abre("DFeReferenciado");
            Sempre("chaveAcesso", dfe.ChaveAcesso);
            if (dfe.NItem > 0)
                Inteiro("nItem", dfe.NItem);
            Fecha();
        }
    }
    Fecha();
}

void EscritorNFe::Prod(const TProduto& produto)
{
    const int casasUnitario = V200() ? 5 : 10;
    const bool geraCBarra = V400() && m_nota.GeraCBarra;
    Abre("prod");
    Texto("cProd", produto.cProd);
    // The code is always there: empty when there is none, and in layout 2.00 when it is blank.
    Sempre("cEAN", BrancoV200(produto.cEAN) ? QString() : produto.cEAN);
    if (geraCBarra && !produto.cBarra.trimmed().isEmpty())
        Sempre("cBarra", produto.cBarra.trimmed());
    Texto("xProd", produto.xProd);
    Texto("NCM", produto.NCM);
    if (!V200() && !produto.CEST.isEmpty()) {
        Sempre("CEST", produto.CEST);
        if (V400()) {
            Sempre("indEscala", produto.IndicadorEscala ? "S" : "N");
            if (!produto.IndicadorEscala)
                TextoSePreenchido("CNPJFab", produto.CNPJFab);
        }
    }
    if (V400()) {
        TextoSePreenchido("cBenef", produto.CodBeneficioFiscal);
        if (!produto.CCredPresumido.isEmpty()) {
            Abre("gCred");
            Sempre("cCredPresumido", produto.CCredPresumido);
            Valor("pCredPresumido", produto.PCredPresumido);
            Valor("vCredPresumido", produto.VCredPresumido);
            Fecha();
        }
        if (!produto.EXTIPI.isEmpty())
            Inteiro("EXTIPI", ParseInteger(produto.EXTIPI), 2);
    } else {
        TextoSePreenchido("EXTIPI", produto.EXTIPI);
    }
    Texto("CFOP", produto.CFOP);
    Texto("uCom", produto.uCom);
    Valor("qCom", produto.qCom, 4);
    Valor("vUnCom", produto.vUnCom, casasUnitario);
    Valor("vProd", produto.vProd);
    Sempre("cEANTrib", BrancoV200(produto.cEANTrib) ? QString() : produto.cEANTrib);
    if (geraCBarra && !produto.cBarraTrib.trimmed().isEmpty())
        Sempre("cBarraTrib", produto.cBarraTrib.trimmed());
    Texto("uTrib", V200() ? produto.uTrib : BuscaCodigoNT2016(m_nt2016001, produto.CFOP, produto.NCM, produto.uTrib));
    Valor("qTrib", produto.qTrib, 4);
    Valor("vUnTrib", produto.vUnTrib, casasUnitario);
    for (const auto& [nome, valor] : {std::pair{"vFrete", produto.vFrete}, std::pair{"vSeg", produto.vSeg},
                                      std::pair{"vDesc", produto.vDesc}, std::pair{"vOutro", produto.vOutro}}) {
        if (valor > 0)
            ValorSeNaoZero(nome, valor);
    }
    Inteiro("indTot", produto.indTot);
    if (V400() && produto.indBemMovelUsado == "1")
        Sempre("indBemMovelUsado", "1");
    DeclaracaoImportacao(produto);
    TextoSePreenchido("xPed", produto.xPed);
    if (V310() ? !produto.nItemPed.isEmpty() : !produto.nItemPed.trimmed().isEmpty())
        Texto("nItemPed", produto.nItemPed);
    TextoSePreenchido("nFCI", produto.nFCI);
    // One specific product group per item: a vehicle is no fuel.
    if (!produto.veicProd.chassi.isEmpty())
        Veiculo(produto.veicProd);
    else if (!produto.cProdANP.isEmpty())
        Combustivel(produto);
    Fecha();
}

void EscritorNFe::DeclaracaoImportacao(const TProduto& produto)
{
    const TDI& di = produto.DI;
    if (di.nDI.isEmpty() || di.xLocDesemb.isEmpty() || di.UFDesemb.isEmpty())
        return;
    Abre("DI");
    Texto("nDI", di.nDI);
    Data("dDI", di.dDI);
    Texto("xLocDesemb", QELUtils::RemoveAcentos(di.xLocDesemb));
    Texto("UFDesemb", di.UFDesemb);
    Data("dDesemb", di.dDesemb);
    if (!V200()) {
        Sempre("tpViaTransp", di.tpViaTransp);
        if (di.tpViaTransp == "1")
            Valor("vAFRMM", di.vAFRMM);
        Sempre("tpIntermedio", "3");
        Sempre("CNPJ", m_nota.Emitente.CNPJ);
        Sempre("UFTerceiro", m_nota.Emitente.enderEmit.UF);
    }
    Texto("cExportador", di.cExportador);
    Abre("adi");
    Inteiro("nAdicao", di.nAdicao);
    Inteiro("nSeqAdic", di.nSeqAdic);
    Texto("cFabricante", di.cFabricante);
    if (di.vDescDI > 0)
        ValorSeNaoZero("vDescDI", di.vDescDI);
    Fecha();
    Fecha();
}

void EscritorNFe::Veiculo(const TVeiculos& veiculo)
{
    Abre("veicProd");
    Sempre("tpOp", CodigoXml(veiculo.tpOp));
    Texto("chassi", veiculo.chassi);
    Texto("cCor", veiculo.cCor);
    Texto("xCor", veiculo.xCor);
    Texto("pot", veiculo.pot);
    Texto("cilin", veiculo.CM3);
    Texto("pesoL", veiculo.pesoL);
    Texto("pesoB", veiculo.pesoB);
    Texto("nSerie", veiculo.nSerie);
    Texto("tpComb", veiculo.tpComb);
    Texto("nMotor", veiculo.nMotor);
    Texto("CMT", veiculo.CMKG);
    Texto("dist", veiculo.dist);
    Inteiro("anoMod", veiculo.anoMod, 4);
    Inteiro("anoFab", veiculo.anoFab, 4);
    Texto("tpPint", veiculo.tpPint);
    Inteiro("tpVeic", veiculo.tpVeic);
    Inteiro("espVeic", veiculo.espVeic);
    Texto("VIN", veiculo.VIN);
    Inteiro("condVeic", veiculo.condVeic);
    Texto("cMod", veiculo.cMod);
    Texto("cCorDENATRAN", veiculo.cCorDENATRAN);
    Inteiro("lota", veiculo.lota);
    Inteiro("tpRest", veiculo.tpRest);
    Fecha();
}

void EscritorNFe::Combustivel(const TProduto& produto)
{
    const bool internaAoEstado = !V200() && produto.CFOP.startsWith(u'5');
    Abre("comb");
    Texto("cProdANP", produto.cProdANP);
    if (V400())
        Sempre("descANP", produto.descANP);
    Texto("UFCons", internaAoEstado ? *m_nota.Emitente.enderEmit.UF : *m_nota.Destinatario.enderDest.UF);
    Fecha();
}

void EscritorNFe::Impostos(const TProduto& produto)
{
    // The schemas want an `imposto` in every item, even one that carries no tax group.
    Abre("imposto");
    if (!V400() || !SoReforma(m_nota)) {
        const bool atuais = m_d.geraImpostosAtuais;
        if (ItemDeServico(produto)) {
            if (!V200())
                Ipi(produto);
            Issqn(produto);
        } else if (atuais) {
            Icms(produto);
            Ipi(produto);
            ImpostoImportacao(produto);
        }
        if (atuais)
            PisCofins(produto);
        if (atuais)
            IcmsUFDestino(produto);
    }
    if (V400() && m_nota.GeraTagsReforma)
        Reforma(produto);
    Fecha();
}
