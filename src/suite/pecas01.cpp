#include "suite/pecas01.h"

#include "core/conexao_server.h"
#include "platform/error.h"
#include "platform/sql/database.h"

#include <QStringList>

namespace {

constexpr auto Disponivel =
    "(coalesce(QTD_CONTABIL, 0) + coalesce(QTD_PEDIDA, 0)) - (coalesce(QTD_NEGOCIACAO, 0) + coalesce(QTD_BOUTIQUE, 0)"
    " + coalesce(QTD_RES_OFICINA, 0) + coalesce(QTD_ALOCADA, 0) + coalesce(QTD_ORCADA, 0) + coalesce(QTD_LITIGIO, 0)"
    " + coalesce(QTD_TERCEIROS, 0) + coalesce(QTD_CONFERENCIA, 0) + coalesce(QTD_FULFILLMENT, 0)"
    " + coalesce(QTD_NEGOCIACAO_FULFILLMEN, 0) + coalesce(QTD_COMPROMETIDA, 0))";

/// The columns that may be moved by name.
QString Coluna(const QString& campo)
{
    static const QStringList colunas{
        "CONTABIL",       "PEDIDA",       "NEGOCIACAO",  "BOUTIQUE",    "RES_OFICINA",  "ALOCADA",
        "ORCADA",         "LITIGIO",      "TERCEIROS",   "CONFERENCIA", "COMPROMETIDA", "PERTENCE_TERCEIROS",
        "ENTREGA_FUTURA", "VENDA_FUTURA", "FULFILLMENT",
    };
    const QString nome = campo.trimmed().toUpper();
    if (nome == u"DISPONIVEL")
        return Disponivel;
    if (!colunas.contains(nome))
        throw Error(QString("\"%1\" não é uma quantidade do estoque.").arg(campo));
    return "QTD_" + nome;
}

} // namespace

QString ZGPecas01::ExpressaoDisponivel()
{
    return Disponivel;
}

double ZGPecas01::DLL_MovimentaItemCon(Database& banco, int empresa, int revenda, int codigoInterno,
                                       const QString& campo, const QString& /*opcao*/, double quantidade,
                                       bool usaTransacao)
{
    const QString coluna = Coluna(campo);
    const Parameters chave{empresa, revenda, codigoInterno};
    const QString filtro = " from PEC_ITEM_REVENDA where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?";
    if (quantidade == 0) {
        Cursor linha = banco.Query("select " + coluna + " as QUANTIDADE" + filtro, chave);
        return linha.Next() ? linha[0].AsFloat() : -1;
    }
    if (coluna == Disponivel)
        throw Error("A quantidade disponível resulta das outras e não se movimenta.");
    std::optional<Transaction> transacao;
    if (usaTransacao)
        transacao.emplace(banco);
    const int linhas = banco.Execute("update PEC_ITEM_REVENDA set " + coluna + " = coalesce(" + coluna
                                         + ", 0) + ?,"
                                           " ORDEM_TRANSACAO = coalesce(ORDEM_TRANSACAO, 0) + 1"
                                           " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?",
                                     {quantidade, empresa, revenda, codigoInterno});
    if (linhas == 0)
        return -1;
    const double novo = banco.Scalar("select " + coluna + filtro, chave).AsFloat();
    if (transacao)
        transacao->Commit();
    return novo;
}

bool ZGPecas01::DLL_LancaEncerramentoItem(Database& banco, int empresa, int revenda, int codigoInterno,
                                          const QDateTime& inicio, bool encerramento)
{
    const Parameters chave{empresa, revenda, codigoInterno, inicio};
    try {
        Transaction transacao(banco);
        banco.Execute("delete from PEC_ENCERRAMENTO_ITEM"
                      " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ? and DTA_INICIAL_MOVIMENTO = ?",
                      chave);
        banco.Execute("insert into PEC_ENCERRAMENTO_ITEM (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_INICIAL_MOVIMENTO,"
                      " ENCERRAMENTO, DTA_LANCAMENTO) values (?, ?, ?, ?, ?, current_timestamp)",
                      {empresa, revenda, codigoInterno, inicio, encerramento ? "S" : "N"});
        transacao.Commit();
        return true;
    } catch (const Error& erro) {
        Conexao().SetMensagemErro(erro.Message());
        return false;
    }
}

bool ZGPecas01::DLL_LancaEncerramentoItem(int empresa, int revenda, int codigoInterno, const QDateTime& inicio,
                                          bool encerramento)
{
    return DLL_LancaEncerramentoItem(Conexao().Banco(), empresa, revenda, codigoInterno, inicio, encerramento);
}

QString ZGPecas01::DLL_MensagemErro() const
{
    return Conexao().GetMensagemErro();
}
