#pragma once

#include "nfe/connector/conector_fiscal.h"
#include "nfe/model/nota_fiscal.h"
#include "platform/error.h"
#include "support/printers.h"

#include <gmock/gmock.h>

template <QString (*Limpa)(const QString&)>
void PrintTo(const TextoLimpo<Limpa>& texto, std::ostream* out)
{
    PrintTo(*texto, out);
}

/// A note of tests/nfe/data.
QString NotaDeExemplo(const QString& arquivo);
/// A bare note with this inside `infNFe`.
QString NotaCom(const QString& conteudo, const QString& versao = "4.00");
/// Reads a note that must be sound.
TNotaFiscalEletronica Le(const QString& xml);

QString GZipBase64(const QByteArray& conteudo);

/// What `xmllint` holds against the document; empty when it is valid. `esquema` is below shared/nfe-schemas.
QString ErrosDeEsquema(const QString& xml, const QString& esquema);
/// What the schema of the event type holds against the `detEvento` of an event batch, cut out with its namespace.
QString ErrosDoDetalheDoEvento(const QString& lote, const QString& tipo);
/// With a stand-in for the signature that the schemas demand at the end of `elemento`.
QString Assinado(QString xml, const QString& elemento);

/// Gives every call the same answer, or fails them all.
class ConectorFalso : public ConectorFiscal
{
public:
    QString resposta;
    QString falha;
    /// What a sale or a reconciliation hands back.
    QString saida;

    AcessoAoFisco ultimoAcesso;
    /// The last call's name and its own arguments.
    QStringList ultimaChamada;

    /// An answer with these elements.
    void Responde(const QList<std::pair<QString, QString>>& elementos);

    QString AcessoInternet(const QString& tipo, const QString& url) override { return Atende({"internet", tipo, url}); }
    QString ConsultaStatus(const AcessoAoFisco& acesso) override { return Atende({"status"}, acesso); }
    QString ConsultaNfe(const AcessoAoFisco& acesso, const QString& chave) override
    {
        return Atende({"consulta", chave}, acesso);
    }
    QString EventoNfe(const AcessoAoFisco& acesso, const QString& xml) override
    {
        return Atende({"evento", xml}, acesso);
    }
    QString InutilizaNfe(const AcessoAoFisco& acesso, const QString& xml) override
    {
        return Atende({"inutiliza", xml}, acesso);
    }
    QString DistribuicaoNFe(const AcessoAoFisco& acesso, int nsu, const QString& cnpj) override
    {
        return Atende({"nfe", QString::number(nsu), cnpj}, acesso);
    }
    QString DistribuicaoCTe(const AcessoAoFisco& acesso, int nsu, const QString& cnpj) override
    {
        return Atende({"cte", QString::number(nsu), cnpj}, acesso);
    }
    QString DistribuicaoKesa(const PedidoKesa& pedido) override { return Atende({"kesa", pedido.corpoJson}); }
    RespostaVenda IniciaVendaVqxSat(const VendaSat& venda) override
    {
        return {Atende({"venda", venda.Cnpj}), "pagamento", saida};
    }
    RespostaConciliacao ConciliarCFeMFE(const QString& url, const QString& chave) override
    {
        return {Atende({"conciliar", url, chave}), saida};
    }

private:
    QString Atende(const QStringList& chamada, const AcessoAoFisco& acesso = {});

    Override m_override{*this};
};
