#include "finance/consultas.h"

#include "finance/datas.h"
#include "finance/execucao.h"
#include "platform/sql/database.h"
#include "utils/rounding.h"

#include <cmath>

namespace {

/// A code as read from a dataset, or none when it is not a number.
std::optional<qint64> Codigo(const QString& texto)
{
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

int BuscaClienteFaturamento(Database& banco, TParametrosRevenda& parametros, const TLinha& condicao, int empresa,
                            int revenda, int contato, const QString& parametroFaturamento, const char* alienacao)
{
    // The proposal is read through the dealership's vehicle parameters: without them there is none.
    const TLinha* parametro = parametros.Veiculos(empresa, revenda);
    if (!parametro)
        return 0;
    const QString faturamento = parametro->Texto(parametroFaturamento);
    const QString condicaoFinanciamento = parametro->Texto("CONDICAO_FINANCIAMENTO");
    QString sql = QString("select CC.CLIENTE, NG.FINANCEIRA from VEI_PROPOSTA PR"
                          " inner join VEI_NEGOCIACAO NG on NG.EMPRESA = PR.EMPRESA and NG.REVENDA = PR.REVENDA"
                          " and NG.PROPOSTA = PR.PROPOSTA and NG.NEGOCIACAO = PR.NEGOCIACAO_FINAL"
                          " inner join VEI_PARAMETRO VP on VP.EMPRESA = NG.EMPRESA and VP.REVENDA = NG.REVENDA"
                          " inner join CAC_CONTATO CC on CC.EMPRESA = PR.EMPRESA and CC.REVENDA = PR.REVENDA"
                          " and CC.CONTATO = PR.CONTATO"
                          " where NG.ALIENACAO = '%1' and PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ?")
                      .arg(alienacao);
    if (faturamento == u"C")
        sql += QString(" and VP.%1 = 'C'").arg(parametroFaturamento);
    Cursor negociacao = banco.Query(sql, {empresa, revenda, contato});
    if (!negociacao.Next())
        return 0;
    const bool condicaoDeFinanciamento =
        condicao.Texto("CONDICAO") == condicaoFinanciamento && !condicaoFinanciamento.isEmpty();
    if (condicaoDeFinanciamento && faturamento == u"F")
        return negociacao["FINANCEIRA"].AsInteger();
    return negociacao["CLIENTE"].AsInteger();
}

/// What left the advance: its payments and the money given back, which cannot be spent again.
double PagoDoAdiantamento(Database& banco, int empresa, int revenda, qint64 titulo, const QString& duplicata,
                          int cliente)
{
    const QString soma = "select coalesce(sum(%1), 0) from %2 where EMPRESA = ? and REVENDA = ? and TITULO = ?"
                         " and DUPLICATA = ? and CLIENTE = ? and TIPO = 'AD'";
    const Parameters chave{empresa, revenda, titulo, duplicata, cliente};
    return banco.Scalar(soma.arg("VAL_PAGAMENTO", "FIN_TITULO_PAGAMENTO"), chave).AsFloat()
           + banco.Scalar(soma.arg("VAL_DEVOLUCAO", "FIN_DEVOLUCAO"), chave).AsFloat();
}

} // namespace

bool VerificaSeClienteEspecial(Database& banco, int empresa, int cliente, int condicao)
{
    Cursor linhas = banco.Query(
        "select FCPE.CLIENTE from FAT_CLIENTE_PAGTO_ESPECIAL FCPE"
        " inner join FAT_CONDICAO_PAGAMENTO FCP on FCP.EMPRESA = FCPE.EMPRESA and FCP.CONDICAO = FCPE.CONDICAO"
        " where FCPE.CLIENTE = ? and FCPE.EMPRESA = ? and FCPE.CONDICAO = ? and FCP.CONDICAO_ESPECIAL = 'S'",
        {cliente, empresa, condicao});
    return linhas.Next();
}

int BuscaClienteFaturamentoCDC(Database& banco, TParametrosRevenda& parametros, const TLinha& condicao, int empresa,
                               int revenda, int contato)
{
    return BuscaClienteFaturamento(banco, parametros, condicao, empresa, revenda, contato, "FATURAMENTO_CDC", "N");
}

int BuscaClienteFaturamentoLeasing(Database& banco, TParametrosRevenda& parametros, const TLinha& condicao, int empresa,
                                   int revenda, int contato)
{
    return BuscaClienteFaturamento(banco, parametros, condicao, empresa, revenda, contato, "FATURAMENTO_LEASING", "S");
}

double BuscaTaxaCobranca(Database& bd, int empresa, int revenda, int banco, int cliente, int departamento)
{
    if (banco == 0)
        return 0;
    if (bd.Scalar("select COBRA_TAXA from GER_DEPARTAMENTO where EMPRESA = ? and REVENDA = ? and DEPARTAMENTO = ?",
                  {empresa, revenda, departamento})
            .AsString()
            .trimmed()
        != u"S")
        return 0;
    if (bd.Scalar("select COBRA_TAXA from FAT_CLIENTE where CLIENTE = ?", {cliente}).AsString().trimmed() != u"S")
        return 0;
    return bd
        .Scalar("select TAXA_COBRANCA from FIN_BANCO where EMPRESA = ? and REVENDA = ? and BANCO = ?",
                {empresa, revenda, banco})
        .AsFloat();
}

bool MontaHistoricoVeiculo(Database& banco, const std::vector<TLinha>& notas, int empresa, int revenda, int fatOperacao,
                           QString& veiculo)
{
    veiculo.clear();
    if (NotaSemVeiculo(notas, fatOperacao))
        return false;
    Cursor linhas =
        banco.Query("select MV.VEICULO, VV.CHASSI from FAT_MOVIMENTO_CAPA MC"
                    " inner join FAT_MOVIMENTO_VEICULO MV on MV.EMPRESA = MC.EMPRESA and MV.REVENDA = MC.REVENDA"
                    " and MV.NUMERO_NOTA_FISCAL = MC.NUMERO_NOTA_FISCAL and MV.SERIE_NOTA_FISCAL = MC.SERIE_NOTA_FISCAL"
                    " and MV.TIPO_TRANSACAO = MC.TIPO_TRANSACAO and MV.CONTADOR = MC.CONTADOR"
                    " inner join VEI_VEICULO VV on VV.EMPRESA = MV.EMPRESA and VV.VEICULO = MV.VEICULO"
                    " where MC.EMPRESA = ? and MC.REVENDA = ? and MC.FATOPERACAO = ? order by MV.ORDEM",
                    {empresa, revenda, fatOperacao});
    if (!linhas.Next())
        return false;
    veiculo = "  COD. VEICULO: " + linhas[0].AsString() + "  CHASSI: " + linhas[1].AsString();
    return true;
}

std::optional<int> VerificaOrigem(Database& banco, int empresa, int revenda, const QString& origem)
{
    const std::optional<qint64> codigo = Codigo(origem);
    if (!codigo)
        return std::nullopt;
    Cursor linhas = banco.Query("select ORIGEM from FIN_ORIGEM where EMPRESA = ? and REVENDA = ? and ORIGEM = ?",
                                {empresa, revenda, *codigo});
    return linhas.Next() ? std::optional(int(*codigo)) : std::nullopt;
}

QString BuscaTituloPrevisaoCliente(Database& banco, const QString& cliente)
{
    const std::optional<qint64> codigo = Codigo(cliente);
    if (!codigo)
        return "N";
    Cursor linhas = banco.Query("select TITULO_PREVISAO from FAT_CLIENTE where CLIENTE = ?", {*codigo});
    return linhas.Next() ? linhas[0].AsString().trimmed() : "N";
}

QString BuscaGerarPrevisaoPagarOrigem(Database& banco, int empresa, int revenda, const QString& origem)
{
    const std::optional<qint64> codigo = Codigo(origem);
    if (!codigo)
        return "N";
    Cursor linhas =
        banco.Query("select GERAR_PREVISAO_PAGAR from FIN_ORIGEM where EMPRESA = ? and REVENDA = ? and ORIGEM = ?",
                    {empresa, revenda, *codigo});
    return linhas.Next() ? linhas[0].AsString().trimmed() : "N";
}

int BuscaTipoDevolucaoAutomatica(Database& banco, int empresa, int revenda)
{
    const Value tipo = banco.Scalar(
        "select TIPO_DEVOLUCAO_AUTOMATICA from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?", {empresa, revenda});
    return tipo.IsNull() ? 1 : tipo.AsInteger();
}

std::optional<QString> TipoDaData(Database& banco, int empresa, int revenda, QDate data)
{
    Cursor linhas = banco.Query("select TIPO_DA_DATA from GER_CALENDARIO where EMPRESA = ? and REVENDA = ?"
                                " and DTA_CALENDARIO = ?",
                                {empresa, revenda, data});
    if (!linhas.Next())
        return std::nullopt;
    return linhas[0].AsString().trimmed();
}

bool EhDiaUtil(Database& banco, int empresa, int revenda, QDate data)
{
    return Financeiro::EhDiaUtil(TipoDaData(banco, empresa, revenda, data), data);
}

int VerificaFeriadoFimDeSemana(Database& banco, const TContextoFinanceiro& contexto, QDate data)
{
    const int tipoDia =
        Financeiro::TipoDiaCalendario(TipoDaData(banco, contexto.empresa, contexto.revenda, data), data);
    return Financeiro::DiasParaSairDoFeriado(tipoDia, data);
}

double RetornaSaldoAd(Database& banco, const TAdiantamentoCliente& adiantamento)
{
    const int daRevenda = adiantamento.revendaOrigem > 0 ? adiantamento.revendaOrigem : adiantamento.revenda;
    const double pago = PagoDoAdiantamento(banco, adiantamento.empresa, daRevenda, adiantamento.titulo,
                                           adiantamento.duplicata, adiantamento.cliente);
    const double valor = banco
                             .Scalar("select VAL_TITULO from FIN_TITULO where EMPRESA = ? and REVENDA = ?"
                                     " and TITULO = ? and DUPLICATA = ? and CLIENTE = ? and TIPO = 'AD'",
                                     {adiantamento.empresa, daRevenda, adiantamento.titulo, adiantamento.duplicata,
                                      adiantamento.cliente})
                             .AsFloat();
    return QELUtils::TruncaDecimais(valor - pago, 2);
}

bool VerificaProxAdiantamento(Database& banco, const TAdiantamentoCliente& adiantamento, int contato, double valor)
{
    const int daRevenda = adiantamento.revendaOrigem > 0 ? adiantamento.revendaOrigem : adiantamento.revenda;
    Cursor outros = banco.Query(
        "select FT.TITULO, FT.DUPLICATA, FT.VAL_TITULO, FT.CLIENTE from OFI_FORMA_PAGAMENTO FP"
        " inner join FIN_TITULO FT on FT.EMPRESA = FP.EMPRESA and FT.REVENDA = FP.REVENDA and FT.TITULO = FP.TITULO"
        " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.TITULO <> ? and FT.CLIENTE = ? and FP.CONTATO = ?"
        " and FT.TIPO = 'AD'",
        {adiantamento.empresa, daRevenda, adiantamento.titulo, adiantamento.cliente, contato});
    for (const TLinha& titulo : CarregaLinhas(outros)) {
        const double pago = PagoDoAdiantamento(banco, adiantamento.empresa, daRevenda, titulo["TITULO"].AsLargeInt(),
                                               titulo.Texto("DUPLICATA"), titulo["CLIENTE"].AsInteger());
        const double saldo = QELUtils::TruncaDecimais(titulo["VAL_TITULO"].AsFloat() - pago, 2);
        if (std::abs(saldo - valor) < 0.000001)
            return true;
    }
    return false;
}

void MarcaPagamentoVeiculoUsadoCP(Database& banco, TErroExecucao& erro, const TLinha& nota, int empresa, int revenda)
{
    if (nota["VEIPAGTO_NUMERO_PAGAMENTO"].IsNull())
        return;
    const QString chavePagamento = " where EMPRESA = ? and REVENDA = ? and PROPOSTA = ? and NEGOCIACAO = ?"
                                   " and NUMERO_PAGAMENTO = ?";
    const Parameters pagamento{nota["VEIPAGTO_EMPRESA"], nota["VEIPAGTO_REVENDA"], nota["VEIPAGTO_PROPOSTA"],
                               nota["VEIPAGTO_NEGOCIACAO"], nota["VEIPAGTO_NUMERO_PAGAMENTO"]};
    const int livres = banco
                           .Scalar("select count(*) from VEI_PAGAMENTO" + chavePagamento
                                       + " and USADO_CP_EMPRESA is null and USADO_CP_REVENDA is null"
                                         " and USADO_CP_TITULO is null and USADO_CP_DUPLICATA is null"
                                         " and USADO_CP_CLIENTE is null and USADO_CP_TIPO is null",
                                   pagamento)
                           .AsInteger();
    if (livres == 0)
        return;
    const Value cliente = nota["CLIENTE_FATURAMENTO"].IsNull() ? nota["CLIENTE"] : nota["CLIENTE_FATURAMENTO"];
    Cursor titulos = banco.Query("select TITULO, DUPLICATA, CLIENTE, TIPO from FIN_TITULO where EMPRESA = ?"
                                 " and REVENDA = ? and CLIENTE = ? and TITULO = ? and TIPO = 'CP'"
                                 " order by DUPLICATA",
                                 {empresa, revenda, cliente, nota["NUMERO_NOTA_FISCAL"]});
    if (!titulos.Next())
        return;
    std::vector<Value> valores{empresa,        revenda, titulos["TITULO"], titulos["DUPLICATA"], titulos["CLIENTE"],
                               titulos["TIPO"]};
    valores.insert(valores.end(), pagamento.Positional().begin(), pagamento.Positional().end());
    try {
        banco.Execute("update VEI_PAGAMENTO set USADO_CP_EMPRESA = ?, USADO_CP_REVENDA = ?, USADO_CP_TITULO = ?,"
                      " USADO_CP_DUPLICATA = ?, USADO_CP_CLIENTE = ?, USADO_CP_TIPO = ?"
                          + chavePagamento,
                      Parameters(std::move(valores)));
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }
}
