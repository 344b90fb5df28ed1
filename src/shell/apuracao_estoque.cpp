#include "shell/apuracao_estoque.h"

#include "core/conexao.h"
#include "utils/messages.h"

bool ApuracaoEstoquePermite(const TdmConexao& conexao, const TEntradaNaRevenda& entrada)
{
    Cursor sessao = conexao.Consulta("select U.NOME from GER_SESSAO_USUARIO S"
                                     " left join GER_USUARIO U on U.USUARIO = S.USUARIO"
                                     " where S.EMPRESA = ? and S.REVENDA = ? and S.ACERTA_ESTOQUE = 'S'"
                                     " order by S.USUARIO",
                                     {entrada.empresa, entrada.revenda});
    if (!sessao.Next())
        return true;

    const QString aviso = "O usuário " + sessao["NOME"].AsString()
                          + " está executando o processo de Apuração de quantidades e saldos do estoque, para todo o "
                            "estoque. ";
    if (entrada.usuario == 0)
        return QELUtils::MensagemDlg(aviso + entrada.pergunta, MessageKind::Warning, {Button::Yes, Button::No})
               == Button::Yes;
    ShowInformation(aviso + entrada.recusa);
    return false;
}
