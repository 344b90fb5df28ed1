#include "core/interfaces_soap.h"

#include <algorithm>

namespace {

const std::vector<TInterfaceSoap> Interfaces = {
    {.nome = "IZavorSOBVW",
     .identificador = "{AD690A31-CC74-2D50-FE4A-3B561DBB17FC}",
     .espacoNomes = "urn:ZavorSOBVWIntf-IZavorSOBVW",
     .acaoPadrao = "urn:ZavorSOBVWIntf-IZavorSOBVW#%operationName%",
     .operacoes = {{"IncluirAgendamento", {"Parametros", "DadosAcesso"}},
                   {"ConsultarAgendamento", {"Parametros", "DadosAcesso"}},
                   {"AlterarAgendamento", {"Parametros", "DadosAcesso"}},
                   {"BloquearAgendamento", {"Parametros", "DadosAcesso"}},
                   {"BuscarStatusSOB", {"Parametros"}},
                   {"ConfirmarAgendamentoCriado", {"Parametros", "DadosAcesso"}}}},
    {.nome = "IZavorOssGM",
     .identificador = "{827F7EAA-E761-003C-9053-291F4D3568A6}",
     .espacoNomes = "urn:ZavorOssGMIntf-IZavorOssGM",
     .acaoPadrao = "urn:ZavorOssGMIntf-IZavorOssGM#%operationName%",
     .operacoes = {{"EnviaAgendamento", {"Parametros"}}, {"EnviaConversaoOS", {"Parametros"}}}},
};

} // namespace

const TOperacaoSoap* TInterfaceSoap::Operacao(const QString& operacao) const
{
    const auto achada = std::ranges::find_if(
        operacoes, [&](const TOperacaoSoap& candidata) { return operacao == QLatin1String(candidata.nome); });
    return achada == operacoes.end() ? nullptr : &*achada;
}

QString TInterfaceSoap::AcaoSoap(const QString& operacao) const
{
    return QString(acaoPadrao).replace("%operationName%", operacao);
}

std::span<const TInterfaceSoap> InterfacesSoap()
{
    return Interfaces;
}

const TInterfaceSoap* InterfaceSoap(const QString& nome)
{
    const auto achada = std::ranges::find_if(
        Interfaces, [&](const TInterfaceSoap& candidata) { return nome == QLatin1String(candidata.nome); });
    return achada == Interfaces.end() ? nullptr : &*achada;
}
