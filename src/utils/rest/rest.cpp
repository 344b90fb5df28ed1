#include "utils/rest/rest.h"

#include "platform/windows1252.h"
#include "utils/json/json.h"

#include <QUuid>

namespace QELUtils {
namespace {

RespostaREST Envia(HttpRequest request, const QByteArray& contentType, bool respostaEmWindows1252 = false)
{
    request.headers.append({{"Content-Type", contentType}, {"Accept", "application/json"}});
    request.headers.removeIf([](const HttpHeader& header) { return header.name.isEmpty() || header.value.isEmpty(); });

    const HttpResponse response = Http::Current().Send(request);
    const auto decodifica = respostaEmWindows1252 ? FromWindows1252 : FromUtf8OrWindows1252;
    RespostaREST resposta{.codigoRetorno = response.status, .texto = decodifica(response.body), .bytes = response.body};
    if (!response.IsSuccess())
        throw ErroREST(std::move(resposta));
    return resposta;
}

QByteArray CorpoMultipart(const QList<CampoMultipart>& formulario, const QByteArray& limite)
{
    QByteArray corpo;
    for (const CampoMultipart& campo : formulario) {
        corpo += "--" + limite + "\r\nContent-Disposition: form-data; name=\"" + campo.nome + "\"\r\n";
        for (const HttpHeader& cabecalho : campo.cabecalhos)
            corpo += cabecalho.name + ": " + cabecalho.value + "\r\n";
        corpo += "\r\n" + campo.valor + "\r\n";
    }
    return corpo + "--" + limite + "--\r\n";
}

} // namespace

ErroREST::ErroREST(RespostaREST resposta)
    : Error(QString("O servidor recusou a requisição (HTTP %1).").arg(resposta.codigoRetorno)),
      m_resposta(std::move(resposta))
{}

RespostaREST RequisicaoREST(const PedidoREST& pedido)
{
    if (!QStringList{"GET", "POST", "PUT", "DELETE"}.contains(pedido.metodo))
        return {};

    HttpRequest request{.method = pedido.metodo.toLatin1(), .url = QUrl(pedido.url), .headers = pedido.cabecalhos};
    const bool consulta = pedido.metodo == "GET";
    if (!consulta)
        request.body = pedido.utf8 ? pedido.corpo.toUtf8() : ToWindows1252(pedido.corpo);
    return Envia(std::move(request), pedido.contentType.toLatin1(), consulta && !pedido.utf8);
}

RespostaREST RequisicaoMultipartREST(const QString& url, const QList<CampoMultipart>& formulario)
{
    const QByteArray limite = QUuid::createUuid().toByteArray(QUuid::Id128);
    return Envia({.method = "POST", .url = QUrl(url), .body = CorpoMultipart(formulario, limite)},
                 "multipart/form-data; boundary=" + limite);
}

QString BuscaTokenAutenticacao(const AcessoREST& acesso)
{
    const HttpHeaders daSenha = {{"Content-Type", "application/json; charset=utf-8"},
                                 {"Content-Transfer-Encoding", "8bit"}};
    const QList<CampoMultipart> formulario = {{"username", acesso.login.toUtf8()},
                                              {"password", acesso.senha.toUtf8(), daSenha},
                                              {"grant_type", "client_credentials"}};
    const IJsonNode retorno = JsonParse(RequisicaoMultipartREST(acesso.base + "/token", formulario).texto);

    const QString token = retorno.GetS("access_token");
    if (token.isEmpty())
        throw Error("O servidor não devolveu o token de autenticação.");
    return retorno.GetS("token_type") + u' ' + token;
}

RespostaREST RequisicaoRESTAutenticada(const AcessoREST& acesso, const QString& rota, const QString& metodo,
                                       const QString& corpo)
{
    return RequisicaoRESTAutenticada(acesso, {.url = acesso.base + u'/' + rota, .metodo = metodo, .corpo = corpo});
}

RespostaREST RequisicaoRESTAutenticada(const AcessoREST& acesso, PedidoREST pedido)
{
    pedido.cabecalhos.append(
        {{"Authorization", BuscaTokenAutenticacao(acesso).toUtf8()}, {"CodUser", QByteArray::number(acesso.usuario)}});
    return RequisicaoREST(pedido);
}

} // namespace QELUtils
