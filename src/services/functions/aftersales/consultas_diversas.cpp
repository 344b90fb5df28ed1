#include "services/functions/aftersales/consultas_diversas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral_server.h"
#include "utils/message_callback.h"
#include "utils/text.h"

void TConsultasDiversas::AtualizaClienteBolsao(int pCliente, const QString& pValor) const
{
    if (pValor.isEmpty())
        return;
    Database& banco = m_geral.Conexao().Banco();
    try {
        Transaction transacao(banco);
        banco.Execute("update FAT_CLIENTE set BOLSAO = ? where CLIENTE = ?", {pValor, pCliente});
        transacao.Commit();
    } catch (const Error&) {
        m_geral.MessageCallback().Envia(MessageKind::Error,
                                        "[Erro 2479] Erro ao atualizar [Campo \"Bolsão\" do Cadastro de Clientes].");
    }
}

double TConsultasDiversas::DescontoLoteEconomico(int cod_item, int num_lote) const
{
    if (num_lote < 1 || num_lote > 5)
        return 0;
    return m_geral.Conexao()
        .Banco()
        .Scalar(QString("select PLE.DESCONTO_%1 from PEC_ITEM_ESTOQUE PIE join PEC_LOTE_ECONOMICO PLE"
                        " on PLE.EMPRESA = PIE.EMPRESA and PLE.COD_LOTE = PIE.LOTE_ECONOMICO"
                        " where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?")
                    .arg(num_lote),
                {m_geral.Conexao().Contexto().Empresa, cod_item})
        .AsFloat();
}

int TConsultasDiversas::FormularioLocacao(const QString& transacao, int contato, const char* coluna) const
{
    const TAplicacao& aplicacao = m_geral.Conexao().Contexto();
    Database& banco = m_geral.Conexao().Banco();
    try {
        Cursor modalidade = banco.Query("select distinct MODALIDADE from FAT_MOVIMENTO_CAPA where EMPRESA = ?"
                                        " and REVENDA = ? and TIPO_TRANSACAO = ? and CONTATO = ?",
                                        {aplicacao.Empresa, aplicacao.Revenda, transacao, contato});
        QStringList modalidades;
        while (modalidade.Next())
            modalidades << modalidade[0].AsString();
        if (modalidades != QStringList{"O"})
            return 0;
        return banco
            .Scalar(QString("select %1 from LOC_PARAMETRO where EMPRESA = ? and REVENDA = ?").arg(coluna),
                    {aplicacao.Empresa, aplicacao.Revenda})
            .AsInteger();
    } catch (const Error&) {
        return 0;
    }
}

int TConsultasDiversas::BuscaFormularioNotaLocacao(const QString& PTransacao, int PContato) const
{
    return FormularioLocacao(PTransacao, PContato, "MODELO_NFLOCACAO");
}

int TConsultasDiversas::BuscaFormularioBloquetoLocacao(const QString& PTransacao, int PContato) const
{
    return FormularioLocacao(PTransacao, PContato, "MODELO_BLOQUETO");
}

bool TConsultasDiversas::SelvodraLiberado(int PEmpresa, int PRevenda, bool ExibirMensagem) const
{
    const TAplicacao& aplicacao = m_geral.Conexao().Contexto();
    bool liberado = false;
    try {
        liberado =
            m_geral.Conexao()
                .Banco()
                .Scalar("select SELVODRA from VWB_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                        {PEmpresa == -1 ? aplicacao.Empresa : PEmpresa, PRevenda == -1 ? aplicacao.Revenda : PRevenda})
                .AsString()
            == "S";
    } catch (const Error&) {
        liberado = false;
    }
    if (!liberado && ExibirMensagem)
        m_geral.MessageCallback().Envia(MessageKind::Warning, "Selvodra não liberado para uso nesta revenda.");
    return liberado;
}

std::vector<TItemCheckList> TConsultasDiversas::GravaCheckListInspecao(int pNrOS,
                                                                       const TImpressaoCheckList& impressao) const
{
    const TAplicacao& aplicacao = m_geral.Conexao().Contexto();
    QStringList tipos;
    if (impressao.Impressao_Externa != "N")
        tipos << "E";
    if (impressao.Impressao_Interna != "N")
        tipos << "I";
    if (impressao.Impressao_Garantia != "N") {
        tipos << "G";
        if (aplicacao.DadosRevenda.Marca == "SCA")
            tipos << "C";
    }
    if (impressao.Impressao_Revisao != "N")
        tipos << "R";
    tipos << "X";
    const auto kitsDe = [&](const char* tabela) {
        return QString(" K.KIT in (select L.KIT from %1 L join OFI_TIPO_SERVICO TS on TS.EMPRESA = L.EMPRESA"
                       " and TS.REVENDA = L.REVENDA and TS.TIPO_SERVICO = L.TIPO_SERVICO where L.EMPRESA = ?"
                       " and L.REVENDA = ? and L.NRO_OS = ? and TS.TIPO_SERVICO_OS in (%2))")
            .arg(tabela, QELUtils::Marcadores(tipos.size()));
    };
    std::vector<Value> valores{aplicacao.Empresa};
    for (int vez = 0; vez < 2; ++vez) {
        valores.insert(valores.end(), {aplicacao.Empresa, aplicacao.Revenda, pNrOS});
        for (const QString& tipo : tipos)
            valores.push_back(tipo);
    }
    Cursor linha = m_geral.Conexao().Banco().Query(
        "select K.KIT, P.DES_KIT, C.TIPO, K.ORDEM, K.CHECKLIST, C.DES_CHECKLIST, P.VERSAO_CHECKLIST,"
        " case C.TIPO when '0' then 'INSPEÇÃO INTERNA' when '1' then 'INSPEÇÃO EXTERNA' when '2' then 'VEÍCULO ELEVADO'"
        " when '3' then 'VEÍCULO NO SOLO' when '4' then 'VIAGEM DE TESTE' end DES_TIPO"
        " from PEC_KIT_CHECKLIST K join PEC_CHECKLIST C on C.EMPRESA = K.EMPRESA and C.CHECKLIST = K.CHECKLIST"
        " join PEC_KIT P on P.EMPRESA = K.EMPRESA and P.KIT = K.KIT where K.EMPRESA = ? and ("
            + kitsDe("OFI_PECA_OS") + " or" + kitsDe("OFI_SERVICO_OS") + ") order by K.KIT, C.TIPO, K.ORDEM",
        Parameters(std::move(valores)));
    std::vector<TItemCheckList> itens;
    while (linha.Next()) {
        itens.push_back({.kit = linha[0].AsInteger(),
                         .desKit = linha[1].AsString(),
                         .tipo = linha[2].AsString(),
                         .ordem = linha[3].AsInteger(),
                         .checklist = linha[4].AsInteger(),
                         .desCheckList = linha[5].AsString(),
                         .versaoCheckList = linha[6].AsString(),
                         .desTipo = linha[7].AsString().trimmed(),
                         .nroOS = pNrOS});
    }
    return itens;
}
