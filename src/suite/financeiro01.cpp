#include "suite/financeiro01.h"

namespace {

const char* const NaoDisponivel = "A função %1 da biblioteca financeira não está disponível nesta instalação.";

} // namespace

ZGFinanceiro01& ZGFinanceiro01::Default()
{
    static ZGFinanceiro01 biblioteca;
    return biblioteca;
}

TRespostaFinanceiro ZGFinanceiro01::DLL_LancaCaixaBancos(Database&, const TLancamentoCaixaBancos&)
{
    return {.mensagem = QString(NaoDisponivel).arg("LancaCaixaBancos")};
}

TAdiantamentoCriado ZGFinanceiro01::DLL_CriaAdiantamentoTEF(Database&, const TAdiantamentoTEF&)
{
    TAdiantamentoCriado resposta;
    resposta.mensagem = QString(NaoDisponivel).arg("CriaAdiantamentoTEF");
    return resposta;
}

TAdiantamentoCriado ZGFinanceiro01::DLL_CriaAdiantamentoTitulo(Database&, const TAdiantamentoTitulo&)
{
    TAdiantamentoCriado resposta;
    resposta.mensagem = QString(NaoDisponivel).arg("CriaAdiantamentoTitulo");
    return resposta;
}
