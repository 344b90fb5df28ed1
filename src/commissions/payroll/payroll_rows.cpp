#include "commissions/payroll/payroll_rows.h"

#include "commissions/calculation/columns.h"
#include "commissions/periods/paid_period.h"
#include "commissions/rules/rule.h"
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
    if (const std::optional<int> verba = VerbaValida(linha.verba) ? TryParseInteger(linha.verba) : std::nullopt)
        return *verba;
    throw Error(QString("A regra %1 - %2 não possui uma verba numérica.").arg(linha.codRegra).arg(linha.desRegra));
}

Error ValorNaoCabe(const TRegraComissao& linha, const QString& coluna, const QString& valor, int tamanho)
{
    // At once: a "%" in a description must stay as it is.
    return Error(QString("O valor %1 não cabe no campo %2, de tamanho %3: regra %4 - %5, vendedor %6 - %7.")
                     .arg(valor, coluna, QString::number(tamanho), QString::number(linha.codRegra), linha.desRegra,
                          QString::number(linha.vendedor), linha.nome));
}

QString NumeroNoCampo(const TRegraComissao& linha, const QString& coluna, const QString& texto, int tamanho)
{
    qsizetype zeros = 0;
    while (texto.size() - zeros > tamanho && texto[zeros] == u'0')
        ++zeros;
    if (texto.size() - zeros > tamanho)
        throw ValorNaoCabe(linha, coluna, texto, tamanho);
    return texto.mid(zeros).rightJustified(tamanho, u'0');
}
