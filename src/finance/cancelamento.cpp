#include "finance/cancelamento.h"

#include "finance/caixa.h"
#include "finance/devolucao.h"
#include "finance/estornos.h"
#include "finance/execucao.h"
#include "finance/nota.h"
#include "finance/registros.h"
#include "finance/titulos.h"
#include "finance/vinculo.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

#include <cmath>

namespace {

/// The columns of a loaded title, the same whether it comes from the titles or from the payments.
const char* const ColunasTitulo =
    "select FT.TIPO, FT.VAL_TITULO, FT.PAGAR_RECEBER, FT.STATUS, FT.TITULO, FT.DUPLICATA, FT.CLIENTE, FC.NOME,"
    " FT.EMPRESA, FT.REVENDA, FT.OPERACAO, FT.TIPO_COBRANCA, FT.CAIXA, FT.BANCO, FT.DEPARTAMENTO, FT.GRUPO,"
    " FT.TRANSACAO, FT.USUARIO, FT.ORIGEM, FT.DTA_VENCIMENTO, FT.HISTORICO, '0' as NRO_CHEQUE, FT.NUMERO_CHEQUE,"
    " FT.ORIGEM_FORMULA_CUSTEIO, FT.EXCLUI_TITULO_NA_DEVOLUCAO,"
    " coalesce(CP.DEVOLUCAO_AUTOMATICA, 'S') as DEVOLUCAO_AUTOMATICA, FT.PROPOSTA,"
    " coalesce(FC.COMO_ABATER_TITULOS_DEVOLUCAO, 'C') as COMO_ABATER_TITULOS_DEVOLUCAO, FT.CONTATO_SERVIU_BASE_PCC"
    " from FIN_TITULO FT join FAT_CLIENTE FC on FC.CLIENTE = FT.CLIENTE"
    " left join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = FT.EMPRESA and CP.CONDICAO = FT.CONDICAO";

/// The operation's payments standing for titles, for a condition returned automatically.
const char* const ColunasPagamento =
    "select FT.TIPO, FT.VAL_PAGAMENTO as VAL_TITULO, 'P' as PAGAR_RECEBER, 'EM' as STATUS, FT.TITULO, FT.DUPLICATA,"
    " FT.CLIENTE, FC.NOME, FT.EMPRESA, FT.REVENDA, FT.OPERACAO, FT.TIPO_COBRANCA, cast(null as integer) as CAIXA,"
    " cast(null as integer) as BANCO, FT.DEPARTAMENTO, cast(null as integer) as GRUPO,"
    " cast(null as varchar(3)) as TRANSACAO, FT.USUARIO, cast(null as integer) as ORIGEM,"
    " FT.DTA_PAGAMENTO as DTA_VENCIMENTO, ' ' as HISTORICO, '0' as NRO_CHEQUE, '0' as NUMERO_CHEQUE,"
    " cast(null as integer) as ORIGEM_FORMULA_CUSTEIO, 'N' as EXCLUI_TITULO_NA_DEVOLUCAO,"
    " 'S' as DEVOLUCAO_AUTOMATICA, '0' as PROPOSTA,"
    " coalesce(FC.COMO_ABATER_TITULOS_DEVOLUCAO, 'C') as COMO_ABATER_TITULOS_DEVOLUCAO,"
    " cast(null as integer) as CONTATO_SERVIU_BASE_PCC"
    " from FIN_TITULO_PAGAMENTO FT join FAT_CLIENTE FC on FC.CLIENTE = FT.CLIENTE";

/// The first condition of the run whose `coluna` reads `valor`; none when there is none.
std::optional<std::size_t> Localiza(const TExecucaoIntegracao& execucao, const QString& coluna, const QString& valor)
{
    for (std::size_t i = 0; i < execucao.condicoes.size(); ++i)
        if (execucao.condicoes[i].Texto(coluna) == valor)
            return i;
    return std::nullopt;
}

} // namespace

