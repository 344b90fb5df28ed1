#include "finance/devolucao_automatica.h"

#include "finance/caixa.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

namespace {

const double Tolerancia = 0.001;

TChaveTitulo Chave(const TTituloOrigem& titulo)
{
    return {.empresa = titulo.empresa,
            .revenda = titulo.revenda,
            .titulo = titulo.titulo,
            .duplicata = titulo.duplicata,
            .cliente = titulo.cliente,
            .tipo = titulo.tipo};
}

/// The number a text holds, -1 for an empty one; a text that is not a number is a fault of the plan.
int NumeroOuMenosUm(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return -1;
    bool numero = false;
    const int valor = texto.trimmed().toInt(&numero);
    if (!numero)
        throw DatabaseError(QString("Número inválido: %1").arg(texto), {});
    return valor;
}

std::optional<int> Usuario(const TExecucaoIntegracao& execucao)
{
    const Value usuario = execucao.Nota()["USUARIO"];
    return usuario.IsNull() ? std::nullopt : std::optional(usuario.AsInteger());
}

} // namespace

int TNotaFiscalDevolucao::NovaOperacao(const TTituloOrigem& titulo)
{
    return GravaOperacaoFinanceira(m_execucao, titulo.empresa, titulo.revenda, m_execucao.contexto.usuario,
                                   m_execucao.dataAtual);
}

void TNotaFiscalDevolucao::AtualizaStatus(const TTituloOrigem& titulo, const QString& status)
{
    try {
        m_execucao.banco.Execute("update FIN_TITULO set STATUS = ?, DTA_ULTIMA_ALTERACAO = ? where EMPRESA = ?"
                                 " and REVENDA = ? and TITULO = ? and DUPLICATA = ? and CLIENTE = ? and TIPO = ?",
                                 {status, m_execucao.dataAtual, titulo.empresa, titulo.revenda, titulo.titulo,
                                  titulo.duplicata, titulo.cliente, titulo.tipo});
    } catch (const DatabaseError&) {
        m_execucao.Falha();
    }
}

void TNotaFiscalDevolucao::LimpaOrigens()
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    const TLinha& nota = execucao.Nota();
    const Value operacao = execucao.banco.Scalar("select OPERACAO from FAT_MOVIMENTO_CAPA where EMPRESA = ?"
                                                 " and REVENDA = ? and FATOPERACAO = ?",
                                                 {contexto.empresa, contexto.revenda, nota["FATOPERACAO_ORIGINAL"]});
    try {
        execucao.banco.Execute("delete from FIN_TITULO_ORIGEM where EMPRESA = ? and REVENDA = ? and FATOPERACAO = ?"
                               " and OPERACAO = ?",
                               {contexto.empresa, contexto.revenda, nota["FATOPERACAO"], operacao});
    } catch (const DatabaseError&) {
        execucao.Falha();
    }
}

std::optional<int> TNotaFiscalDevolucao::RefCruzada(const TTituloOrigem& titulo, const QString& movimento,
                                                    const QString& cobranca, const QString& pagarReceber)
{
    TExecucaoIntegracao& execucao = m_execucao;
    std::optional<TRefCruzada> referencia;
    try {
        const bool pagamento = movimento == u"PG";
        referencia = Escrita::RefCruzada(execucao, {.empresa = titulo.empresa,
                                                    .revenda = titulo.revenda,
                                                    .caixa = pagamento ? -1 : NumeroOuMenosUm(titulo.caixa),
                                                    .banco = pagamento ? -1 : NumeroOuMenosUm(titulo.banco),
                                                    .origem = NumeroOuMenosUm(titulo.origem),
                                                    .tipoTitulo = titulo.tipo,
                                                    .tipoMovimento = movimento,
                                                    .tipoCobranca = cobranca,
                                                    .pagarReceber = pagarReceber});
    } catch (const DatabaseError&) {
        execucao.Falha();
    }
    if (!referencia || execucao.Erro()) {
        execucao.Falha();
        return std::nullopt;
    }
    return referencia->refCruzada;
}

