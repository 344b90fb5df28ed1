#include "nfe/connector/biblioteca_fiscal.h"

#include "platform/error.h"

#include <QCoreApplication>

namespace {

using TextoNativo = const char16_t*;

TextoNativo Nativo(const QString& texto)
{
    return reinterpret_cast<TextoNativo>(texto.utf16());
}

template <typename Escalar>
requires std::is_scalar_v<Escalar> Escalar Nativo(Escalar valor)
{
    return valor;
}

QString Copia(TextoNativo texto)
{
    return QStringView(texto).toString();
}

} // namespace

ConectorFiscal& ConectorFiscal::Default()
{
    static BibliotecaFiscal biblioteca(QCoreApplication::applicationDirPath() + "/ZavorGvxNfeCon");
    return biblioteca;
}

template <typename... Argumentos>
QString BibliotecaFiscal::Chama(const char* funcao, const Argumentos&... argumentos)
{
    using Exportacao = void (*)(TextoNativo*, decltype(Nativo(argumentos))...);
    // Unlike `resolve`, `load` tries again after a failure, so that a library installed meanwhile is found.
    const bool carregada = m_biblioteca.isLoaded() || m_biblioteca.load();
    const auto exportacao = reinterpret_cast<Exportacao>(carregada ? m_biblioteca.resolve(funcao) : nullptr);
    if (!exportacao)
        throw Error(m_biblioteca.errorString());

    TextoNativo resposta = nullptr;
    exportacao(&resposta, Nativo(argumentos)...);
    return Copia(resposta);
}

template <typename... Argumentos>
QString BibliotecaFiscal::ChamaFisco(const char* funcao, const AcessoAoFisco& acesso, const Argumentos&... argumentos)
{
    return Chama(funcao, acesso.versao, acesso.tipoServico, acesso.urlIntegracao, acesso.ambiente, acesso.codigoUF,
                 acesso.urlServico, acesso.serialCertificado, acesso.pathCertificado, acesso.passwordCertificado,
                 argumentos...);
}

QString BibliotecaFiscal::ChamaDistribuicao(const char* funcao, const AcessoAoFisco& acesso, int ultNSU,
                                            const QString& cnpj)
{
    return Chama(funcao, acesso.versao, acesso.tipoServico, acesso.urlIntegracao, acesso.ambiente, acesso.codigoUF,
                 ultNSU, cnpj, acesso.urlServico, acesso.serialCertificado, acesso.pathCertificado,
                 acesso.passwordCertificado);
}

QString BibliotecaFiscal::AcessoInternet(const QString& tipoServico, const QString& urlIntegracao)
{
    return Chama("AcessoInternet", tipoServico, urlIntegracao);
}

QString BibliotecaFiscal::ConsultaStatus(const AcessoAoFisco& acesso)
{
    return ChamaFisco("ConsultaStatus", acesso);
}

QString BibliotecaFiscal::ConsultaNfe(const AcessoAoFisco& acesso, const QString& chave)
{
    return ChamaFisco("ConsultaNfe", acesso, chave);
}

QString BibliotecaFiscal::EventoNfe(const AcessoAoFisco& acesso, const QString& envEvento)
{
    return ChamaFisco("EventoNfe", acesso, envEvento);
}

QString BibliotecaFiscal::InutilizaNfe(const AcessoAoFisco& acesso, const QString& infInut)
{
    return ChamaFisco("InutilizaNfe", acesso, infInut);
}

QString BibliotecaFiscal::DistribuicaoNFe(const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj)
{
    return ChamaDistribuicao("DistribuicaoNFe", acesso, ultNSU, cnpj);
}

QString BibliotecaFiscal::DistribuicaoCTe(const AcessoAoFisco& acesso, int ultNSU, const QString& cnpj)
{
    return ChamaDistribuicao("DistribuicaoCTe", acesso, ultNSU, cnpj);
}

QString BibliotecaFiscal::DistribuicaoKesa(const PedidoKesa& pedido)
{
    return Chama("DistribuicaoKesa", pedido.empresa, pedido.revenda, pedido.urlIntegracao, pedido.tipoServico,
                 pedido.cnpj, pedido.corpoJson);
}

ConectorFiscal::RespostaVenda BibliotecaFiscal::IniciaVendaVqxSat(const VendaSat& venda)
{
    TextoNativo pagamento = nullptr;
    TextoNativo referencia = nullptr;
    const QString resposta =
        Chama("IniciaVendaVqxSat", venda.UrlServico, venda.ChaveRequisicao, venda.Estabelecimento, venda.SerialPos,
              venda.Cnpj, venda.IcmsBase, venda.ValorTotalVenda, venda.HabilitarMultiplosPagamentos,
              venda.HabilitarControleAntiFraude, venda.CodigoMoeda, venda.EmitirCupomNFCE, venda.OrigemPagamento,
              &pagamento, &referencia);
    return {.resposta = resposta, .idPagamento = Copia(pagamento), .idReferenciaClient = Copia(referencia)};
}

ConectorFiscal::RespostaConciliacao BibliotecaFiscal::ConciliarCFeMFE(const QString& url, const QString& chave)
{
    TextoNativo conciliacao = nullptr;
    const QString resposta = Chama("ConciliarCFeMFE", url, chave, &conciliacao);
    return {.resposta = resposta, .conciliacao = Copia(conciliacao)};
}
