#include "services/functions/integrations/movimento_impostos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "services/functions/segredos.h"
#include "services/general/paginas_parceiros.h"
#include "services/general/requisicoes_web.h"
#include "utils/json/json.h"
#include "utils/rest/rest.h"

#include <QFile>

namespace {

constexpr auto Rota = "/api/fiscal/tributacao";
constexpr auto Erro3800 = "[Erro 3800] Não foi possível localizar os dados para calcular os Impostos CBS / IBS / IS - "
                          "entre em contato com o suporte.";
constexpr auto Erro3801 = "[Erro 3801] Problemas no recebimento da resposta do retorno do Cálculo  dos impostos CBS / "
                          "IBS/ IS! Para mais detalhes, veja no arquivo de log: ";
constexpr auto Erro3802 = "[Erro 3802] Erro ao encontrar API BuscaCalcularMovimentoImpostos da "
                          "ROTA=/api/fiscal/tributacao : ZavorGVX Web desatualizado ou parado.\r Erro ao encontrar API "
                          "BuscaCalcularMovimentoImpostos da ROTA=/api/fiscal/tributacao : ZavorGVX Web desatualizado "
                          "ou parado.";

QString Carimbo()
{
    return Clock::Now().toString("ddMMyyyyHHmmss");
}

} // namespace

void LogMovimentoImpostos(const QString& fileLog, const QString& envio, const QString& texto)
{
    if (fileLog.isEmpty())
        return;
    const QString carimbo = Carimbo();
    const QString linhas =
        carimbo + " Envio: " + MascaraSegredos(envio) + "\r\n" + carimbo + " Erro.: " + MascaraSegredos(texto) + "\r\n";
    try {
        AppendToFile(fileLog, linhas.toUtf8());
    } catch (const Error&) {
        // The log is an aid; a folder that cannot be written does not stop the calculation.
    }
}

IJsonNode TRequest_RetornaMovimentoImpostos::AsJSONObject() const
{
    return TJsonNameTable(
        {
            {"Empresa", Empresa},
            {"Revenda", Revenda},
            {"OrigemDaTabelaImpostos", OrigemDaTabelaImpostos},
            {"RealizaGravacao", RealizaGravacao},
            {"Contato", Contato},
            {"DataMovimentacao", DataMovimentacao.toString("yyyy-MM-ddTHH:mm:ss.zzz")},
            {"CodigoCliente", CodigoCliente},
            {"UFCliente", UFCliente},
            {"CodMunicipioCliente", CodMunicipioCliente},
            {"CategoriaCliente", CategoriaCliente},
            {"VeiculoServico", VeiculoServico},
            {"NCM", NCM},
            {"ItemEstoque", ItemEstoque},
            {"BaseCalculo", BaseCalculo},
            {"TipoTransacao", TipoTransacao},
            {"PropostaVeiculo", PropostaVeiculo},
            {"NegociacaoVeiculo", NegociacaoVeiculo},
            {"OrdemItem", OrdemItem},
            {"NroOs", NroOs},
            {"NroLancamento", NroLancamento},
            {"NroSolicitacao", NroSolicitacao},
            {"NroLancamentoSol", NroLancamentoSol},
            {"NBSServico", NBSServico},
            {"Quantidade", Quantidade},
        },
        JsonOrder::Insertion);
}

QString TRequest_RetornaMovimentoImpostos::AsJSON(bool ident) const
{
    return AsJSONObject().AsJSon({.indent = ident, .escape = true});
}

