#include "billing/faturamento/formula_comissao.h"

#include "platform/error.h"

#include <algorithm>

namespace {

double Avalia(int formula, const TFonteLinhas& fonte, const TFonteOperandos& operandos, std::vector<int>& caminho)
{
    if (std::find(caminho.begin(), caminho.end(), formula) != caminho.end())
        throw Error(QString("A fórmula de comissão %1 depende de si mesma.").arg(formula));
    caminho.push_back(formula);

    std::vector<TLinhaFormula> linhas = fonte(formula);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaFormula& a, const TLinhaFormula& b) { return a.sequencia < b.sequencia; });

    double acumulado = 0.0;
    for (const TLinhaFormula& linha : linhas) {
        double operando = 0;
        if (linha.referencia == u"C")
            operando = operandos(linha.campo, linha.valorPercentual);
        else if (linha.referencia == u"F" && linha.outraFormula)
            operando = Avalia(*linha.outraFormula, fonte, operandos, caminho);

        switch ((linha.operador.isEmpty() ? QChar() : linha.operador.front()).unicode()) {
        case '+': acumulado += operando; break;
        case '-': acumulado -= operando; break;
        case '*': acumulado *= operando; break;
        case '/':
            if (operando == 0)
                throw Error(QString("Divisão por zero na linha %1 da fórmula de comissão %2.")
                                .arg(linha.sequencia)
                                .arg(formula));
            acumulado /= operando;
            break;
        case '%': acumulado = acumulado * operando / 100; break;
        default: break;
        }
    }
    caminho.pop_back();
    return acumulado;
}

} // namespace

double AvaliaFormula(int formula, const TFonteLinhas& linhas, const TFonteOperandos& operandos)
{
    std::vector<int> caminho;
    return Avalia(formula, linhas, operandos, caminho);
}