void TCancelamentoFinanceiro::Executa(const QString& sql, const Parameters& parametros)
{
    try {
        m_execucao.banco.Execute(sql, parametros);
    } catch (const DatabaseError& erro) {
        m_execucao.Falha(erro);
    }
}

bool TCancelamentoFinanceiro::CarregaTitulosLancados(int operacao, qint64 titulo, const QString& duplicata,
                                                     const QString& tipo, QChar modo, std::vector<TLinha>& titulos)
{
    TExecucaoIntegracao& execucao = m_execucao;
    Database& banco = execucao.banco;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    QString sql = QString(ColunasTitulo) + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.OPERACAO = ?";
    Parameters valores{argumentos.empresa, argumentos.revenda, operacao};
    if (titulo != -1) {
        sql += " and FT.TITULO = ? and FT.DUPLICATA = ? and FT.TIPO = ?";
        valores.Add(titulo);
        valores.Add(duplicata);
        valores.Add(tipo);
    }
    Cursor achados = banco.Query(sql + " order by FT.TIPO, FT.TITULO, FT.DUPLICATA", valores);
    std::vector<TLinha> linhas = CarregaLinhas(achados);
    const bool automatica = execucao.condicaoAtual < execucao.condicoes.size()
                            && execucao.Condicao().Tem("DEVOLUCAO_AUTOMATICA")
                            && execucao.Condicao().Texto("DEVOLUCAO_AUTOMATICA") == u"S";
    if (linhas.empty() && automatica && modo == 'D') {
        Cursor pagamentos = banco.Query(QString(ColunasPagamento)
                                            + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.OPERACAO = ?"
                                              " order by FT.TIPO, FT.TITULO, FT.DUPLICATA",
                                        {argumentos.empresa, argumentos.revenda, operacao});
        linhas = CarregaLinhas(pagamentos);
    }
    titulos.clear();
    for (TLinha& linha : linhas) {
        if (linha.Texto("TIPO") == u"AD" && linha.Texto("STATUS") == u"PT" && linha.Texto("TIPO_COBRANCA") != u"P") {
            Cursor receber = banco.Query(QString(ColunasTitulo)
                                             + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.PROPOSTA = ?"
                                               " and FT.TITULO = ? and FT.DUPLICATA = ? and FT.CLIENTE = ?"
                                               " and FT.TIPO = 'CR'",
                                         {linha["EMPRESA"], linha["REVENDA"], linha["PROPOSTA"], linha["TITULO"],
                                          linha["DUPLICATA"], linha["CLIENTE"]});
            std::vector<TLinha> achado = CarregaLinhas(receber);
            if (!achado.empty()) {
                titulos.push_back(std::move(achado.front()));
                continue;
            }
        }
        titulos.push_back(std::move(linha));
    }
    return !linhas.empty();
}

bool TCancelamentoFinanceiro::BuscaDevolucaoAutomatica()
{
    const TArgumentosIntegracao& argumentos = m_execucao.argumentos;
    const Value valor =
        m_execucao.banco.Scalar("select DEVOLUCAO_AUTOMATICA from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                                {argumentos.empresa, argumentos.revenda});
    return valor.IsNull() || valor.AsString().trimmed() == u"S";
}

bool TCancelamentoFinanceiro::TituloPossuiPagamentos(const TLinha& titulo)
{
    const TArgumentosIntegracao& argumentos = m_execucao.argumentos;
    const Value soma =
        m_execucao.banco.Scalar(QString("select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO") + ChaveTitulo,
                                {argumentos.empresa, argumentos.revenda, titulo["TITULO"], titulo["DUPLICATA"],
                                 titulo["CLIENTE"], titulo["TIPO"]});
    // In cents: a few cents paid are payments all the same.
    return !soma.IsNull() && std::llround(RoundDecimal(soma.AsFloat(), 2) * 100) != 0;
}

void TCancelamentoFinanceiro::CancelaTitulo(const TLinha& titulo, int usuario, int operacaoBasePcc)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    Parameters valores;
    QString sql = "update FIN_TITULO set STATUS = 'CA', ";
    if (usuario != -1) {
        sql += "USUARIO_OPERACAO = ?, ";
        valores.Add(usuario);
    }
    sql += "DTA_CANCELAMENTO = ?, DTA_ULTIMA_ALTERACAO = ?, CONTATO_SERVIU_BASE_PCC = null";
    valores.Add(execucao.dataAtual);
    valores.Add(execucao.dataAtual);
    for (const Value& v : {Value(argumentos.empresa), Value(argumentos.revenda), titulo["TITULO"], titulo["DUPLICATA"],
                           titulo["CLIENTE"], titulo["TIPO"]})
        valores.Add(v);
    Executa(sql + ChaveTitulo, valores);
    if (m_pccRegimeCaixa)
        Executa("update FIN_TITULO set CONTATO_SERVIU_BASE_PCC = null where EMPRESA = ? and REVENDA = ?"
                " and CONTATO_SERVIU_BASE_PCC = ?",
                {argumentos.empresa, argumentos.revenda, operacaoBasePcc});
}

