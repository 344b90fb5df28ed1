#include "finance/devolucao_automatica.h"
#include "finance/devolucao_linhas.h"

#include "finance/caixa.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

#include <cmath>

using namespace DevolucaoAutomatica;

namespace {

/// The columns both selects of the instalment loader give, for the title aliased FT of the returned note FMC and
/// the note's condition OC with its payment condition CP.
const char* const ColunasParcela =
    "select distinct FT.EMPRESA, FT.REVENDA, FT.TITULO, FT.DUPLICATA, FT.TIPO, FT.CLIENTE, FT.DEPARTAMENTO,"
    " FT.TIPO_COBRANCA, OC.CONDICAO, CP.DES_CONDICAO as DESCRICAO_CONDICAO, OC.VAL_OPERACAO_CONDICAO as"
    " VALOR_CONDICAO, coalesce(FT.VAL_TITULO, 0) - coalesce(DV.VALOR, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER,"
    " FT.STATUS, FT.CAIXA, FT.BANCO, FT.ORIGEM, FT.OPERACAO";

/// The returned note, finished, with its conditions of `tiposPagto` that are not of the kind "S".
QString NotaECondicoes(const QString& tiposPagto)
{
    return " from FAT_MOVIMENTO_CAPA FMC join FAT_OPERACAO_CONDICAO OC on OC.EMPRESA = FMC.EMPRESA"
           " and OC.REVENDA = FMC.REVENDA and OC.OPERACAO = FMC.FATOPERACAO"
           " and (OC.TIPO_OPERACAO <> 'S' or OC.TIPO_OPERACAO is null)"
           " join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = OC.EMPRESA and CP.CONDICAO = OC.CONDICAO"
           " and CP.TIPO_PAGTO in ("
           + tiposPagto + ")";
}

/// The title carries the returned note's number, as its vehicle or item rows give it.
const char* const TituloDaNota =
    " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.FATOPERACAO = ? and FMC.STATUS = 'F'"
    " and FT.TITULO = FMC.NUMERO_NOTA_FISCAL"
    " and (exists (select 1 from FAT_MOVIMENTO_VEICULO MV where MV.EMPRESA = FMC.EMPRESA"
    " and MV.REVENDA = FMC.REVENDA and MV.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL"
    " and MV.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL and MV.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
    " and MV.CONTADOR = FMC.CONTADOR)"
    " or exists (select 1 from FAT_MOVIMENTO_ITEM MI where MI.EMPRESA = FMC.EMPRESA"
    " and MI.REVENDA = FMC.REVENDA and MI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL"
    " and MI.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL and MI.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
    " and MI.CONTADOR = FMC.CONTADOR))";

/// Both name the same title: company, dealership, number, instalment, client and kind.
template <class A, class B>
bool MesmaChave(const A& a, const B& b)
{
    return a.empresa == b.empresa && a.revenda == b.revenda && a.titulo == b.titulo && a.duplicata == b.duplicata
           && a.cliente == b.cliente && a.tipo == b.tipo;
}

bool Iguais(double a, double b)
{
    return std::abs(a - b) < Tolerancia;
}

TTituloPagoOuDevolvido PagoOuDevolvido(const TTituloOrigem& titulo)
{
    return {.empresa = titulo.empresa,
            .revenda = titulo.revenda,
            .tipo = titulo.tipo,
            .titulo = titulo.titulo,
            .duplicata = titulo.duplicata,
            .valorDevolvido = titulo.valorDevolucao,
            .valorPago = titulo.valorPagamento,
            .cliente = titulo.cliente};
}

} // namespace

double TNotaFiscalDevolucao::SaldoTitulo(const TTituloOrigem& titulo)
{
    static const QStringList Tipos = {"CR", "CP", "CH", "AD", "CT"};
    if (!Tipos.contains(titulo.tipo))
        return 0;
    const Parameters chave{titulo.empresa,   titulo.revenda, titulo.titulo,
                           titulo.duplicata, titulo.cliente, titulo.tipo};
    const QString condicao = " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ? and CLIENTE = ?"
                             " and TIPO = ?";
    Database& banco = m_execucao.banco;
    const auto soma = [&](const QString& sql) { return banco.Scalar(sql + condicao, chave).AsFloat(); };
    const double valor = soma("select coalesce(max(VAL_TITULO), 0) from FIN_TITULO");
    double baixado = soma("select coalesce(sum(VAL_PAGAMENTO), 0) from FIN_TITULO_PAGAMENTO")
                     + soma("select coalesce(sum(VAL_DEVOLUCAO), 0) from FIN_DEVOLUCAO");
    if (titulo.tipo == u"CH")
        baixado -= soma("select coalesce(sum(VAL_DEVOLUCAO), 0) from FIN_DEVOLUCAO_CHEQUE");
    return valor - baixado;
}