namespace {

using R = TResponse_GeraMovimentoImpostos;

template <typename T>
struct Campo
{
    const char* nome;
    T R::*membro;
};

constexpr Campo<int> Inteiros[] = {
    {"CstCbsIbs", &R::CstCbsIbs},
    {"CodClassifIbsCbs", &R::CodClassifIbsCbs},
    {"CstIs", &R::CstIs},
    {"CodClassTribIs", &R::CodClassTribIs},
    {"CstReg", &R::CstReg},
    {"ClassifTribReg", &R::ClassifTribReg},
    {"ServidorPublico", &R::ServidorPublico},
    {"TipoEnteGov", &R::TipoEnteGov},
    {"TipoOperGov", &R::TipoOperGov},
    {"IdCstIs", &R::IdCstIs},
    {"IdCstIbsCbs", &R::IdCstIbsCbs},
    {"IdCstIbsCbsReg", &R::IdCstIbsCbsReg},
    {"CodClassifPresumido", &R::CodClassifPresumido},
};

constexpr Campo<double> Reais[] = {
    {"VItemRefTrib", &R::VItemRefTrib},
    {"BaseCbsIbs", &R::BaseCbsIbs},
    {"AliquotaCbs", &R::AliquotaCbs},
    {"AliquotaEfetivaCbs", &R::AliquotaEfetivaCbs},
    {"ValorCbs", &R::ValorCbs},
    {"ValorCbsIsento", &R::ValorCbsIsento},
    {"AliquotaIbsEstadual", &R::AliquotaIbsEstadual},
    {"AliquotaEfetivaIbsEstadual", &R::AliquotaEfetivaIbsEstadual},
    {"ValorIbsEstadual", &R::ValorIbsEstadual},
    {"AliquotaIbsMunicipal", &R::AliquotaIbsMunicipal},
    {"AliquotaEfetivaIbsMunicipal", &R::AliquotaEfetivaIbsMunicipal},
    {"ValorIbsMunicipal", &R::ValorIbsMunicipal},
    {"ValorIbsIsento", &R::ValorIbsIsento},
    {"BaseIs", &R::BaseIs},
    {"AliquotaIs", &R::AliquotaIs},
    {"ValorIs", &R::ValorIs},
    {"ReducaoAliquotaCbs", &R::ReducaoAliquotaCbs},
    {"ReducaoAliquotaIbsMun", &R::ReducaoAliquotaIbsMun},
    {"ReducaoAliquotaIbsEst", &R::ReducaoAliquotaIbsEst},
    {"DiferimentoCbs", &R::DiferimentoCbs},
    {"DiferimentoIbsEstadual", &R::DiferimentoIbsEstadual},
    {"DiferimentoIbsMunicipal", &R::DiferimentoIbsMunicipal},
    {"ValorDiferimentoCbs", &R::ValorDiferimentoCbs},
    {"ValorDiferimentoIbsEstadual", &R::ValorDiferimentoIbsEstadual},
    {"ValorDiferimentoIbsMunicipal", &R::ValorDiferimentoIbsMunicipal},
    {"AliquotaIbsUfReg", &R::AliquotaIbsUfReg},
    {"TribIbsUfReg", &R::TribIbsUfReg},
    {"AliquotaIbsMunReg", &R::AliquotaIbsMunReg},
    {"TribIbsMunReg", &R::TribIbsMunReg},
    {"AliquotaCbsReg", &R::AliquotaCbsReg},
    {"TribCbsReg", &R::TribCbsReg},
    {"AliquotaIbsUfGov", &R::AliquotaIbsUfGov},
    {"TribIbsUfGov", &R::TribIbsUfGov},
    {"AliquotaIbsMunGov", &R::AliquotaIbsMunGov},
    {"TribIbsMunGov", &R::TribIbsMunGov},
    {"AliquotaCbsGov", &R::AliquotaCbsGov},
    {"TribCbsGov", &R::TribCbsGov},
    {"PercentualRedutorGov", &R::PercentualRedutorGov},
    {"PercentualCredPresIbs", &R::PercentualCredPresIbs},
    {"PercentualCredPresCbs", &R::PercentualCredPresCbs},
    {"BaseCalculoCredPresumido", &R::BaseCalculoCredPresumido},
    {"ValorCredPresIbs", &R::ValorCredPresIbs},
    {"ValorCredPresCbs", &R::ValorCredPresCbs},
    {"ValorEstCredIbs", &R::ValorEstCredIbs},
    {"ValorEstCredCbs", &R::ValorEstCredCbs},
};

constexpr Campo<bool> Logicos[] = {
    {"EhSuframa", &R::EhSuframa},         {"EhOrgaoPublico", &R::EhOrgaoPublico},
    {"EhZonaFranca", &R::EhZonaFranca},   {"EhPessoaJuridica", &R::EhPessoaJuridica},
    {"EhNullGrupoIs", &R::EhNullGrupoIs}, {"EhNullGrupoRegular", &R::EhNullGrupoRegular},
};

constexpr Campo<QString> Textos[] = {
    {"IdReferenciaCst", &R::IdReferenciaCst},
    {"LogNFChave", &R::LogNFChave},
};

} // namespace

void TResponse_GeraMovimentoImpostos::AssignFromJSON(const QString& texto)
{
    AssignFromJSON(JsonParse(texto));
}

void TResponse_GeraMovimentoImpostos::AssignFromJSON(const IJsonNode& objeto)
{
    const TJsonNameTable* membros = objeto.AsObject();
    if (!membros)
        throw ConversionError("A resposta do cálculo dos impostos não é um objeto JSON.");
    // Read by name through the table, so that no name is taken for a path.
    const auto valor = [membros](const char* nome) { return membros->GetO(QString::fromLatin1(nome)); };
    for (const auto& [nome, membro] : Inteiros)
        this->*membro = int(valor(nome).AsInteger());
    for (const auto& [nome, membro] : Reais)
        this->*membro = valor(nome).AsDouble();
    for (const auto& [nome, membro] : Logicos)
        this->*membro = valor(nome).AsBoolean();
    for (const auto& [nome, membro] : Textos)
        this->*membro = valor(nome).AsString();
}

