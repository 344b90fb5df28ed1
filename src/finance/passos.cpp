#include "finance/passos.h"

#include "finance/adiantamentos.h"
#include "finance/cheque_cartao.h"
#include "finance/cliente.h"
#include "finance/execucao.h"
#include "finance/pagar.h"
#include "finance/proposta.h"
#include "finance/receber.h"
#include "finance/tributos.h"
#include "finance/veiculos.h"
#include "platform/sql/database.h"

void TPassosIntegracao::NaoDisponivel(TExecucaoIntegracao& execucao, const QString& passo)
{
    execucao.Falha(QString("A integração financeira não dispõe de %1 nesta instalação.").arg(passo));
}

void TPassosIntegracao::GravaTituloCR(TExecucaoIntegracao& execucao, double valor)
{
    TTituloReceber(execucao).Grava(valor);
}

void TPassosIntegracao::GravaTituloCP(TExecucaoIntegracao& execucao, double valor, bool integraContabil)
{
    TTituloPagar(execucao).Grava(valor, integraContabil);
}

void TPassosIntegracao::GravaTituloCH(TExecucaoIntegracao& execucao)
{
    TTituloCheque(execucao).Grava();
}

void TPassosIntegracao::GravaTituloCT(TExecucaoIntegracao& execucao)
{
    TTituloCartao(execucao).Grava();
}

TTituloGravado TPassosIntegracao::GravaTituloAD(TExecucaoIntegracao& execucao, const QString& pagarReceber,
                                                bool integraContabil)
{
    return TAdiantamentos(execucao).GravaTituloAD(pagarReceber, integraContabil);
}

bool TPassosIntegracao::BuscaAdiantamentoPagamento(TExecucaoIntegracao& execucao, int nroDias, int condicao,
                                                   int contato)
{
    return TAdiantamentos(execucao).BuscaAdiantamentoPagamento(nroDias, condicao, contato);
}

void TPassosIntegracao::GravaPagamentoAD(TExecucaoIntegracao& execucao, bool integraContabil, int condicao,
                                         int revendaTitulo, int operacao)
{
    TAdiantamentos(execucao).GravaPagamentoAD(integraContabil, condicao, revendaTitulo, operacao);
}

void TPassosIntegracao::AtualizaTitulosProposta(TExecucaoIntegracao& execucao, QChar tipo)
{
    const TLinha& nota = execucao.Nota();
    TTitulosProposta(execucao).AtualizaTitulosProposta(tipo, nota["NUMERO_NOTA_FISCAL"].AsInteger(),
                                                       nota["OPERACAO"].AsInteger(), nota["CONTATO"].AsInteger());
}

bool TPassosIntegracao::BuscaPagamentoProposta(TExecucaoIntegracao& execucao, int tipo, int contato)
{
    return TTitulosProposta(execucao).BuscaPagamentoProposta(tipo, contato);
}

void TPassosIntegracao::BaixaTituloReceberUsado(TExecucaoIntegracao& execucao)
{
    TBaixaTituloReceberUsado(execucao).Baixa();
}

void TPassosIntegracao::AtualizaEstatisticaCliente(TExecucaoIntegracao& execucao)
{
    TEstatisticaCliente(execucao).Atualiza(execucao.Nota()["CLIENTE"].AsInteger(), execucao.dataAtual);
}

void TPassosIntegracao::CarregaTitulosDevolucao(TExecucaoIntegracao& execucao, const QString&, int)
{
    NaoDisponivel(execucao, "devolução automática");
}

void TPassosIntegracao::ExecutaDevolucaoAutomatica(TExecucaoIntegracao& execucao, int)
{
    NaoDisponivel(execucao, "devolução automática");
}

void TPassosIntegracao::VerificaADCR(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "restauração de adiantamentos");
}

void TPassosIntegracao::CancelaFinanceiroNota(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "cancelamento financeiro");
}

