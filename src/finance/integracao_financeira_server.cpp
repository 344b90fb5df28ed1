#include "finance/integracao_financeira_server.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "finance/consultas.h"
#include "finance/contexto_sessao.h"
#include "finance/datas.h"
#include "finance/despacho.h"
#include "finance/nota.h"
#include "finance/restauracao.h"
#include "platform/sql/database.h"
#include "suite/financeiro01.h"
#include "utils/message_callback.h"

TdmIntegracaoFinanceiraServer::TdmIntegracaoFinanceiraServer(TContextoFinanceiro contexto,
                                                             std::unique_ptr<TPassosIntegracao> passos)
    : m_contexto(std::move(contexto)), m_passos(passos ? std::move(passos) : std::make_unique<TPassosIntegracao>())
{}

TdmIntegracaoFinanceiraServer::TdmIntegracaoFinanceiraServer(TdmConexao& conexao, TContextoFinanceiro contexto,
                                                             std::unique_ptr<TPassosIntegracao> passos)
    : TdmIntegracaoFinanceiraServer(ContextoDaSessao(conexao, contexto), std::move(passos))
{
    m_pedido = std::move(contexto);
    m_pedido.permissaoFuncao = m_contexto.permissaoFuncao;
    m_sessao = &conexao;
    m_mensagensWeb = &conexao.Contexto().MensagensWeb();
}

const TContextoFinanceiro& TdmIntegracaoFinanceiraServer::ContextoAtual()
{
    if (m_sessao)
        m_contexto = ContextoDaSessao(*m_sessao, m_pedido);
    return m_contexto;
}

int TdmIntegracaoFinanceiraServer::ShowModalZavor()
{
    if (!m_mensagensWeb)
        return TMensagemWebConfirmacao::Cancelada;
    return m_mensagensWeb->ShowModalWeb("TdmIntegracaoFinanceiraServer");
}

TdmIntegracaoFinanceiraServer::~TdmIntegracaoFinanceiraServer()
{
    if (!m_iniciada)
        return;
    try {
        ZGFinanceiro01::Current().DLL_Finaliza();
    } catch (const std::exception&) {
        // The module is going away, and nobody could act on it.
    }
}

bool TdmIntegracaoFinanceiraServer::CriadmServer(QString& versaoDll, bool ehFrenteCaixa)
{
    ZGFinanceiro01& biblioteca = ZGFinanceiro01::Current();
    m_iniciada = biblioteca.DLL_Inicializa(ContextoAtual().versaoBD);
    versaoDll = biblioteca.DLL_Versao();
    m_contexto.ehFrenteCaixa = m_pedido.ehFrenteCaixa = ehFrenteCaixa;
    return m_iniciada;
}

bool TdmIntegracaoFinanceiraServer::IntegraFinanceiro(Database& conexao, const TArgumentosIntegracao& argumentos,
                                                      const TMessageCallback& mensagens)
{
    TExecucaoIntegracao execucao(conexao, ContextoAtual(), mensagens, argumentos);
    return Protegida(execucao, [&] { Executa(execucao); });
}

bool TdmIntegracaoFinanceiraServer::Protegida(TExecucaoIntegracao& execucao, const std::function<void()>& passos)
{
    try {
        Transaction transacao(execucao.banco);
        passos();
        if (execucao.Erro())
            return false;
        transacao.Commit();
        return true;
    } catch (const std::exception& erro) {
        // Whatever the run had written went with its savepoint.
        execucao.mensagens.Envia(MessageKind::Error, QString::fromUtf8(erro.what()));
        return false;
    }
}

namespace {

/// The library's answer, its refusal told to the user.
template <typename Resposta>
std::optional<Resposta> Atendida(Resposta resposta, const TMessageCallback& mensagens)
{
    if (resposta.sucesso)
        return resposta;
    mensagens.Envia(MessageKind::Error, resposta.mensagem);
    return std::nullopt;
}

} // namespace

bool TdmIntegracaoFinanceiraServer::LancaCaixaBancos(Database& conexao, const TLancamentoCaixaBancos& lancamento,
                                                     const TMessageCallback& mensagens)
{
    return Atendida(ZGFinanceiro01::Current().DLL_LancaCaixaBancos(conexao, lancamento), mensagens).has_value();
}

std::optional<TAdiantamentoCriado>
TdmIntegracaoFinanceiraServer::CriaAdiantamentoTEF(Database& conexao, const TAdiantamentoTEF& adiantamento,
                                                   const TMessageCallback& mensagens)
{
    return Atendida(ZGFinanceiro01::Current().DLL_CriaAdiantamentoTEF(conexao, adiantamento), mensagens);
}

std::optional<TAdiantamentoCriado>
TdmIntegracaoFinanceiraServer::CriaAdiantamentoTitulo(Database& conexao, const TAdiantamentoTitulo& adiantamento,
                                                      const TMessageCallback& mensagens)
{
    return Atendida(ZGFinanceiro01::Current().DLL_CriaAdiantamentoTitulo(conexao, adiantamento), mensagens);
}

bool TdmIntegracaoFinanceiraServer::VerificaADCR(Database& conexao, int empresa, int revenda, int fatOperacao,
                                                 int operacao, const TMessageCallback& mensagens)
{
    const TContextoFinanceiro& contexto = ContextoAtual();
    TExecucaoIntegracao execucao(conexao, contexto, mensagens,
                                 {.empresa = empresa,
                                  .revenda = revenda,
                                  .fatOperacao = fatOperacao,
                                  .dataProcessamento = contexto.dataProcessamento});
    return Protegida(execucao, [&] {
        TRestauracaoAdiantamentos(execucao.NotasEmEscrita(), execucao.banco, execucao.titulos, execucao.erro)
            .VerificaADCR(fatOperacao, operacao);
    });
}

