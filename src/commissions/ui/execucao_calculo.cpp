#include "commissions/ui/execucao_calculo.h"

#include "commissions/calculation/run.h"

QString ValidaCalculo(const TListaFormulas& marcadas)
{
    return ValidaExecucao(marcadas);
}

TCalculoFeito ExecutaCalculo(Database& banco, const TListaFormulas& marcadas, const TPedidoCalculo& pedido)
{
    const auto progride = [&pedido](const TProgresso& progresso) {
        if (pedido.aoProgredir)
            pedido.aoProgredir({progresso.formula, progresso.regra, progresso.fase, progresso.feitos, progresso.total});
    };
    TExecucao execucao = TCalculoComissao(banco,
                                          {.soAtivas = pedido.soAtivas,
                                           .considerarOSsemFormaPagamento = pedido.considerarOSsemFormaPagamento},
                                          progride)
                             .Executa(marcadas);
    return {std::move(execucao.resultados), std::move(execucao.erro)};
}
