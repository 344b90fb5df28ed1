#include "services/functions/customers/parametros_venda.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/general/geral_server.h"
#include "suite/funcoes_gerais01.h"

#include <QEventLoop>

namespace {

/// Waits on the event loop, so that windows keep painting and timers run.
void Espera(std::chrono::milliseconds intervalo)
{
    QEventLoop laco;
    QTimer::singleShot(intervalo, &laco, &QEventLoop::quit);
    laco.exec();
}

} // namespace

bool TParametrosVenda::Parametro(const char* sql, int empresa, int revenda) const
{
    return m_geral.Conexao().Escalar(sql, {empresa, revenda}).AsBoolean();
}

bool TParametrosVenda::UtilizaWebVeiculos(int pEmpresa, int pRevenda) const
{
    return Parametro("select UTILIZA_WEBMOTORS from VEI_PARAMETRO where EMPRESA = ? and REVENDA = ?", pEmpresa,
                     pRevenda);
}

bool TParametrosVenda::UsaPrecoMarkUp(int pEmpresa, int pRevenda) const
{
    return Parametro("select USA_PRECO_MARKUP from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?", pEmpresa,
                     pRevenda);
}

bool TParametrosVenda::UsaSMS(int iPfEmpresa, int iPfRevenda) const
{
    return Parametro("select ENVIAR_MENSAGEM_SMS from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?", iPfEmpresa,
                     iPfRevenda);
}

bool TParametrosVenda::VerificaCentroCustoInativo(int pEmpresa, int pRevenda, int pVendedor,
                                                  QString& pMensagemInativo) const
{
    Cursor linha = m_geral.Conexao().Consulta(
        "select CCU.CENTRO_CUSTO, CCU.DES_CENTRO_CUSTO, DEP.DEPARTAMENTO, DEP.NOME, VEN.NOME, CCU.INATIVO_CONSULTAS"
        " from FAT_VENDEDOR VEN join GER_DEPARTAMENTO DEP on DEP.EMPRESA = VEN.EMPRESA and DEP.REVENDA = VEN.REVENDA"
        " and DEP.DEPARTAMENTO = VEN.DEPARTAMENTO join CTB_REL_CCUSTO_DEPTO REL on REL.EMPRESA = DEP.EMPRESA"
        " and REL.REVENDA = DEP.REVENDA and REL.DEPARTAMENTO = DEP.DEPARTAMENTO join CTB_CENTRO_CUSTO CCU"
        " on CCU.EMPRESA = REL.EMPRESA and CCU.REVENDA = REL.REVENDA and CCU.CENTRO_CUSTO = REL.CENTRO_CUSTO"
        " where VEN.EMPRESA = ? and VEN.REVENDA = ? and VEN.VENDEDOR = ? order by CCU.CENTRO_CUSTO",
        {pEmpresa, pRevenda, pVendedor});
    if (!linha.Next())
        return false;
    pMensagemInativo = QString("ATENÇÃO: Centro de Custo [%1 - %2] do Departamento [%3 - %4] do Vendedor [%5] está "
                               "inativo.\r\nVerifique o cadastro do Centro de Custo no Menu: Contabilidade > "
                               "Cadastros > Centro Custo")
                           .arg(linha[0].AsString(), linha[1].AsString(), linha[2].AsString(), linha[3].AsString(),
                                linha[4].AsString());
    return linha[5].AsBoolean();
}

bool TParametrosVenda::VerificaClienteSAP(int pCliente, TCreditoSAP& credito) const
{
    TdmConexao& conexao = m_geral.Conexao();
    credito = {.pCodClienteFaturamento = pCliente};
    const int id = m_geral.BuscaProximoNumeroTran(conexao.Banco(),
                                                  {.empresa = 1, .revenda = 1, .tabela = "IWS_COMANDO", .campo = "ID"});
    const TAplicacao& aplicacao = conexao.Contexto();
    const Value espera = conexao.Escalar("select TEMPOESPERA_SAP from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                         {aplicacao.Empresa, aplicacao.Revenda});
    const int segundos = espera.IsNull() ? 45 : espera.AsInteger();
    const QString codigo = QString::number(pCliente);
    try {
        conexao.Banco().Execute("insert into IWS_COMANDO (ID, PROCESSO, COMPLEMENTO_SQL) values (?, 'LIM CRED', ?)",
                                {id, codigo});
    } catch (const DatabaseError&) {
        return false;
    }
    const int prazo = 2 * segundos;
    int olhadas = 0;
    try {
        for (bool respondido = false; !respondido && olhadas <= prazo; ++olhadas) {
            if (olhadas > 0)
                Espera(intervaloSAP);
            respondido = !conexao
                              .Escalar("select STATUS from IWS_COMANDO where PROCESSO = 'LIM CRED' and ID = ?"
                                       " and STATUS is not null",
                                       {id})
                              .IsNull();
        }
    } catch (const DatabaseError&) {
        return false;
    }
    if (olhadas > prazo) {
        credito.pVlrLimite = -1;
        return false;
    }
    Cursor retorno = conexao.Consulta(
        "select MESSAGE_V1, MESSAGE_V2, MESSAGE_V3, MESSAGE_V4 from IWS_SAP_RETORNO where ID_REGISTRO = ?",
        {"LC" + codigo});
    if (!retorno.Next())
        return false;
    std::array<double*, 3> valores{&credito.pVlrLimite, &credito.pVlrUtilizado, &credito.pVlrDisponivel};
    for (int i = 0; i < 3; ++i) {
        const auto valor = TryParseFloat(retorno[i].AsString().trimmed().replace('.', ','));
        if (!valor)
            return false;
        *valores[i] = *valor;
    }
    const QString cliente = retorno[3].AsString();
    const qsizetype arroba = cliente.indexOf('@');
    const QString codigoSAP = arroba < 0 ? cliente : cliente.left(arroba);
    const bool bloqueado = arroba >= 0 && arroba + 1 < cliente.size() && cliente[arroba + 1] == u'X';
    const Value faturamento = conexao.Escalar("select CLIENTE from FAT_CLIENTE where COD_CLIENTE_SAP = ?", {codigoSAP});
    if (!faturamento.IsNull())
        credito.pCodClienteFaturamento = faturamento.AsInteger();
    return !bloqueado;
}

void TParametrosVenda::AtualizaVMotors(int pAvaliacao, int pIDVMotors, const QString& pJSon) const
{
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_geral.Conexao());
    biblioteca.DLL_AtualizaVMotors(pAvaliacao, pIDVMotors, pJSon);
}
