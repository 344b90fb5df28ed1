#include "finance/passos.h"

#include "finance/adiantamentos.h"
#include "finance/cheque_cartao.h"
#include "finance/cliente.h"
#include "finance/execucao.h"
#include "finance/pagar.h"
#include "finance/proposta.h"
#include "finance/receber.h"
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

/// The note joined to its vehicle items and to the financial parameters of its dealership.
const char* const NotaParametro = " from FAT_MOVIMENTO_CAPA CAPA join FIN_PARAMETRO FIN on FIN.EMPRESA = CAPA.EMPRESA"
                                  " and FIN.REVENDA = CAPA.REVENDA";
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

/// Whether the run's note, with its dealership's financial parameters, passes `filtro`.
bool NotaTemParametro(TExecucaoIntegracao& execucao, const QString& filtro)
{
    return NotaTem(execucao, NotaParametro, filtro);
}

} // namespace

void TPassosIntegracao::FaltaPasso(TExecucaoIntegracao& execucao, const QString& passo, bool aplica)
{
    if (aplica)
        NaoDisponivel(execucao, passo);
}

void TPassosIntegracao::AtualizaIndiceTitulosVeiculo(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "índices dos títulos de veículos",
               NotaTem(execucao, QString(NotaParametro) + ItensVeiculo,
                       "FIN.INDICE is not null or FIN.TIPO_INDICE is not null"));
}

void TPassosIntegracao::AtualizaVencimentoTitulosVeiculo(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "vencimentos dos títulos de veículos",
               NotaTem(execucao, QString(NotaParametro) + ItensVeiculo,
                       "FIN.DIAS_VENCIMENTO_VEICULO is not null or FIN.POLITICA_COMERCIALIZACAO is not null"));
}

void TPassosIntegracao::AtualizaVencimentoGarantiaVeiculo(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "vencimentos das garantias de veículos",
               NotaTem(execucao,
                       QString(NotaParametro)
                           + " join VEI_PROPOSTA VP on VP.EMPRESA = CAPA.EMPRESA and VP.REVENDA = CAPA.REVENDA"
                             " and VP.CONTATO = CAPA.CONTATO",
                       "FIN.DIAS_VENCTO_VEICULO_GARANTIA is not null"));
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
    const TLinha& nota = execucao.Nota();
    const QString tipo = nota.Texto("TIPO");
    const QString subtipo = nota.Texto("SUBTIPO_TRANSACAO");
    QString valor;
    if (tipo == u"E" && subtipo == u"N")
        valor = "CAPA.VALORST_NAO_DESTACADO";
    else if (tipo == u"S" && (subtipo == u"N" || subtipo == u"T"))
        valor = "CAPA.VAL_ICMS_RETIDO";
    else
        return;
    FaltaPasso(
        execucao, "títulos de ICMS ST",
        NotaTemParametro(execucao, "FIN.CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S' and coalesce(" + valor + ", 0) > 0"));
}

void TPassosIntegracao::GeraTitulosDifal(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "títulos de DIFAL",
               NotaTemParametro(execucao,
                                "FIN.GERA_TITULO_PAGAR_DIFAL = 'S' and (coalesce(CAPA.VAL_ICMS_PARTIL_UF_REM, 0) > 0"
                                " or coalesce(CAPA.VAL_ICMS_PARTIL_UF_DEST, 0) > 0)"));
}

void TPassosIntegracao::GeraTitulosFcpST(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "títulos de FCP ST",
               NotaTemParametro(
                   execucao,
                   "FIN.GERA_TITULO_PAGAR_FCP = 'S' and (coalesce(CAPA.VAL_FCP_ST, 0) > 0"
                   " or coalesce(CAPA.VAL_ICMS_COMB_POBREZA, 0) > 0 or coalesce(CAPA.VAL_FCP_ST_ARECOLHER, 0) > 0)"));
}

void TPassosIntegracao::GeraTitulosIcmsAntecipado(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "títulos de ICMS antecipado",
               NotaTemParametro(
                   execucao, "FIN.GERA_TITULO_PAGAR_ICMS_ANTEC = 'S' and coalesce(CAPA.VAL_ICMS_ANTECIPADO, 0) > 0"));
}

void TPassosIntegracao::GeraTitulosIcmsRetido(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "títulos de ICMS retido a recolher",
               NotaTemParametro(execucao,
                                "FIN.CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S' and FIN.GERA_TITULO_PAGAR_ICMS_RAR = 'S'"
                                " and coalesce(CAPA.VALOR_ICMSRET_ARECOLHER, 0) > 0"));
}

void TPassosIntegracao::GeraTitulosFunrural(TExecucaoIntegracao& execucao)
{
    FaltaPasso(execucao, "títulos de FUNRURAL",
               NotaTemParametro(execucao,
                                "FIN.GERA_TITULO_PAGAR_FUNRURAL = 'S' and coalesce(CAPA.VAL_INSS_FUNRURAL, 0)"
                                " + coalesce(CAPA.VAL_RAT_FUNRURAL, 0) + coalesce(CAPA.VAL_SENAR_FUNRURAL, 0) > 0"));
}
