#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "services/general/customers/credito_cliente.h"

namespace {

/// What a request of an attendance `SOL` asks for: its parts and its services, less their discounts.
constexpr auto ValorSolicitado =
    "coalesce((select sum(coalesce(P.VAL_UNITARIO, 0) * coalesce(P.QUANTIDADE, 0) - coalesce(P.VAL_DESCONTO, 0))"
    " from OFI_PECA_SOLICITADA P where P.EMPRESA = SOL.EMPRESA and P.REVENDA = SOL.REVENDA"
    " and P.CONTATO = SOL.CONTATO and P.NRO_SOLICITACAO = SOL.NRO_SOLICITACAO), 0)"
    " + coalesce((select sum(coalesce(S.QUANTIDADE, 0) * coalesce(S.VAL_UNITARIO, 0) - coalesce(S.VAL_DESCONTO, 0))"
    " from OFI_SERVICO_SOLICITADO S where S.EMPRESA = SOL.EMPRESA and S.REVENDA = SOL.REVENDA"
    " and S.CONTATO = SOL.CONTATO and S.NRO_SOLICITACAO = SOL.NRO_SOLICITACAO), 0)";

/// A payment line `FPO` of a work order `OS` counts while the service it pays for is alive.
constexpr auto LinhaDaOSViva =
    "((FPO.TIPO_SERVICO_OS = 'E' and OS.SERVICO_EXTERNO is not null and OS.SERVICO_EXTERNO <> 9)"
    " or (FPO.TIPO_SERVICO_OS = 'R' and OS.SERVICO_REVISAO is not null and OS.SERVICO_REVISAO <> 9)"
    " or (FPO.TIPO_SERVICO_OS = 'F' and OS.SITUACAO_FRANQUIA is not null and OS.SITUACAO_FRANQUIA <> 9))";

constexpr auto TemOS = "exists (select 1 from OFI_ORDEM_SERVICO OSA where OSA.EMPRESA = OA.EMPRESA"
                       " and OSA.REVENDA = OA.REVENDA and OSA.CONTATO = OA.CONTATO)";

constexpr auto OrcamentoValido = "exists (select 1 from OFI_ORCAMENTO ORC where ORC.EMPRESA = OA.EMPRESA"
                                 " and ORC.REVENDA = OA.REVENDA and ORC.CONTATO = OA.CONTATO"
                                 " and ORC.DTA_VALIDADE >= :Hoje)";

constexpr auto Positivos = " and OA.EMPRESA > 0 and OA.REVENDA > 0 and OA.CONTATO > 0";

class TSomasAtendimentos
{
public:
    TSomasAtendimentos(const TdmConexaoServer& conexao, const TNaoFaturados& pedido) : m_conexao(conexao)
    {
        m_valores.Set("Cliente", pedido.pCliente)
            .Set("Grupo", pedido.pGrupo)
            .Set("Contato", pedido.pcontato)
            .Set("Hoje", conexao.Contexto().DataProcessamento);
        m_filtro = pedido.pGrupo != 0 ? " where exists (select CLIENTE from FAT_CLIENTE FCL"
                                        " where OA.CLIENTE_FATURAMENTO = FCL.CLIENTE and FCL.GRUPO_CLIENTE = :Grupo)"
                                      : " where OA.CLIENTE_FATURAMENTO = :Cliente";
        if (pedido.pcontato >= 1 && !pedido.pConsideraContatoAtual)
            m_atual = " and OA.CONTATO <> :Contato";
    }

    /// `de` names the attendance `OA` and what it joins; `onde` follows the customer's filter.
    double Soma(const QString& valor, const QString& de, const QString& onde) const
    {
        return m_conexao.Escalar("select sum(" + valor + ") from " + de + m_filtro + onde + m_atual, m_valores)
            .AsFloat();
    }

