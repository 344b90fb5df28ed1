// A fiscal connector library that answers with its own arguments, separated by "|".

#include <string>

namespace {

using Texto = const char16_t*;

std::u16string ComoTexto(Texto texto)
{
    return texto;
}

std::u16string ComoTexto(double numero)
{
    const std::string digitos = std::to_string(static_cast<int>(numero));
    return {digitos.begin(), digitos.end()};
}

void Ecoa(Texto* resposta, auto... argumentos)
{
    static std::u16string eco;
    eco = ((ComoTexto(argumentos) + u'|') + ...);
    *resposta = eco.c_str();
}

} // namespace

extern "C" {

void EventoNfe(Texto* resposta, Texto versao, Texto servico, Texto integracao, int ambiente, int uf, Texto url,
               Texto serial, Texto caminho, Texto senha, Texto evento)
{
    Ecoa(resposta, versao, servico, integracao, ambiente, uf, url, serial, caminho, senha, evento);
}

void DistribuicaoCTe(Texto* resposta, Texto versao, Texto servico, Texto integracao, int ambiente, int uf, int nsu,
                     Texto cnpj, Texto url, Texto serial, Texto caminho, Texto senha)
{
    Ecoa(resposta, versao, servico, integracao, ambiente, uf, nsu, cnpj, url, serial, caminho, senha);
}

void ConciliarCFeMFE(Texto*, Texto url, Texto chave, Texto* conciliacao)
{
    Ecoa(conciliacao, url, chave);
}
}
