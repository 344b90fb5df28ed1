#include "services/general/checagens_pecas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/direitos.h"
#include "services/general/formularios_nf/formularios_nf.h"
#include "utils/sql_filters.h"

namespace {

/// The quantity of the item taken back from the storage note `FMC` in the table `alias` stands for.
QString Referencias(const QString& alias)
{
    QStringList iguais;
    for (const auto& [coluna, origem] : {std::pair{"EMPRESA_REFERENCIAL_ARMAZ", "EMPRESA"},
                                         {"REVENDA_REFERENCIAL_ARMAZ", "REVENDA"},
                                         {"NOTA_FISCAL_REFERENCIAL_ARMAZ", "NUMERO_NOTA_FISCAL"},
                                         {"SERIE_REFERENCIAL_ARMAZ", "SERIE_NOTA_FISCAL"},
                                         {"TRANSACAO_REFERENCIAL_ARMAZ", "TIPO_TRANSACAO"},
                                         {"CONTADOR_REFERENCIAL_ARMAZ", "CONTADOR"}})
        iguais << QString("%1.%2 = FMC.%3").arg(alias, coluna, origem);
    return iguais.join(" and ") + " and " + alias + ".ITEM_ESTOQUE = FMC.ITEM_ESTOQUE";
}

} // namespace

QString TChecagensPecas::VerificaArmazem(int, int item, const QString&) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString empresa = QString::number(aplicacao.Empresa);
    const QString revenda = QString::number(aplicacao.Revenda);
    const QString disponivel =
        "FMC.QTDE_VENDIDA"
        " - coalesce((select sum(PPB.QUANTIDADE) from PEC_PECA_BALCAO PPB where PPB.EMPRESA = "
        + empresa + " and PPB.REVENDA = " + revenda + " and " + Referencias("PPB")
        + "), 0)"
          " - coalesce((select sum(FMI.QUANTIDADE) from FAT_MOVIMENTO_ITEM FMI join FAT_MOVIMENTO_CAPA CAP on"
          " CAP.EMPRESA = FMI.EMPRESA and CAP.REVENDA = FMI.REVENDA and CAP.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL"
          " and CAP.SERIE_NOTA_FISCAL = FMI.SERIE_NOTA_FISCAL and CAP.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO"
          " and CAP.CONTADOR = FMI.CONTADOR where FMI.REVENDA = "
        + revenda + " and CAP.STATUS = 'F' and " + Referencias("FMI")
        + "), 0)"
          " - coalesce((select sum(OPO.QUANTIDADE) from OFI_PECA_OS OPO where OPO.EMPRESA = "
        + empresa + " and OPO.REVENDA = " + revenda + " and OPO.TIPO_LANCAMENTO = 1 and OPO.SITUACAO in ('R', 'T') and "
        + Referencias("OPO") + "), 0)";
    return "select FMC.EMPRESA, FMC.REVENDA, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL, FMC.TIPO_TRANSACAO,"
           " FMC.CONTADOR, FMC.DTA_VENDA DTA_ENTRADA_SAIDA, FMC.QTDE_VENDIDA QUANTIDADE, "
           + disponivel
           + " QUANTIDADE_DISP"
             " from PEC_ARMAZENAGEM FMC"
             " join FAT_CLIENTE FC on FC.CLIENTE = FMC.CLIENTE"
             " join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FTT.ARMAZENAGEM = 'S'"
             " where FMC.EMPRESA = "
           + empresa + " and FMC.REVENDA = " + revenda + " and FMC.ITEM_ESTOQUE = " + QString::number(item)
           + " and FMC.QTDE_VENDIDA > 0.009 and " + disponivel + " > 0";
}

