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
    return GravaOperacaoFinanceira(m_execucao.titulos, m_execucao.erro, titulo.empresa, titulo.revenda,
                                   m_execucao.contexto.usuario, m_execucao.dataAtual);
}

void TNotaFiscalDevolucao::AtualizaStatus(const TTituloOrigem& titulo, const QString& status)
{
    try {
        m_execucao.banco.Execute(QString("update FIN_TITULO set STATUS = ?, DTA_ULTIMA_ALTERACAO = ?") + ChaveTitulo,
                                 {status, m_execucao.dataAtual, titulo.empresa, titulo.revenda, titulo.titulo,
                                  titulo.duplicata, titulo.cliente, titulo.tipo});
    } catch (const DatabaseError& erro) {
        m_execucao.Falha(erro);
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
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
}

std::optional<TRefCruzada> TNotaFiscalDevolucao::RefCruzada(const TTituloOrigem& titulo, const QString& movimento,
                                                            const QString& cobranca, const QString& pagarReceber)
{
    TExecucaoIntegracao& execucao = m_execucao;
    std::optional<TRefCruzada> referencia;
    try {
        const bool pagamento = movimento == u"PG";
        referencia = Escrita::RefCruzada(execucao.banco, execucao.erro,
                                         {.empresa = titulo.empresa,
                                          .revenda = titulo.revenda,
                                          .caixa = pagamento ? -1 : NumeroOuMenosUm(titulo.caixa),
                                          .banco = pagamento ? -1 : NumeroOuMenosUm(titulo.banco),
                                          .origem = NumeroOuMenosUm(titulo.origem),
                                          .tipoTitulo = titulo.tipo,
                                          .tipoMovimento = movimento,
                                          .tipoCobranca = cobranca,
                                          .pagarReceber = pagarReceber});
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
    if (!referencia || execucao.Erro()) {
        execucao.Falha();
        return std::nullopt;
    }
    return referencia;
}

void TNotaFiscalDevolucao::GravaDevolucao(const TTituloOrigem& titulo, int operacao, bool forcaIntegracao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const bool contabil = forcaIntegracao || titulo.integraPeloTitulo;
    std::optional<TRefCruzada> referencia;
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
    TDevolucaoTitulo devolucao{.chave = Chave(titulo),
                               .dtaDevolucao = execucao.devolucao.dataDevolucao,
                               .valDevolucao = titulo.valorDevolucao,
                               .operacao = operacaoDevolucao,
                               .usuario = Usuario(execucao),
                               .historico = QString("Nota Fiscal Devolução: %1\r\n%2")
                                                .arg(execucao.devolucao.notaDevolucao)
                                                .arg(titulo.historicoDevolucao)};
    try {
        execucao.titulos.InsereDevolucao(devolucao);
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
    if (contabil && !execucao.Erro())
        Escrita::Lanca(execucao.banco, execucao.erro,
                       {.tipo = operacao == -1 ? "D" : "DN",
                        .empresa = titulo.empresa,
                        .revenda = titulo.revenda,
                        .documento = operacaoDevolucao.value_or(-1),
                        .operacao = titulo.operacao,
                        .usuario = execucao.contexto.usuario,
                        .duplicata = titulo.duplicata,
                        .refCruzada = referencia->refCruzada,
                        .titulo = QString::number(titulo.titulo)});
    if (!execucao.Erro())
        AtualizaStatus(titulo, titulo.statusDevolucao);
    if (!execucao.Erro())
        LimpaOrigens();
}

void TNotaFiscalDevolucao::InserePagamento(const TTituloOrigem& titulo, std::optional<int> operacao,
                                           const std::optional<TRefCruzada>& refCruzada)
{
    TExecucaoIntegracao& execucao = m_execucao;
    TPagamentoTitulo pagamento = Escrita::PagamentoDaNota(execucao.Nota(), Chave(titulo), titulo.valorPagamento,
                                                          titulo.departamento, titulo.revenda);
    pagamento.operacao = operacao;
    pagamento.refCruzada = refCruzada;
    try {
        execucao.titulos.InserePagamento(pagamento);
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
}

bool TNotaFiscalDevolucao::PagamentoContabil(const TTituloOrigem& titulo, const QString& pagarReceber)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const std::optional<TRefCruzada> referencia = RefCruzada(titulo, "PG", "P", pagarReceber);
    if (!referencia)
        return false;
    const int operacao = NovaOperacao(titulo);
    InserePagamento(titulo, operacao, referencia);
    if (!execucao.Erro())
        Escrita::Lanca(execucao.banco, execucao.erro,
                       {.tipo = "P",
                        .empresa = titulo.empresa,
                        .revenda = titulo.revenda,
                        .documento = operacao,
                        .operacao = titulo.operacao,
                        .usuario = execucao.contexto.usuario,
                        .duplicata = titulo.duplicata,
                        .refCruzada = referencia->refCruzada,
                        .titulo = QString::number(titulo.titulo)});
    return true;
}

void TNotaFiscalDevolucao::GravaPagamento(const TTituloOrigem& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    if (titulo.integraPeloTitulo) {
        if (!PagamentoContabil(titulo, {}))
            return;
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
            if (!PagamentoContabil(titulo, "P"))
                return;
        } else
            InserePagamento(titulo, NovaOperacao(titulo), std::nullopt);
        if (!execucao.Erro())
            AtualizaStatus(titulo, "PT");
    }
    if (!execucao.Erro() && execucao.totais.valorAdTroco > Tolerancia && ultimo)
        PlanejaCreditoRestante(titulo);
}

void TNotaFiscalDevolucao::CarregaTitulos(const QString& tipo, int fatOperacao)
{
    if (tipo == u"ADT")
        CarregaAdiantamentosTrocoNaTroca(fatOperacao);
    else if (tipo == u"T")
        CarregaTitulosCartao(fatOperacao);
    else if (tipo == u"FC")
        CarregaTitulosFormulaCusteio(fatOperacao);
    else if (tipo == u"P")
        GeraTituloCheque();
    else if (tipo == u"F" || tipo == u"N")
        CarregaTitulosFatDupFinanADCR(fatOperacao);
}

void TNotaFiscalDevolucao::ExecutaDevolucaoAutomatica(int operacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    // The writing follows the walk over the return note's conditions and stands where that walk ended: the credit
    // left over takes its properties from the last condition and the last row of its schedule.
    if (!execucao.condicoes.empty() && execucao.condicaoAtual >= execucao.condicoes.size())
        execucao.condicaoAtual = execucao.condicoes.size() - 1;
    if (!execucao.cronograma.empty() && execucao.parcelaAtual >= execucao.cronograma.size())
        execucao.parcelaAtual = execucao.cronograma.size() - 1;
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
                    titulo.duplicata = Financeiro::FormataDuplicata(anterior.duplicata.toInt() + 1);
            }
            GravaTituloDiferenca(titulo);
        }
    } catch (const std::exception& erro) {
        // Any fault of the walk ends it: what was written goes with the run.
        execucao.Falha(erro);
    }
}
