#include "suite/geral01.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

using namespace std::chrono_literals;

namespace {

/// The update comes first: its lock on the row keeps other workstations out until the transaction ends.
int Reserva(Database& banco, const TNumerador& numerador, int incremento)
{
    const QString filtro =
        " where EMPRESA = :Empresa and REVENDA = :Revenda and NUMERADOR = :Campo and TABELA = :Tabela";
    const auto chave = Parameters::Named({{"Empresa", numerador.empresa},
                                          {"Revenda", numerador.revenda},
                                          {"Campo", numerador.campo},
                                          {"Tabela", numerador.tabela},
                                          {"Incremento", incremento},
                                          {"Proximo", 1 + incremento}});
    Transaction transacao(banco);
    int numero = 1;
    if (banco.Execute("update GER_NUMERADOR set PROXIMO_NUMERO = coalesce(PROXIMO_NUMERO, 1) + :Incremento" + filtro,
                      chave)) {
        numero = banco.Scalar("select PROXIMO_NUMERO from GER_NUMERADOR" + filtro, chave).AsInteger() - incremento;
    } else {
        banco.Execute("insert into GER_NUMERADOR (EMPRESA, REVENDA, NUMERADOR, TABELA, PROXIMO_NUMERO)"
                      " values (:Empresa, :Revenda, :Campo, :Tabela, :Proximo)",
                      chave);
    }
    transacao.Commit();
    return numero;
}

} // namespace

ZGGeral01& ZGGeral01::Default()
{
    static ZGGeral01 biblioteca;
    return biblioteca;
}

int ZGGeral01::DLL_BuscaProximoNumero(const TNumerador& numerador, int incremento)
{
    return DLL_BuscaProximoNumeroTran(Conexao().Banco(), numerador, incremento);
}

int ZGGeral01::DLL_BuscaProximoNumeroTran(Database& banco, const TNumerador& numerador, int incremento)
{
    if (incremento < 0)
        throw Error("O incremento de um numerador não pode ser negativo.");
    for (const QDeadlineTimer prazo(10s);;) {
        try {
            return Reserva(banco, numerador, incremento);
        } catch (const DatabaseError& erro) {
            // A conflict or a repeated key means that another workstation got there first.
            if (erro.Why() == DatabaseError::Cause::Other || prazo.hasExpired())
                throw;
        }
    }
}

QDateTime ZGGeral01::DLL_DataHoraBD(bool dataBanco, bool fusoHorario)
{
    return Conexao().Contexto().DataHora(dataBanco, fusoHorario);
}

void ZGGeral01::DLL_GravaMensagem(int origem, int destino, const QString& assunto, const QString& texto)
{
    constexpr int TamanhoAssunto = 100;
    constexpr int TamanhoTexto = 2000;
    Conexao().Banco().Execute(
        "insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
        " values (?, ?, ?, ?, ?, 'N')",
        {Clock::Now(), origem, destino, assunto.left(TamanhoAssunto), texto.left(TamanhoTexto)});
}

std::optional<int> NCMNumerico(const QString& ncm)
{
    static const QRegularExpression Digitos("^[0-9]{1,9}$");
    if (!Digitos.match(ncm).hasMatch())
        return std::nullopt;
    return ncm.toInt();
}

std::optional<TClienteFiscal> BuscaClienteFiscal(TdmConexaoServer& conexao, int cliente)
{
    Cursor linha = conexao.Consulta(
        "select UF_ENTREGA, coalesce(CATEGORIA, 0) CATEGORIA from FAT_CLIENTE where CLIENTE = ?", {cliente});
    if (!linha.Next())
        return std::nullopt;
    return TClienteFiscal{.Categoria = linha["CATEGORIA"].AsInteger(),
                          .UFEntrega = linha["UF_ENTREGA"].AsString().trimmed()};
}

namespace {

/// The customer's category, and its delivery state or else `uf`. An unknown customer is of category 0.
std::pair<int, QString> CategoriaEUF(TdmConexaoServer& conexao, int cliente, const QString& uf)
{
    const std::optional<TClienteFiscal> fiscal = BuscaClienteFiscal(conexao, cliente);
    if (!fiscal)
        return {0, uf};
    return {fiscal->Categoria, fiscal->UFEntrega.isEmpty() ? uf : fiscal->UFEntrega};
}

constexpr auto FaixaNCM = " from FAT_REF_NCM_COD_TRIB where EMPRESA = ? and REVENDA = ?"
                          " and ? between NCM_INICIAL and NCM_FINAL and TIPO_TRANSACAO = ? and UF = ?"
                          " and CATEGORIA = ? and COD_TRIBUTACAO_ORI = ?";

} // namespace

