#include "services/functions/parts/bitributacao.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "services/functions/parts/pecas_os.h"
#include "services/general/menus_web.h"
#include "services/general/requisicoes_web.h"
#include "utils/json/json.h"
#include "utils/logs.h"
#include "utils/rest/rest.h"

#include <QDir>
#include <QUuid>

namespace {

constexpr auto Rotas = "/Pecas/PecPecaDuasTributacoes/";

/// A moment as the front end reads it; a null one is the zero date.
QString Momento(const QDateTime& momento)
{
    return momento.isValid() ? momento.toString(Qt::ISODateWithMs) : QString("1899-12-30T00:00:00.000");
}

QDateTime MomentoDe(const IJsonNode& no)
{
    return QDateTime::fromString(no.AsString(), Qt::ISODateWithMs);
}

TPecPecaDuasTributacoes LinhaDoLivro(const IJsonNode& no)
{
    return {.Empresa = int(no.GetI("Empresa")),
            .Revenda = int(no.GetI("Revenda")),
            .ItemEstoque = int(no.GetI("ItemEstoque")),
            .ItemEstoquePublico = no.GetS("ItemEstoquePublico"),
            .DataHoraEntradaSaida = MomentoDe(no.GetO("DataHoraEntradaSaida")),
            .OperacaoEntradaSaida = no.GetS("OperacaoEntradaSaida"),
            .TipoOperacao = no.GetS("TipoOperacao"),
            .DataHoraDocumento = MomentoDe(no.GetO("DataHoraDocumento")),
            .NumeroNotaFiscal = int(no.GetI("NumeroNotaFiscal")),
            .SerieNotaFiscal = no.GetS("SerieNotaFiscal"),
            .TipoTransacao = no.GetS("TipoTransacao"),
            .Contador = int(no.GetI("Contador")),
            .OrdemItemNf = int(no.GetI("OrdemItemNf")),
            .CodigoFci = no.GetS("CodigoFci"),
            .NfeChaveAcesso = no.GetS("NfeChaveAcesso"),
            .AliquotaIcms = no.GetD("AliquotaIcms"),
            .AliquotaIcmsRetido = no.GetD("AliquotaIcmsRetido"),
            .CodigoTributacaoItem = int(no.GetI("CodigoTributacaoItem")),
            .CodigoFiscalOperacao = int(no.GetI("CodigoFiscalOperacao")),
            .QuantidadeNota = no.GetD("QuantidadeNota"),
            .QuantidadeSaldo = no.GetD("QuantidadeSaldo"),
            .Status = no.GetS("Status")};
}

TNotasPendentes NotaPendente(const IJsonNode& no)
{
    return {.Empresa = int(no.GetI("Empresa")),
            .Revenda = int(no.GetI("Revenda")),
            .NumeroNotaFiscal = int(no.GetI("NumeroNotaFiscal")),
            .SerieNotaFiscal = no.GetS("SerieNotaFiscal"),
            .TipoTransacao = no.GetS("TipoTransacao"),
            .Contador = int(no.GetI("Contador")),
            .DataEntradaSaida = MomentoDe(no.GetO("DataEntradaSaida")),
            .TipoAtendimento = no.GetS("TipoAtendimento"),
            .TipoNota = no.GetS("TipoNota"),
            .SubTipoTransacao = no.GetS("SubTipoTransacao"),
            .StatusBitributacao = no.GetS("StatusBitributacao")};
}

/// The elements of the array `nome` of `objeto`, each read by `le`; none when it is absent or not an array.
template <typename T>
QList<T> Lista(const IJsonNode& objeto, const char* nome, T (*le)(const IJsonNode&))
{
    QList<T> lista;
    if (const TJsonNodeArray* elementos = objeto.GetO(nome).AsArray())
        for (const IJsonNode& elemento : *elementos)
            lista.append(le(elemento));
    return lista;
}

IJsonNode Filtros(const TFiltrosConsultaMovimentoBiTributacao& filtros)
{
    return TJsonNameTable{{"Empresa", filtros.Empresa},
                          {"Revenda", filtros.Revenda},
                          {"NumeroNotaFiscal", filtros.NumeroNotaFiscal},
                          {"SerieNotaFiscal", filtros.SerieNotaFiscal},
                          {"TipoTransacao", filtros.TipoTransacao},
                          {"Contador", filtros.Contador},
                          {"ItemEstoque", filtros.ItemEstoque},
                          {"ItemEstoquePublico", filtros.ItemEstoquePublico},
                          {"ItemDescricao", filtros.ItemDescricao},
                          {"DataInicial", Momento(filtros.DataInicial)},
                          {"DataFinal", Momento(filtros.DataFinal)}};
}

} // namespace