double TNotaFiscalDevolucao::EstornaPagamentosDescontoAgregado(const TTituloOrigem& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    Database& banco = execucao.banco;
    const Parameters chave{titulo.empresa,   titulo.revenda, titulo.titulo,
                           titulo.duplicata, titulo.cliente, titulo.tipo};
    const QString condicao = " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ? and CLIENTE = ?"
                             " and TIPO = ?";
    Cursor lido = banco.Query("select STATUS, OPERACAO, ORIGEM from FIN_TITULO" + condicao, chave);
    if (!lido.Next())
        return 0;
    const QString status = lido["STATUS"].AsString().trimmed();
    if (status != u"PT" && status != u"PP")
        return 0;
    const int operacaoTitulo = lido["OPERACAO"].IsNull() ? 0 : lido["OPERACAO"].AsInteger();
    TTituloOrigem reverso = titulo;
    reverso.origem = lido["ORIGEM"].AsString();
    Cursor pagos = banco.Query(
        "select coalesce(sum(VAL_PAGAMENTO), 0), max(DEPARTAMENTO) from FIN_TITULO_PAGAMENTO" + condicao, chave);
    pagos.Next();
    const double somaPagamentos = pagos[0].AsFloat();
    const Value departamento = pagos[1];
    const int operacao = NovaOperacao(titulo);
    if (execucao.Erro())
        return 0;
    reverso.caixa.clear();
    reverso.banco.clear();
    reverso.tipo = "CR";
    const std::optional<TRefCruzada> referencia = RefCruzada(reverso, "ES", "P", {});
    if (!referencia)
        return 0;
    TPagamentoTitulo pagamento{.chave = Chave(titulo),
                               .dtaPagamento = execucao.dataAtual,
                               .valPagamento = -somaPagamentos,
                               .operacao = operacao,
                               .usuario = execucao.contexto.usuario,
                               .refCruzada = referencia};
    pagamento.outrasColunas = {{"TIPO_COBRANCA", "P"},
                               {"DEPARTAMENTO", departamento},
                               {"DTA_CONTABIL", execucao.dataAtual},
                               {"VAL_ACRESCIMO", 0.0},
                               {"VAL_MULTA", 0.0},
                               {"REVENDA_PAGAMENTO", titulo.revenda},
                               {"VAL_CONTRIBUICAO", 0.0},
                               {"VAL_FLOOR_PLAN", 0.0},
                               {"VAL_HOLD_BACK", 0.0},
                               {"VAL_BONUS", 0.0},
                               {"TIPO_TRANSACAO", "EN"},
                               {"LCTO_ESTORNO", 1}};
    execucao.titulos.InserePagamento(pagamento);
    banco.Execute("update FIN_TITULO set STATUS = 'EM'" + condicao, chave);
    // A refusal of accounting fails the run, as for every other writer of the return.
    Escrita::Lanca(execucao.banco, execucao.erro,
                   {.tipo = "EP",
                    .empresa = titulo.empresa,
                    .revenda = titulo.revenda,
                    .documento = operacao,
                    .operacao = operacaoTitulo,
                    .usuario = execucao.contexto.usuario});
    return somaPagamentos;
}

