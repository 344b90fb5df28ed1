#include "services/functions/integrations/hub_pagamento.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/windows1252.h"
#include "services/functions/integrations/log_integracao.h"
#include "services/functions/mail/conta_email.h"
#include "services/general/geral_server.h"
#include "services/general/requisicoes_web.h"
#include "utils/json/json.h"
#include "utils/logs.h"
#include "utils/rest/rest.h"
#include "utils/text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

namespace {

constexpr auto Mascara = "********";
constexpr auto Aceita = "application/json, text/plain; q=0.9, text/html;q=0.8,";
constexpr auto AgenteUsuario = "Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0";

double Centavos(double valor)
{
    return std::round(valor * 100) / 100;
}

TJsonNodeArray Lista(std::initializer_list<IJsonNode> valores)
{
    TJsonNodeArray lista;
    for (const IJsonNode& valor : valores)
        lista.Add(valor);
    return lista;
}

QString Data(const QDate& data)
{
    return data.toString("yyyy-MM-dd");
}

HttpRequest Pedido(const QString& url, const QByteArray& metodo, const QString& token = {})
{
    HttpRequest pedido{
        .method = metodo, .url = QUrl(url), .connectTimeout = std::chrono::seconds(10), .sameOriginOnly = true};
    // No "Accept-Encoding": the HTTP layer asks for compression itself and decodes only what it asked for.
    pedido.headers = {{"Connection", "close"},
                      {"User-Agent", AgenteUsuario},
                      {"Content-Encoding", "raw"},
                      {"Accept-Charset", "UTF-8"}};
    if (!token.isNull()) {
        pedido.headers.append(HttpHeader{"Content-Type", "application/json"});
        pedido.headers.append(HttpHeader{"Authorization", "Bearer " + token.toUtf8()});
    }
    return pedido;
}

} // namespace

QString GeraAssinaturaFenlor(const QString& texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(ToWindows1252(texto), QCryptographicHash::Sha256).toHex());
}

TPagamentoFenlor::TPagamentoFenlor(TdmGeralServer& geral) : m_geral(geral), m_conexao(geral.Conexao()) {}

bool TPagamentoFenlor::UtilizaFenlor(int empresa, int revenda) const
{
    Cursor revendas =
        m_conexao.Consulta("select USA_FENLOR from GER_REVENDA where EMPRESA = ? and REVENDA = ?", {empresa, revenda});
    if (!revendas.Next() || revendas[0].AsString() != u"S")
        return false;
    const std::optional<TCredenciaisFenlor> c = CarregaCredenciaisFenlor(empresa, revenda);
    return c && !c->Username.isEmpty() && !c->Password.isEmpty() && !c->UrlCredencial.isEmpty()
           && !c->UrlEnvioPagto.isEmpty() && !c->UrlBuscaPagto.isEmpty();
}

std::optional<TCredenciaisFenlor> TPagamentoFenlor::CarregaCredenciaisFenlor(int empresa, int revenda) const
{
    Cursor c = m_conexao.Consulta("select USR_FENLOR, PWD_FENLOR, URL_CREDENCIAL_FENLOR, URL_ENVIO_PAGTO_FENLOR,"
                                  " URL_BUSCA_PAGTO_FENLOR from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                  {empresa, revenda});
    if (!c.Next())
        return std::nullopt;
    return TCredenciaisFenlor{.Username = c[0].AsString(),
                              .Password = c[1].AsString(),
                              .UrlCredencial = c[2].AsString(),
                              .UrlEnvioPagto = c[3].AsString(),
                              .UrlBuscaPagto = c[4].AsString()};
}

bool TPagamentoFenlor::UtilizaPagarme(int empresa, int revenda) const
{
    if (UtilizaFenlor(empresa, revenda))
        return false;
    Cursor c = m_conexao.Consulta("select USA_FENLOR, USR_FENLOR from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                  {empresa, revenda});
    return c.Next() && c[0].AsString() == u"S" && !c[1].AsString().isEmpty();
}

QString TPagamentoFenlor::BuscaPagamentoMundipagg(const QString& order)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    try {
        const QString rota = QString("MundiPagg/ObterPedidoMundipagg//%1/%2/%3")
                                 .arg(aplicacao.Empresa)
                                 .arg(aplicacao.Revenda)
                                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(order)));
        return QELUtils::RequisicaoRESTAutenticada(AcessoDoUsuario(m_conexao), rota, "GET").texto;
    } catch (const Error& erro) {
        return erro.Message();
    }
}

