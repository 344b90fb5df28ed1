#include "commissions/payroll/payroll_rows.h"

#include "commissions/calculation/columns.h"
#include "commissions/periods/paid_period.h"
#include "platform/error.h"
#include "platform/formats.h"

namespace {

TRegraComissao SemAnaliticos(const TRegraComissao& regra)
{
    TRegraComissao linha;
    for (const TColuna<TRegraComissao>& coluna : Colunas<TRegraComissao>())
        coluna.Escreve(linha, coluna.Le(regra));
    return linha;
}

} // namespace

TLinhasFolha LinhasFolha(std::span<const TResultadoFormula> resultados, std::span<const TChaveFormula> marcadas)
{
    TLinhasFolha linhas;
    for (const TResultadoFormula& resultado : resultados) {
        if (std::ranges::find(marcadas, resultado.formula.chave) == marcadas.end())
            continue;
        for (const TRegraComissao& regra : resultado.regras)
            ArredondaComoPaga(linhas.emplace_back(SemAnaliticos(regra)));
    }
    return linhas;
}

int VerbaNumerica(const TRegraComissao& linha)
{
    if (const std::optional<int> verba = TryParseInteger(linha.verba))
        return *verba;
    throw Error(QString("A regra %1 - %2 não possui uma verba numérica.").arg(linha.codRegra).arg(linha.desRegra));
}
