#include "services/general/aprovacoes.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"

#include <cmath>

void TAprovacoes::Avisa(const QString& texto) const
{
    m_conexao.Contexto().MensagemDlg(texto, MessageKind::Warning);
}

bool TAprovacoes::SolicitacaoAprovada(int iPfEmpresa, int iPfRevenda, int iPfContato, int iPfFuncao, int iPfUsuario,
                                      bool& bPfAguardandoAprovacao, double dPfVlrSolicitado, double dPfVlrSolicitadoMO,
                                      double dPfPerSolicitado, double dPfPerSolicitadoMO, bool bPfVerificaTipoTela)
{
    bPfAguardandoAprovacao = false;
    if (bPfVerificaTipoTela
        && m_conexao.Escalar("select TIPO_TELA_SOLICITACAO from GER_USUARIO where USUARIO = ?", {iPfUsuario}).AsString()
               != u"L")
        return false;
    Cursor pedido = m_conexao.Consulta(
        "select A.APROVADO, A.VAL_SOLICITADO, A.VAL_SOLICITADO_MO, A.PER_SOLICITADO, A.PER_SOLICITADO_MO, U.NOME"
        " from GER_APROVACAO A join GER_USUARIO U on U.USUARIO = A.USUARIO_APROV"
        " where A.EMPRESA = ? and A.REVENDA = ? and A.CONTATO = ? and A.FUNCAO = ?"
        " and A.APROVACAO = (select max(B.APROVACAO) from GER_APROVACAO B where B.EMPRESA = A.EMPRESA"
        " and B.REVENDA = A.REVENDA and B.CONTATO = A.CONTATO and B.FUNCAO = A.FUNCAO)",
        {iPfEmpresa, iPfRevenda, iPfContato, iPfFuncao});
    const bool existe = pedido.Next();
    if (bPfVerificaTipoTela && existe && pedido["APROVADO"].IsNull()) {
        Avisa(QString("Solicitação já enviada para o usuário:\r\n[%1].\r\nAguarde aprovação.")
                  .arg(pedido["NOME"].AsString()));
        bPfAguardandoAprovacao = true;
        return false;
    }
    const std::pair<double, const char*> pedidos[] = {{dPfVlrSolicitado, "VAL_SOLICITADO"},
                                                      {dPfVlrSolicitadoMO, "VAL_SOLICITADO_MO"},
                                                      {dPfPerSolicitado, "PER_SOLICITADO"},
                                                      {dPfPerSolicitadoMO, "PER_SOLICITADO_MO"}};
    for (const auto& [valor, campo] : pedidos)
        if (valor > 0 && std::abs(valor - pedido[campo].AsFloat()) > 0.001)
            return false;
    return pedido["APROVADO"].AsString() == u"S";
}

bool TAprovacoes::AutorizacaoLiberada(int pEmpresa, int pRevenda, int pAprovacao, int, double pValor)
{
    Cursor aprovacao =
        m_conexao.Consulta("select A.VAL_APROVADO, A.CONDICAO, C.DES_CONDICAO from GER_APROVACAO A"
                           " left join FAT_CONDICAO_PAGAMENTO C on C.EMPRESA = A.EMPRESA and C.CONDICAO = A.CONDICAO"
                           " where A.EMPRESA = ? and A.REVENDA = ? and A.APROVACAO = ?",
                           {pEmpresa, pRevenda, pAprovacao});
    // Without the approval nothing was approved, and its condition is blank.
    const bool achou = aprovacao.Next();
    const double aprovado = achou ? aprovacao["VAL_APROVADO"].AsFloat() : 0;
    if (aprovado >= pValor)
        return true;
    const QString condicao =
        achou ? aprovacao["CONDICAO"].AsString() + " - " + aprovacao["DES_CONDICAO"].AsString() : QString(" - ");
    Avisa(QString("Valor selecionado [%1] é maior que o último valor aprovado [%2] para a condição [%3].")
              .arg(FormatFixed(pValor, 2), FormatFixed(aprovado, 2), condicao));
    return false;
}