    /// Payment lines `FPO` of the work orders of open workshop attendances, on conditions that block credit.
    double LinhasDasOS(const QString& solicitacoes) const
    {
        return Soma(
            "FPO.VALOR",
            "OFI_ATENDIMENTO OA join OFI_ORDEM_SERVICO OS on OS.EMPRESA = OA.EMPRESA"
            " and OS.REVENDA = OA.REVENDA and OS.CONTATO = OA.CONTATO"
            " join OFI_FORMA_PAGAMENTO_OS FPO on FPO.EMPRESA = OS.EMPRESA and FPO.REVENDA = OS.REVENDA"
            " and FPO.NRO_OS = OS.NRO_OS and "
                + QString(LinhaDaOSViva)
                + " join FAT_CONDICAO_PAGAMENTO FCP on FCP.EMPRESA = FPO.EMPRESA and FCP.CONDICAO = FPO.CONDICAO",
            " and OA.ORIGEM = 'O' and FPO.ORIGEM = 'P' and OA.SITUACAO in (0, 1)"
            " and FCP.BLOQUEIA_CREDITO = 'S' and "
                + solicitacoes + Positivos);
    }

    /// What the requests of open workshop attendances with a work order ask for, by whether they have a budget.
    double SolicitadoDasOS(bool comOrcamento) const
    {
        return Soma(ValorSolicitado,
                    "OFI_ATENDIMENTO OA join OFI_SOLICITACAO SOL on SOL.EMPRESA = OA.EMPRESA"
                    " and SOL.REVENDA = OA.REVENDA and SOL.CONTATO = OA.CONTATO",
                    " and OA.ORIGEM = 'O' and OA.SITUACAO in (0, 1) and SOL.TIPO_SERVICO_OS in ('E', 'R') and "
                        + QString(TemOS) + (comOrcamento ? " and " : " and not ")
                        + "exists (select 1 from OFI_ORCAMENTO ORC where ORC.EMPRESA = SOL.EMPRESA"
                          " and ORC.REVENDA = SOL.REVENDA and ORC.NRO_ORCAMENTO = SOL.NRO_ORCAMENTO)");
    }

private:
    const TdmConexaoServer& m_conexao;
    Parameters m_valores;
    QString m_filtro;
    QString m_atual;
};

} // namespace

