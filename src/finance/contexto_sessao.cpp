#include "finance/contexto_sessao.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/direitos.h"

#include <memory>

TContextoFinanceiro ContextoDaSessao(TdmConexao& conexao, TContextoFinanceiro pedido)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    pedido.empresa = aplicacao.Empresa;
    pedido.revenda = aplicacao.Revenda;
    pedido.usuario = aplicacao.Usuario;
    pedido.dataProcessamento = aplicacao.DataProcessamento;
    pedido.versaoBD = aplicacao.Servidor.VersaoBD;
    if (pedido.marca.isEmpty())
        pedido.marca = aplicacao.DadosRevenda.Marca;
    if (!pedido.permissaoFuncao) {
        auto direitos = std::make_shared<TDireitos>(conexao);
        pedido.permissaoFuncao = [direitos](int usuario, int funcao) {
            return direitos->PermissaoFuncaoAtual(usuario, funcao);
        };
    }
    return pedido;
}
