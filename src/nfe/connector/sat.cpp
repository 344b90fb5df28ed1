#include "nfe/connector/sat.h"

#include <optional>

namespace {

/// A failure of the connector gives no answer: the command keeps the values it held.
template <typename Chamada>
std::optional<std::invoke_result_t<Chamada>> Tenta(Chamada chamada)
{
    try {
        return chamada();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

bool TIniciaVendaVqxSat::Executa()
{
    const auto venda = Tenta([this] { return Conector().IniciaVendaVqxSat(*this); });
    if (!venda) {
        SetXmlRetorno(FalhaDoConector);
        return false;
    }
    SetXmlRetorno(venda->resposta);
    IdPagamento = venda->idPagamento;
    IdReferenciaClient = venda->idReferenciaClient;
    return !IdReferenciaClient.isEmpty();
}

bool TConciliarCFeMFE::Executa()
{
    const auto cupom = Tenta([this] { return Conector().ConciliarCFeMFE(UrlGetConciliacao, Chave); });
    if (!cupom) {
        SetXmlRetorno(FalhaDoConector);
        return false;
    }
    SetXmlRetorno(cupom->resposta);
    Retorno = cupom->conciliacao;
    return !Retorno.isEmpty();
}