TCredenciaisFenlor TPagamentoFenlor::Credenciais(int empresa, int revenda) const
{
    std::optional<TCredenciaisFenlor> credenciais = CarregaCredenciaisFenlor(empresa, revenda);
    if (!credenciais)
        throw Error(QString("A revenda %1.%2 não tem as credenciais do hub de pagamento.").arg(empresa).arg(revenda));
    return *credenciais;
}

QString TPagamentoFenlor::ArquivoLogFenlor() const
{
    return m_conexao.Contexto().JuntoAoExecutavel("ZavorFenlor_" + Clock::Now().date().toString("yyyyMMdd") + ".log");
}

void TPagamentoFenlor::GravaLogFenlor(const QString& texto) const
{
    AnexaLinhaLog(ArquivoLogFenlor(), m_conexao.Contexto().DadosUsuario.LoginUsuario, texto);
}

QString TPagamentoFenlor::AutenticacaoFenlor()
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TCredenciaisFenlor c = Credenciais(aplicacao.Empresa, aplicacao.Revenda);
    const QByteArray formulario = "grant_type=client_credentials";
    HttpRequest pedido = Pedido(c.UrlCredencial, "POST");
    pedido.headers.append(HttpHeader{"Accept", Aceita});
    pedido.headers.append(HttpHeader{"Content-Type", "application/x-www-form-urlencoded"});
    pedido.headers.append(HttpHeader{"Authorization", "Basic " + (c.Username + ":" + c.Password).toUtf8().toBase64()});
    pedido.body = formulario;
    QString resultado;
    const auto fim = [&] {
        GravaLogFenlor("===== Fim Autenticação Fenlor =====");
        GravaLogFenlor();
    };
    try {
        const HttpResponse resposta = Http::Current().Send(pedido);
        resultado = QString::fromUtf8(resposta.body);
        if (resposta.IsSuccess()) {
            GravaLogFenlor();
            GravaLogFenlor("===== Autenticação Fenlor =====");
            GravaLogFenlor("Envio: " + QString::fromUtf8(formulario));
            GravaLogFenlor("Retorno: " + resultado);
        } else {
            resultado = TextoErroHttp(resposta);
            GravaLogFenlor("Erro ao Solicitar Autenticação Fenlor [" + resultado + "]");
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
    return resultado;
}

QString TPagamentoFenlor::PreCheckoutFenlor(const TPreCheckoutFenlor& p)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    QString resultado;
    const auto fim = [&] {
        GravaLogFenlor("Resposta: [" + resultado + " ]");
        GravaLogFenlor("===== Fim Pré-Checkout Fenlor =====");
        GravaLogFenlor();
    };
    const QString carrinho = aplicacao.Instalacao.URLCarrinhoFenlor;
    if (carrinho.isEmpty()) {
        resultado = "Erro: o endereço do carrinho do hub de pagamento não está configurado.";
        fim();
        return resultado;
    }
    const TCredenciaisFenlor c = Credenciais(aplicacao.Empresa, aplicacao.Revenda);

    // The order's number is drawn before the items are checked: an order stopped by them still uses its number.
    const int sequencia = m_geral.BuscaProximoNumero(
        {.empresa = 1, .revenda = 1, .tabela = "OFI_ORDEM_SERVICO", .campo = "NUMERACAO_FENLOR"}, 1);
    const QString merchantOrderId = QString("%1_%2_%3_%4").arg(p.Empresa).arg(p.Revenda).arg(p.NroOs).arg(sequencia);

    const QString hoje = Data(Clock::Now().date());
    TJsonNodeArray itens;
    QString erroItens;
    for (const TItemFenlor& item : p.Itens) {
        if (item.DES_ITEM.trimmed().isEmpty())
            erroItens = "Erro: Peça/Serviço sem descrição informada";
        itens.Add(TJsonNameTable({{"code", item.COD_ITEM},
                                  {"description", QString(item.DES_ITEM).replace(u'"', u' ')},
                                  {"quantity", Centavos(item.QTDE)},
                                  {"unitAmount", Centavos(item.VAL_UNITARIO)},
                                  {"subTotal", Centavos(item.VAL_TOTAL)},
                                  {"discontAmount", Centavos(item.VAL_DESCONTO)},
                                  {"category", "517"},
                                  {"sku", "CDG2345"},
                                  {"createdAt", hoje}},
                                 JsonOrder::Insertion));
    }
    if (!erroItens.isEmpty()) {
        resultado = erroItens;
        fim();
        return resultado;
    }

    const bool balcao = p.Tipo == u"B";

    // The customer, of the contact or of the work order's contact.
    int codigoContato = p.NroOs;
    if (!balcao) {
        Cursor os =
            m_conexao.Consulta("select CONTATO from OFI_ORDEM_SERVICO where EMPRESA = ? and REVENDA = ? and NRO_OS = ?",
                               {p.Empresa, p.Revenda, p.NroOs});
        codigoContato = os.Next() ? os[0].AsInteger() : 0;
    }
    Cursor cli = m_conexao.Consulta(
        "select F.NOME, F.CLIENTE, F.FISJUR, coalesce(PF.CPF, 0) + coalesce(PJ.CGC, 0), F.DTA_CADASTRO,"
        " coalesce(PF.DTA_NASC, PJ.DTA_FUNDACAO), F.DDD_TELEFONE, F.TELEFONE, F.DDD_CELULAR, F.CELULAR,"
        " case when F.ENDERECO_COBRANCA = 2 then F.CEP_COBRANCA else F.CEP_ENTREGA end,"
        " case when F.ENDERECO_COBRANCA = 2 then F.LOGRADOURO_COBRANCA else F.LOGRADOURO_ENTREGA end,"
        " case when F.ENDERECO_COBRANCA = 2 then F.MUNICIPIO_COBRANCA else F.MUNICIPIO_ENTREGA end,"
        " case when F.ENDERECO_COBRANCA = 2 then F.UF_COBRANCA else F.UF_ENTREGA end"
        " from CAC_CONTATO C join FAT_CLIENTE F on F.CLIENTE = C.CLIENTE"
        " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = F.CLIENTE"
        " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = F.CLIENTE"
        " where C.EMPRESA = ? and C.REVENDA = ? and C.CONTATO = ?",
        {p.Empresa, p.Revenda, codigoContato});
    const bool temCliente = cli.Next();
    const auto campo = [&](int i) { return temCliente ? cli[i].AsString().trimmed() : QString(); };
    const qint64 numeroDocumento = temCliente ? cli[3].AsLargeInt() : 0;
    const QString documento = QELUtils::ZeroAEsquerda(QString::number(numeroDocumento), campo(2) == u"J" ? 14 : 11);
    const auto telefone = [&](int ddd, int numero) { return campo(ddd) + "-" + campo(numero); };

    TJsonNodeArray parcelas;
    for (const TParcelaFenlor& parcela : p.Pagamentos)
        parcelas.Add(TJsonNameTable(
            {{"installment", parcela.PARCELA}, {"amount", Centavos(parcela.VALOR)}, {"withInterest", false}},
            JsonOrder::Insertion));
    TJsonNodeArray bandeiras;
    for (const char* bandeira :
         {"AMX", "AVI", "BNC", "CAB", "CDZ", "CUP", "DCI", "ELO", "HIP", "JCB", "MCI", "SIC", "SOR", "VIS"})
        bandeiras.Add(bandeira);

    Cursor vendedor = m_conexao.Consulta(
        "select A.VENDEDOR, V.NOME from OFI_ATENDIMENTO A join FAT_VENDEDOR V on V.EMPRESA = A.EMPRESA"
        " and V.REVENDA = A.REVENDA and V.VENDEDOR = A.VENDEDOR where A.EMPRESA = ? and A.REVENDA = ? and A.CONTATO = "
        "?",
        {p.Empresa, p.Revenda, codigoContato});
    TJsonNameTable seller(JsonOrder::Insertion);
    if (vendedor.Next())
        seller = TJsonNameTable(
            {{"idSeller", vendedor[0].AsInteger()}, {"name", vendedor[1].AsString()}, {"createdAt", "2000-01-01"}},
            JsonOrder::Insertion);

    const QString base = carrinho.endsWith(u'/') ? carrinho : carrinho + "/";
    const IJsonNode documentoJson = TJsonNameTable(
        {
            {"urlReturn", ""},
            {"urlShoppingCart", base + "home/"},
            {"urlPaymentTimer", base + "home/"},
            {"order", TJsonNameTable({{"merchantOrderId", merchantOrderId},
                                      {"totalAmount", Centavos(p.ValTotal)},
                                      {"shippingAmount", 0},
                                      {"taxAmount", 0},
                                      {"discontAmount", Centavos(p.ValDesconto)},
                                      {"purchasedAt", hoje},
                                      {"itemsOrder", itens}},
                                     JsonOrder::Insertion)},
            {"customer", TJsonNameTable({{"name", campo(0)},
                                         {"cpfCnpj", documento},
                                         {"email", p.EmailCliente.trimmed()},
                                         {"cellPhone", telefone(8, 9)},
                                         {"phone", telefone(6, 7)},
                                         {"idCustomer", temCliente ? cli[1].AsInteger() : 0},
                                         {"birthday", temCliente ? Data(cli[5].AsDate()) : QString()},
                                         {"document", documento},
                                         {"createdAt", temCliente ? Data(cli[4].AsDate()) : QString()}},
                                        JsonOrder::Insertion)},
            {"address", Lista({TJsonNameTable({{"type", "both"},
                                               {"zipCode", QELUtils::AplicaMascara(campo(10), "00000-000")},
                                               {"address", campo(11)},
                                               {"country", "BR"},
                                               {"city", campo(12)},
                                               {"state", campo(13)}},
                                              JsonOrder::Insertion)})},
            {"credit",
             TJsonNameTable({{"acceptedBrand", bandeiras}, {"installments", parcelas}}, JsonOrder::Insertion)},
            {"seller", seller},
        },
        JsonOrder::Insertion);
    const QString corpo = documentoJson.AsJSon({.escape = true});

    GravaLogFenlor();
    GravaLogFenlor("===== Inicio Pré-Checkout Fenlor====");
    GravaLogFenlor(QString(balcao ? "Atendimento: [" : "NroOS: [")
                   + QString("%1_%2_%3 ]").arg(p.Empresa).arg(p.Revenda).arg(p.NroOs));
    GravaLogFenlor(QString("Token: [") + Mascara + " ]");
    GravaLogFenlor("Dados: [" + corpo + " ]");
    try {
        HttpRequest pedido = Pedido(c.UrlEnvioPagto, "POST", p.Token);
        pedido.headers.append(HttpHeader{"Accept", Aceita});
        pedido.body = corpo.toUtf8();
        const HttpResponse resposta = Http::Current().Send(pedido);
        if (resposta.IsSuccess()) {
            resultado = QString::fromUtf8(resposta.body);
        } else {
            resultado = TextoErroHttp(resposta);
            if (resultado.trimmed().isEmpty())
                resultado = "Erro desconhecido";
            GravaLogFenlor("Erro ao Solicitar Pré-Checkout Fenlor [" + resultado + "]");
        }
    } catch (...) {
        fim();
        throw;
    }
    if (const qsizetype posicao = resultado.indexOf(R"({"requestId":)"); posicao >= 0)
        resultado.insert(posicao + 1, R"("merchantOrderId":")" + merchantOrderId + R"(",)");
    fim();
    return resultado;
}

