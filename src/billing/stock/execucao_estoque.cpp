#include "billing/stock/execucao_estoque.h"

#include "platform/sql/database.h"

Parameters ParametrosItem(const TChaveItem& item)
{
    Parameters parametros;
    parametros.Set("EMPRESA", item.empresa).Set("REVENDA", item.revenda).Set("ITEM", item.item);
    return parametros;
}

void TAtribuicoes::Move(const QString& coluna, TSinal sinal, double valor)
{
    const QString marcador = QString("V%1").arg(m_valores.size());
    m_valores.emplace_back(marcador, valor);
    const QString termo = sinal.Texto() + "cast(:" + marcador + " as numeric(18,4))";
    for (auto& [nome, expressao] : m_colunas)
        if (nome == coluna) {
            expressao += termo;
            return;
        }
    m_colunas.emplace_back(coluna, "coalesce(" + coluna + ", 0)" + termo);
}

void TAtribuicoes::Atribui(const QString& coluna, const QString& expressao)
{
    m_colunas.emplace_back(coluna, expressao);
}

QString TAtribuicoes::Texto() const
{
    QStringList partes;
    for (const auto& [coluna, expressao] : m_colunas)
        partes << coluna + " = " + expressao;
    return partes.join(", ");
}

TExecucaoEstoque::TExecucaoEstoque(Database& banco, const TContextoEstoque& contexto,
                                   const TArgumentosEstoque& argumentos)
    : banco(banco), contexto(contexto), argumentos(argumentos)
{}

QString TChaveNota::Filtro(const QString& alias)
{
    return QString("%1EMPRESA = :EMPRESA and %1REVENDA = :REVENDA and %1NUMERO_NOTA_FISCAL = :NUMERO and"
                   " %1SERIE_NOTA_FISCAL = cast(:SERIE as varchar(5)) and %1TIPO_TRANSACAO = :TIPO_TRANSACAO and "
                   "%1CONTADOR = :CONTADOR")
        .arg(alias);
}

void TChaveNota::Chaves(Parameters& parametros) const
{
    parametros.Set("EMPRESA", empresa)
        .Set("REVENDA", revenda)
        .Set("NUMERO", qint64(numero))
        .Set("SERIE", serie)
        .Set("TIPO_TRANSACAO", tipoTransacao)
        .Set("CONTADOR", contador);
}

QString TExecucaoEstoque::FiltroNota(const QString& alias) const
{
    return TChaveNota::Filtro(alias);
}

void TExecucaoEstoque::ChavesNota(Parameters& parametros) const
{
    TChaveNota{argumentos.empresa, argumentos.revenda,       argumentos.numeroNota,
               argumentos.serie,   argumentos.tipoTransacao, argumentos.contador}
        .Chaves(parametros);
}

void TExecucaoEstoque::MoveColuna(const TChaveItem& item, const TMovimentoColuna& movimento)
{
    TAtribuicoes atribuicoes;
    atribuicoes.Move(movimento.coluna, movimento.sinal, movimento.quantidade);
    if (movimento.contaOrdem)
        atribuicoes.Atribui("ORDEM_TRANSACAO", "coalesce(ORDEM_TRANSACAO, 0) + 1");
    QString sql = "update PEC_ITEM_REVENDA set " + atribuicoes.Texto() + ChaveItemSql;
    Parameters parametros = ParametrosItem(item);
    for (const auto& [marcador, valor] : atribuicoes.Valores())
        parametros.Set(marcador, valor);
    if (movimento.guarda && movimento.sinal.Subtrai()) {
        sql += " and coalesce(" + movimento.coluna + ", 0) >= cast(:GUARDA as numeric(18,4))";
        parametros.Set("GUARDA", movimento.quantidade);
    }
    banco.Execute(sql, parametros);
    Limpa(item, movimento.coluna, movimento.limpeza);
}

void TExecucaoEstoque::Limpa(const TChaveItem& item, const QString& coluna, TLimpeza limpeza)
{
    if (limpeza == TLimpeza::Nenhuma)
        return;
    const QString limite = limpeza == TLimpeza::AbaixoDeZero ? "0" : "0.01";
    banco.Execute("update PEC_ITEM_REVENDA set " + coluna + " = 0" + ChaveItemSql + " and " + coluna + " < " + limite,
                  ParametrosItem(item));
}