QString TNFRequest_bitributacao::AsJSON() const
{
    const IJsonNode no = TJsonNameTable{{"Empresa", Empresa},
                                        {"Revenda", Revenda},
                                        {"NumeroNotaFiscal", NumeroNotaFiscal},
                                        {"SerieNotaFiscal", SerieNotaFiscal},
                                        {"TipoTransacao", TipoTransacao},
                                        {"Contador", Contador},
                                        {"TipoAtendimento", TipoAtendimento},
                                        {"StatusBitributacao", StatusBitributacao},
                                        {"DataEmissaoInicio", Momento(DataEmissaoInicio)},
                                        {"DataEmissaoFim", Momento(DataEmissaoFim)}};
    return no.AsJSon();
}

QString TFiltrosConsultaMovimentoBiTributacao::AsJSON() const
{
    return Filtros(*this).AsJSon();
}

TRetornoBitributacao TRetornoBitributacao::FromJSON(const QString& texto)
{
    const IJsonNode no = JsonParse(texto);
    TRetornoBitributacao retorno;
    if (TJsonNameTable* objeto = no.AsObject()) {
        if (objeto->Exists("Codigo"))
            retorno.Codigo = int(objeto->GetI("Codigo"));
        retorno.Mensagem = objeto->GetS("Mensagem");
        retorno.PermiteCancelarExcluirNota = objeto->GetB("PermiteCancelarExcluirNota");
        retorno.ItensNota = Lista(no, "ItensNota", LinhaDoLivro);
        retorno.ItensNotaEntradaReferenciada = Lista(no, "ItensNotaEntradaReferenciada", LinhaDoLivro);
        retorno.ItensComMovimentacao = Lista(no, "ItensComMovimentacao", LinhaDoLivro);
        retorno.NotasPendentes = Lista(no, "NotasPendentes", NotaPendente);
    }
    return retorno;
}

QString TBitributacaoError::RetornaMensagemErro() const
{
    for (auto i = languages.crbegin(); i != languages.crend(); ++i)
        if (i->first.compare(u"pt-br", Qt::CaseInsensitive) == 0)
            return i->second;
    return message;
}

