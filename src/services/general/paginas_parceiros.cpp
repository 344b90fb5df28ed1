#include "services/general/paginas_parceiros.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "platform/launcher.h"
#include "services/general/menus_web.h"
#include "services/general/requisicoes_web.h"
#include "utils/text.h"

#include <QUrl>

namespace {

QString Codifica(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

/// Nothing for an address that is not http or https.
std::optional<QUrl> UrlWeb(const QString& texto)
{
    return EnderecoWeb(texto.trimmed()) ? std::optional(QUrl(texto.trimmed(), QUrl::StrictMode)) : std::nullopt;
}

} // namespace

QString TPaginasParceiros::BuscaURLAvonale(int empresa, int revenda)
{
    Cursor parametro = m_conexao.Consulta("select USA_INTEGRACAO_AVONALE, URL_AVONALE from VEI_PARAMETRO"
                                          " where EMPRESA = ? and REVENDA = ?",
                                          {empresa, revenda});
    return parametro.Next() && parametro[0].AsString() == "S" ? parametro[1].AsString() : QString();
}

bool TPaginasParceiros::IntegracaoFIAvonale(const TIntegracaoFI& integracao, QString& mensagem)
{
    mensagem.clear();
    const QString base = BuscaURLAvonale(integracao.empresa, integracao.revenda);
    if (base.isEmpty()) {
        mensagem = "URL não informada. Verifique os parâmetros de veículos aba <F&&I Avonale>.";
        return false;
    }
    const double cpf = BuscaCpfVendedor(integracao.empresa, integracao.revenda, integracao.vendedor);
    const QString textoCpf = QELUtils::ZeroAEsquerda(QString::number(qint64(cpf)), 11);
    const bool temLojaEVendedor = cpf != 0 && !integracao.cnpjLoja.isEmpty();
    const QString lojaEVendedor = "cpf=" + Codifica(textoCpf) + ",CnpjLoja=" + Codifica(integracao.cnpjLoja);

    QString consulta;
    if (integracao.tipo == "I") {
        if (integracao.proposta == 0 || !temLojaEVendedor) {
            mensagem = "Proposta, Cnpj da loja ou Cpf do vendedor não informado.";
            return false;
        }
        consulta = "Proposta=" + QString::number(integracao.proposta) + "," + lojaEVendedor;
    } else {
        static const QHash<QString, QString> prefixos = {{"S", "Proposta=0,"},
                                                         {"M", "monitoracao=true,"},
                                                         {"OD", "novodespachante=true,"},
                                                         {"MD", "despachantemonitoracao=true,"}};
        const auto prefixo = prefixos.find(integracao.tipo);
        if (prefixo == prefixos.end()) {
            mensagem = "Tipo de integração desconhecido: " + integracao.tipo + ".";
            return false;
        }
        if (!temLojaEVendedor) {
            mensagem = "Cnpj da loja ou Cpf do vendedor não informado.";
            return false;
        }
        consulta = *prefixo + lojaEVendedor;
    }

    const std::optional<QUrl> endereco =
        UrlWeb(base + "/IntegracaoGVX.aspx?ReturnUrl=IntegracaoGVXInciarIntegracaoForm.aspx?" + consulta);
    if (!endereco) {
        mensagem = "URL inválida. Verifique os parâmetros de veículos aba <F&&I Avonale>.";
        return false;
    }
    if (!Launcher::Current().Start(
            PaginaNoNavegador(m_conexao.Contexto(), endereco->toString(QUrl::FullyEncoded), false))) {
        mensagem = "Não foi possível abrir o navegador.";
        return false;
    }
    return true;
}

QString TPaginasParceiros::BuscaURLCrossSellItau(int empresa, int revenda)
{
    return m_conexao
        .Escalar("select WS_CAPTURA_LEADS_ITAU from GER_REVENDA where EMPRESA = ? and REVENDA = ?", {empresa, revenda})
        .AsString();
}

bool TPaginasParceiros::IntegracaoItauPainelDeControle(int empresa, int revenda, int usuario, QString& mensagem)
{
    mensagem.clear();
    const QString base = BuscaURLCrossSellItau(empresa, revenda);
    const QString campo =
        "URL não informada. Verifique no cadastro de empresas/revendas aba <iCarros/Itaú> campo \"URL Captura de "
        "Leads\".";
    if (base.isEmpty()) {
        mensagem = campo;
        return false;
    }
    const QString cnpj = Codifica(m_conexao.Contexto().DadosRevenda.CNPJ);
    const std::optional<QUrl> endereco =
        UrlWeb(base.toLower().replace("captura-lead.html", "dashboard-cross.html") + "?" + "&CNPJPDV=" + cnpj
               + "&CNPJCORBAN=" + cnpj + "&Usuario=" + (usuario != 0 ? "GERENTE" : "MASTER"));
    if (!endereco) {
        mensagem = "URL inválida. Verifique no cadastro de empresas/revendas aba <iCarros/Itaú>.";
        return false;
    }
    if (!Launcher::Current().Open(*endereco)) {
        mensagem = "Não foi possível abrir o navegador.";
        return false;
    }
    return true;
}

double TPaginasParceiros::BuscaCpfVendedor(int empresa, int revenda, int vendedor)
{
    QString cpf = m_conexao
                      .Escalar("select CPF from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ? and VENDEDOR = ?",
                               {empresa, revenda, vendedor})
                      .AsString();
    cpf.remove(QRegularExpression("[^0-9]"));
    return cpf.isEmpty() ? 0 : cpf.toDouble();
}

QString TPaginasParceiros::BuscaDirArquivo(int empresa, int revenda)
{
    Cursor revendas = m_conexao.Consulta("select DIR_ARQUIVOS from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                         {empresa, revenda});
    if (!revendas.Next())
        return {};
    const QString pasta = revendas[0].AsString();
    return pasta.isEmpty() ? m_conexao.Contexto().PastaExecutavel() + "/" : pasta;
}

bool TPaginasParceiros::CancelaNotaEntradaLoteXml(const NotaFiscalModel& nota)
{
    try {
        return m_web
            .RequisicaoJSON({.url = m_conexao.Contexto().APIZavorGVX()
                                    + "/Pecas/Transacoes/Entradas/EntradaLoteXmlNfe/NotaCanceladaExcluidaSistema",
                             .tipo = "POST",
                             .corpo = ToJson(nota).AsJSon(),
                             .autenticaZavorGVX = true})
            .contains("true");
    } catch (const Error&) {
        return false;
    }
}

QString TPaginasParceiros::URLIndiqueItau(const TIndicacaoItau& i)
{
    QString endereco = BuscaURLLeadsItau(i.empresa, i.revenda).trimmed();
    if (endereco.isEmpty())
        return {};
    const auto data = [](QDate dia) { return dia.isValid() ? dia.toString("dd/MM/yyyy") : QString(); };
    const std::pair<const char*, QString> valores[] = {
        {"?GVX=", i.GVX},
        {"&IndicadorVenda=", i.IndicadorVenda},
        {"&MomentoAtendimento=", i.MomentoAtendimento},
        {"&CNPJPDV=", i.CNPJPDV},
        {"&CNPJCORBAN=", i.CNPJCORBAN},
        {"&RazaoSocial=", i.RazaoSocial},
        {"&Fantasia=", i.Fantasia},
        {"&Municipio=", i.Municipio},
        {"&UF=", i.UF},
        {"&CPF=", i.CPF > 0 ? QELUtils::ZeroAEsquerda(QString::number(qint64(i.CPF)), 11) : QString()},
        {"&Nome=", i.Nome},
        {"&Telefone=", i.Telefone},
        {"&Email=", i.Email},
        {"&DataNascimento=", data(i.DataNascimento)},
        {"&DataRenovacaoSeguro=", data(i.DataRenovacaoSeguro)},
        {"&Chassi=", i.Chassi},
        {"&Placa=", i.Placa},
        {"&Marca=", i.Marca},
        {"&Modelo=", i.Modelo},
        {"&Ano=", i.Ano > 0 ? QELUtils::ZeroAEsquerda(QString::number(i.Ano), 4) : QString()},
    };
    for (const auto& [chave, valor] : valores)
        if (!valor.isEmpty())
            endereco += chave + Codifica(valor);
    return endereco;
}

void TPaginasParceiros::IndiqueItau(const TIndicacaoItau& indicacao)
{
    if (const std::optional<QUrl> endereco = UrlWeb(URLIndiqueItau(indicacao)))
        std::ignore = Launcher::Current().Open(*endereco);
}
