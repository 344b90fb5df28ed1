#include "finance/registros.h"

#include "finance/caixa.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

#include <QRegularExpression>

#include <cmath>

void GravaPortaria(Database& banco, const TPortaria& portaria)
{
    const QString identificacao =
        banco
            .Scalar("select IDENTIFICACAO from GER_DEPARTAMENTO where EMPRESA = ? and REVENDA = ? and DEPARTAMENTO = ?",
                    {portaria.empresa, portaria.revenda, portaria.departamento})
            .AsString()
            .trimmed();
    if (identificacao != u"O" && identificacao != u"V")
        return;
    const int contador = banco
                             .Scalar("select coalesce(max(CONTADOR), 0) + 1 from GER_PORTARIA where EMPRESA = ?"
                                     " and REVENDA = ? and OPERACAO = ?",
                                     {portaria.empresa, portaria.revenda, portaria.operacao})
                             .AsInteger();
    bool aprovacaoNumerica = false;
    const int aprovacao = portaria.nroAprovacao.toInt(&aprovacaoNumerica);
    banco.Execute("insert into GER_PORTARIA (EMPRESA, REVENDA, OPERACAO, CONTADOR, TITULO, DUPLICATA, CLIENTE, TIPO,"
                  " VAL_PAGAMENTO, NRO_APROVACAO, SITUACAO, OBSERVACAO, USUARIO, DTA_APROVACAO, REVENDA_TITULO)"
                  " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, null, null, ?)",
                  {portaria.empresa, portaria.revenda, portaria.operacao, contador, portaria.titulo, portaria.duplicata,
                   portaria.cliente, portaria.tipo, RoundDecimal(std::abs(portaria.valor), 2),
                   aprovacaoNumerica ? Value(aprovacao) : Value(), portaria.situacao,
                   portaria.revendaTitulo > 0 ? portaria.revendaTitulo : portaria.revenda});
}

bool AtualizaSaldoCaixa(Database& banco, int empresa, int revenda, int caixa, QDate data, double valor)
{
    try {
        banco.Execute("update FIN_SALDO_CAIXA set VAL_SALDO = VAL_SALDO + ? where EMPRESA = ?"
                      " and REVENDA = ? and CAIXA = ? and DTA_SALDO > ?",
                      {RoundDecimal(valor, 2), empresa, revenda, caixa, data});
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void LancaOperacaoCheque(Database& banco, TArmazemTitulos& titulos, TErroExecucao& erro, int empresa, int revenda,
                         int usuario, QDate data, const TLinha& titulo)
{
    const int operacao = GravaOperacaoFinanceira(titulos, erro, empresa, revenda, usuario, data);
    try {
        banco.Execute(
            "update FIN_TITULO set OPERACAO = ?, HISTORICO = 'Lançamento de cheque' where EMPRESA = ?"
            " and REVENDA = ? and TITULO = ? and CLIENTE = ? and DUPLICATA = ? and TIPO = ?",
            {operacao, empresa, revenda, titulo["TITULO"], titulo["CLIENTE"], titulo["DUPLICATA"], titulo["TIPO"]});
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }
    Escrita::Lanca(banco, erro,
                   {.tipo = "L",
                    .empresa = empresa,
                    .revenda = revenda,
                    .documento = operacao,
                    .operacao = operacao,
                    .usuario = usuario,
                    .dataLancamento = data,
                    .duplicata = Financeiro::FormataDuplicata(titulo.Texto("DUPLICATA").toInt())});
}

void AtualizaContatoBasePCC(Database& banco, TErroExecucao& erro, int empresa, int revenda, int contato, int cliente,
                            const QString& titulos)
{
    static const QRegularExpression peca("^(\\d+)-([^;]+);");
    const QStringList pecas = titulos.split('#');
    for (qsizetype i = 1; i < pecas.size(); ++i) {
        const QRegularExpressionMatch partes = peca.match(pecas[i]);
        if (!partes.hasMatch())
            continue;
        try {
            banco.Execute("update FIN_TITULO set CONTATO_SERVIU_BASE_PCC = ? where EMPRESA = ?"
                          " and REVENDA = ? and CLIENTE = ? and TITULO = ? and DUPLICATA = ? and TIPO = 'CR'",
                          {contato, empresa, revenda, cliente, partes.captured(1).toLongLong(), partes.captured(2)});
        } catch (const DatabaseError& recusa) {
            erro.Falha(recusa);
        }
    }
}

double SomaTitulosOrigem(Database& banco, int empresa, int revenda, int fatOperacao, int operacao)
{
    return banco
        .Scalar("select coalesce(sum(VAL_TITULO), 0) from FIN_TITULO_ORIGEM where EMPRESA = ? and REVENDA = ?"
                " and FATOPERACAO = ? and OPERACAO = ?",
                {empresa, revenda, fatOperacao, operacao})
        .AsFloat();
}

double SomaTitulosExcluidosDevolucao(Database& banco, int empresa, int revenda, int fatOperacao)
{
    return banco
        .Scalar("select coalesce(sum(T.VAL_TITULO), 0) from FIN_TITULO T"
                " left join FAT_CONDICAO_PAGAMENTO C on C.EMPRESA = T.EMPRESA and C.CONDICAO = T.CONDICAO"
                " where T.EMPRESA = ? and T.REVENDA = ? and T.FATOPERACAO = ?"
                " and coalesce(C.DEVOLUCAO_AUTOMATICA, 'N') <> 'S' and T.EXCLUI_TITULO_NA_DEVOLUCAO = 'S'",
                {empresa, revenda, fatOperacao})
        .AsFloat();
}