void TCancelamentoFinanceiro::ExcluiTituloDependencias(const TLinha& titulo)
{
    const TArgumentosIntegracao& argumentos = m_execucao.argumentos;
    const Parameters chave{argumentos.empresa,  argumentos.revenda, titulo["TITULO"],
                           titulo["DUPLICATA"], titulo["CLIENTE"],  titulo["TIPO"]};
    const auto exclui = [&](const char* tabela) { Executa(QString("delete from ") + tabela + ChaveTitulo, chave); };
    Executa("delete from FIN_HISTORICO_TITULO where EMPRESA_HISTORICO = ? and REVENDA_HISTORICO = ?"
            " and TITULO_HISTORICO = ? and DUPLICATA_HISTORICO = ? and CLIENTE_HISTORICO = ? and TIPO_HISTORICO = ?",
            chave);
    Executa(QString("delete from VWB_NOTAS_FA3") + ChaveTitulo,
            {titulo["EMPRESA"], titulo["REVENDA"], titulo["TITULO"], titulo["DUPLICATA"], titulo["CLIENTE"],
             titulo["TIPO"]});
    exclui("GER_PORTARIA");
    Executa(QString("update VEI_PAGAMENTO set TITULO = null, DUPLICATA = null, CLIENTE = null, TIPO = null")
                + ChaveTitulo,
            chave);
    exclui("FIN_RECIBO");
    if (titulo.Texto("STATUS") == u"CA") {
        exclui("FIN_DEVOLUCAO");
        exclui("FIN_DEVOLUCAO_CHEQUE");
        exclui("FIN_TITULO_PAGAMENTO");
        exclui("FIN_TITULO_APROVACAO");
    }
    Executa("update FIN_TITULO_PAGAMENTO set EMPRESA_PGTO = null, REVENDA_PGTO = null, TITULO_PGTO = null,"
            " DUPLICATA_PGTO = null, TIPO_PGTO = null, CLIENTE_PGTO = null where EMPRESA_PGTO = ? and REVENDA_PGTO = ?"
            " and TITULO_PGTO = ? and DUPLICATA_PGTO = ? and CLIENTE_PGTO = ? and TIPO_PGTO = ?",
            chave);
    exclui("FIN_TITULO_PAGAMENTO");
    exclui("FIN_TITULO");
    Executa("delete from FIN_TITULO_ORIGEM where EMPRESA = ? and REVENDA = ? and CLIENTE = ? and TIPO = ?"
            " and OPERACAO = ?",
            {argumentos.empresa, argumentos.revenda, titulo["CLIENTE"], titulo["TIPO"], m_execucao.Nota()["OPERACAO"]});
}