QString TMovimentoImpostosError::RetornaMensagemErro() const
{
    for (qsizetype i = error.languages.size() - 1; i >= 0; --i)
        if (error.languages[i].tag.compare("pt-br", Qt::CaseInsensitive) == 0)
            return error.languages[i].description;
    return error.message;
}

QString TMovimentoImpostosMetodos::BuscaMovimentoImpostos(const QString& jsonEnvio, const QString& fileLog)
{
    Requisicao(Rota, "POST", fileLog, jsonEnvio);
    return m_response;
}

void TMovimentoImpostosMetodos::Requisicao(const QString& rota, const QString& metodo, const QString& fileLog,
                                           const QString& corpo)
{
    const bool depura = QFile::exists(m_conexao.Contexto().JuntoAoExecutavel("korvanFiscal.ini"));
    m_response.clear();
    m_error = {};
    const QString enviado = metodo == u"GET" ? rota : corpo;
    try {
        const TAplicacao& aplicacao = m_conexao.Contexto();
        const QString base = aplicacao.Instalacao.URL_API_ZAVOR;
        QString url = (base.isEmpty() ? aplicacao.APIZavorGVX() : base) + rota;
        url.remove(u'\'').remove(u'"');
        if (metodo != u"GET" && metodo != u"POST")
            throw ::Error("Invalid Method");
        const bool autentica = base.isEmpty() || aplicacao.Instalacao.AutenticaZavorGVX;

        // Each debug line goes, like an error, as the pair of what was sent and the line itself.
        if (depura)
            LogMovimentoImpostos(fileLog, enviado, "debugando JSONEnvio:" + corpo);
        QString resposta;
        QString guardado;
        try {
            resposta = m_web.RequisicaoJSON({.url = url,
                                             .tipo = metodo,
                                             .corpo = corpo,
                                             .ajustaCodificacao = true,
                                             .autenticaZavorGVX = autentica});
            if (depura)
                LogMovimentoImpostos(fileLog, enviado, "debugando JSONRetorno:" + resposta);
        } catch (const QELUtils::ErroREST& erro) {
            m_error.error.code = QString::number(erro.Resposta().codigoRetorno);
            const QString corpoErro = TRequisicoesWeb::TrataRetornoZavorGVX(erro.Resposta().texto);
            m_error.error.message = corpoErro.isEmpty() ? erro.Message() : corpoErro;
            LogMovimentoImpostos(fileLog, enviado, m_error.error.message);
            const QString& mensagem = m_error.error.message;
            if (!mensagem.startsWith(u'{')) {
                guardado = "[Mensagem: " + mensagem + "] [Erro: " + m_error.error.code + "]";
            } else {
                // An error body that opens as JSON but is none fails the request, as any other failure does.
                const IJsonNode lido = JsonParse(mensagem);
                if (!lido.IsPresent())
                    throw ::Error("O retorno de erro não é um JSON válido.");
                const TJsonNameTable* objeto = lido.AsObject();
                if (objeto && objeto->GetO("MensagemDeErro").IsPresent())
                    guardado = objeto->GetO("MensagemDeErro").AsString() + ". [Erro: " + m_error.error.code + "]";
            }
        } catch (const Aborted&) {
            throw;
        } catch (const ::Error& erro) {
            m_error.error.message = erro.Message();
            LogMovimentoImpostos(fileLog, enviado, m_error.error.message);
            ShowError(QString(Erro3802) + Erro3801 + fileLog);
            throw Aborted();
        }
        if (!resposta.isEmpty()) {
            m_response = resposta;
            return;
        }
        m_response = guardado;
        ShowError(!guardado.isEmpty() ? guardado : QString(Erro3800) + Erro3801 + fileLog);
    } catch (const ::Error& erro) {
        LogMovimentoImpostos(fileLog, enviado, erro.Message());
        ShowError(QString(Erro3802) + fileLog);
        m_response.clear();
        throw Aborted();
    }
}

QString TCalculoMovimentoImpostos::RetornaFileLogImpostos() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    QString pasta = TPaginasParceiros(m_conexao, m_web).BuscaDirArquivo(aplicacao.Empresa, aplicacao.Revenda);
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';
    return pasta + "LogMovImposto-" + Clock::Now().date().toString("ddMMyyyy") + ".txt";
}

QString TCalculoMovimentoImpostos::ChamaAPICalculoMovimentoImpostos(TRequest_RetornaMovimentoImpostos pedido)
{
    const QString fileLog = RetornaFileLogImpostos();
    pedido.DataMovimentacao = QDateTime(Clock::Now().date(), QTime());
    TMovimentoImpostosMetodos metodos(m_conexao, m_web);
    const QString resposta = metodos.BuscaMovimentoImpostos(pedido.AsJSON(), fileLog);
    if (!resposta.isEmpty() && resposta != QString(Erro3800) + Erro3801 + fileLog)
        return resposta;
    ShowError(resposta + Erro3801 + fileLog);
    return {};
}
