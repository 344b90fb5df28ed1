#include "nfe/writer/pagamento.h"

#include "platform/decimal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool PagaEmParcelas(int tPag)
{
    return tPag == 2 || tPag == 14 || tPag == 15;
}

} // namespace

qint64 EmCentavos(double valor)
{
    return std::llround(RoundDecimal(valor, 2) * 100);
}

Reconciliacao Reconcilia(const PagamentosNota& nota)
{
    Reconciliacao r;
    r.parcelas = nota.parcelas;
    qint64 pago = 0;
    for (const auto& [tPag, vPag] : nota.pagamentos) {
        r.pagamentos.append(vPag);
        pago += vPag;
        if (PagaEmParcelas(tPag) && !nota.parcelas.isEmpty())
            r.pagoEmParcelas += vPag;
    }
    // A payment is never made zero or negative: an excess the last payment cannot absorb is change.
    if (pago > 0 && pago > nota.total && pago - nota.total < 100 && r.pagamentos.last() > pago - nota.total) {
        r.pagamentos.last() -= pago - nota.total;
        pago = nota.total;
    }
    r.troco = pago > 0 && pago > nota.total ? pago - nota.total : 0;

    r.escreveParcelas = nota.admiteParcelas && !r.parcelas.isEmpty() && r.pagoEmParcelas > 0;
    qint64 somaParcelas = 0;
    if (r.escreveParcelas) {
        somaParcelas = std::accumulate(r.parcelas.begin(), r.parcelas.end(), qint64(0));
        const qint64 diferenca = nota.total - somaParcelas;
        const auto ultima = std::find_if(r.parcelas.rbegin(), r.parcelas.rend(), [](qint64 v) { return v != 0; });
        if (diferenca != 0 && std::abs(diferenca) < 10 && ultima != r.parcelas.rend() && *ultima + diferenca > 0) {
            *ultima += diferenca;
            somaParcelas += diferenca;
        }
    }
    r.valorFatura = somaParcelas > 0 || somaParcelas >= nota.total ? somaParcelas : r.pagoEmParcelas;
    return r;
}
