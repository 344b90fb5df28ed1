#include "services/general/avisos_usuario.h"

#include "core/aplicacao.h"
#include "core/conexao.h"

void TMensagensUsuario::IntervaloMsgTimer(TAvisosUsuario& avisos)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const int usuario = aplicacao.Usuario;
    if (m_conexao
            .Consulta("select distinct SITUACAO from GER_MENSAGEM where USUARIO_DESTINO = ? and SITUACAO = 'N'",
                      {usuario})
            .Next())
        avisos.abreMensagem = true;

    if (!aplicacao.Execucao.ProcessoLoginAutomatico.isEmpty()) {
        avisos.abreAutoriza = false;
    } else {
        Cursor pendentes = m_conexao.Consulta("select USUARIO_APROV from GER_APROVACAO"
                                              " where USUARIO_APROV = ? and APROVADO is null"
                                              " and ITEM_TOLMIR is null and ITEM_DRAVEL is null"
                                              " union all"
                                              " select ODU.USUARIO from OFI_APROVACAO OA"
                                              " join OFI_DEPARTAMENTO_USUARIO_APROV ODU on ODU.EMPRESA = OA.EMPRESA"
                                              " and ODU.REVENDA = OA.REVENDA and ODU.DEPARTAMENTO = OA.DEPARTAMENTO"
                                              " where ODU.USUARIO = ? and OA.APROVADO is null",
                                              {usuario, usuario});
        if (pendentes.Next() && !pendentes[0].IsNull())
            avisos.abreAutoriza = true;
    }

    if (m_conexao
            .Consulta("select GA.FUNCAO from GER_APROVACAO GA join GER_FUNCAO GF on GF.FUNCAO = GA.FUNCAO"
                      " where GA.USUARIO_SOLIC = ? and GA.APROVADO in ('B', 'C')"
                      " and GA.ITEM_TOLMIR is null and GA.ITEM_DRAVEL is null and GF.TRATAMENTO = 'A'",
                      {usuario})
            .Next())
        avisos.abreSolicita = true;

    if ((avisos.abreAutoriza || avisos.abreSolicita)
        && m_conexao.Escalar("select TIPO_TELA_AUTORIZACAO from GER_USUARIO where USUARIO = ?", {usuario}).AsString()
               == "M") {
        avisos.abreAutoriza = false;
        avisos.abreSolicita = false;
    }
}
