#include "services/functions/fiscal/consultas_nota.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "utils/text.h"

#include <QDate>

using QELUtils::SoDigitos;

void TConsultasNota::TotalizaNF(const Dataset& cdsPCapa) const
{
    const Parameters nota{cdsPCapa["EMPRESA"].Get(), cdsPCapa["REVENDA"].Get(), cdsPCapa["NUMERO_NOTA_FISCAL"].Get(),
                          cdsPCapa["SERIE_NOTA_FISCAL"].Get(), cdsPCapa["TIPO_TRANSACAO"].Get()};
    const QString condicao = " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                             " and TIPO_TRANSACAO = ? and CONTADOR = 0";
    Database& banco = m_conexao.Banco();
    Cursor somas = banco.Query("select coalesce(sum(VAL_TOTAL_REAL_ITEM), 0), coalesce(sum(VAL_IPI), 0),"
                               " coalesce(sum(BASE_ICMS), 0), coalesce(sum(VAL_ICMS), 0),"
                               " coalesce(sum(VAL_BASE_ICM_RETIDO), 0), coalesce(sum(VAL_ICMS_RETIDO), 0)"
                               " from FAT_MOVIMENTO_ITEM"
                                   + condicao,
                               nota);
    somas.Next();
    const double ipi = somas[1].AsFloat();
    Parameters valores{somas[0].AsFloat(),     somas[2].AsFloat(), somas[3].AsFloat(),
                       somas[4].AsFloat(),     somas[5].AsFloat(), ipi,
                       ipi > 0.001 ? "S" : "N"};
    for (const Value& valor : nota.Positional())
        valores.Add(valor);
    banco.Execute("update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = ?, VAL_BASE_ICMS = ?, VAL_ICMS = ?,"
                  " VAL_BASE_ICM_RETIDO = ?, VAL_ICMS_RETIDO = ?, TOT_IPI = ?, CALCULAR_IPI = ?"
                      + condicao,
                  valores);
}

bool TConsultasNota::RetornaCMC7Dividido(const QString& pCMC7, TCMC7& campos) const
{
    campos = {};
    const std::optional<qint64> banco = SoDigitos(pCMC7.mid(1, 3));
    const std::optional<qint64> agencia = SoDigitos(pCMC7.mid(4, 4));
    const std::optional<qint64> cheque = SoDigitos(pCMC7.mid(13, 6));
    if (!banco || !agencia || !cheque)
        return false;
    campos.pBanco = int(*banco);
    campos.pAgencia = int(*agencia);
    campos.pNroCheque = int(*cheque);
    const Value digitos = m_conexao.Banco().Scalar(
        "select NRO_DIGITOS_CONTA from GER_CONFIGURACAO_CMC7 where NRO_BANCO = ?", {campos.pBanco});
    // The account ends at character 32 of the line, however many digits the bank gives it.
    if (const int n = digitos.AsInteger(); !digitos.IsNull() && n > 0)
        campos.pConta = pCMC7.mid(std::max(0, 22 + (10 - n)), n).trimmed();
    return true;
}

QString TConsultasNota::RetornaCodPropriedadeVeiculoInventario(int pEmpresa, int pRevenda, const QString& Veiculo,
                                                               const QString& DataLimite,
                                                               TClienteInventario& cliente) const
{
    cliente = {};
    const std::optional<QDate> limite = TryParseDate(DataLimite);
    if (!limite)
        return "0";
    Cursor movimento = m_conexao.Banco().Query(
        "select FTT.TIPO, FTT.SUBTIPO_TRANSACAO, FC.CLIENTE, FC.FISJUR from FAT_MOVIMENTO_CAPA FMC"
        " join FAT_MOVIMENTO_VEICULO FMV on FMV.EMPRESA = FMC.EMPRESA and FMV.REVENDA = FMC.REVENDA"
        " and FMV.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMV.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL"
        " and FMV.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMV.CONTADOR = FMC.CONTADOR"
        " join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
        " join FAT_CLIENTE FC on FC.CLIENTE = FMC.CLIENTE"
        " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMV.VEICULO = ? and FMC.STATUS = 'F'"
        " and FMC.DTA_ENTRADA_SAIDA <= ? and FMC.CONTATO > 0 order by FMC.CONTATO desc",
        {pEmpresa, pRevenda, Veiculo, *limite});
    if (!movimento.Next())
        return "0";
    cliente.pCliente = movimento["CLIENTE"].AsInteger();
    cliente.pFisJur = movimento["FISJUR"].AsString().trimmed();
    const QString tipo = movimento["TIPO"].AsString().trimmed();
    const QString subtipo = movimento["SUBTIPO_TRANSACAO"].AsString().trimmed();
    if (subtipo != u"S")
        return "0";
    return tipo == u"S" ? "1" : tipo == u"E" ? "2" : "0";
}

QString TConsultasNota::RetornaContratosManutencao(const QString& PChassi) const
{
    const TAplicacao& contexto = m_conexao.Contexto();
    const QDate hoje = contexto.DataProcessamento;
    Cursor contratos = m_conexao.Banco().Query(
        "select CM.CONTRATO from OFI_CONTRATO_MANUTENCAO CM join OFI_CONTRATO_CHASSI CC on CC.EMPRESA = CM.EMPRESA"
        " and CC.REVENDA = CM.REVENDA and CC.CONTRATO = CM.CONTRATO"
        " where CM.EMPRESA = ? and CM.REVENDA = ? and CC.CHASSI = ? and CM.DTA_INICIAL <= ?"
        " and (CM.DTA_FINAL is null or CM.DTA_FINAL >= ?) order by CM.CONTRATO",
        {contexto.Empresa, contexto.Revenda, PChassi, hoje, hoje});
    QString lista;
    while (contratos.Next())
        lista += contratos[0].AsString() + ", ";
    return QELUtils::RetiraVirgulas(lista.trimmed());
}