QString TBitributacaoMetodos::Requisicao(const QString& rota, const QString& corpo)
{
    m_response.clear();
    m_error = {};
    const TAplicacao& app = m_conexao.Contexto();
    const QString log = LogBitributacao(m_conexao);
    const QString base = !app.Instalacao.URL_API_ZAVOR.isEmpty() ? app.Instalacao.URL_API_ZAVOR : app.APIZavorGVX();
    const bool autentica = app.Instalacao.URL_API_ZAVOR.isEmpty() || app.Instalacao.AutenticaZavorGVX;
    const auto arquivoDeErro = [&] {
        const QString pasta = app.JuntoAoExecutavel("BitributacaoErrors");
        QDir().mkpath(pasta);
        const QString nome = QString("%1/Bitributacao-%2-%3.txt")
                                 .arg(pasta, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                      QDateTime::currentDateTime().toString("ddMMyyyyhhmmss"));
        SaveFile(nome, ("Envio: " + corpo + "\r\nErro: " + m_error.message + "\r\n").toUtf8());
    };
    try {
        if (base.isEmpty())
            throw ::Error("O endereço do Zavor GVX Web não está configurado.");
        const QString resposta = TRequisicoesWeb(m_conexao).RequisicaoJSON(
            {.url = base + Rotas + rota, .tipo = "POST", .corpo = corpo, .autenticaZavorGVX = autentica});
        if (rota == u"ReprocessaNotasPendentes") {
            QELUtils::GravaLogTexto(log,
                                    (resposta.contains(R"([{"Codigo":0,)") ? "ReprocessaNotasPendentes Retorno OK "
                                                                           : "ReprocessaNotasPendentes Retorno não OK ")
                                        + resposta);
        } else {
            const TRetornoBitributacao retorno = TRetornoBitributacao::FromJSON(resposta);
            QELUtils::GravaLogTexto(log, retorno.Codigo != 0 ? "Retorno com Erro : " + resposta
                                                             : "Retorno OK " + retorno.Mensagem);
        }
        m_response = resposta;
    } catch (const QELUtils::ErroREST& erro) {
        m_error.code = QString::number(erro.Resposta().codigoRetorno);
        const QString corpoErro = TRequisicoesWeb::TrataRetornoZavorGVX(erro.Resposta().texto);
        m_error.message = corpoErro.isEmpty() ? erro.Message() : corpoErro;
        const IJsonNode corpo = JsonParse(erro.Resposta().texto);
        const IJsonNode idiomas = corpo.AsObject() ? corpo.GetO("error.languages") : IJsonNode();
        if (const TJsonNodeArray* lista = idiomas.AsArray())
            for (const IJsonNode& idioma : *lista)
                m_error.languages.append({idioma.GetS("tag"), idioma.GetS("description")});
        arquivoDeErro();
        m_response = "Código Erro:" + m_error.code + m_error.message + "}";
        QELUtils::GravaLogTexto(log, "Erro do retorno do Envio JSON Exception 1:" + m_response);
    } catch (const ::Error& erro) {
        m_error.message = erro.Message();
        arquivoDeErro();
        m_response = "Código Erro:" + m_error.message + "}";
        QELUtils::GravaLogTexto(log, "Erro do retorno do Envio JSON Exception 2:" + m_response);
        ShowInformation("Informação da BITRIBUTAÇÃO não foi gravada\r\nPossível causa - acesso ao ZAVOR GVX WEB");
    }
    return m_response;
}

QString TBitributacaoMetodos::ChamaGravaOSOfiPecaDuasTributacoes(const QString&)
{
    return {};
}

bool TBitributacaoMetodos::AbreTelaExternaConsultaMovimentoBiTributacao(
    const TFiltrosConsultaMovimentoBiTributacao& filtros)
{
    const TAplicacao& app = m_conexao.Contexto();
    const IJsonNode login = TJsonNameTable{
        {"empresa", app.Empresa},
        {"revenda", app.Revenda},
        {"user", TJsonNameTable{{"login", app.DadosUsuario.LoginUsuario}, {"senha", app.DadosUsuario.sPbSenhaUsuario}}},
        {"pathFrontend", "consulta-bi-tributacao"},
        {"data", Filtros(filtros)}};
    // In one line, so that the whole address stays one argument of the browser.
    const QString token = QString::fromLatin1(login.AsJSon().toUtf8().toBase64());
    TRequisicoesWeb web(m_conexao);
    return TMenusWeb(m_conexao, web).AbrirNavegador(app.DadosRevenda.URLZavorGVX + "/#/externallogin?token=", token);
}

QString TBitributacaoMetodos::GravaNotaPecPecaDuasTributacoes(const QString& json)
{
    return Requisicao("GravaNotaPecPecaDuasTributacoes", json);
}

QString TBitributacaoMetodos::ExclusaoNotaEntrada(const QString& json)
{
    return Requisicao("ExcluiNotaEntrada", json);
}

QString TBitributacaoMetodos::PermiteCancelarExcluirNotaPecPecaDuasTributacoes(const QString& json)
{
    return Requisicao("PermiteCancelarExcluirNotaPecPecaDuasTributacoes", json);
}

QString TBitributacaoMetodos::CancelaNotaPecPecaDuasTributacoes(const QString& json)
{
    return Requisicao("CancelaNotaPecPecaDuasTributacoes", json);
}

QString TBitributacaoMetodos::ReprocessaNotasPendentes(const QString& json)
{
    return Requisicao("ReprocessaNotasPendentes", json);
}

QString TBitributacaoMetodos::SelecionaNotaBiTributacoesPendetes(const QString& json)
{
    return Requisicao("SelecionaNotaBiTributacoesPendetes", json);
}