void TCancelamentoFinanceiro::PosicionaCondicao(const TLinha& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const QString tipo = titulo.Texto("TIPO");
    std::optional<std::size_t> achada;
    if (tipo == u"CH") {
        achada = Localiza(execucao, "NUMERO_CHEQUE", titulo.Texto("TITULO"));
        if (!achada)
            achada = Localiza(execucao, "TIPO_PAGTO", "H");
    } else if (tipo == u"CT") {
        if (titulo.Texto("HISTORICO").contains("Nova Operacao"))
            achada = Localiza(execucao, "TIPO_PAGTO", "R");
        else {
            achada = Localiza(execucao, "TIPO_PAGTO", "T");
            if (!achada)
                achada = Localiza(execucao, "TIPO_PAGTO", "Q");
        }
    }
    if (achada)
        execucao.condicaoAtual = *achada;
}

void TCancelamentoFinanceiro::CancelaTitulos(const std::vector<TLinha>& titulos, bool devolucao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    // A copy: the return settlement reloads the note.
    const TLinha nota = execucao.Nota();
    const int operacaoNota = nota["OPERACAO"].AsInteger();
    // The loop runs over its own copy: the return settlement reloads the operation's titles for its passes.
    for (const TLinha& titulo : titulos) {
        if (execucao.Erro())
            break;
        PosicionaCondicao(titulo);
        const QString tipo = titulo.Texto("TIPO");
        const QChar pagto = execucao.condicoes.empty() ? QChar() : execucao.Condicao().Letra("TIPO_PAGTO");
        if (tipo == u"CX") {
            if (!devolucao)
                if (const auto dinheiro = Localiza(execucao, "TIPO_PAGTO", "D"))
                    execucao.condicaoAtual = *dinheiro;
            // The reversal goes to the cash box of the title it reverses, which the cash checks read too.
            TLinha& condicao = execucao.Condicao();
            const Value caixa = condicao["CAIXA"];
            condicao.Define("CAIXA", titulo["CAIXA"]);
            GravaTituloCaixa(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.contadores,
                             execucao.erro,
                             {.empresa = argumentos.empresa,
                              .revenda = argumentos.revenda,
                              .fatOperacao = argumentos.fatOperacao,
                              .tipoIntegracao = 'C',
                              .integraContabil = false,
                              .tituloRevertido = &titulo});
            condicao.Define("CAIXA", caixa);
            if (devolucao)
                execucao.totais.integrou = true;
            continue;
        }
        if (TituloPossuiPagamentos(titulo)) {
            execucao.Falha(QString("O título %1/%2 (%3) possui pagamentos, que precisam ser estornados antes de"
                                   " cancelar a nota fiscal.")
                               .arg(titulo.Texto("TITULO"), titulo.Texto("DUPLICATA"), tipo));
            break;
        }
        if ((tipo == u"CH" && pagto == 'H') || (tipo == u"CT" && pagto == 'R')) {
            LancaOperacaoCheque(execucao.banco, execucao.titulos, execucao.erro, argumentos.empresa, argumentos.revenda,
                                argumentos.usuario, argumentos.dataProcessamento, titulo);
            continue;
        }
        if (tipo == u"CH" || tipo == u"CP") {
            ExcluiTituloDependencias(titulo);
            continue;
        }
        const double faturado = SomaTitulosOrigem(execucao.banco, argumentos.empresa, argumentos.revenda,
                                                  argumentos.fatOperacao, titulo["OPERACAO"].AsInteger());
        if (faturado <= 0)
            CancelaTitulo(titulo, argumentos.usuario, operacaoNota);
        else if (titulo["VAL_TITULO"].AsFloat() > faturado) {
            execucao.devolucao.valorDevolucao = faturado;
            execucao.devolucao.dataDevolucao = nota["DTA_ENTRADA_SAIDA"].AsDate();
            execucao.devolucao.notaDevolucao = nota["NUMERO_NOTA_FISCAL"].AsInteger();
            TDevolucaoTitulos(execucao, m_passos).LancaDevolucaoTitulos();
        } else
            CancelaTitulo(titulo, argumentos.usuario, operacaoNota);
        // The proposal payment is read of the note as loaded now, which a partial return above reloads.
        if (tipo == u"CR" && !execucao.condicoes.empty())
            TVinculoPagamentoVeiculo(execucao.banco, execucao.titulos, execucao.erro, execucao.dataAtual)
                .VinculaTituloPagamentoVeiculo(execucao.Nota(), execucao.Condicao(),
                                               {.empresa = argumentos.empresa,
                                                .revenda = argumentos.revenda,
                                                .contato = nota["CONTATO"].AsInteger(),
                                                .operacao = operacaoNota,
                                                .titulo = {.empresa = argumentos.empresa,
                                                           .revenda = argumentos.revenda,
                                                           .titulo = titulo["TITULO"].AsLargeInt(),
                                                           .duplicata = titulo.Texto("DUPLICATA"),
                                                           .cliente = titulo["CLIENTE"].AsInteger(),
                                                           .tipo = "CR"},
                                                .condicao = execucao.Condicao()["CONDICAO"].AsInteger(),
                                                .valor = titulo["VAL_TITULO"].AsFloat(),
                                                .vencimento = titulo["DTA_VENCIMENTO"].AsDate(),
                                                .modo = 'C'});
    }
}