void TNotaFiscalDevolucao::CarregaTitulosFatDupFinanADCR(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    const TLinha& nota = execucao.Nota();
    const TLinha& condicao = execucao.Condicao();
    Database& banco = execucao.banco;

    Cursor parametro = banco.Query("select DEVOLUCAO_AUTOMATICA_ABERTOS, coalesce(TIPO_DEVOLUCAO_AUTOMATICA, 1)"
                                   " from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                                   {contexto.empresa, contexto.revenda});
    bool abertos = false;
    bool modoCP = false;
    bool modoAD = false;
    if (parametro.Next()) {
        abertos = parametro[0].AsString().trimmed() == u"S";
        modoCP = parametro[1].AsInteger() == 1;
        modoAD = parametro[1].AsInteger() == 2;
    }
    Cursor agregado = banco.Query("select DESC_AGREGADO_CON_PAG_NOVOS, DESC_AGREGADO_CON_PAG_USADOS"
                                  " from VEI_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                                  {contexto.empresa, contexto.revenda});
    QStringList condicoesAgregado;
    if (agregado.Next())
        for (int i = 0; i < 2; ++i)
            if (!agregado[i].AsString().trimmed().isEmpty())
                condicoesAgregado << agregado[i].AsString().trimmed();
    Cursor cliente = banco.Query("select coalesce(COMO_ABATER_TITULOS_DEVOLUCAO, 'C') from FAT_CLIENTE"
                                 " where CLIENTE = ?",
                                 {nota["CLIENTE"]});
    const QString ordem = cliente.Next() ? cliente[0].AsString().trimmed() : QString();
    if (ordem != u"C" && ordem != u"D")
        return;

    // Firebird orders a union only by position or through a derived table.
    const QString sql =
        QString("select * from (") + ColunasParcela + NotaECondicoes("'F', 'N'")
        + " join FIN_TITULO FT on FT.EMPRESA = FMC.EMPRESA and FT.REVENDA = FMC.REVENDA"
          " and FT.OPERACAO = FMC.OPERACAO and FT.CONDICAO = OC.CONDICAO and FT.STATUS <> 'CA'"
          " and FT.ORIGEM_FORMULA_CUSTEIO is null"
        + SomasDoTitulo + TituloDaNota + " union " + ColunasParcela + NotaECondicoes("'B'")
        + " join FIN_TITULO AD on AD.EMPRESA = FMC.EMPRESA and AD.REVENDA = FMC.REVENDA"
          " and AD.OPERACAO = FMC.OPERACAO and AD.TIPO = 'AD' and AD.STATUS <> 'CA'"
          " join FIN_TITULO FT on FT.EMPRESA = AD.EMPRESA and FT.REVENDA = AD.REVENDA and FT.CLIENTE = AD.CLIENTE"
          " and FT.PROPOSTA = AD.PROPOSTA and FT.TIPO = 'CR' and FT.STATUS <> 'CA'"
        + SomasDoTitulo + TituloDaNota + ") PARCELAS order by TIPO, TITULO, DUPLICATA" + (ordem == u"D" ? " desc" : "");
    const Parameters chave{contexto.empresa, contexto.revenda, fatOperacao};
    Parameters parametros;
    for (int i = 0; i < 2; ++i)
        for (const Value& valor : chave.Positional())
            parametros.Add(valor);
    Cursor linhas = banco.Query(sql, parametros);
    const std::vector<TLinha> titulos = CarregaLinhas(linhas);

    // B, the amount still to spread, and C, the trade-in-change credit. Spent is a flag of its own, so that a
    // condition of 9999.00 is spread like any other amount.
    double b = condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
    bool gasto = false;
    double& c = execucao.totais.valorAdTroco;
    const bool integra = condicao.Texto("INT_CONTABIL_DEV") == u"T";
    const auto ehAgregado = [&](const TLinha& linha) { return condicoesAgregado.contains(linha.Texto("CONDICAO")); };
    TTituloOrigem w;
    const auto preenche = [&](const TLinha& linha) {
        const TTituloOrigem lido = Origem(linha);
        w.empresa = lido.empresa;
        w.revenda = lido.revenda;
        w.titulo = lido.titulo;
        w.duplicata = lido.duplicata;
        w.cliente = lido.cliente;
        w.tipo = lido.tipo;
        w.departamento = lido.departamento;
        w.caixa = lido.caixa;
        w.banco = lido.banco;
        w.origem = lido.origem;
        w.tipoCobranca = lido.tipoCobranca;
        w.operacao = lido.operacao;
        w.condicao = condicao["CONDICAO"].AsInteger();
        w.descricaoCondicao = condicao.Texto("DES_CONDICAO");
        w.valorPagamento = 0;
        w.devolucaoAutomatica = true;
        w.integraPeloTitulo = integra;
        return lido;
    };

    // Aggregated-discount titles: payments reversed and returned whole, once per run whatever the number of
    // instalment conditions of the return note.
    for (const TLinha& linha : titulos) {
        if (!ehAgregado(linha))
            continue;
        const TTituloOrigem lido = Origem(linha);
        const bool planejado = std::any_of(titulosFatDupFinanADCR.begin(), titulosFatDupFinanADCR.end(),
                                           [&](const TTituloOrigem& t) { return MesmaChave(t, lido); });
        if (planejado)
            continue;
        b -= EstornaPagamentosDescontoAgregado(lido);
        if (execucao.Erro())
            return;
        preenche(linha);
        w.status = "EM";
        w.statusDevolucao = "DE";
        w.valorDevolucao = linha["VALOR_CONDICAO"].AsFloat();
        w.historicoDevolucao.clear();
        titulosFatDupFinanADCR.push_back(w);
    }

    for (const TLinha& linha : titulos) {
        if (ehAgregado(linha))
            continue;
        const double v = linha["VALOR_DEVOLVER"].AsFloat();
        double x = 0;
        const TTituloOrigem lido = Origem(linha);
        if (MesmaChave(w, lido))
            continue;
        bool usado = false;
        bool encontradoAntes = false;
        for (TTituloPagoOuDevolvido& anterior : titulosPagoOuDevolvido) {
            if (!MesmaChave(anterior, lido))
                continue;
            if (Iguais(anterior.valorDevolvido + anterior.valorPago, v)) {
                usado = true;
                break;
            }
            x = v - (anterior.valorDevolvido + anterior.valorPago);
            encontradoAntes = true;
            anterior.valorDevolvido = anterior.valorDevolvido + anterior.valorPago + x;
        }
        if (usado)
            continue;
        preenche(linha);
        w.status = lido.status;
        w.valorDevolucao = v;
        const bool naoLiquida = gasto || v <= Tolerancia || (modoAD && abertos && w.tipo == u"CR");
        if (naoLiquida)
            w.valorDevolucao = 0;
        else if (b > v - Tolerancia) {
            const double a = x > Tolerancia ? x : v;
            if (c > a + Tolerancia) {
                w.valorDevolucao = 0;
                w.valorPagamento = a;
                c -= a;
            } else {
                w.valorDevolucao = a - c;
                w.valorPagamento = c;
                c = 0;
            }
            w.historicoDevolucao = HistoricoDevolucao;
            w.statusDevolucao = w.valorPagamento > Tolerancia && w.valorDevolucao <= Tolerancia ? "PT" : "DE";
            titulosPagoOuDevolvido.push_back(PagoOuDevolvido(w));
            b -= w.valorDevolucao;
            if (Iguais(b, 0))
                gasto = true;
        } else {
            const double a = x > Tolerancia ? x : b;
            if (c > a + Tolerancia) {
                w.valorDevolucao = 0;
                w.valorPagamento = a;
                c -= a;
            } else {
                w.valorDevolucao = x > Tolerancia ? a - c : a;
                w.valorPagamento = c;
                c = 0;
            }
            if (encontradoAntes || Iguais(w.valorDevolucao + w.valorPagamento, v))
                w.statusDevolucao = "DE";
            else if (w.valorPagamento > Tolerancia)
                w.statusDevolucao = "PP";
            else
                w.statusDevolucao = Iguais(SaldoTitulo(w), w.valorDevolucao) ? "EM" : "PP";
            w.historicoDevolucao = HistoricoDevolucao;
            if (Iguais(b, 0))
                gasto = true;
            titulosPagoOuDevolvido.push_back(PagoOuDevolvido(w));
            b -= w.valorDevolucao;
        }
        if (condicao["VAL_OPERACAO_CONDICAO"].AsFloat() == 0 && modoCP) {
            if (condicao.Tem("DEVOLUCAO_AUTOMATICA") && condicao.Texto("DEVOLUCAO_AUTOMATICA") == u"S")
                w.valorDevolucao = w.status == u"EM" || w.status == u"PP" ? v + c : 0;
            w.valorPagamento = 0;
            c = 0;
        }
        titulosFatDupFinanADCR.push_back(w);
    }

    if (gasto || b <= Tolerancia)
        return;
    const auto [tipo, origem] = TipoDoRestante();
    TTituloDiferenca restante = Diferenca(tipo, b);
    if (!origem.isEmpty())
        restante.origem = origem;
    restante.dataVencimento = VencimentoDaParcela();
    restante.historico = QString("Título gerado no processo de devolução automática da Nota Fiscal %1 operação %2. ")
                             .arg(nota.Texto("NUMERO_NOTA_FISCAL"), nota.Texto("FATOPERACAO"));
    RefCruzadaDoTitulo(restante);
    if (!execucao.Erro())
        titulosDiferenca.push_back(restante);
}