void TNotaFiscalDevolucao::GravaDevolucao(const TTituloOrigem& titulo, int operacao, bool forcaIntegracao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const bool contabil = forcaIntegracao || titulo.integraPeloTitulo;
    std::optional<int> referencia;
    if (contabil) {
        referencia = RefCruzada(titulo, "DV", titulo.tipoCobranca, {});
        if (!referencia)
            return;
    }
    std::optional<int> operacaoDevolucao;
    if (operacao != -1)
        operacaoDevolucao = operacao;
    else if (contabil)
        operacaoDevolucao = NovaOperacao(titulo);
    TDevolucaoTitulo devolucao{
        .chave = Chave(titulo),
        .dtaDevolucao = execucao.dataDevolucao,
        .valDevolucao = titulo.valorDevolucao,
        .operacao = operacaoDevolucao,
        .usuario = Usuario(execucao),
        .historico =
            QString("Nota Fiscal Devolução: %1\r\n%2").arg(execucao.notaDevolucao).arg(titulo.historicoDevolucao)};
    try {
        execucao.titulos.InsereDevolucao(devolucao);
    } catch (const DatabaseError&) {
        execucao.Falha();
    }
    if (contabil && !execucao.Erro())
        Escrita::Lanca(execucao, {.tipo = operacao == -1 ? "D" : "DN",
                                  .empresa = titulo.empresa,
                                  .revenda = titulo.revenda,
                                  .documento = operacaoDevolucao.value_or(-1),
                                  .operacao = titulo.operacao,
                                  .usuario = execucao.contexto.usuario,
                                  .duplicata = titulo.duplicata,
                                  .refCruzada = *referencia,
                                  .titulo = QString::number(titulo.titulo)});
    if (!execucao.Erro())
        AtualizaStatus(titulo, titulo.statusDevolucao);
    if (!execucao.Erro())
        LimpaOrigens();
}

void TNotaFiscalDevolucao::InserePagamento(const TTituloOrigem& titulo, std::optional<int> operacao,
                                           std::optional<int> refCruzada)
{
    TExecucaoIntegracao& execucao = m_execucao;
    TPagamentoTitulo pagamento{.chave = Chave(titulo),
                               .dtaPagamento = execucao.dataDevolucao,
                               .valPagamento = titulo.valorPagamento,
                               .operacao = operacao,
                               .usuario = Usuario(execucao),
                               .outrasColunas = {{"TIPO_COBRANCA", "P"},
                                                 {"DEPARTAMENTO", titulo.departamento},
                                                 {"DTA_CONTABIL", execucao.dataDevolucao},
                                                 {"VAL_ACRESCIMO", 0.0},
                                                 {"VAL_MULTA", 0.0},
                                                 {"VAL_HOLD_BACK", 0.0},
                                                 {"VAL_CONTRIBUICAO", 0.0},
                                                 {"VAL_FLOOR_PLAN", 0.0},
                                                 {"VAL_BONUS", 0.0},
                                                 {"REVENDA_PAGAMENTO", titulo.revenda}}};
    if (refCruzada)
        pagamento.refCruzada = TRefCruzada{.refCruzada = *refCruzada, .revenda = titulo.revenda};
    try {
        execucao.titulos.InserePagamento(pagamento);
    } catch (const DatabaseError&) {
        execucao.Falha();
    }
}

void TNotaFiscalDevolucao::GravaPagamento(const TTituloOrigem& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    if (titulo.integraPeloTitulo) {
        const std::optional<int> referencia = RefCruzada(titulo, "PG", "P", {});
        if (!referencia)
            return;
        const int operacao = NovaOperacao(titulo);
        InserePagamento(titulo, operacao, referencia);
        if (!execucao.Erro())
            Escrita::Lanca(execucao, {.tipo = "P",
                                      .empresa = titulo.empresa,
                                      .revenda = titulo.revenda,
                                      .documento = operacao,
                                      .operacao = titulo.operacao,
                                      .usuario = execucao.contexto.usuario,
                                      .duplicata = titulo.duplicata,
                                      .refCruzada = *referencia,
                                      .titulo = QString::number(titulo.titulo)});
    } else
        InserePagamento(titulo, std::nullopt, std::nullopt);
    if (!execucao.Erro())
        AtualizaStatus(titulo, titulo.statusDevolucao);
}

