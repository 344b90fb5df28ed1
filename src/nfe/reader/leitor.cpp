#include "nfe/reader/leitor.h"

#include "nfe/reader/secoes.h"
#include "platform/error.h"

namespace {

/// Whatever is not a known layout is read as 2.00.
TVersao Layout(const ElementoXml& infNFe)
{
    const TVersao versao = DoCodigoXml(infNFe.Atributo("versao").trimmed(), TVersao::tv200);
    return versao == TVersao::tv300 ? TVersao::tv200 : versao;
}

/// The `Id` is the key after the letters "NFe".
QString ChaveDoId(const ElementoXml& infNFe)
{
    return infNFe.Atributo("Id").mid(3, 44);
}

} // namespace

void LeNota(const QString& xml, TNotaFiscalEletronica& nota)
{
    nota.Versao = TVersao::tv200;
    const ElementoXml raiz = ElementoXml::Extrai(xml, {"nfeProc", "NFe"});
    const ElementoXml& infNFe = (raiz.SeChama("NFe") ? raiz : raiz["NFe"])["infNFe"];
    if (!infNFe.Existe())
        throw Error("O documento não contém os dados da nota.");

    nota.Versao = Layout(infNFe);
    LeProtocolo(raiz["protNFe"]["infProt"], nota.Protocolo);
    nota.SetChaveDeAcesso(ChaveDoId(infNFe));
    LeIdentificacao(infNFe["ide"], nota.Identificacao);
    LeEmitente(infNFe["emit"], nota.Emitente);
    LeDestinatario(infNFe["dest"], nota.Destinatario);
    LeItens(infNFe, nota);
    LeTotais(infNFe["total"], nota);
    LeTotaisIBSCBS(infNFe["total"], nota.TotalIBSCBSTot);
    LeTransporte(infNFe["transp"], nota.Frete);
    LeCobranca(infNFe["cobr"], nota.Titulos);
    LeInfAdicionais(infNFe["infAdic"], nota);
    LeCompra(infNFe["compra"], nota.Compra);
    LeLocais(infNFe, nota);
}