QString TAprovacoes::VerificaTempoServicoGarantia(int iPfEmpresa, int iPfRevenda, int iPfNroOS, int iPfServico,
                                                  double dPfTPR, double dPfTempoAtual, const QString& sPfTipoServ,
                                                  bool pPfMsg, const QString& sPfModelo, const QString& sPfMo)
{
    const QString tipo = m_conexao
                             .Escalar("select TIPO_SERVICO_OS from OFI_TIPO_SERVICO where EMPRESA = ? and REVENDA = ?"
                                      " and TIPO_SERVICO = ?",
                                      {iPfEmpresa, iPfRevenda, sPfTipoServ})
                             .AsString();
    const bool garantia = tipo == u"G" || (tipo == u"C" && m_conexao.Contexto().DadosRevenda.Marca == u"SCA");
    // Without a standard time there is no share of it to reach.
    if (!garantia || dPfTPR <= 0)
        return {};
    const double minimo = m_conexao
                              .Escalar("select PERC_MIN_TRAB_OS_GAR from OFI_PARAMETRO_CDT where EMPRESA = ?"
                                       " and REVENDA = ?",
                                       {iPfEmpresa, iPfRevenda})
                              .AsFloat();
    if (minimo <= 0)
        return {};
    const double apontado = m_conexao
                                .Escalar("select sum(HORA_REAL) from OFI_CDT where EMPRESA = ? and REVENDA = ?"
                                         " and NRO_OS = ? and SERVICO = ?",
                                         {iPfEmpresa, iPfRevenda, iPfNroOS, iPfServico})
                                .AsFloat();
    const double concluido = (apontado + dPfTempoAtual) * 100 / dPfTPR;
    if (minimo - concluido <= 0.001)
        return {};
    QString texto = QString("Percentual mínimo de conclusão do serviço em garantia não foi atingido.\r\nParametrizado"
                            " [%1] - Concluído [%2].\r\nApontamento não pode ser encerrado.")
                        .arg(FormatFixed(minimo, 2), FormatFixed(concluido, 2));
    if (pPfMsg)
        Avisa(sPfModelo.isEmpty() ? texto : "Modelo [" + sPfModelo + "] Mão-de-obra [" + sPfMo + "]\r\n\r\n" + texto);
    return texto.replace(texto.indexOf("\r\n"), 2, " ");
}

int TAprovacoes::VerificaRecon(int Empresa, int Revenda, int Cliente, int Contato, const QString& tipo)
{
    // The orders are counted within the dealership; the counter and workshop parts by the contact alone.
    static const std::tuple<const char*, const char*, bool> contagens[] = {
        {"P", "select count(*) from CUM_KIRDANE where EMPRESA = ? and REVENDA = ? and PEDIDO = ? and ITEM_RECON = 'S'",
         true},
        {"C",
         "select count(ITEM_ESTOQUE_CUMMINS) from CUM_DRAVEL_PEDIDO_ITENS where EMPRESA = ? and REVENDA = ?"
         " and PEDIDO = ? and ITEM_RECON = 'S'",
         true},
        {"B", "select count(*) from PEC_PECA_BALCAO where ATENDE_BALCAO = ? and ITEM_RECON = 'S'", false},
        {"O", "select count(*) from OFI_PECA_OS where CONTATO = ? and ITEM_RECON = 'S'", false},
    };
    bool possui = true;
    for (const auto& [letra, sql, naRevenda] : contagens)
        if (tipo == QLatin1String(letra))
            possui = m_conexao.Escalar(sql, naRevenda ? Parameters{Empresa, Revenda, Contato} : Parameters{Contato})
                         .AsInteger()
                     > 0;
    if (!possui)
        return 999;
    const int doCliente =
        m_conexao.Escalar("select DIASFAT_RECON from FAT_CLIENTE where CLIENTE = ?", {Cliente}).AsInteger();
    if (doCliente != 0)
        return doCliente;
    return m_conexao
        .Escalar(QString("select %1 from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?")
                     .arg(tipo == u"A" ? "DIASAVISO_RECON" : "DIASFAT_RECON"),
                 {Empresa, Revenda})
        .AsInteger();
}
