#include "finance/pagar.h"

#include "finance/consultas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/parcelas.h"
#include "finance/valores.h"
#include "platform/sql/database.h"

using Escrita::Inteiro;

namespace {

/// The forecast mark of the title: "N", or the first letter of the note's `PREVISAO`.
QString MarcaPrevisao(Database& banco, const TLinha& nota, int empresa, int revenda, const QString& origem)
{
    const QString previsao = nota.Texto("PREVISAO");
    if (previsao.isEmpty() || previsao == u"N")
        return "N";
    const QString primeira = previsao.left(1);
    if (origem.isEmpty())
        return primeira;
    if (nota.Texto("NOTA_VEICULO") != u"S" && nota.Texto("NOTA_PECAS") != u"S")
        return primeira;
    const QString cliente =
        nota["CLIENTE_FATURAMENTO"].IsNull() ? nota.Texto("CLIENTE") : nota.Texto("CLIENTE_FATURAMENTO");
    if (BuscaTituloPrevisaoCliente(banco, cliente) == u"S" || previsao.startsWith('S'))
        return BuscaGerarPrevisaoPagarOrigem(banco, empresa, revenda, origem) == u"S" ? "S" : "N";
    return "N";
}

} // namespace

void TTituloPagar::Grava(double valor, bool integraContabil)
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const int fatOperacao = m_nota.argumentos.fatOperacao;
    const TLinha& nota = m_nota.nota;
    const TLinha& condicao = m_nota.condicao;
    const QChar tipoPagto = condicao.Letra("TIPO_PAGTO");
    const qint64 numero = nota["NUMERO_NOTA_FISCAL"].AsLargeInt();

    int cliente = nota["CLIENTE"].AsInteger();
    if (!condicao["CLIENTE_TITULO"].IsNull())
        cliente = condicao["CLIENTE_TITULO"].AsInteger();
    else if (!nota["CLIENTE_FATURAMENTO"].IsNull())
        cliente = nota["CLIENTE_FATURAMENTO"].AsInteger();

    m_contadores.parcelasProcessadas = Escrita::ParcelaLivreDesde(
        m_banco, {.empresa = empresa, .revenda = revenda, .titulo = numero, .cliente = cliente, .tipo = "CP"},
        m_contadores.parcelasProcessadas);

    QString naoAntesProcessamento;
    QString considerarCalendario;
    QString levarDescricao;
    Cursor parametro =
        m_banco.Query("select NAOGERAR_TITPAGAR_MENOR_DTPROC, TITPAGAR_CONSIDERA_CALENDARIO,"
                      " LEVAR_DES_NF_DESPESA_TITULO from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                      {empresa, revenda});
    if (parametro.Next()) {
        naoAntesProcessamento = parametro[0].AsString().trimmed();
        considerarCalendario = parametro[1].AsString().trimmed();
        levarDescricao = parametro[2].AsString().trimmed();
    }

    QString origem = condicao.Texto("ORIGEM");
    if (origem.isEmpty())
        origem = nota.Texto("ORIGEM");
    QString previsao = MarcaPrevisao(m_banco, nota, empresa, revenda, origem);
    QString duplicata = Financeiro::FormataDuplicata(m_contadores.parcelasProcessadas);
    if (previsao != u"N") {
        previsao = nota.Texto("PREVISAO").left(1);
        if (m_contadores.parcelasProcessadas == 1) {
            const QString fixa = m_banco
                                     .Scalar("select DUPLICATA_PREVISAO from FIN_PARAMETRO where EMPRESA = ?"
                                             " and REVENDA = ?",
                                             {empresa, revenda})
                                     .AsString()
                                     .trimmed();
            const bool numerica = fixa.toUpper() == u"NN" || fixa.isEmpty();
            if (!numerica
                && m_banco.Scalar("select count(*) from FIN_TITULO where EMPRESA = ? and REVENDA = ?"
                                  " and TITULO = ? and DUPLICATA = ? and TIPO = 'CP'",
                                  {empresa, revenda, numero, fixa})
                           .AsInteger()
                       == 0)
                duplicata = fixa;
        }
    }

    const QDate processamento = m_nota.dataAtual;
    QDate vencimento;
    if (tipoPagto == 'F' && m_nota.parcelaAtual < m_nota.cronograma.size()) {
        const QChar base = condicao.Letra("DTA_BASE_PAGAMENTO");
        const QDate inicio = base == 'P'   ? processamento
                             : base == 'E' ? nota["DTA_ENTRADA_SAIDA"].AsDate()
                                           : nota["DTA_DOCUMENTO"].AsDate();
        vencimento = inicio.addDays(m_nota.cronograma[m_nota.parcelaAtual]["QUANTIDADE_DIAS"].AsInteger());
        if (processamento > vencimento && naoAntesProcessamento == u"S")
            vencimento = processamento;
    } else {
        vencimento = condicao["DTA_VENCIMENTO_CHEQUE"].AsDate();
    }
    if (considerarCalendario == u"S" && vencimento.isValid()) {
        for (int limite = 0; limite < 366 && !EhDiaUtil(m_banco, empresa, revenda, vencimento); ++limite)
            vencimento = vencimento.addDays(1);
    }

    Escrita::BasePccSubstituicao(nota, m_nota.bandeiras, m_contadores);

    QString historico =
        Escrita::HistoricoNotas(m_banco, m_nota.notas, empresa, revenda, fatOperacao, m_contadores.veiculo);
    historico += " ";
    const QString descricao = nota.Texto("DESCRICAO_DESPESA");
    if (levarDescricao == u"S" && nota.Texto("MODALIDADE") == u"D" && nota["TOT_SERVICOS"].AsFloat() > 0
        && descricao != u"NOTA FISCAL DE DESPESAS")
        historico += descricao + " ";
    historico += nota.Texto("HISTORICO_FATURA");

    const std::size_t linhasCronograma = m_nota.cronograma.size();
    const Financeiro::TValorPagar parte = Financeiro::ValorParcelaPagar(
        {.valorInformado = valor,
         .valorCondicao = condicao["VAL_OPERACAO_CONDICAO"].AsFloat(),
         .retidoNota = nota["VAL_PIS_SUBST_TRIBUTARIA"].AsFloat() + nota["VAL_COFINS_SUBST_TRIBUTA"].AsFloat()
                       + nota["VAL_CSLL"].AsFloat(),
         .retidoJaLancado = m_contadores.valorTotalPcc,
         .posicao = {.percentual = m_nota.parcelaAtual < linhasCronograma
                                       ? m_nota.cronograma[m_nota.parcelaAtual]["PERAMORTIZA"].AsFloat()
                                       : 100,
                     .ultima = std::size_t(m_contadores.parcelasProcessadasCR) == linhasCronograma || tipoPagto == 'N',
                     .jaLancado = m_contadores.valorTotal}});
    m_contadores.valorTotal += parte.valor;
    m_contadores.valorTotalPcc += parte.retido;
    if (m_contadores.basePccNF > 0)
        m_contadores.basePccTitulo = Financeiro::BasePccTitulo(
            parte.valor - parte.retido, nota["TOT_NOTA_FISCAL"].AsFloat(), m_contadores.basePccNF);

    TTitulo titulo = Escrita::TituloDaNota(nota, m_nota.dataAtual,
                                           {.empresa = empresa,
                                            .revenda = revenda,
                                            .titulo = numero,
                                            .duplicata = duplicata,
                                            .cliente = cliente,
                                            .tipo = "CP"},
                                           "P");
    titulo.tipoCobranca = "S";
    titulo.banco = Inteiro(condicao["BANCO"]);
    titulo.origem = Inteiro(origem);
    titulo.condicao = condicao.Tem("CONDICAO") ? Inteiro(condicao["CONDICAO"]) : std::nullopt;
    titulo.dtaVencimento = vencimento;
    titulo.historico = historico;
    titulo.valTitulo = parte.valor;
    titulo.basePcc = m_contadores.basePccTitulo;
    titulo.outrasColunas = {{"FATOPERACAO", fatOperacao},
                            {"REVENDA_COMPROMISSO", nota["REVENDA_COMPROMISSO"]},
                            {"SIGLA_IDENTIFICADORA", Escrita::TextoOuVazio(condicao, "SIGLA_IDENTIFICADORA")},
                            {"PREVISAO", previsao}};

    if (integraContabil) {
        titulo.refCruzada = Escrita::RefCruzada(m_banco, m_erro,
                                                {.empresa = empresa,
                                                 .revenda = revenda,
                                                 .banco = titulo.banco.value_or(-1),
                                                 .origem = titulo.origem.value_or(-1),
                                                 .tipoTitulo = "CP",
                                                 .tipoMovimento = "LC",
                                                 .tipoCobranca = "S",
                                                 .pagarReceber = "P"});
        if (!titulo.refCruzada)
            return;
    }
    // A refused title still marks the proposal payment and is still posted: the failed run is undone as a whole.
    Escrita::Insere(m_titulos, m_erro, titulo);
    MarcaPagamentoVeiculoUsadoCP(m_banco, m_erro, nota, empresa, revenda);
    if (integraContabil)
        Escrita::LancaTitulo(m_banco, m_erro, titulo);
}