QString TPagamentoFenlor::BuscaPagamentoFenLor(int empresa, int revenda, const QString& token, const QString& order)
{
    const TCredenciaisFenlor c = Credenciais(empresa, revenda);
    const QString url = c.UrlBuscaPagto + "/" + QString::fromLatin1(QUrl::toPercentEncoding(order));
    QString resultado;
    GravaLogFenlor();
    GravaLogFenlor("===== Inicio Get-Order Fenlor====");
    GravaLogFenlor(QString("Token: [") + Mascara + "]");
    GravaLogFenlor("Order: [" + order + "]");
    const auto fim = [&] {
        GravaLogFenlor("Resposta: [" + resultado + " ]");
        GravaLogFenlor("===== Fim Get-Order Fenlor =====");
        GravaLogFenlor();
    };
    try {
        HttpRequest pedido = Pedido(url, "GET", token);
        pedido.headers.append(HttpHeader{"Accept", Aceita});
        const HttpResponse resposta = Http::Current().Send(pedido);
        resultado = resposta.IsSuccess() ? QString::fromUtf8(resposta.body) : TextoErroHttp(resposta);
        if (!resposta.IsSuccess())
            GravaLogFenlor("Erro ao Solicitar Get-Order Fenlor [" + resultado + "]");
    } catch (...) {
        fim();
        throw;
    }
    fim();
    return resultado;
}