int ZGGeral01::DLL_RetornaCFO(const TItemOperacao& c)
{
    TdmConexaoServer& conexao = Conexao();
    auto [categoria, uf] = CategoriaEUF(conexao, c.Cliente, c.UF);
    if (!c.UFForaMunicipio.isEmpty())
        uf = c.UFForaMunicipio;
    const Value referencia = conexao.Escalar(
        "select CODFISCAL_OPERACAO from FAT_REF_CODIGO_FISCAL where EMPRESA = ? and REVENDA = ? and CATEGORIA = ?"
        " and CODIGO_TRIBUTACAO = ? and TIPO_TRANSACAO = ? and UF = ?",
        {c.Empresa, c.Revenda, categoria, c.Tributacao, c.TipoTransacao, uf});
    if (!referencia.IsNull())
        return referencia.AsInteger();
    const std::optional<int> ncm = NCMNumerico(c.NCM);
    if (ncm) {
        Cursor faixa = conexao.Consulta(QString("select CODFISCAL_OPERACAO") + FaixaNCM,
                                        {c.Empresa, c.Revenda, *ncm, c.TipoTransacao, uf, categoria, c.Tributacao});
        while (faixa.Next())
            if (!faixa[0].IsNull())
                return faixa[0].AsInteger();
    }
    return -1;
}

int ZGGeral01::DLL_RetornaCodTributacao(int empresa, int revenda, const QString& tipoTransacao, int codTributacao,
                                        QString& codigoBeneficio, int cliente, const QString& ncm,
                                        int /*indicadorPresenca*/)
{
    TdmConexaoServer& conexao = Conexao();
    const auto [categoria, uf] = CategoriaEUF(conexao, cliente, conexao.Contexto().DadosRevenda.UFRevenda);
    if (const std::optional<int> numero = NCMNumerico(ncm)) {
        Cursor faixa = conexao.Consulta(QString("select COD_TRIBUTACAO_DEST, COD_BENEF_FISCAL_RBC") + FaixaNCM,
                                        {empresa, revenda, *numero, tipoTransacao, uf, categoria, codTributacao});
        while (faixa.Next()) {
            if (!faixa[0].IsNull()) {
                codigoBeneficio = faixa[1].AsString();
                return faixa[0].AsInteger();
            }
        }
    }
    codigoBeneficio = conexao
                          .Escalar("select COD_BENEF_FISCAL_RBC from FAT_REF_CODIGO_FISCAL where EMPRESA = ?"
                                   " and REVENDA = ? and CATEGORIA = ? and CODIGO_TRIBUTACAO = ?"
                                   " and TIPO_TRANSACAO = ? and UF = ?",
                                   {empresa, revenda, categoria, codTributacao, tipoTransacao, uf})
                          .AsString();
    return codTributacao;
}

int ZGGeral01::DLL_PegaCodTributacaoPeca(int itemEstoque, const QString& entradaSaida, double& basePis,
                                         double& baseCofins)
{
    TdmConexaoServer& conexao = Conexao();
    Cursor item = conexao.Consulta("select CODIGO_TRIBUTACAO_E, CODIGO_TRIBUTACAO_S, BASE_PIS, BASE_COFINS"
                                   " from PEC_ITEM_ESTOQUE where EMPRESA = ? and ITEM_ESTOQUE = ?",
                                   {conexao.Contexto().Empresa, itemEstoque});
    if (!item.Next())
        return -1;
    basePis = item["BASE_PIS"].AsFloat();
    baseCofins = item["BASE_COFINS"].AsFloat();
    return item[entradaSaida == u"E" ? "CODIGO_TRIBUTACAO_E" : "CODIGO_TRIBUTACAO_S"].AsInteger();
}

TValoresImpostoNFAjuste ZGGeral01::DLL_CalculaImpostoNFAjuste(const TImpostoNFAjuste& /*imposto*/)
{
    throw Error("O cálculo de impostos de ajuste de nota fiscal não está disponível nesta instalação.");
}

void ZGGeral01::DLL_GravaContatoPosVenda(const TContatoPosVenda& /*contato*/)
{
    FuncaoNaoDisponivel("ZGGeral01.dll", "DLL_GravaContatoPosVenda");
}
