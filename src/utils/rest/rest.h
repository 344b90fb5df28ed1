#pragma once

// The client of the suite's web back end and of other JSON services. Nothing is kept from one call to the next.
// A call that gets no answer throws `HttpError`, and one whose status is not 2xx throws `ErroREST`.

#include "platform/http.h"

namespace QELUtils {

struct PedidoREST
{
    QString url;
    /// "GET", "POST", "PUT" or "DELETE", in upper case; with any other nothing is sent and the status is 0.
    QString metodo = "GET";
    /// Goes with every method but GET.
    QString corpo;
    /// False: Windows-1252, for the body and for the answer to a GET.
    bool utf8 = true;
    QString contentType = "application/json";
    /// Those with an empty name or value are not sent.
    HttpHeaders cabecalhos;
};

struct RespostaREST
{
    int codigoRetorno = 0;
    QString texto;
    /// The body as it came.
    QByteArray bytes;
};

class ErroREST : public Error
{
public:
    explicit ErroREST(RespostaREST resposta);

    const RespostaREST& Resposta() const { return m_resposta; }

private:
    RespostaREST m_resposta;
};

struct CampoMultipart
{
    QByteArray nome;
    QByteArray valor;
    HttpHeaders cabecalhos;
};

/// Where the back end is and who calls it.
struct AcessoREST
{
    QString base;
    QString login;
    QString senha;
    int usuario = 0;
};

RespostaREST RequisicaoREST(const PedidoREST& pedido);
RespostaREST RequisicaoMultipartREST(const QString& url, const QList<CampoMultipart>& formulario);

/// The token's type, a blank and the token. Throws when the answer holds no token.
QString BuscaTokenAutenticacao(const AcessoREST& acesso);

/// Fetches a token and sends it, with the user's code, to the base address, "/" and the route.
RespostaREST RequisicaoRESTAutenticada(const AcessoREST& acesso, const QString& rota, const QString& metodo,
                                       const QString& corpo = {});
/// The same for an address of the caller's own.
RespostaREST RequisicaoRESTAutenticada(const AcessoREST& acesso, PedidoREST pedido);

} // namespace QELUtils