namespace {

/// The note joined to its vehicle items.
const char* const ItensVeiculo =
    " join FAT_MOVIMENTO_VEICULO MV on MV.EMPRESA = CAPA.EMPRESA and MV.REVENDA = CAPA.REVENDA"
    " and MV.NUMERO_NOTA_FISCAL = CAPA.NUMERO_NOTA_FISCAL and MV.SERIE_NOTA_FISCAL = CAPA.SERIE_NOTA_FISCAL"
    " and MV.TIPO_TRANSACAO = CAPA.TIPO_TRANSACAO and MV.CONTADOR = CAPA.CONTADOR";

/// Whether the run's note has a row in `juncao` that passes `filtro`.
bool NotaTem(TExecucaoIntegracao& execucao, const QString& juncao, const QString& filtro)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    return execucao.banco
               .Scalar("select count(*)" + juncao
                           + " where CAPA.EMPRESA = ? and CAPA.REVENDA = ? and CAPA.FATOPERACAO = ? and (" + filtro
                           + ")",
                       {argumentos.empresa, argumentos.revenda, argumentos.fatOperacao})
               .AsInteger()
           > 0;
}

} // namespace

void TPassosIntegracao::FaltaPasso(TExecucaoIntegracao& execucao, const QString& passo, bool aplica)
{
    if (aplica)
        NaoDisponivel(execucao, passo);
}

void TPassosIntegracao::AtualizaIndiceTitulosVeiculo(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    TTitulosVeiculo(execucao).AtualizaIndiceTitulosVeiculo(argumentos.empresa, argumentos.revenda,
                                                           argumentos.fatOperacao);
}

void TPassosIntegracao::AtualizaVencimentoTitulosVeiculo(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    TTitulosVeiculo(execucao).AtualizaVencimentoTitulosVeiculo(argumentos.empresa, argumentos.revenda,
                                                               argumentos.fatOperacao);
}

void TPassosIntegracao::AtualizaVencimentoGarantiaVeiculo(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    TTitulosVeiculo(execucao).AtualizaVencimentoGarantiaVeiculo(argumentos.empresa, argumentos.revenda,
                                                                execucao.Nota()["CONTATO"].AsInteger());
}

void TPassosIntegracao::GeraTitulosFormulaVeiculo(TExecucaoIntegracao& execucao)
{
    const QString itens = QString(" from FAT_MOVIMENTO_CAPA CAPA") + ItensVeiculo;
    FaltaPasso(execucao, "títulos das fórmulas de veículos",
               NotaTem(execucao,
                       itens
                           + " join VEI_VEICULO_CUSTEIO VC on VC.EMPRESA = MV.EMPRESA and VC.VEICULO = MV.VEICULO"
                             " join VEI_FORMULA_LINHA FL on FL.EMPRESA = VC.EMPRESA and FL.FORMULA = VC.FORMULA"
                             " and FL.LINHA_FORMULA = VC.LINHA_FORMULA",
                       "FL.GERAR_TITULO in ('P', 'R') and (coalesce(VC.VAL_HISTORICO, 0) <> 0"
                       " or coalesce(VC.VAL_PRESENTE, 0) <> 0)")
                   || NotaTem(execucao, itens, "coalesce(CAPA.VAL_FUNDO_RESERVA, 0) <> 0"));
}

void TPassosIntegracao::GeraTitulosIcmsST(TExecucaoIntegracao& execucao)
{
    TTitulosTributo(execucao).Gera(TTributo::IcmsST);
}

void TPassosIntegracao::GeraTitulosDifal(TExecucaoIntegracao& execucao)
{
    TTitulosTributo(execucao).Gera(TTributo::Difal);
}

void TPassosIntegracao::GeraTitulosFcpST(TExecucaoIntegracao& execucao)
{
    TTitulosTributo(execucao).Gera(TTributo::Fcp);
}

void TPassosIntegracao::GeraTitulosIcmsAntecipado(TExecucaoIntegracao& execucao)
{
    TTitulosTributo(execucao).Gera(TTributo::IcmsAntecipado);
}

void TPassosIntegracao::GeraTitulosIcmsRetido(TExecucaoIntegracao& execucao)
{
    TTitulosTributo(execucao).Gera(TTributo::IcmsRetido);
}

void TPassosIntegracao::GeraTitulosFunrural(TExecucaoIntegracao& execucao)
{
    TTitulosTributo(execucao).Gera(TTributo::Funrural);
}