QString TChecagensPecas::BloqueiaRelPecas(QDate PDataFim, const QString& PRevendaRel, const QString& PTipoRel) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QDate fim = PTipoRel == u"B" ? PDataFim.addMonths(1) : PDataFim;
    QString lista = PRevendaRel;
    lista.remove(u' ');
    if (lista.isEmpty())
        return {};
    if (!lista.contains(u'.')) {
        QStringList pares;
        for (const QString& revenda : lista.split(u',', Qt::SkipEmptyParts))
            pares << QString::number(aplicacao.Empresa) + "." + revenda;
        lista = pares.join(u',');
    }
    Parameters parametros;
    QString filtro;
    if (PTipoRel == u"A") {
        filtro = "EMPRESA = ?";
        parametros.Add(aplicacao.Empresa);
    } else {
        filtro = QELUtils::SQLEmpresaRevenda(lista, "EMPRESA", "REVENDA", 2);
    }
    Cursor parametrosPecas = m_conexao.Consulta("select EMPRESA, REVENDA, DATA_ENCERRAMENTO from PEC_PARAMETRO where "
                                                    + filtro + " order by EMPRESA, REVENDA",
                                                parametros);
    QStringList atrasadas;
    while (parametrosPecas.Next()) {
        const QDate encerramento = parametrosPecas["DATA_ENCERRAMENTO"].AsDate();
        if (encerramento.year() < fim.year()
            || (encerramento.year() == fim.year() && encerramento.month() < fim.month()))
            atrasadas << parametrosPecas["EMPRESA"].AsString() + "." + parametrosPecas["REVENDA"].AsString();
    }
    if (atrasadas.isEmpty())
        return {};
    QString mensagem = QString("A classificação de itens referente ao período informado não foi realizada na(s)"
                               " revenda(s) [%1]. Esse processo deve ser realizado em Peças > Gerenciamento do Estoque"
                               " > Planejamento > Classificação por Freqüencia e Valor.")
                           .arg(atrasadas.join(u','));
    if (PTipoRel == u"B")
        mensagem += QString(" É necessário a classificação do período %1/%2.").arg(fim.month()).arg(fim.year());
    return mensagem;
}

QString TChecagensPecas::RetornaTipoTransacao(int pfEmpresa, int pfRevendaOrigem, int pfRevendaDestino,
                                              const QString& pfTipoTransacaoOrigem) const
{
    return m_conexao
        .Escalar("select TIPO_TRANSACAO_DESTINO from FAT_MAPA_TIPO_TRANSACAO where EMPRESA = ?"
                 " and REVENDA = ? and REVENDA_ORIGEM = ? and TIPO_TRANSACAO_ORIGEM = ?",
                 {pfEmpresa, pfRevendaDestino, pfRevendaOrigem, pfTipoTransacaoOrigem})
        .AsString();
}

bool TChecagensPecas::ExisteNFMesmaNumeracaoSerieFornecedor(const QString& pNroNotaDigitada,
                                                            const QString& pSerieNotaDigitada,
                                                            const QString& pClienteNotaDigitada,
                                                            QString& pNroNotaExistente, QString& pSerieExistente,
                                                            QString& pCodFornecNotaExistente) const
{
    TNotaFornecedorExistente existente;
    if (!m_formularios.ExisteNFMesmaNumeracaoSerieFornecedor(pNroNotaDigitada, pSerieNotaDigitada, pClienteNotaDigitada,
                                                             existente))
        return false;
    pNroNotaExistente = existente.pNroNotaExistente;
    pSerieExistente = existente.pSerieExistente;
    pCodFornecNotaExistente = existente.pCodFornecNotaExistente;
    TAplicacao& aplicacao = m_conexao.Contexto();
    const bool liberado = m_direitos.PermissaoFuncao(aplicacao.Usuario, 456);
    const QString texto =
        QString("Nota Fiscal/Série já foi digitada para o mesmo fornecedor(CNPJ/CPF).\r\nNota Fiscal [%1 - %2]\r\n"
                "Fornecedor  [%3]\r\nEmpresa/Revenda [%4] %5\r\n\r\nNão será possível cadastrar a nova nota\r\n"
                "O usuário deve possuir a função 456 para incluir uma nova nota com a mesma numeração.")
            .arg(existente.pNroNotaExistente, existente.pSerieExistente, existente.pCodFornecNotaExistente,
                 existente.pEmpRevenda, liberado ? ". Prosseguir?" : "");
    if (!liberado) {
        aplicacao.MensagemDlg(texto, MessageKind::Warning);
        return true;
    }
    return Prompts::Current().Show({.kind = MessageKind::Confirmation,
                                    .text = texto,
                                    .buttons = {Button::Yes, Button::No},
                                    .defaultButton = Button::No})
           != Button::Yes;
}
