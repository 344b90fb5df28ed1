#include "finance/registro_nota_entrada.h"

#include "billing/stock/cancela_nota_pecas.h"
#include "billing/stock/estoque_pecas_server.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "finance/contexto_sessao.h"
#include "services/general/geral_server.h"

TRegistroNotaEntradaModulos::TRegistroNotaEntradaModulos(TdmGeralServer& geral, TdmFuncoesGerais& funcoes)
    : m_geral(geral), m_funcoes(funcoes), m_conexao(geral.Conexao()), m_media(m_conexao)
{}

bool TRegistroNotaEntradaModulos::MovimentaEstoque(Database& banco, const TNotaEntradaRegistro& nota,
                                                   bool devolucaoAtendimento, QString& erro)
{
    const TContextoEstoque contexto = ContextoEstoque(m_geral, m_funcoes);
    if (devolucaoAtendimento) {
        TdmCancelaNotaPecasServer cancela(contexto);
        return cancela.CancelaNotaFiscalPecas(banco, nota.empresa, nota.revenda, nota.contato, nota.numeroNota,
                                              nota.contador, nota.serie, nota.tipoTransacao, "D", nota.dataHora, erro);
    }
    TdmEstoquePecasServer estoque(contexto, m_media);
    const int resposta = estoque.AtualizaEstoqueNotaFiscal(banco, {.empresa = nota.empresa,
                                                                   .revenda = nota.revenda,
                                                                   .numeroNota = nota.numeroNota,
                                                                   .serie = nota.serie,
                                                                   .tipoTransacao = nota.tipoTransacao,
                                                                   .contador = nota.contador,
                                                                   .operacao = "N",
                                                                   .dataHora = nota.dataHora});
    if (resposta != 0)
        erro = estoque.UltimoErro();
    return resposta == 0;
}

bool TRegistroNotaEntradaModulos::IntegraFinanceiro(Database& banco, const TNotaEntradaRegistro& nota,
                                                    const TMessageCallback& mensagens)
{
    return m_geral.IntegracaoFinanceira().IntegraFinanceiro(banco,
                                                            {.empresa = nota.empresa,
                                                             .revenda = nota.revenda,
                                                             .fatOperacao = nota.fatOperacao,
                                                             .notaFatura = "S",
                                                             .tipoIntegracao = "N",
                                                             .dataProcessamento = nota.dataProcessamento},
                                                            mensagens);
}