void TCancelamentoFinanceiro::CancelaFinanceiroNota()
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    execucao.LimpaErro();
    m_pccRegimeCaixa = execucao.banco
                           .Scalar("select PCC_REGIME_CAIXA from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                   {argumentos.empresa, argumentos.revenda})
                           .AsString()
                           .trimmed()
                       == u"S";
    const TLinha nota = execucao.Nota();
    const bool notaDevolucao = nota.Texto("SUBTIPO_TRANSACAO") == u"D";
    const bool devolucao = notaDevolucao && BuscaDevolucaoAutomatica();
    if (devolucao)
        execucao.totais.integrou = false;

    std::vector<TLinha> titulos;
    if (CarregaTitulosLancados(nota["OPERACAO"].AsInteger(), -1, {}, {}, ' ', titulos))
        CancelaTitulos(titulos, devolucao);

    if (!devolucao) {
        if (execucao.Erro())
            return;
        TEstornos estornos(execucao.NotasEmEscrita(), execucao.condicoes, execucao.banco, execucao.erro);
        if (notaDevolucao)
            estornos.EstornaDevolucoesOperacao(nota["OPERACAO"].AsInteger());
        estornos.EstornaAdiantamentosCondicao(nota["OPERACAO"].AsInteger());
        return;
    }
    if (!execucao.totais.integrou)
        RestauraNotaDevolvida();
}

void TCancelamentoFinanceiro::RestauraNotaDevolvida()
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    const TLinha nota = execucao.Nota();
    const int fatOperacaoOriginal = nota["FATOPERACAO_ORIGINAL"].AsInteger();
    double total = nota["TOT_NOTA_FISCAL"].AsFloat();
    double restituido = 0;
    double restituidoPorConta = 0;
    total = std::max(total, SomaTitulosExcluidosDevolucao(execucao.banco, argumentos.empresa, argumentos.revenda,
                                                          fatOperacaoOriginal));
    if (!CarregaInformacaoNota(execucao, argumentos.empresa, argumentos.revenda, fatOperacaoOriginal, {}))
        return;
    std::vector<TLinha> titulos;
    if (!CarregaTitulosLancados(execucao.Nota()["OPERACAO"].AsInteger(), -1, {}, {}, ' ', titulos))
        return;
    TEstornos estornos(execucao.NotasEmEscrita(), execucao.condicoes, execucao.banco, execucao.erro);
    for (const TLinha& titulo : titulos) {
        if (execucao.Erro())
            break;
        if (titulo.Texto("TIPO") == u"CX" || titulo.Texto("EXCLUI_TITULO_NA_DEVOLUCAO") != u"S")
            continue;
        if (total > restituido)
            estornos.EstornaDevolucoesTitulo(titulo, total, restituido);
        if (total > restituidoPorConta)
            estornos.EstornaPagamentosPorConta(titulo, total, restituidoPorConta);
    }
}
