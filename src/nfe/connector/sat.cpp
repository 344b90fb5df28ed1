#include "nfe/connector/sat.h"

namespace {

/// A failure of the connector becomes an answer without values.
template <typename Chamada>
std::invoke_result_t<Chamada> Tenta(Chamada chamada)
{
    try {
        return chamada();
    } catch (const std::exception&) {
        return {.resposta = FalhaDoConector};
    }
}

} // namespace

bool TIniciaVendaVqxSat::Executa()
{
    const auto venda = Tenta([this] { return Conector().IniciaVendaVqxSat(*this); });
    SetXmlRetorno(venda.resposta);
    IdPagamento = venda.idPagamento;
    IdReferenciaClient = venda.idReferenciaClient;
    return !IdReferenciaClient.isEmpty();
}

bool TConciliarCFeMFE::Executa()
{
    const auto cupom = Tenta([this] { return Conector().ConciliarCFeMFE(UrlGetConciliacao, Chave); });
    SetXmlRetorno(cupom.resposta);
    Retorno = cupom.conciliacao;
    return !Retorno.isEmpty();
}
