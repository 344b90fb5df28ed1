#include "nfe/reader/secoes.h"

namespace {

TEndereco LeEndereco(const ElementoXml& grupo)
{
    TEndereco endereco;
    endereco.xLgr = grupo.Texto("xLgr");
    endereco.nro = grupo.Texto("nro");
    endereco.xCpl = grupo.Texto("xCpl");
    endereco.xBairro = grupo.Texto("xBairro");
    endereco.cMun = grupo.Inteiro("cMun");
    endereco.xMun = grupo.Texto("xMun");
    endereco.UF = grupo.Texto("UF");
    endereco.CEP = grupo.Inteiro("CEP");
    endereco.cPais = grupo.Inteiro("cPais");
    endereco.xPais = grupo.Texto("xPais");
    endereco.fone = grupo.Texto("fone");
    return endereco;
}

TLocal LeLocal(const ElementoXml& grupo)
{
    TLocal local;
    local.CpfCnpj = grupo.Texto("CNPJ") + grupo.Texto("CPF");
    local.Nome = grupo.Texto("xNome");
    local.Logradouro = grupo.Texto("xLgr");
    local.Numero = grupo.Texto("nro");
    local.Complemento = grupo.Texto("xCpl");
    local.Bairro = grupo.Texto("xBairro");
    local.CodMunicipio = grupo.Texto("cMun");
    local.NomeMunicipio = grupo.Texto("xMun");
    local.UF = grupo.Texto("UF");
    local.CEP = grupo.Texto("CEP");
    local.CodPais = grupo.Texto("cPais");
    local.NomePais = grupo.Texto("xPais");
    local.Telefone = grupo.Texto("fone");
    local.Email = grupo.Texto("email");
    local.IE = grupo.Texto("IE");
    return local;
}

struct Documento
{
    TTipoPessoa tipo;
    QString numero;
};

std::optional<Documento> LeDocumento(const ElementoXml& pessoa)
{
    if (pessoa.Preenchido("CNPJ"))
        return Documento{TTipoPessoa::tpPessoaJuridica, pessoa.Texto("CNPJ")};
    if (pessoa.Preenchido("CPF"))
        return Documento{TTipoPessoa::tpPessoaFisica, pessoa.Texto("CPF")};
    return std::nullopt;
}

void LeTransportador(const ElementoXml& transporta, TFrete& frete)
{
    if (const auto documento = LeDocumento(transporta)) {
        frete.TipoPessoa = documento->tipo;
        frete.SetCNPFCPF(documento->numero);
    }
    frete.xNome = transporta.Texto("xNome");
    frete.IE = transporta.Texto("IE");
    frete.xEnder = transporta.Texto("xEnder");
    frete.xMun = transporta.Texto("xMun");
    frete.UF = transporta.Texto("UF");
}

} // namespace

void LeEmitente(const ElementoXml& grupo, TEmitente& emitente)
{
    emitente.CNPJ = grupo.Texto("CNPJ");
    emitente.CPF = grupo.Texto("CPF");
    emitente.xNome = grupo.Texto("xNome");
    emitente.xFant = grupo.Texto("xFant");
    emitente.enderEmit = LeEndereco(grupo["enderEmit"]);
    emitente.IE = grupo.Texto("IE");
    emitente.IEST = grupo.Texto("IEST");
    emitente.IM = grupo.Texto("IM");
    emitente.CNAE = grupo.Texto("CNAE");
    emitente.CRT = grupo.Texto("CRT");
}

void LeDestinatario(const ElementoXml& dest, TDestinatario& destinatario)
{
    destinatario.idEstrangeiro = dest.Texto("idEstrangeiro");
    destinatario.xNome = dest.Texto("xNome");
    destinatario.enderDest = LeEndereco(dest["enderDest"]);
    destinatario.indIEDest = dest.Texto("indIEDest");
    destinatario.IE = dest.Texto("IE");
    destinatario.ISUF = dest.Texto("ISUF");
    destinatario.IM = dest.Texto("IM");
    destinatario.Email = dest.Texto("email");

    if (const auto documento = LeDocumento(dest)) {
        destinatario.TipoPessoa = documento->tipo;
        destinatario.SetCNPJCPF(documento->numero);
    } else if (dest["idEstrangeiro"].Existe() || destinatario.enderDest.UF == "EX") {
        destinatario.TipoPessoa = TTipoPessoa::tpOutros;
    }
}

void LeLocais(const ElementoXml& infNFe, TNotaFiscalEletronica& nota)
{
    nota.LocalRetirada = LeLocal(infNFe["retirada"]);
    nota.LocalEntrega = LeLocal(infNFe["entrega"]);
}

void LeTransporte(const ElementoXml& transp, TFrete& frete)
{
    frete.modFrete = DoCodigoXml(transp.Texto("modFrete"), TModalidadeFrete::pcSemFrete);
    LeTransportador(transp["transporta"], frete);

    const ElementoXml& retencao = transp["retTransp"];
    frete.vServ = retencao.Decimal("vServ");
    frete.vBCRet = retencao.Decimal("vBCRet");
    frete.pICMSRet = retencao.Decimal("pICMSRet");
    frete.vICMSRet = retencao.Decimal("vICMSRet");
    frete.CFOP = retencao.Texto("CFOP");
    frete.cMunFG = retencao.Inteiro("cMunFG");

    const ElementoXml& veiculo = transp["veicTransp"];
    frete.placa = veiculo.Texto("placa");
    frete.UFPlaca = veiculo.Texto("UF");
    frete.RNTC = veiculo.Texto("RNTC");

    const ElementoXml& volume = transp["vol"];
    frete.qVol = volume.Inteiro("qVol");
    frete.esp = volume.Texto("esp");
    frete.marca = volume.Texto("marca");
    frete.nVol = volume.Texto("nVol");
    frete.pesoL = volume.Decimal("pesoL");
    frete.pesoB = volume.Decimal("pesoB");
}
