#include "suite/geral01.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "platform/clock.h"
#include "utils/rounding.h"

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
    return {fiscal->Categoria, fiscal->UFDestino(uf)};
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

// Our rule for an item of an adjustment note. The tax code's share of the value forms the ICMS base, at the CFOP's
// rate; what the share leaves out is exempt, or "other" for a code whose reduction counts so. Exempt and "other" codes
// put the whole value there. A part under substitution that the dealership stocks with the tax already retained
// pays none of its own: its value is "other", and its ICMS is shown as "other" ICMS. Substitution otherwise retains,
// over the value grown by the profit margin, the ICMS that the operation's own does not cover. PIS and COFINS, when
// asked for, fall on their base shares of the value. Every amount is rounded to the cent.
TValoresImpostoNFAjuste ZGGeral01::DLL_CalculaImpostoNFAjuste(const TImpostoNFAjuste& imposto)
{
    TdmConexaoServer& conexao = Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Cursor codigo = conexao.Consulta("select coalesce(BASE_ICM, 100) BASE_ICM, OPERACAO_FISCAL, SUBSTITUICAO,"
                                     " BCRED_ISEN_OUT from GER_CODIGO_TRIBUTACAO where EMPRESA = ?"
                                     " and CODIGO_TRIBUTACAO = ?",
                                     {aplicacao.Empresa, imposto.CodTributacao});
    if (!codigo.Next())
        throw Error(QString("O código de tributação %1 não está cadastrado.").arg(imposto.CodTributacao));
    const double aliquota = conexao
                                .Escalar("select ALIQUOTA_ICMS from FAT_CODFISCAL_OPERACAO where EMPRESA = ?"
                                         " and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                                         {aplicacao.Empresa, aplicacao.Revenda, imposto.CodFiscalOperacao})
                                .AsFloat();
    return CalculaImpostoAjuste(imposto, {.BaseICM = codigo["BASE_ICM"].AsFloat(),
                                          .OperacaoFiscal = codigo["OPERACAO_FISCAL"].AsString().trimmed(),
                                          .Substituicao = codigo["SUBSTITUICAO"].AsString() == u"S",
                                          .BCRedIsenOut = codigo["BCRED_ISEN_OUT"].AsString().trimmed(),
                                          .AliquotaICMS = aliquota});
}

TValoresImpostoNFAjuste CalculaImpostoAjuste(const TImpostoNFAjuste& imposto, const TTributacaoAjuste& codigo)
{
    const double valor = imposto.Valor_Item;
    TValoresImpostoNFAjuste v;
    const double base = QELUtils::ArredondaCentavos(valor * codigo.BaseICM / 100);
    const double icms = QELUtils::ArredondaCentavos(base * codigo.AliquotaICMS / 100);
    if (codigo.Substituicao && imposto.EstPecas_St) {
        v.Outros = valor;
        v.BaseICMS_Outros = base;
        v.AliqICMS_Outros = codigo.AliquotaICMS;
        v.ValorICMS_Outros = icms;
    } else if (codigo.OperacaoFiscal == u"1") {
        v.BaseICMS = base;
        v.AliqICMS = codigo.AliquotaICMS;
        v.ValorICMS = icms;
        (codigo.BCRedIsenOut == u"O" ? v.Outros : v.Isento) = QELUtils::ArredondaCentavos(valor - base);
    } else {
        (codigo.OperacaoFiscal == u"3" ? v.Outros : v.Isento) = valor;
    }
    if (codigo.Substituicao && !imposto.EstPecas_St) {
        v.BaseICMSRet = QELUtils::ArredondaCentavos(valor * (1 + imposto.MargemLucro / 100));
        v.ValorICMSRet =
            std::max(0.0, QELUtils::ArredondaCentavos(v.BaseICMSRet * codigo.AliquotaICMS / 100 - v.ValorICMS));
    }
    if (imposto.CalculaPisCofins == u"S") {
        v.BasePis = QELUtils::ArredondaCentavos(valor * imposto.PercentPis / 100);
        v.ValorPis = QELUtils::ArredondaCentavos(v.BasePis * imposto.PctPis / 100);
        v.BaseCofins = QELUtils::ArredondaCentavos(valor * imposto.PercentCofins / 100);
        v.ValorCofins = QELUtils::ArredondaCentavos(v.BaseCofins * imposto.PctCofins / 100);
    }
    return v;
}

// Our rule for the post-sale contact: one open contact of the customer, numbered as every contact is, for the user
// given, which the attendance's contact points to; an attendance that has one already gets no second.
void ZGGeral01::DLL_GravaContatoPosVenda(const TContatoPosVenda& contato)
{
    Database& banco = Conexao().Banco();
    Transaction transacao(banco);
    Cursor atendimento = banco.Query("select coalesce(CONTATO_POSVENDA, 0) from CAC_CONTATO where EMPRESA = ?"
                                     " and REVENDA = ? and CONTATO = ?",
                                     {contato.Empresa, contato.Revenda, contato.Contato});
    if (!atendimento.Next())
        throw Error(QString("O contato %1 não existe na revenda %2.%3.")
                        .arg(contato.Contato)
                        .arg(contato.Empresa)
                        .arg(contato.Revenda));
    if (atendimento[0].AsInteger() != 0)
        return;
    const int numero = DLL_BuscaProximoNumeroTran(
        banco, {.empresa = contato.Empresa, .revenda = contato.Revenda, .tabela = "CAC_CONTATO", .campo = "CONTATO"},
        1);
    const QString chassi = contato.pChassi.trimmed();
    banco.Execute("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DTA_CONTATO, SITUACAO, DES_CONTATO,"
                  " ATIVO_PASSIVO, USUARIO_ABRIU, USUARIO_ENCAMINHADO_ORIGINAL, USUARIO_ENCAMINHADO, CLIENTE,"
                  " FORMA_CADASTRO, ORIGEM, CHASSI) values (?, ?, ?, ?, 'A', ?, 'A', ?, ?, ?, ?, 'A', ?, ?)",
                  {contato.Empresa, contato.Revenda, numero, Clock::Now(),
                   QString("Pós-venda do contato %1").arg(contato.Contato), contato.Usuario, contato.Usuario,
                   contato.Usuario, contato.Cliente, contato.Tipo.left(1), chassi.isEmpty() ? Value() : Value(chassi)});
    banco.Execute("update CAC_CONTATO set CONTATO_POSVENDA = ? where EMPRESA = ? and REVENDA = ? and CONTATO = ?",
                  {numero, contato.Empresa, contato.Revenda, contato.Contato});
    transacao.Commit();
}
