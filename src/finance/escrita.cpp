#include "finance/escrita.h"

#include "finance/consultas.h"
#include "finance/execucao.h"
#include "finance/integracao_contabil_server.h"
#include "finance/registros.h"
#include "finance/valores.h"
#include "platform/sql/database.h"

namespace Escrita {

std::optional<int> Inteiro(const Value& valor)
{
    if (valor.IsNull())
        return std::nullopt;
    if (valor.Type() == ValueType::Integer || valor.Type() == ValueType::Float)
        return valor.AsInteger();
    bool ok = false;
    const int numero = valor.AsString().trimmed().toInt(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

Value TextoOuNulo(const TLinha& linha, const QString& coluna)
{
    const Value valor = linha[coluna];
    return valor.IsNull() ? Value() : Value(valor.AsString());
}

Value TextoNaoVazioOuNulo(const TLinha& linha, const QString& coluna)
{
    const QString texto = linha.Texto(coluna);
    return texto.isEmpty() ? Value() : Value(texto);
}

QString TextoOuVazio(const TLinha& linha, const QString& coluna)
{
    return linha[coluna].AsString();
}

Value NumeroOuNulo(const TLinha& linha, const QString& coluna)
{
    const Value valor = linha[coluna];
    return valor.IsNull() || valor.AsFloat() == 0 ? Value() : valor;
}

QString SaldoAberto(const QString& apelido)
{
    const QString doTitulo = QString(" where X.EMPRESA = %1.EMPRESA and X.REVENDA = %1.REVENDA and X.TITULO = %1.TITULO"
                                     " and X.DUPLICATA = %1.DUPLICATA and X.CLIENTE = %1.CLIENTE and X.TIPO = %1.TIPO)")
                                 .arg(apelido);
    return QString("(%1.VAL_TITULO - coalesce((select sum(X.VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO X").arg(apelido)
           + doTitulo + ", 0) - coalesce((select sum(X.VAL_DEVOLUCAO) from FIN_DEVOLUCAO X" + doTitulo + ", 0))";
}

int ClienteLeasingOuNota(Database& banco, TParametrosRevenda& parametros, const TLinha& nota, const TLinha& condicao,
                         int empresa, int revenda)
{
    const int leasing =
        BuscaClienteFaturamentoLeasing(banco, parametros, condicao, empresa, revenda, nota["CONTATO"].AsInteger());
    return leasing != 0 ? leasing : nota["CLIENTE"].AsInteger();
}

QString HistoricoNotas(Database& banco, const std::vector<TLinha>& notas, int empresa, int revenda, int fatOperacao,
                       QString& veiculo)
{
    QString historico = "LANCAMENTO REF. NOTA(S) FISCAL(IS) : ";
    for (const TLinha& nota : notas)
        historico += nota.Texto("NUMERO_NOTA_FISCAL") + " ";
    historico += "OPERACAO: " + QString::number(fatOperacao);
    if (MontaHistoricoVeiculo(banco, notas, empresa, revenda, fatOperacao, veiculo))
        historico += veiculo;
    return historico;
}

qint64 ProximoTitulo(Database& banco, int empresa, int revenda, int cliente, const QString& tipo)
{
    return banco
        .Scalar("select coalesce(max(TITULO), 0) + 1 from FIN_TITULO where EMPRESA = ? and REVENDA = ? and CLIENTE = ?"
                " and TIPO = ?",
                {empresa, revenda, cliente, tipo})
        .AsLargeInt();
}

int ParcelaLivreDesde(Database& banco, const TChaveTitulo& chave, int desde)
{
    int parcela = desde;
    while (banco
               .Scalar("select count(DUPLICATA) from FIN_TITULO where EMPRESA = ? and REVENDA = ? and TITULO = ?"
                       " and DUPLICATA = ? and TIPO = ? and CLIENTE = ?",
                       {chave.empresa, chave.revenda, chave.titulo, Financeiro::FormataDuplicata(parcela), chave.tipo,
                        chave.cliente})
               .AsInteger()
           > 0)
        ++parcela;
    return parcela;
}

TTitulo TituloDaNota(const TLinha& nota, QDate dataAtual, const TChaveTitulo& chave, const QString& pagarReceber)
{
    TTitulo titulo;
    titulo.chave = chave;
    titulo.pagarReceber = pagarReceber;
    titulo.autorizacao = "S";
    titulo.operacao = Inteiro(nota["OPERACAO"]);
    titulo.departamento = Inteiro(nota["DEPARTAMENTO"]);
    titulo.usuario = Inteiro(nota["USUARIO"]);
    titulo.dtaEmissao = titulo.dtaContabil = nota["DTA_ENTRADA_SAIDA"].AsDate();
    titulo.dtaUltimaAlteracao = dataAtual;
    return titulo;
}

bool Insere(TArmazemTitulos& titulos, TErroExecucao& erro, const TTitulo& titulo)
{
    try {
        titulos.InsereTitulo(titulo);
        return true;
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
        return false;
    }
}

void LancaTitulo(Database& banco, TErroExecucao& erro, const TTitulo& titulo)
{
    Lanca(banco, erro,
          {.tipo = "L",
           .empresa = titulo.chave.empresa,
           .revenda = titulo.chave.revenda,
           .documento = titulo.operacao.value_or(0),
           .operacao = titulo.operacao.value_or(0),
           .usuario = titulo.usuario.value_or(0),
           .dataLancamento = titulo.dtaEmissao,
           .duplicata = titulo.chave.duplicata,
           .titulo = QString::number(titulo.chave.titulo)});
}

void BasePccSubstituicao(const TLinha& nota, const TBandeirasNota& bandeiras, TContadoresCondicao& contadores)
{
    contadores.basePccNF = contadores.basePccTitulo = 0;
    if (bandeiras.incidePisSt != u"S" && bandeiras.incideCofinsSt != u"S" && bandeiras.incideCsll != u"S")
        return;
    const double pis = nota["VAL_BASE_PIS_SUBTRIBUTA"].AsFloat();
    const double cofins = nota["VAL_BASE_COFINS_SUBTRIBUTA"].AsFloat();
    contadores.basePccNF = pis > 0 ? pis : (cofins > 0 ? cofins : 0);
}

TChaveTitulo ChaveDe(const TLinha& linha, const QString& prefixo, const QString& colunaRevenda, const QString& tipo)
{
    return {.empresa = linha[prefixo + "EMPRESA"].AsInteger(),
            .revenda = linha[colunaRevenda].AsInteger(),
            .titulo = linha[prefixo + "TITULO"].AsLargeInt(),
            .duplicata = linha.Texto(prefixo + "DUPLICATA"),
            .cliente = linha[prefixo + "CLIENTE"].AsInteger(),
            .tipo = tipo.isEmpty() ? linha.Texto(prefixo + "TIPO") : tipo};
}

TPagamentoTitulo PagamentoDaNota(const TLinha& nota, const TChaveTitulo& chave, double valor, int departamento,
                                 int revendaPagamento)
{
    TPagamentoTitulo pagamento{.chave = chave,
                               .dtaPagamento = nota["DTA_ENTRADA_SAIDA"].AsDate(),
                               .valPagamento = valor,
                               .operacao = Inteiro(nota["OPERACAO"]),
                               .usuario = Inteiro(nota["USUARIO"])};
    pagamento.outrasColunas = {{"TIPO_COBRANCA", "P"},
                               {"DEPARTAMENTO", departamento},
                               {"DTA_CONTABIL", pagamento.dtaPagamento},
                               {"VAL_ACRESCIMO", 0.0},
                               {"VAL_MULTA", 0.0},
                               {"VAL_HOLD_BACK", 0.0},
                               {"VAL_CONTRIBUICAO", 0.0},
                               {"VAL_FLOOR_PLAN", 0.0},
                               {"VAL_BONUS", 0.0},
                               {"REVENDA_PAGAMENTO", revendaPagamento}};
    return pagamento;
}

void MarcaPaga(Database& banco, TErroExecucao& erro, QDate dataAtual, const TChaveTitulo& chave,
               const QString& historico)
{
    QString sql = "update FIN_TITULO set STATUS = 'PT', DTA_ULTIMA_ALTERACAO = ?";
    Parameters valores{dataAtual};
    if (!historico.isEmpty()) {
        sql += ", HISTORICO = ?";
        valores.Add(historico);
    }
    sql += ChaveTitulo;
    for (const Value& valor : {Value(chave.empresa), Value(chave.revenda), Value(chave.titulo), Value(chave.duplicata),
                               Value(chave.cliente), Value(chave.tipo)})
        valores.Add(valor);
    try {
        banco.Execute(sql, valores);
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }
}

std::optional<TRefCruzada> RefCruzada(Database& banco, TErroExecucao& erro, const TPedidoRefCruzada& pedido)
{
    TRefCruzada referencia;
    referencia.refCruzada =
        TdmIntegracaoContabilServer::BuscaRefCruzada(banco, pedido, referencia.revenda, erro.Mensagens());
    if (!referencia.Encontrada()) {
        erro.Falha();
        return std::nullopt;
    }
    return referencia;
}

void Lanca(Database& banco, TErroExecucao& erro, const TLancamentoContabil& lancamento)
{
    if (!TdmIntegracaoContabilServer::LancaContabilidade(banco, lancamento, erro.Mensagens()))
        erro.Falha();
}

} // namespace Escrita

void TTituloDaCondicao::Portaria(const TTitulo& titulo)
{
    GravaPortaria(m_banco, {.empresa = titulo.chave.empresa,
                            .revenda = titulo.chave.revenda,
                            .titulo = titulo.chave.titulo,
                            .operacao = m_nota.argumentos.fatOperacao,
                            .cliente = titulo.chave.cliente,
                            .departamento = m_nota.nota["DEPARTAMENTO"].AsInteger(),
                            .duplicata = titulo.chave.duplicata,
                            .tipo = titulo.chave.tipo,
                            .valor = titulo.valTitulo});
}
