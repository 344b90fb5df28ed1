#include "services/functions/fiscal/sat_mfe.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "nfe/connector/sat.h"
#include "platform/error.h"
#include "utils/message_callback.h"

bool TSatMfe::IniciaVendaSatVqx(const TPedidoVendaSat& pedido, TRespostaVendaSat& resposta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TIniciaVendaVqxSat venda;
    venda.ChaveRequisicao = pedido.guidPOS.isEmpty() ? aplicacao.Instalacao.ChaveIntegradorSat : pedido.guidPOS;
    venda.Estabelecimento = pedido.estabelecimento;
    venda.SerialPos = pedido.serialPos;
    venda.Cnpj = aplicacao.DadosRevenda.CNPJ;
    venda.IcmsBase = pedido.icmsBase;
    venda.ValorTotalVenda = pedido.valorTotalVenda;
    venda.HabilitarMultiplosPagamentos = "false";
    venda.HabilitarControleAntiFraude = "false";
    venda.EmitirCupomNFCE = "false";
    venda.OrigemPagamento = "false";
    venda.CodigoMoeda = "BRL";
    venda.UrlServico = aplicacao.Fiscal.UrlVqxClient;
    // Where the connector fails, the outputs stay as they were.
    venda.IdReferenciaClient = resposta.referenciaClient;
    venda.IdPagamento = resposta.idPagamento;
    const bool executou = venda.Executa();
    resposta = {.referenciaClient = venda.IdReferenciaClient, .idPagamento = venda.IdPagamento};
    return executou;
}

bool TSatMfe::ConciliarCFeMFE(int empresa, int revenda, int operacao, const QString& chave,
                              const TMessageCallback& mensagens) const
{
    try {
        TConciliarCFeMFE conciliacao;
        conciliacao.UrlGetConciliacao =
            m_conexao.Contexto().Fiscal.UrlVqxClient + "Integrador/GetRetornoConciliacaoByChaveNota?chaveAcesso=";
        conciliacao.Chave = chave;
        // An empty answer is refused by the reading below.
        static_cast<void>(conciliacao.Executa());
        TValorRetorno valor;
        if (!FromJson(valor, conciliacao.Retorno))
            throw Error("A resposta da conciliação não pôde ser lida: [" + conciliacao.Retorno + "]");

        Database& banco = m_conexao.Banco();
        for (const TRetornoIntegradorList& entrada : valor.RetornoIntegradorList) {
            bool ok = false;
            const int retorno = entrada.Retorno.trimmed().toInt(&ok);
            if (!ok)
                throw Error("Retorno do integrador não numérico: [" + entrada.Retorno + "]");
            const Value referencia = entrada.IdReferenciaClient ? Value(*entrada.IdReferenciaClient) : Value();
            Cursor linhas = banco.Query(
                "select ID_PAGAMENTO_SEFAZ_SAT, ID_FILA_SEFAZ_SAT, ID_RETORNO_SEFAZ_SAT from FAT_OPERACAO_CONDICAO "
                "where EMPRESA = ? and REVENDA = ? and OPERACAO = ? and ID_REFERENCIA_CLIENT_SAT = ?",
                {empresa, revenda, operacao, referencia});
            const std::pair<const char*, Value> colunas[] = {
                {"ID_PAGAMENTO_SEFAZ_SAT", entrada.IdPagamento ? Value(*entrada.IdPagamento) : Value()},
                {"ID_FILA_SEFAZ_SAT", entrada.IdFila ? Value(*entrada.IdFila) : Value()},
                {"ID_RETORNO_SEFAZ_SAT", retorno},
            };
            std::vector<std::array<Value, 3>> atuais;
            while (linhas.Next())
                atuais.push_back({linhas[0], linhas[1], linhas[2]});
            for (const auto& atual : atuais)
                for (size_t i = 0; i < std::size(colunas); ++i) {
                    const auto& [coluna, novo] = colunas[i];
                    if (atual[i].IsNull() == novo.IsNull()
                        && (novo.IsNull() || atual[i].AsInteger() == novo.AsInteger()))
                        continue;
                    banco.Execute(QString("update FAT_OPERACAO_CONDICAO set %1 = ? where EMPRESA = ? and REVENDA = ? "
                                          "and OPERACAO = ? and ID_REFERENCIA_CLIENT_SAT = ?")
                                      .arg(coluna),
                                  {novo, empresa, revenda, operacao, referencia});
                }
        }
        return true;
    } catch (const Error& erro) {
        static_cast<void>(mensagens.Envia(MessageKind::Error, "Erro ao conciliar o MFE\r\n" + erro.Message()));
        return false;
    }
}
