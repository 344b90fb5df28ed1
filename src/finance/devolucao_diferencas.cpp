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

QString TNotaFiscalDevolucao::BuscaDuplicataLivre(const QString& tipo)
{
    const TLinha& nota = m_execucao.Nota();
    for (int parcela = 1;; ++parcela) {
        const QString duplicata = Financeiro::FormataDuplicata(parcela);
        if (m_execucao.banco
                .Scalar("select count(*) from FIN_TITULO where EMPRESA = ? and REVENDA = ? and TITULO = ?"
                        " and DUPLICATA = ? and TIPO = ? and CLIENTE = ?",
                        {m_execucao.contexto.empresa, m_execucao.contexto.revenda, nota["NUMERO_NOTA_FISCAL"],
                         duplicata, tipo, nota["CLIENTE"]})
                .AsInteger()
            == 0)
            return duplicata;
    }
}

std::pair<QString, QString> TNotaFiscalDevolucao::TipoDaRevenda()
{
    const TContextoFinanceiro& contexto = m_execucao.contexto;
    Cursor parametro =
        m_execucao.banco.Query("select TIPO_DEVOLUCAO_AUTOMATICA, ORIGEM_CP, ORIGEM_AD from FIN_PARAMETRO"
                               " where EMPRESA = ? and REVENDA = ?",
                               {contexto.empresa, contexto.revenda});
    if (!parametro.Next())
        return {"CP", {}};
    // Neither 1 nor 2 is read as 1.
    if (parametro[0].AsString().trimmed() == u"2")
        return {"AD", parametro[2].AsString().trimmed()};
    return {"CP", parametro[1].AsString().trimmed()};
}

TTituloDiferenca TNotaFiscalDevolucao::Diferenca(const QString& tipo, double valor)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TLinha& nota = execucao.Nota();
    const TLinha& condicao = execucao.Condicao();
    TTituloDiferenca titulo{.empresa = execucao.contexto.empresa,
                            .revenda = execucao.contexto.revenda,
                            .fatOperacao = nota["FATOPERACAO"].AsInteger(),
                            .tipo = tipo,
                            .valorTitulo = valor,
                            .cliente = nota["CLIENTE"].AsInteger(),
                            .operacao = nota["OPERACAO"].AsInteger(),
                            .departamento = nota["DEPARTAMENTO"].AsInteger(),
                            .usuario = nota["USUARIO"].AsInteger()};
    if (tipo == u"AD") {
        titulo.pagarReceber = "P";
        titulo.titulo = Escrita::ProximoTitulo(execucao.banco, titulo.empresa, titulo.revenda, titulo.cliente, "AD");
        titulo.duplicata = "00";
        titulo.tipoCobranca = condicao["BANCO"].AsInteger() != 0 ? "S" : "C";
    } else {
        titulo.pagarReceber = tipo == u"CP" ? "P" : "R";
        titulo.titulo = nota["NUMERO_NOTA_FISCAL"].AsLargeInt();
        titulo.duplicata = BuscaDuplicataLivre(tipo);
        titulo.tipoCobranca = condicao["CAIXA"].AsInteger() != 0 ? "C" : "S";
    }
    titulo.dataEmissao = titulo.dataContabil = titulo.dataUltimaAtualizacao = nota["DTA_ENTRADA_SAIDA"].AsDate();
    if (condicao["BANCO"].AsInteger() != 0)
        titulo.banco = condicao.Texto("BANCO");
    if (condicao["CAIXA"].AsInteger() != 0)
        titulo.caixa = condicao.Texto("CAIXA");
    titulo.previsao = nota.Texto("PREVISAO").isEmpty() ? "N" : nota.Texto("PREVISAO");
    titulo.origem = condicao.Texto("ORIGEM");
    titulo.condicao = condicao.Texto("CONDICAO");
    Escrita::BasePccSubstituicao(execucao.Nota(), execucao.bandeiras, execucao.contadores);
    if (execucao.contadores.basePccNF > 0)
        titulo.basePcc =
            Financeiro::BasePccTitulo(valor, nota["TOT_NOTA_FISCAL"].AsFloat(), execucao.contadores.basePccNF);
    return titulo;
}

void TNotaFiscalDevolucao::RefCruzadaDoTitulo(TTituloDiferenca& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    titulo.integraPeloTitulo = execucao.Condicao().Texto("INT_CONTABIL_DEV") == u"T";
    if (!titulo.integraPeloTitulo)
        return;
    const auto numero = [](const QString& texto) { return Escrita::Inteiro(Value(texto)).value_or(-1); };
    // A missing cross reference fails the run instead of being written.
    const std::optional<TRefCruzada> referencia = Escrita::RefCruzada(execucao.banco, execucao.erro,
                                                                      {.empresa = titulo.empresa,
                                                                       .revenda = titulo.revenda,
                                                                       .caixa = numero(titulo.caixa),
                                                                       .banco = numero(titulo.banco),
                                                                       .origem = numero(titulo.origem),
                                                                       .tipoTitulo = titulo.tipo,
                                                                       .tipoMovimento = "LC",
                                                                       .tipoCobranca = titulo.tipoCobranca,
                                                                       .pagarReceber = titulo.pagarReceber});
    if (referencia) {
        titulo.refCruzada = referencia->refCruzada;
        titulo.revendaRefCruzada = referencia->revenda;
    }
}