void TNotaFiscalDevolucao::BaixaAdiantamentoTroco(const TTituloOrigem& titulo, bool ultimo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    if (titulo.valorPagamento > 0) {
        if (titulo.integraPeloTitulo) {
            const std::optional<int> referencia = RefCruzada(titulo, "PG", "P", "P");
            if (!referencia)
                return;
            const int operacao = NovaOperacao(titulo);
            InserePagamento(titulo, operacao, referencia);
            if (!execucao.Erro())
                Escrita::Lanca(execucao, {.tipo = "P",
                                          .empresa = titulo.empresa,
                                          .revenda = titulo.revenda,
                                          .documento = operacao,
                                          .operacao = titulo.operacao,
                                          .usuario = execucao.contexto.usuario,
                                          .duplicata = titulo.duplicata,
                                          .refCruzada = *referencia,
                                          .titulo = QString::number(titulo.titulo)});
        } else
            InserePagamento(titulo, NovaOperacao(titulo), std::nullopt);
        if (!execucao.Erro())
            AtualizaStatus(titulo, "PT");
    }
    // The title of the credit left over is not planned in this installation.
    if (!execucao.Erro() && execucao.valorAdTroco > Tolerancia && ultimo)
        execucao.Falha("A integração financeira não dispõe do título do crédito restante da devolução nesta "
                       "instalação.");
}

void TNotaFiscalDevolucao::GravaTituloDiferenca(const TTituloDiferenca&)
{
    m_execucao.Falha("A integração financeira não dispõe dos títulos de diferença da devolução nesta instalação.");
}

void TNotaFiscalDevolucao::ExecutaDevolucaoAutomatica(int operacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    try {
        for (std::size_t i = 0; i < adiantamentosTrocoNaTroca.size(); ++i)
            if (adiantamentosTrocoNaTroca[i].devolucaoAutomatica)
                BaixaAdiantamentoTroco(adiantamentosTrocoNaTroca[i], i + 1 == adiantamentosTrocoNaTroca.size());
        for (const TTituloOrigem& titulo : titulosFatDupFinanADCR) {
            if (!titulo.devolucaoAutomatica)
                continue;
            if (titulo.valorPagamento > Tolerancia)
                GravaPagamento(titulo);
            if (titulo.valorDevolucao > Tolerancia)
                GravaDevolucao(titulo, operacao, false);
        }
        for (const TTituloOrigem& titulo : titulosCartao)
            if (titulo.devolucaoAutomatica && titulo.devolver)
                GravaDevolucao(titulo, -1, false);
        for (const TTituloOrigem& titulo : titulosFormulaCusteio)
            if (titulo.devolucaoAutomatica && titulo.devolver)
                GravaDevolucao(titulo, -1, true);
        for (std::size_t i = 0; i < titulosDiferenca.size(); ++i) {
            TTituloDiferenca& titulo = titulosDiferenca[i];
            if (i > 0) {
                const TTituloDiferenca& anterior = titulosDiferenca[i - 1];
                if (anterior.empresa == titulo.empresa && anterior.revenda == titulo.revenda
                    && anterior.titulo == titulo.titulo && anterior.cliente == titulo.cliente
                    && anterior.tipo == titulo.tipo)
                    titulo.duplicata = QString::number(anterior.duplicata.toInt() + 1).rightJustified(2, '0');
            }
            GravaTituloDiferenca(titulo);
        }
    } catch (const DatabaseError&) {
        execucao.Falha();
    }
}
