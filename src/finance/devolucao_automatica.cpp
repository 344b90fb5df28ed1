#include "finance/devolucao_automatica.h"

#include "finance/caixa.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

#include <cmath>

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
        referencia = Escrita::RefCruzada(execucao, {.empresa = titulo.empresa,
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
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
    if (contabil && !execucao.Erro())
        Escrita::Lanca(execucao, {.tipo = operacao == -1 ? "D" : "DN",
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
    TPagamentoTitulo pagamento =
        Escrita::PagamentoDaNota(execucao, Chave(titulo), titulo.valorPagamento, titulo.departamento, titulo.revenda);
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
        Escrita::Lanca(execucao, {.tipo = "P",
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
    if (!execucao.Erro() && execucao.valorAdTroco > Tolerancia && ultimo)
        PlanejaCreditoRestante(titulo);
}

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
        titulo.titulo = execucao.banco
                            .Scalar("select coalesce(max(TITULO), 0) + 1 from FIN_TITULO where EMPRESA = ?"
                                    " and REVENDA = ? and TIPO = 'AD' and CLIENTE = ?",
                                    {titulo.empresa, titulo.revenda, titulo.cliente})
                            .AsLargeInt();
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
    Escrita::BasePccSubstituicao(execucao);
    if (execucao.basePccNF > 0)
        titulo.basePcc = Financeiro::BasePccTitulo(valor, nota["TOT_NOTA_FISCAL"].AsFloat(), execucao.basePccNF);
    return titulo;
}

void TNotaFiscalDevolucao::RefCruzadaDoTitulo(TTituloDiferenca& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    titulo.integraPeloTitulo = execucao.Condicao().Texto("INT_CONTABIL_DEV") == u"T";
    if (!titulo.integraPeloTitulo)
        return;
    const auto numero = [](const QString& texto) {
        bool ok = false;
        const int valor = texto.toInt(&ok);
        return ok ? valor : -1;
    };
    // A missing cross reference fails the run instead of being written.
    const std::optional<TRefCruzada> referencia = Escrita::RefCruzada(execucao, {.empresa = titulo.empresa,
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

std::pair<QString, QString> TNotaFiscalDevolucao::TipoDoRestante()
{
    if (m_execucao.Nota().Texto("TIPO") != u"E")
        return {"CR", {}};
    return TipoDaRevenda();
}

namespace {

/// The sums of a title's payments and returns, joined to the title aliased FT.
const char* const SomasDoTitulo =
    " left join (select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, sum(coalesce(VAL_PAGAMENTO, 0)) as VALOR"
    " from FIN_TITULO_PAGAMENTO group by EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) PG"
    " on PG.EMPRESA = FT.EMPRESA and PG.REVENDA = FT.REVENDA and PG.TITULO = FT.TITULO"
    " and PG.DUPLICATA = FT.DUPLICATA and PG.CLIENTE = FT.CLIENTE and PG.TIPO = FT.TIPO"
    " left join (select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, sum(coalesce(VAL_DEVOLUCAO, 0)) as VALOR"
    " from FIN_DEVOLUCAO group by EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) DV"
    " on DV.EMPRESA = FT.EMPRESA and DV.REVENDA = FT.REVENDA and DV.TITULO = FT.TITULO"
    " and DV.DUPLICATA = FT.DUPLICATA and DV.CLIENTE = FT.CLIENTE and DV.TIPO = FT.TIPO";

const char* const ColunasOrigem = "FT.EMPRESA, FT.REVENDA, FT.TITULO, FT.DUPLICATA, FT.CLIENTE, FT.TIPO, FT.STATUS,"
                                  " FT.CAIXA, FT.BANCO, FT.ORIGEM, FT.TIPO_COBRANCA, FT.OPERACAO, FT.DEPARTAMENTO";

/// The key and the columns every loader reads of a title.
TTituloOrigem Origem(const TLinha& linha)
{
    return {.empresa = linha["EMPRESA"].AsInteger(),
            .revenda = linha["REVENDA"].AsInteger(),
            .operacao = linha["OPERACAO"].IsNull() ? 0 : linha["OPERACAO"].AsInteger(),
            .titulo = linha["TITULO"].AsLargeInt(),
            .duplicata = linha.Texto("DUPLICATA"),
            .cliente = linha["CLIENTE"].AsInteger(),
            .tipo = linha.Texto("TIPO"),
            .status = linha.Texto("STATUS"),
            .tipoCobranca = linha.Texto("TIPO_COBRANCA"),
            .departamento = linha["DEPARTAMENTO"].IsNull() ? 0 : linha["DEPARTAMENTO"].AsInteger(),
            .banco = linha.Texto("BANCO"),
            .caixa = linha.Texto("CAIXA"),
            .origem = linha.Texto("ORIGEM")};
}

const QString HistoricoDevolucao = "Devolução efetuada no processo de devolução automática.";

} // namespace

void TNotaFiscalDevolucao::CarregaAdiantamentosTrocoNaTroca(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    Cursor linhas = execucao.banco.Query(
        QString("select distinct ") + ColunasOrigem
            + ", OC.CONDICAO, CP.DES_CONDICAO, CP.DEVOLUCAO_AUTOMATICA,"
              " coalesce(FT.VAL_TITULO, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER"
              " from FAT_MOVIMENTO_CAPA FMC join FIN_TITULO FT on FT.EMPRESA = FMC.EMPRESA"
              " and FT.REVENDA = FMC.REVENDA and FT.OPERACAO = FMC.OPERACAO"
            + SomasDoTitulo
            + " join (select EMPRESA, REVENDA, OPERACAO, VAL_OPERACAO_CONDICAO, TIPO_OPERACAO, max(CONDICAO)"
              " as CONDICAO from FAT_OPERACAO_CONDICAO group by EMPRESA, REVENDA, OPERACAO, VAL_OPERACAO_CONDICAO,"
              " TIPO_OPERACAO) OC on OC.EMPRESA = FMC.EMPRESA and OC.REVENDA = FMC.REVENDA"
              " and OC.OPERACAO = FMC.FATOPERACAO and OC.VAL_OPERACAO_CONDICAO < 0"
              " and OC.VAL_OPERACAO_CONDICAO = FT.VAL_TITULO * -1"
              " and (OC.TIPO_OPERACAO <> 'S' or OC.TIPO_OPERACAO is null)"
              " join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = OC.EMPRESA and CP.CONDICAO = OC.CONDICAO"
              " and CP.TIPO_PAGTO = 'A'"
              " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.FATOPERACAO = ? and FMC.STATUS = 'F'"
              " and FT.TIPO = 'AD' and FT.STATUS <> 'CA' and FT.PROPOSTA is null"
              " and not exists (select 1 from FIN_TITULO CR where CR.EMPRESA = FT.EMPRESA"
              " and CR.REVENDA = FT.REVENDA and CR.TITULO = FT.TITULO and CR.DUPLICATA = FT.DUPLICATA"
              " and CR.CLIENTE = FT.CLIENTE and CR.TIPO = 'CR')"
              " order by FT.TIPO",
        {contexto.empresa, contexto.revenda, fatOperacao});
    const bool integra = execucao.Condicao().Texto("INT_CONTABIL_DEV") == u"T";
    for (const TLinha& linha : CarregaLinhas(linhas)) {
        TTituloOrigem titulo = Origem(linha);
        titulo.operacao = 0;
        titulo.condicao = linha["CONDICAO"].AsInteger();
        titulo.descricaoCondicao = linha.Texto("DES_CONDICAO");
        titulo.devolucaoAutomatica = linha.Texto("DEVOLUCAO_AUTOMATICA") == u"S";
        titulo.valorPagamento = linha["VALOR_DEVOLVER"].AsFloat();
        titulo.integraPeloTitulo = integra;
        execucao.valorAdTroco += titulo.valorPagamento;
        adiantamentosTrocoNaTroca.push_back(titulo);
    }
}

void TNotaFiscalDevolucao::CarregaTitulosCartao(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    const TLinha& condicao = execucao.Condicao();
    Cursor linhas = execucao.banco.Query(
        QString("select distinct ") + ColunasOrigem
            + ", coalesce(FT.VAL_TITULO, 0) - coalesce(DV.VALOR, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER"
              " from FAT_MOVIMENTO_CAPA FMC join FIN_TITULO FT on FT.EMPRESA = FMC.EMPRESA"
              " and FT.REVENDA = FMC.REVENDA and FT.OPERACAO = FMC.OPERACAO"
            + SomasDoTitulo
            + " join FAT_OPERACAO_CONDICAO OC on OC.EMPRESA = FMC.EMPRESA and OC.REVENDA = FMC.REVENDA"
              " and OC.OPERACAO = FMC.FATOPERACAO and OC.CONDICAO = FT.CONDICAO"
              " and (OC.TIPO_OPERACAO <> 'S' or OC.TIPO_OPERACAO is null)"
              " join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = OC.EMPRESA and CP.CONDICAO = OC.CONDICAO"
              " and CP.TIPO_PAGTO in ('T', 'Q') and CP.TIPO_CARTAO = 'C'"
              " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.FATOPERACAO = ? and FMC.STATUS = 'F'"
              " and FT.STATUS <> 'CA' and FT.TIPO = 'CT' and FT.ORIGEM_FORMULA_CUSTEIO is null"
              " order by FT.TIPO, FT.DUPLICATA",
        {contexto.empresa, contexto.revenda, fatOperacao});
    const std::vector<TLinha> titulos = CarregaLinhas(linhas);
    if (titulos.empty())
        return;
    double resta = condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
    // Spent is a flag of its own: a condition of 9999.00 is an amount like any other.
    bool gasto = false;
    TTituloOrigem titulo;
    for (const TLinha& linha : titulos) {
        const TTituloOrigem lido = Origem(linha);
        titulo.empresa = lido.empresa;
        titulo.revenda = lido.revenda;
        titulo.titulo = lido.titulo;
        titulo.duplicata = lido.duplicata;
        titulo.cliente = lido.cliente;
        titulo.tipo = lido.tipo;
        titulo.status = lido.status;
        titulo.caixa = lido.caixa;
        titulo.banco = lido.banco;
        titulo.origem = lido.origem;
        titulo.tipoCobranca = lido.tipoCobranca;
        titulo.operacao = lido.operacao;
        titulo.condicao = condicao["CONDICAO"].AsInteger();
        titulo.descricaoCondicao = condicao.Texto("DES_CONDICAO");
        titulo.devolucaoAutomatica = true;
        const double aberto = linha["VALOR_DEVOLVER"].AsFloat();
        if (!gasto && aberto > Tolerancia) {
            titulo.devolver = true;
            titulo.historicoDevolucao = HistoricoDevolucao;
            if (resta < aberto - Tolerancia) {
                titulo.valorDevolucao = resta;
                titulo.statusDevolucao = titulo.status;
                gasto = true;
            } else {
                titulo.valorDevolucao = aberto;
                titulo.statusDevolucao = titulo.status == u"EM" ? "DE" : "PT";
                resta -= aberto;
                gasto = std::abs(resta) < Tolerancia;
            }
        } else
            titulo.devolver = false;
        titulosCartao.push_back(titulo);
    }
    if (!gasto && resta > Tolerancia) {
        const auto [tipo, origem] = TipoDoRestante();
        TTituloDiferenca restante = Diferenca(tipo, resta);
        if (!origem.isEmpty())
            restante.origem = origem;
        restante.dataVencimento = execucao.Nota()["DTA_ENTRADA_SAIDA"].AsDate();
        restante.historico = "Título gerado no processo de devolução automática.";
        titulosDiferenca.push_back(restante);
    }
}

void TNotaFiscalDevolucao::CarregaTitulosFormulaCusteio(int fatOperacao)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TContextoFinanceiro& contexto = execucao.contexto;
    const TLinha& nota = execucao.Nota();
    Cursor linhas = execucao.banco.Query(
        QString("select ") + ColunasOrigem
            + ", FT.EXCLUI_TITULO_NA_DEVOLUCAO, FT.VAL_TITULO as VALOR_TITULO,"
              " coalesce(FT.VAL_TITULO, 0) - coalesce(DV.VALOR, 0) - coalesce(PG.VALOR, 0) as VALOR_DEVOLVER"
              " from FIN_TITULO FT"
            + SomasDoTitulo
            + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.FATOPERACAO = ? and FT.STATUS <> 'CA'"
              " and FT.ORIGEM_FORMULA_CUSTEIO is not null",
        {contexto.empresa, contexto.revenda, fatOperacao});
    for (const TLinha& linha : CarregaLinhas(linhas)) {
        if (linha.Texto("EXCLUI_TITULO_NA_DEVOLUCAO") != u"S")
            continue;
        TTituloOrigem titulo = Origem(linha);
        titulo.devolucaoAutomatica = true;
        titulo.valorDevolucao = linha["VALOR_DEVOLVER"].AsFloat();
        titulo.statusDevolucao = titulo.status == u"EM" ? "DE" : "PT";
        titulo.devolver = titulo.valorDevolucao > Tolerancia;
        if (titulo.devolver)
            titulo.historicoDevolucao =
                "Devolução efetuada devido ao fato de ter sido gerado pela fórmula de custeio e a linha da fórmula"
                " que gerou o mesmo, estava com a opção <Devolver título na devolução do veículo> marcada.";
        titulosFormulaCusteio.push_back(titulo);
        const double diferenca = linha["VALOR_TITULO"].AsFloat() - titulo.valorDevolucao;
        if (diferenca <= Tolerancia)
            continue;
        const QDate hoje = Clock::Today();
        TTituloDiferenca pagar{.empresa = contexto.empresa,
                               .revenda = contexto.revenda,
                               .fatOperacao = nota["FATOPERACAO"].AsInteger(),
                               .tipo = "CP",
                               .pagarReceber = "P",
                               .titulo = nota["NUMERO_NOTA_FISCAL"].AsLargeInt(),
                               .duplicata = BuscaDuplicataLivre("CP"),
                               .valorTitulo = diferenca,
                               .tipoCobranca = "S",
                               .cliente = titulo.cliente,
                               .operacao = nota["OPERACAO"].AsInteger(),
                               .departamento = nota["DEPARTAMENTO"].AsInteger(),
                               .usuario = nota["USUARIO"].AsInteger(),
                               .dataEmissao = nota["DTA_ENTRADA_SAIDA"].AsDate(),
                               .dataContabil = nota["DTA_ENTRADA_SAIDA"].AsDate(),
                               .dataVencimento = hoje,
                               .historico = "Título gerado porque na nota fiscal de venda tiveram títulos de bônus e a"
                                            " linha da fórmula que gerou o título estava com a opção <Devolver título"
                                            " na devolução do veículo> marcada.",
                               .previsao = "N",
                               .origem = titulo.origem,
                               .dataUltimaAtualizacao = hoje};
        // The payable is always posted with its cross reference.
        bool numero = false;
        const int origem = titulo.origem.toInt(&numero);
        const std::optional<TRefCruzada> referencia = Escrita::RefCruzada(execucao, {.empresa = pagar.empresa,
                                                                                     .revenda = pagar.revenda,
                                                                                     .origem = numero ? origem : -1,
                                                                                     .tipoTitulo = "CP",
                                                                                     .tipoMovimento = "LC",
                                                                                     .tipoCobranca = "S",
                                                                                     .pagarReceber = "P"});
        if (!referencia)
            return;
        pagar.refCruzada = referencia->refCruzada;
        pagar.revendaRefCruzada = referencia->revenda;
        titulosDiferenca.push_back(pagar);
    }
}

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
    Escrita::Lanca(execucao, {.tipo = "EP",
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
    double& c = execucao.valorAdTroco;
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
    int dias = 0;
    if (execucao.parcelaAtual < execucao.cronograma.size())
        dias = execucao.cronograma[execucao.parcelaAtual]["QUANTIDADE_DIAS"].AsInteger();
    restante.dataVencimento = nota["DTA_DOCUMENTO"].AsDate().addDays(dias);
    restante.historico = QString("Título gerado no processo de devolução automática da Nota Fiscal %1 operação %2. ")
                             .arg(nota.Texto("NUMERO_NOTA_FISCAL"), nota.Texto("FATOPERACAO"));
    RefCruzadaDoTitulo(restante);
    if (!execucao.Erro())
        titulosDiferenca.push_back(restante);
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
    const TLinha& nota = execucao.Nota();
    const auto [tipo, origem] = TipoDaRevenda();
    TTituloDiferenca titulo = Diferenca(tipo, execucao.valorAdTroco);
    if (!origem.isEmpty())
        titulo.origem = origem;
    int dias = 0;
    if (execucao.parcelaAtual < execucao.cronograma.size())
        dias = execucao.cronograma[execucao.parcelaAtual]["QUANTIDADE_DIAS"].AsInteger();
    titulo.dataVencimento = nota["DTA_DOCUMENTO"].AsDate().addDays(dias);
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
    const auto numero = [](const QString& texto) -> std::optional<int> {
        bool ok = false;
        const int valor = texto.toInt(&ok);
        return ok ? std::optional(valor) : std::nullopt;
    };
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
        Escrita::Lanca(execucao, {.tipo = planejado.tipo == u"AD" ? "A" : "L",
                                  .empresa = planejado.empresa,
                                  .revenda = planejado.revenda,
                                  .documento = planejado.operacao,
                                  .operacao = planejado.operacao,
                                  .usuario = execucao.contexto.usuario,
                                  .dataLancamento = planejado.dataContabil,
                                  .duplicata = titulo.chave.duplicata});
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