QDate TNotaFiscalDevolucao::VencimentoDaParcela() const
{
    const TExecucaoIntegracao& execucao = m_execucao;
    int dias = 0;
    if (execucao.parcelaAtual < execucao.cronograma.size())
        dias = execucao.cronograma[execucao.parcelaAtual]["QUANTIDADE_DIAS"].AsInteger();
    return execucao.Nota()["DTA_DOCUMENTO"].AsDate().addDays(dias);
}

std::pair<QString, QString> TNotaFiscalDevolucao::TipoDoRestante()
{
    if (m_execucao.Nota().Texto("TIPO") != u"E")
        return {"CR", {}};
    return TipoDaRevenda();
}

void TNotaFiscalDevolucao::GeraTituloCheque()
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TLinha& nota = execucao.Nota();
    const TLinha& condicao = execucao.Condicao();
    // An entry note takes the dealership's kind, "CP" when it names none, as the other new titles do.
    const QString tipo = nota.Texto("TIPO") == u"E" ? TipoDaRevenda().first : QString("CR");
    TTituloDiferenca titulo = Diferenca(tipo, condicao["VAL_OPERACAO_CONDICAO"].AsFloat());
    if (!nota.Texto("TIPO_COBRANCA").isEmpty())
        titulo.tipoCobranca = nota.Texto("TIPO_COBRANCA");
    titulo.dataVencimento = condicao["DTA_VENCIMENTO_CHEQUE"].AsDate();
    titulo.historico = "Título gerado no processo de devolução automática.";
    titulosDiferenca.push_back(titulo);
}

void TNotaFiscalDevolucao::PlanejaCreditoRestante(const TTituloOrigem& adiantamento)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const auto [tipo, origem] = TipoDaRevenda();
    TTituloDiferenca titulo = Diferenca(tipo, execucao.totais.valorAdTroco);
    if (!origem.isEmpty())
        titulo.origem = origem;
    titulo.dataVencimento = VencimentoDaParcela();
    titulo.historico = QString("Título gerado no processo de devolução automática referente ao adiantamento de troco"
                               " na troca %1 - %2")
                           .arg(adiantamento.titulo)
                           .arg(adiantamento.duplicata);
    RefCruzadaDoTitulo(titulo);
    if (!execucao.Erro())
        titulosDiferenca.push_back(titulo);
}

void TNotaFiscalDevolucao::GravaTituloDiferenca(const TTituloDiferenca& planejado)
{
    TExecucaoIntegracao& execucao = m_execucao;
    // An advance is a title of its own, numbered when planned, and keeps its "00".
    QString duplicata = planejado.duplicata;
    if (planejado.tipo.trimmed() != u"AD" || duplicata.isEmpty()) {
        const int ultima = execucao.banco
                               .Scalar("select max(DUPLICATA) from FIN_TITULO where EMPRESA = ? and REVENDA = ?"
                                       " and TITULO = ? and TIPO = ? and CLIENTE = ?",
                                       {planejado.empresa, planejado.revenda, planejado.titulo,
                                        planejado.tipo.trimmed(), planejado.cliente})
                               .AsString()
                               .trimmed()
                               .toInt();
        duplicata = Financeiro::FormataDuplicata(ultima + 1);
    }
    const auto numero = [](const QString& texto) { return Escrita::Inteiro(Value(texto)); };
    TTitulo titulo{.chave = {.empresa = planejado.empresa,
                             .revenda = planejado.revenda,
                             .titulo = planejado.titulo,
                             .duplicata = duplicata,
                             .cliente = planejado.cliente,
                             .tipo = planejado.tipo.trimmed()},
                   .pagarReceber = planejado.pagarReceber,
                   .status = planejado.status,
                   .tipoCobranca = "P",
                   .autorizacao = planejado.autorizacao,
                   .operacao = planejado.operacao,
                   .departamento = planejado.departamento,
                   .usuario = planejado.usuario,
                   .origem = numero(planejado.origem),
                   .condicao = numero(planejado.condicao),
                   .dtaEmissao = planejado.dataEmissao,
                   .dtaVencimento = planejado.dataVencimento,
                   .dtaContabil = planejado.dataContabil,
                   .dtaUltimaAlteracao = planejado.dataUltimaAtualizacao,
                   .historico = planejado.historico,
                   .valTitulo = planejado.valorTitulo,
                   .basePcc = planejado.basePcc,
                   .outrasColunas = {{"FATOPERACAO", planejado.fatOperacao}, {"PREVISAO", planejado.previsao}}};
    if (planejado.refCruzada)
        titulo.refCruzada = TRefCruzada{.refCruzada = *planejado.refCruzada, .revenda = planejado.revendaRefCruzada};
    execucao.titulos.InsereTitulo(titulo);
    // Accounting is told the instalment written.
    if (planejado.refCruzada)
        Escrita::Lanca(execucao.banco, execucao.erro,
                       {.tipo = planejado.tipo == u"AD" ? "A" : "L",
                        .empresa = planejado.empresa,
                        .revenda = planejado.revenda,
                        .documento = planejado.operacao,
                        .operacao = planejado.operacao,
                        .usuario = execucao.contexto.usuario,
                        .dataLancamento = planejado.dataContabil,
                        .duplicata = titulo.chave.duplicata});
}
