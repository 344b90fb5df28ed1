#pragma once

// The fiscal connector as a shared library, loaded at the first call: the program runs without it.
// Its exports are C functions that return nothing and whose first argument receives the answer. Texts are
// null-terminated UTF-16; those that the library hands out remain its own, and are copied at once.

#include "nfe/connector/conector_fiscal.h"

#include <QLibrary>

class BibliotecaFiscal : public ConectorFiscal
{
public:
    explicit BibliotecaFiscal(const QString& arquivo) : m_biblioteca(arquivo) {}

    QString AcessoInternet(const QString& tipoServico, const QString& urlIntegracao) override;
    QString ConsultaStatus(const AcessoAoFisco& acesso) override;
    QString ConsultaNfe(const AcessoAoFisco& acesso, const QString& chave) override;
    QString EventoNfe(const AcessoAoFisco& acesso, const QString& envEvento) override;
    QString InutilizaNfe(const AcessoAoFisco& acesso, const QString& infInut) override;
    QString DistribuicaoNFe(const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj) override;
    QString DistribuicaoCTe(const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj) override;
    QString DistribuicaoKesa(const PedidoKesa& pedido) override;
    RespostaVenda IniciaVendaVqxSat(const VendaSat& venda) override;
    RespostaConciliacao ConciliarCFeMFE(const QString& url, const QString& chave) override;

private:
    template <typename... Argumentos>
    QString Chama(const char* funcao, const Argumentos&... argumentos);
    template <typename... Argumentos>
    QString ChamaFisco(const char* funcao, const AcessoAoFisco& acesso, const Argumentos&... argumentos);
    QString ChamaDistribuicao(const char* funcao, const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj);

    QLibrary m_biblioteca;
};
