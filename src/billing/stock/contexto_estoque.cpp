#include "billing/stock/contexto_estoque.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/projetos.h"
#include "services/functions/funcoes_gerais.h"
#include "services/functions/parts/pecas.h"
#include "services/general/geral_server.h"

TContextoEstoque ContextoEstoque(TdmGeralServer& geral, TdmFuncoesGerais& funcoes)
{
    TAplicacao& aplicacao = geral.Conexao().Contexto();
    // The trace of a failed movement goes beside the program, the folder the workstation runs it from.
    return {.empresa = aplicacao.Empresa,
            .revenda = aplicacao.Revenda,
            .usuario = aplicacao.Usuario,
            .marca = aplicacao.DadosRevenda.Marca,
            .tipoMarca = aplicacao.DadosRevenda.TipoMarca,
            .clienteRevenda = aplicacao.DadosRevenda.ClienteRevenda,
            .utilizaGarantiaRemessaPertencenteTerceiro =
                aplicacao.Projetos().UtilizaGarantiaRemessaPertencenteTerceiro(),
            .dataProcessamento = aplicacao.DataProcessamento,
            .dataHora = aplicacao.DataHora(),
            .pastaRastro = aplicacao.PastaExecutavel(),
            .enderecoLog = aplicacao.APIZavorGVX(),
            .servicos = {.precos = geral.Pecas().Precos(),
                         .pecas = geral.Pecas().OS(),
                         .parametrosVenda = funcoes.ParametrosVenda(),
                         .sms = funcoes.SMS(),
                         .web = geral.Web()}};
}