QString TPagamentoFenlor::EnviaCancelFenLor(const TCancelamentoFenlor& k)
{
    const QString assinatura = GeraAssinaturaFenlor(k.MerchantOrderId + "6" + k.SecretKey);
    const TCredenciaisFenlor c = Credenciais(k.Empresa, k.Revenda);
    QString url = c.UrlBuscaPagto;
    if (const qsizetype posicao = url.indexOf("/orders/checkout"); posicao >= 0)
        url.replace(posicao, QStringLiteral("/orders/checkout").size(), "/sales/cancel");
    const IJsonNode corpo = TJsonNameTable({{"signature", assinatura},
                                            {"requestId", k.RequestId},
                                            {"merchantOrderId", k.MerchantOrderId},
                                            {"transactionType", 6}},
                                           JsonOrder::Insertion);
    QString resultado;
    GravaLogFenlor();
    GravaLogFenlor("===== Inicio Cancel Fenlor====");
    GravaLogFenlor(QString("Token          : [") + Mascara + "]");
    GravaLogFenlor("RequestID      : [" + k.RequestId + "]");
    GravaLogFenlor("MerchantOrderID: [" + k.MerchantOrderId + "]");
    GravaLogFenlor(QString("Signature      : [") + Mascara + "]");
    const auto fim = [&] {
        GravaLogFenlor("Resposta: [" + resultado + " ]");
        GravaLogFenlor("===== Fim Cancel Fenlor =====");
        GravaLogFenlor();
    };
    try {
        HttpRequest pedido = Pedido(url, "POST", k.Token);
        pedido.headers.append(HttpHeader{"Accept", "*/*"});
        pedido.body = corpo.AsJSon({.escape = true}).toUtf8();
        const HttpResponse resposta = Http::Current().Send(pedido);
        resultado = resposta.IsSuccess() ? QString::fromUtf8(resposta.body) : TextoErroHttp(resposta);
        if (!resposta.IsSuccess())
            GravaLogFenlor("Erro ao Solicitar Cancel Fenlor [" + resultado + "]");
    } catch (...) {
        fim();
        throw;
    }
    fim();
    return resultado;
}