double TCreditoCliente::BuscaValoresNaoFaturados(const TNaoFaturados& pedido) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    Cursor parametros = m_conexao.Consulta(
        "select SOMAR_VENDAS_BALCAO, SOMAR_VENDAS_OFICINA, SOMAR_VENDAS_ORCAMENTOS, SOMAR_TODO_ATENDIMENTO"
        " from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?",
        {aplicacao.Empresa, aplicacao.Revenda});
    parametros.Next();
    const bool balcao = parametros[0].AsBoolean();
    const bool oficina = parametros[1].AsBoolean();
    const bool orcamentos = parametros[2].AsBoolean();
    const bool todoAtendimento = parametros[3].AsBoolean();
    const bool autoBusca =
        aplicacao.DadosRevenda.Marca == "FORD"
        && m_conexao
               .Escalar("select INTEGRA_AUTO_BUSCA from FOR_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                        {aplicacao.Empresa, aplicacao.Revenda})
               .AsBoolean();
    if (!balcao && !oficina && !orcamentos && !autoBusca)
        return 0;

    const TSomasAtendimentos somas(m_conexao, pedido);
    double total = 0;
    if (balcao || autoBusca) {
        // An auto-search order counts only when the dealer gives it credit.
        const QString pedidos = autoBusca ? " left join CAC_CONTATO CCO on CCO.EMPRESA = OA.EMPRESA"
                                            " and CCO.REVENDA = OA.REVENDA and CCO.CONTATO = OA.CONTATO"
                                            " left join FOR_AUTO_BUSCA_PEDIDO FABP on FABP.EMPRESA = OA.EMPRESA"
                                            " and FABP.REVENDA = OA.REVENDA and FABP.ORDER_ID = CCO.ORDER_ID_AUTO_BUSCA"
                                          : "";
        const QString comCredito = autoBusca ? " and ((FABP.ORDER_ID > 0 and FABP.PAYMENT_CODE in"
                                               " ('DEALERCREDIT', 'DEALER_CREDIT')) or FABP.ORDER_ID is null)"
                                             : "";
        if (todoAtendimento) {
            total += somas.Soma("PPB.VAL_TOTAL",
                                "OFI_ATENDIMENTO OA join PEC_PECA_BALCAO PPB on PPB.EMPRESA = OA.EMPRESA"
                                " and PPB.REVENDA = OA.REVENDA and PPB.ATENDE_BALCAO = OA.CONTATO"
                                    + pedidos,
                                " and OA.ORIGEM = 'P' and OA.SITUACAO = 0" + QString(Positivos) + comCredito);
        } else {
            total += somas.Soma("OFP.VALOR",
                                "OFI_ATENDIMENTO OA join OFI_FORMA_PAGAMENTO OFP on OFP.EMPRESA = OA.EMPRESA"
                                " and OFP.REVENDA = OA.REVENDA and OFP.CONTATO = OA.CONTATO"
                                " join FAT_CONDICAO_PAGAMENTO FCP on FCP.EMPRESA = OFP.EMPRESA"
                                " and FCP.CONDICAO = OFP.CONDICAO"
                                    + pedidos,
                                " and OA.ORIGEM = 'P' and OA.SITUACAO in (0, 1) and FCP.BLOQUEIA_CREDITO = 'S'"
                                " and OFP.ORIGEM = 'P'"
                                    + QString(Positivos) + comCredito);
        }
    }
    constexpr auto SemOrcamentoNoTipo =
        "exists (select 1 from OFI_SOLICITACAO SOL where SOL.EMPRESA = OA.EMPRESA and SOL.REVENDA = OA.REVENDA"
        " and SOL.CONTATO = OA.CONTATO and SOL.TIPO_SERVICO_OS = FPO.TIPO_SERVICO_OS and SOL.NRO_ORCAMENTO is null)";
    if (oficina)
        total += todoAtendimento ? somas.SolicitadoDasOS(false) : somas.LinhasDasOS(SemOrcamentoNoTipo);
    if (orcamentos) {
        if (todoAtendimento) {
            total += somas.Soma(ValorSolicitado,
                                "OFI_ORCAMENTO ORC join OFI_ATENDIMENTO OA on OA.EMPRESA = ORC.EMPRESA"
                                " and OA.REVENDA = ORC.REVENDA and OA.CONTATO = ORC.CONTATO"
                                " join OFI_SOLICITACAO SOL on SOL.EMPRESA = OA.EMPRESA and SOL.REVENDA = OA.REVENDA"
                                " and SOL.CONTATO = OA.CONTATO and SOL.NRO_ORCAMENTO = ORC.NRO_ORCAMENTO",
                                " and OA.ORIGEM = 'O' and SOL.TIPO_SERVICO_OS in ('E', 'R')"
                                " and ORC.DTA_VALIDADE >= :Hoje and not "
                                    + QString(TemOS));
            total += somas.SolicitadoDasOS(true);
        } else {
            total += somas.Soma("OFP.VALOR",
                                "OFI_ATENDIMENTO OA join OFI_FORMA_PAGAMENTO OFP on OFP.EMPRESA = OA.EMPRESA"
                                " and OFP.REVENDA = OA.REVENDA and OFP.CONTATO = OA.CONTATO"
                                " join FAT_CONDICAO_PAGAMENTO FCP on FCP.EMPRESA = OFP.EMPRESA"
                                " and FCP.CONDICAO = OFP.CONDICAO",
                                " and OA.ORIGEM = 'O' and OFP.ORIGEM = 'P' and FCP.BLOQUEIA_CREDITO = 'S' and "
                                    + QString(OrcamentoValido) + " and not " + TemOS);
            total += somas.LinhasDasOS("exists (select 1 from OFI_SOLICITACAO SOL where SOL.EMPRESA = OA.EMPRESA"
                                       " and SOL.REVENDA = OA.REVENDA and SOL.CONTATO = OA.CONTATO"
                                       " and SOL.NRO_ORCAMENTO is not null)");
        }
    }
    return total;
}
