#pragma once

// The outside component that signs documents and reaches the tax authorities. Each call answers a text, as a rule an
// XML document with root `ZavorGvxNfeRet`, and throws when the component cannot be called.

#include "platform/seam.h"

#include <QString>

/// What every request to a tax authority carries.
struct AcessoAoFisco
{
    QString versao;
    QString tipoServico;
    QString urlIntegracao;
    int ambiente = 0;
    int codigoUF = 0;
    /// The authority's service for this request.
    QString urlServico;
    QString serialCertificado;
    QString pathCertificado;
    QString passwordCertificado;
    /// The issuer's, 14 digits. The command keeps it; the status call hands the connector none.
    QString cnpj;
};

struct PedidoKesa
{
    int empresa = 0;
    int revenda = 0;
    QString urlIntegracao;
    QString tipoServico;
    QString cnpj;
    QString corpoJson;
};

/// A card payment on a SAT/MFE terminal. The switches are the texts "true" and "false".
struct VendaSat
{
    QString UrlServico;
    QString ChaveRequisicao;
    QString Estabelecimento;
    QString SerialPos;
    QString Cnpj;
    double IcmsBase = 0;
    double ValorTotalVenda = 0;
    QString HabilitarMultiplosPagamentos;
    QString HabilitarControleAntiFraude;
    QString CodigoMoeda;
    QString EmitirCupomNFCE;
    QString OrigemPagamento;
};

class ConectorFiscal : public Seam<ConectorFiscal>
{
public:
    struct RespostaVenda
    {
        QString resposta;
        QString idPagamento;
        /// Filled only on success.
        QString idReferenciaClient;
    };

    struct RespostaConciliacao
    {
        QString resposta;
        /// Filled only on success.
        QString conciliacao;
    };

    /// The library `ZavorGvxNfeCon` in the program's folder.
    static ConectorFiscal& Default();

    /// "S" when the integration service is reachable.
    virtual QString AcessoInternet(const QString& tipoServico, const QString& urlIntegracao) = 0;
    virtual QString ConsultaStatus(const AcessoAoFisco& acesso) = 0;
    virtual QString ConsultaNfe(const AcessoAoFisco& acesso, const QString& chave) = 0;
    virtual QString EventoNfe(const AcessoAoFisco& acesso, const QString& envEvento) = 0;
    virtual QString InutilizaNfe(const AcessoAoFisco& acesso, const QString& infInut) = 0;
    virtual QString DistribuicaoNFe(const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj) = 0;
    virtual QString DistribuicaoCTe(const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj) = 0;
    /// "null" when the service has nothing.
    virtual QString DistribuicaoKesa(const PedidoKesa& pedido) = 0;
    virtual RespostaVenda IniciaVendaVqxSat(const VendaSat& venda) = 0;
    virtual RespostaConciliacao ConciliarCFeMFE(const QString& url, const QString& chave) = 0;
};
