#include "finance/titulos.h"

#include "finance/valores.h"
#include "platform/decimal.h"
#include "platform/error.h"
#include "platform/sql/database.h"
#include "suite/geral01.h"

#include <QRegularExpression>

namespace {

Value Centavos(double valor)
{
    return RoundDecimal(valor, 2);
}

/// Collects the columns and values of one insert.
class TInsercao
{
public:
    explicit TInsercao(QString tabela) : m_tabela(std::move(tabela)) {}

    TInsercao& Chave(const TChaveTitulo& chave)
    {
        return Coluna("EMPRESA", chave.empresa)
            .Coluna("REVENDA", chave.revenda)
            .Coluna("TITULO", chave.titulo)
            .Coluna("DUPLICATA", chave.duplicata)
            .Coluna("CLIENTE", chave.cliente)
            .Coluna("TIPO", chave.tipo);
    }
    TInsercao& Coluna(const QString& nome, Value valor)
    {
        static const QRegularExpression identificador("^[A-Z][A-Z0-9_]*$");
        if (!identificador.match(nome).hasMatch())
            throw Error(QString("%1 não é o nome de uma coluna.").arg(nome));
        m_colunas << nome;
        m_valores.push_back(std::move(valor));
        return *this;
    }
    TInsercao& Texto(const QString& nome, const QString& valor)
    {
        return Coluna(nome, valor.isEmpty() ? Value() : Value(valor));
    }
    TInsercao& RefCruzada(const std::optional<TRefCruzada>& referencia)
    {
        if (referencia)
            Coluna("REVENDA_REFCRUZADA", referencia->revenda).Coluna("REFCRUZADA", referencia->refCruzada);
        return *this;
    }
    TInsercao& Outras(const TOutrasColunas& colunas)
    {
        for (const auto& [nome, valor] : colunas)
            Coluna(nome, valor);
        return *this;
    }
    /// What a payment and a return record alike, after their own columns.
    template <typename Movimento>
    TInsercao& Comum(const Movimento& movimento)
    {
        return Coluna("OPERACAO", movimento.operacao)
            .Coluna("USUARIO", movimento.usuario)
            .Texto("HISTORICO", movimento.historico)
            .Coluna("DTA_ULTIMA_ALTERACAO", movimento.dtaUltimaAlteracao)
            .RefCruzada(movimento.refCruzada)
            .Outras(movimento.outrasColunas);
    }
    void Executa(Database& banco) const
    {
        QStringList marcadores;
        for (qsizetype i = 0; i < m_colunas.size(); ++i)
            marcadores << "?";
        banco.Execute(
            QString("insert into %1 (%2) values (%3)").arg(m_tabela, m_colunas.join(", "), marcadores.join(", ")),
            Parameters(m_valores));
    }

private:
    QString m_tabela;
    QStringList m_colunas;
    std::vector<Value> m_valores;
};

Parameters ValoresChave(const TChaveTitulo& chave)
{
    return {chave.empresa, chave.revenda, chave.titulo, chave.duplicata, chave.cliente, chave.tipo};
}

/// The next number of a payment or a return within its title.
int ProximoDoTitulo(Database& banco, const QString& tabela, const QString& coluna, const TChaveTitulo& chave)
{
    return banco
        .Scalar(QString("select coalesce(max(%1), 0) + 1 from %2").arg(coluna, tabela) + ChaveTitulo,
                ValoresChave(chave))
        .AsInteger();
}

} // namespace

int TArmazemTitulos::ProximoNumero(int empresa, int revenda, const QString& tabela, const QString& campo)
{
    return ZGGeral01::Current().DLL_BuscaProximoNumeroTran(
        m_banco, {.empresa = empresa, .revenda = revenda, .tabela = tabela, .campo = campo}, 1);
}

void TArmazemTitulos::InsereTitulo(const TTitulo& titulo)
{
    TInsercao("FIN_TITULO")
        .Chave(titulo.chave)
        .Coluna("TIPO_COBRANCA", titulo.tipoCobranca)
        .Texto("AUTORIZACAO", titulo.autorizacao)
        .Texto("STATUS", titulo.status)
        .Coluna("OPERACAO", titulo.operacao)
        .Coluna("DEPARTAMENTO", titulo.departamento)
        .Coluna("CAIXA", titulo.caixa)
        .Coluna("BANCO", titulo.banco)
        .Coluna("USUARIO", titulo.usuario)
        .Coluna("DTA_EMISSAO", titulo.dtaEmissao)
        .Coluna("DTA_VENCIMENTO", titulo.dtaVencimento)
        .Coluna("DTA_CONTABIL", titulo.dtaContabil)
        .Texto("PAGAR_RECEBER", titulo.pagarReceber)
        .Texto("HISTORICO", titulo.historico)
        .Coluna("VAL_TITULO", Centavos(titulo.valTitulo))
        .Coluna("ORIGEM", titulo.origem)
        .Coluna("BASE_PCC", titulo.basePcc ? Centavos(*titulo.basePcc) : Value())
        .Coluna("DTA_ULTIMA_ALTERACAO", titulo.dtaUltimaAlteracao)
        .Coluna("CONDICAO", titulo.condicao)
        .RefCruzada(titulo.refCruzada)
        .Outras(titulo.outrasColunas)
        .Executa(m_banco);
}