double TdmIntegracaoFinanceiraServer::retornaSaldoAd(Database& conexao, const TAdiantamentoCliente& adiantamento)
{
    return RetornaSaldoAd(conexao, adiantamento);
}

bool TdmIntegracaoFinanceiraServer::VerificaProxAdiantamento(Database& conexao,
                                                             const TAdiantamentoCliente& adiantamento, int contato,
                                                             double valor)
{
    return ::VerificaProxAdiantamento(conexao, adiantamento, contato, valor);
}

bool TdmIntegracaoFinanceiraServer::VerificaSeClienteEspecial(Database& conexao, int empresa, int cliente, int condicao)
{
    return ::VerificaSeClienteEspecial(conexao, empresa, cliente, condicao);
}

QDateTime TdmIntegracaoFinanceiraServer::SomaMesNaData(const QDateTime& data)
{
    return Financeiro::SomaMesNaData(data);
}

QDate TdmIntegracaoFinanceiraServer::RetornaDataSePrimeiraParcela(bool primeiraParcela, QDate dataEntradaSaida,
                                                                  int quantidadeDias)
{
    return Financeiro::RetornaDataSePrimeiraParcela(primeiraParcela, dataEntradaSaida, quantidadeDias);
}

void TdmIntegracaoFinanceiraServer::Executa(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    const int empresa = argumentos.empresa;
    const int revenda = argumentos.revenda;
    const int fatOperacao = argumentos.fatOperacao;
    // Without the session's company the run would find none of the dealership's parameters and write nothing.
    if (m_contexto.empresa == 0) {
        execucao.Falha("A integração financeira não conhece a empresa e a revenda da sessão.");
        return;
    }
    if (argumentos.tipoIntegracao.trimmed().isEmpty()) {
        execucao.Falha("O tipo da integração financeira não foi informado.");
        return;
    }
    if (!CarregaInformacaoNota(execucao, empresa, revenda, fatOperacao, argumentos.tipo))
        return;
    const TLinha& nota = execucao.Nota();
    QChar tipoIntegracao = argumentos.tipoIntegracao.isEmpty() ? QChar(' ') : argumentos.tipoIntegracao.front();
    if (tipoIntegracao != 'C' && nota.Texto("SUBTIPO_TRANSACAO") == u"D")
        tipoIntegracao = nota["FATOPERACAO_ORIGINAL"].IsNull() ? 'N' : 'D';
    if (tipoIntegracao != 'N' && tipoIntegracao != 'D' && tipoIntegracao != 'C')
        return;
    if (!CarregaCondicoesNota(execucao, empresa, revenda, fatOperacao, argumentos.tipo))
        return;

    TPassosIntegracao& passos = *m_passos;
    if (tipoIntegracao == 'C') {
        if (nota.Texto("NOTA_VEICULO") == u"S")
            passos.VerificaADCR(execucao);
        if (!execucao.Erro())
            passos.CancelaFinanceiroNota(execucao);
    } else if (tipoIntegracao == 'D') {
        GeraTitulosCondicoes(execucao, passos, 'D');
        if (execucao.Erro())
            return;
        execucao.devolucao.dataDevolucao = nota["DTA_ENTRADA_SAIDA"].AsDate();
        execucao.devolucao.notaDevolucao = nota["NUMERO_NOTA_FISCAL"].AsInteger();
        CarregaInformacaoNota(execucao, empresa, revenda, fatOperacao, {});
        passos.ExecutaDevolucaoAutomatica(execucao, execucao.Nota()["OPERACAO"].AsInteger());
    } else {
        CaminhoNormal(execucao);
    }
    execucao.totais.valorAdTroco = 0;
}

void TdmIntegracaoFinanceiraServer::CaminhoNormal(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    const TLinha& nota = execucao.Nota();
    const QString tipo = nota.Texto("TIPO");
    const bool subtipoNormal = nota.Texto("SUBTIPO_TRANSACAO") == u"N";
    TPassosIntegracao& passos = *m_passos;

    execucao.bandeiras.clienteEspecial =
        ::VerificaSeClienteEspecial(execucao.banco, argumentos.empresa, nota["CLIENTE"].AsInteger(),
                                    execucao.condicoes.front()["CONDICAO"].AsInteger());
    // Each step runs only while the run has not failed.
    const auto passo = [&](auto metodo) {
        if (!execucao.Erro())
            (passos.*metodo)(execucao);
    };
    GeraTitulosCondicoes(execucao, passos, 'N');
    passo(&TPassosIntegracao::AtualizaEstatisticaCliente);
    if (tipo == u"E" && subtipoNormal)
        passo(&TPassosIntegracao::AtualizaIndiceTitulosVeiculo);
    if (tipo == u"S" && subtipoNormal)
        passo(&TPassosIntegracao::AtualizaVencimentoTitulosVeiculo);
    passo(&TPassosIntegracao::AtualizaVencimentoGarantiaVeiculo);
    passo(&TPassosIntegracao::GeraTitulosFormulaVeiculo);
    passo(&TPassosIntegracao::GeraTitulosIcmsST);
    execucao.contadores.parcelasProcessadas = 1;
    if (!subtipoNormal)
        return;
    passo(&TPassosIntegracao::GeraTitulosDifal);
    if (nota.Texto("NOTA_SERVICOS") == u"N")
        passo(&TPassosIntegracao::GeraTitulosFcp);
    passo(&TPassosIntegracao::GeraTitulosIcmsAntecipado);
    passo(&TPassosIntegracao::GeraTitulosIcmsRetido);
    passo(&TPassosIntegracao::GeraTitulosFunrural);
}