bool TConsultasNota::VerificaSeNotaDravel(const QString& PEmpresa, const QString& PRevenda,
                                          const QString& NroNota) const
{
    const std::optional<qint64> empresa = SoDigitos(PEmpresa);
    const std::optional<qint64> revenda = SoDigitos(PRevenda);
    const std::optional<qint64> nota = SoDigitos(NroNota);
    if (!empresa || !revenda || !nota)
        return false;
    const Value processo = m_conexao.Banco().Scalar(
        "select PROCESSO_CUMMINS from FAT_MOVIMENTO_CAPA where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ?"
        " and PROCESSO_CUMMINS = 'C'",
        {*empresa, *revenda, *nota});
    return processo.AsString().trimmed() == u"C";
}

bool TConsultasNota::NotasOrigemValidadasSefaz(int pfEmpresa, [[maybe_unused]] int pfRevenda, int pfOperacao) const
{
    return !m_conexao.Banco()
                .Query("select distinct coalesce(NFE_SITUACAO, 'N') from FAT_MOVIMENTO_CAPA where EMPRESA = ?"
                       " and OPERACAO = ? and STATUS <> 'C' and TIPO_NF = 'E' and NFE_SITUACAO <> 'A'",
                       {pfEmpresa, pfOperacao})
                .Next();
}

bool TConsultasNota::VerificaTransacoesVinculadas(int iPfEmpresa, const QString& sPfVeiculo,
                                                  const QString& sPfTransacao, QString& sPfMensErro) const
{
    Database& banco = m_conexao.Banco();
    Cursor vinculadas =
        banco.Query("select V.TIPO_TRANSACAO_VINCULADA, T.DES_TIPO_TRANSACAO from FAT_TIPO_TRANSACAO_VINCULADA V"
                    " left join FAT_TIPO_TRANSACAO T on T.TIPO_TRANSACAO = V.TIPO_TRANSACAO_VINCULADA"
                    " where V.TIPO_TRANSACAO = ? order by V.TIPO_TRANSACAO_VINCULADA",
                    {sPfTransacao});
    QStringList tipos;
    QStringList linhas;
    while (vinculadas.Next()) {
        tipos << vinculadas[0].AsString().trimmed();
        linhas << "[" + tipos.last() + "] " + vinculadas[1].AsString().trimmed();
    }
    if (tipos.isEmpty())
        return true;
    Cursor ultima = banco.Query(
        "select MC.NUMERO_NOTA_FISCAL, MC.SERIE_NOTA_FISCAL, MC.TIPO_TRANSACAO, MC.DTA_ENTRADA_SAIDA"
        " from FAT_MOVIMENTO_VEICULO MV join FAT_MOVIMENTO_CAPA MC on MC.EMPRESA = MV.EMPRESA"
        " and MC.REVENDA = MV.REVENDA and MC.NUMERO_NOTA_FISCAL = MV.NUMERO_NOTA_FISCAL"
        " and MC.SERIE_NOTA_FISCAL = MV.SERIE_NOTA_FISCAL and MC.TIPO_TRANSACAO = MV.TIPO_TRANSACAO"
        " and MC.CONTADOR = MV.CONTADOR join VEI_VEICULO VV on VV.EMPRESA = MV.EMPRESA and VV.VEICULO = MV.VEICULO"
        " where MV.EMPRESA = ? and MV.VEICULO = ? and MC.STATUS = 'F' order by MC.DTA_PROCESSAMENTO desc",
        {iPfEmpresa, sPfVeiculo});
    if (!ultima.Next())
        return true;
    const QString transacao = ultima["TIPO_TRANSACAO"].AsString().trimmed();
    if (tipos.contains(transacao))
        return true;
    QStringList mensagem;
    mensagem << "Nota do tipo [" + sPfTransacao + "] está vinculada as seguintes transações:" << QString();
    mensagem << linhas << QString();
    mensagem << "Última nota emitida para o veículo [" + sPfVeiculo + "]:"
             << "-Nota: " + ultima["NUMERO_NOTA_FISCAL"].AsString()
             << "-Série: " + ultima["SERIE_NOTA_FISCAL"].AsString().trimmed() << "-Transação: " + transacao
             << "-Data: " + ultima["DTA_ENTRADA_SAIDA"].AsDate().toString("dd/MM/yyyy") << QString()
             << "*VERIFIQUE O CADASTRO DE TIPOS DE TRANSAÇÃO*";
    sPfMensErro = mensagem.join("\r\n");
    return false;
}

bool TConsultasNota::AtualizaPedidoSalesFord(int pEmpresa, int pRevenda, int pPedido, const QString& pStatus) const
{
    return m_conexao.ExecutaDMLParam(
        "update FOR_SALES_PEDIDO set STATUS = ?, STATUS_ENVIO = 'A', DATA_ENTREGA = (select AE.DTA_ENTREGA_PREVISTA"
        " from VEI_AGENDA_ENTREGA AE where AE.PROPOSTA = ?) where NUMERO_PEDIDO_GVX = ? and NUMERO_DN in"
        " (select FP.NUMERO_DN from FOR_PARAMETRO FP where FP.EMPRESA = ? and FP.REVENDA = ?"
        " and FP.UTILIZA_SALES_FORCE = 'S')",
        {pStatus == u"Entrega" ? QString("Billed") : pStatus, pPedido, pPedido, pEmpresa, pRevenda});
}