QString TPagamentoFenlor::EnviaEmailFenlor(const TEmailFenlor& e)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TContaEmailRevenda conta =
        LeContaEmail(m_conexao, aplicacao.Empresa, aplicacao.Revenda, TUsoContaEmail::Geral);
    const QString hoje = Clock::Now().date().toString("dd/MM/yyyy");
    const QString nome = aplicacao.DadosRevenda.NomeFantasia;
    QString corpo = "Prezado(a) cliente,\r\n";
    QString assunto;
    if (e.Tipo == u"R") {
        corpo += "O pagamento, do atentimento de número " + e.NroOS + " realizado em nossa concessionária, na data de "
                 + hoje + ",\r\n" + e.Status + "\r\n";
        assunto = " - Consulta Pagamento";
    } else if (e.Tipo == u"B") {
        corpo += "Segue em anexo link para pagamento do atentimento de número " + e.NroOS
                 + " referente a(s) peça(s) orçados por nossa concessionária na data de " + hoje + ".\r\n"
                 + "Para sua conferência, relacionamos o(s) item(ns) solicitado(s) na página que será aberta no "
                   "link.\r\n"
                 + "Para conferência e proceder com o pagamento, clique no link abaixo : ";
        assunto = " - Link para pagamento de peças";
    } else {
        corpo += "Segue em anexo link para pagamento da Ordem de Serviço de número " + e.NroOS
                 + " referente a serviços prestados por nossa concessionária na data de " + hoje + ".\r\n"
                 + "Para sua conferência, enviamos a OS em anexo neste e-mail.\r\n"
                 + "Para proceder com o pagamento, clique no link abaixo : ";
        assunto = " - Link para pagamento de serviços";
    }
    corpo += e.Url + "\r\n" + nome;

    MailMessage mensagem{.from = {.name = conta.emailEnvio, .address = conta.emailEnvio},
                         .to = ParseMailAddresses(e.Email),
                         .subject = nome + assunto,
                         .body = corpo,
                         .charset = "ISO-8859-1"};
    if (!e.Anexo.trimmed().isEmpty() && QFile::exists(e.Anexo))
        mensagem.files << e.Anexo;
    TEmailZavorObject email;
    if (EnviaPelaConta(email, conta, mensagem, m_conexao))
        return {};
    if (conta.usuarioRetorno)
        AvisaUsuario(m_conexao, *conta.usuarioRetorno, "Erro ao enviar e-mail de Pagamento via Link de Pagamento.",
                     QString("Ocorreu um erro ao enviar o relatório agendado \nAbaixo seguem maiores detalhes sobre o "
                             "ocorrido:\n"
                             + email.MensagemErro())
                         .remove(u'\''));
    return email.MensagemErro();
}

QString TPagamentoFenlor::EnviaEmailFenlorCliente(const TEmailFenlor& email)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    if (!email.Anexo.isEmpty()) {
        const QString copia = aplicacao.JuntoAoExecutavel("OSTemp" + Clock::Now().toString("yyyyMMddHHmmss") + ".pdf");
        QFile::remove(copia);
        QFile::copy(email.Anexo, copia);
    }
    const QString resultado = EnviaEmailFenlor(email);
    QELUtils::ApagaArquivosExcedentes(aplicacao.JuntoAoExecutavel("OSTemp*.pdf"), CopiasAnexoMantidas);
    return resultado;
}