int TArmazemTitulos::InserePagamento(const TPagamentoTitulo& pagamento)
{
    const int numero = pagamento.nroPagamento ? *pagamento.nroPagamento : ProximoPagamento(pagamento.chave);
    TInsercao("FIN_TITULO_PAGAMENTO")
        .Chave(pagamento.chave)
        .Coluna("NRO_PAGAMENTO", numero)
        .Coluna("DTA_PAGAMENTO", pagamento.dtaPagamento)
        .Coluna("VAL_PAGAMENTO", Centavos(pagamento.valPagamento))
        .Coluna("VAL_DESCONTO", Centavos(pagamento.valDesconto))
        .Comum(pagamento)
        .Executa(m_banco);
    return numero;
}

int TArmazemTitulos::ProximoPagamento(const TChaveTitulo& chave)
{
    return ProximoDoTitulo(m_banco, "FIN_TITULO_PAGAMENTO", "NRO_PAGAMENTO", chave);
}

int TArmazemTitulos::InsereDevolucao(const TDevolucaoTitulo& devolucao)
{
    const int numero = ProximoDoTitulo(m_banco, "FIN_DEVOLUCAO", "NRO_DEVOLUCAO", devolucao.chave);
    TInsercao("FIN_DEVOLUCAO")
        .Chave(devolucao.chave)
        .Coluna("NRO_DEVOLUCAO", numero)
        .Coluna("DTA_DEVOLUCAO", devolucao.dtaDevolucao)
        .Coluna("VAL_DEVOLUCAO", Centavos(devolucao.valDevolucao))
        .Coluna("NOTA_DEVOLUCAO", devolucao.notaDevolucao)
        .Comum(devolucao)
        .Executa(m_banco);
    return numero;
}

double TArmazemTitulos::Saldo(const TChaveTitulo& chave)
{
    const QString soma = "select coalesce(sum(%1), 0) from %2" + QString(ChaveTitulo);
    const double valor =
        m_banco.Scalar("select VAL_TITULO from FIN_TITULO" + QString(ChaveTitulo), ValoresChave(chave)).AsFloat();
    const double pago =
        m_banco.Scalar(soma.arg("VAL_PAGAMENTO", "FIN_TITULO_PAGAMENTO"), ValoresChave(chave)).AsFloat();
    const double devolvido = m_banco.Scalar(soma.arg("VAL_DEVOLUCAO", "FIN_DEVOLUCAO"), ValoresChave(chave)).AsFloat();
    return Financeiro::SaldoEmAberto(valor, pago, devolvido);
}

QString TArmazemTitulos::ParcelaLivre(const TChaveTitulo& chave)
{
    Cursor usadas = m_banco.Query("select DUPLICATA from FIN_TITULO where EMPRESA = ? and REVENDA = ? and TITULO = ?"
                                  " and CLIENTE = ? and TIPO = ?",
                                  {chave.empresa, chave.revenda, chave.titulo, chave.cliente, chave.tipo});
    QSet<QString> ocupadas;
    while (usadas.Next())
        ocupadas.insert(usadas[0].AsString());
    for (int numero = 1;; ++numero) {
        const QString duplicata = Financeiro::FormataDuplicata(numero);
        if (!ocupadas.contains(duplicata))
            return duplicata;
    }
}

int TArmazemTitulos::NovaOperacao(const TNovaOperacao& operacao)
{
    const int numero = ProximoNumero(operacao.empresa, operacao.revenda, "GER_OPERACAO", "OPERACAO");
    InsereOperacao(operacao, numero);
    return numero;
}

void TArmazemTitulos::InsereOperacao(const TNovaOperacao& operacao, int numero)
{
    m_banco.Execute("insert into GER_OPERACAO (EMPRESA, REVENDA, OPERACAO, DTA_OPERACAO, DES_OPERACAO, USUARIO)"
                    " values (?, ?, ?, ?, 'Operacao Financeira', ?)",
                    {operacao.empresa, operacao.revenda, numero, operacao.data, operacao.usuario});
}
