#include "finance/receber.h"

#include "finance/consultas.h"
#include "finance/datas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/parcelas.h"
#include "finance/registros.h"
#include "finance/valores.h"
#include "finance/vinculo.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

using Escrita::Inteiro;
using Escrita::TextoOuNulo;

namespace {

/// The cash-basis figures of the workshop order's instalment.
struct TRegimeCaixa
{
    bool tomado = false;
    double basePisCofins = 0;
    double pis = 0;
    double cofins = 0;
    double baseCsll = 0;
    double csll = 0;
    double pecas = 0;
    double servicos = 0;
    QString titulosSomados;
};

int ClienteDoTitulo(Database& banco, TParametrosRevenda& parametros, const TNotaEmEscrita& emEscrita, int empresa,
                    int revenda)
{
    const TLinha& nota = emEscrita.nota;
    const int contato = nota["CONTATO"].AsInteger();
    if (const int leasing =
            BuscaClienteFaturamentoLeasing(banco, parametros, emEscrita.condicao, empresa, revenda, contato))
        return leasing;
    if (const int cdc = BuscaClienteFaturamentoCDC(banco, parametros, emEscrita.condicao, empresa, revenda, contato))
        return cdc;
    if (!nota["CLIENTE_FATURAMENTO"].IsNull())
        return nota["CLIENTE_FATURAMENTO"].AsInteger();
    // An on-line order of the BEES channel paid with the gift condition is billed to the platform's client.
    Cursor presente = banco.Query("select PE.CANAL, PP.CLIENTE_PGTO_ZAVORIO, PZ.CONDICAO from PEC_PEDIDO_ECOMMERCE PE"
                                  " inner join PEC_PARAMETRO PP on PP.EMPRESA = PE.EMPRESA and PP.REVENDA = PE.REVENDA"
                                  " inner join PEC_PAGTO_ZAVORIO PZ on PZ.CONDICAO_ZAVORIO = 'GIFT_PAYMENT'"
                                  " where PE.EMPRESA = ? and PE.REVENDA = ? and PE.CONTATO = ?",
                                  {empresa, revenda, contato});
    if (presente.Next() && presente[0].AsString().trimmed() == u"BEES" && !presente[2].IsNull()
        && emEscrita.condicao["CONDICAO"].AsInteger() == presente[2].AsInteger())
        return presente[1].AsInteger();
    return nota["CLIENTE"].AsInteger();
}

QDate Vencimento(Database& banco, const TNotaEmEscrita& emEscrita)
{
    const TLinha& nota = emEscrita.nota;
    const TLinha& condicao = emEscrita.condicao;
    const QChar tipo = condicao.Letra("TIPO_PAGTO");
    const QDate entrada = nota["DTA_ENTRADA_SAIDA"].AsDate();
    if (tipo == 'F' && emEscrita.parcelaAtual < emEscrita.cronograma.size()) {
        const TLinha& parcela = emEscrita.cronograma[emEscrita.parcelaAtual];
        const int dias = parcela["QUANTIDADE_DIAS"].AsInteger();
        if (emEscrita.bandeiras.clienteEspecial) {
            const bool primeira = parcela.Tem("PARCELA") && parcela["PARCELA"].AsInteger() == 1;
            return Financeiro::VencimentoEspecial(Financeiro::RetornaDataSePrimeiraParcela(primeira, entrada, dias),
                                                  condicao["CARENCIA_ESPECIAL"].AsInteger(),
                                                  condicao["DIA_ESPECIFICO_ESPEC"].AsInteger(),
                                                  condicao["DIA_SEMANA_ESPECIAL"].AsInteger());
        }
        QDate data = entrada.addDays(dias);
        if (condicao.Texto("DESCONSIDERA_VENCTO_FERFIMSEM") == u"S") {
            for (int somar = VerificaFeriadoFimDeSemana(banco, emEscrita.contexto, data); somar > 0;
                 somar = VerificaFeriadoFimDeSemana(banco, emEscrita.contexto, data))
                data = data.addDays(somar);
        }
        return data;
    }
    if (tipo == 'O')
        return entrada;
    return condicao["DTA_VENCIMENTO_CHEQUE"].AsDate();
}

TRegimeCaixa RegimeCaixa(Database& banco, const TNotaEmEscrita& emEscrita, int parcela, int empresa, int revenda)
{
    TRegimeCaixa regime;
    const TLinha& nota = emEscrita.nota;
    Cursor linha = banco.Query(
        "select VAL_BASE_PISCOFINS_ST, VAL_PIS_ST, VAL_COFINS_ST, VAL_BASE_CSLL, VAL_CSLL, VAL_PECAS, VAL_SERVICOS,"
        " TITULOS_SOMADOS from FIN_REF_REGIME_CAIXA where EMPRESA = ? and REVENDA = ? and CONTATO = ? and CLIENTE = ?"
        " and NRO_OS = ? and TIPO = ? and COND_PAGTO = ? and PARCELA = ?",
        {empresa, revenda, nota["CONTATO"], nota["CLIENTE"], nota["NRO_OS"], nota["TIPO_OS"],
         emEscrita.condicao["CONDICAO"], parcela});
    if (!linha.Next())
        return regime;
    const QString separado = emEscrita.bandeiras.tituloSeparado;
    const bool toma =
        (nota.Texto("NOTA_PECAS") == u"S" && linha["VAL_PECAS"].AsFloat() > 0 && separado == u"S")
        || (nota.Texto("NOTA_SERVICOS") == u"S" && linha["VAL_SERVICOS"].AsFloat() > 0 && separado == u"S")
        || separado == u"N";
    if (!toma)
        return regime;
    regime = {.tomado = true,
              .basePisCofins = linha["VAL_BASE_PISCOFINS_ST"].AsFloat(),
              .pis = linha["VAL_PIS_ST"].AsFloat(),
              .cofins = linha["VAL_COFINS_ST"].AsFloat(),
              .baseCsll = linha["VAL_BASE_CSLL"].AsFloat(),
              .csll = linha["VAL_CSLL"].AsFloat(),
              .pecas = linha["VAL_PECAS"].AsFloat(),
              .servicos = linha["VAL_SERVICOS"].AsFloat(),
              .titulosSomados = linha["TITULOS_SOMADOS"].AsString().trimmed()};
    return regime;
}

} // namespace

void TTituloReceber::Grava(double valor)
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const int fatOperacao = m_nota.argumentos.fatOperacao;
    const TLinha& nota = m_nota.nota;
    const TLinha& condicao = m_nota.condicao;
    const QChar tipoPagto = condicao.Letra("TIPO_PAGTO");

    const int cliente = ClienteDoTitulo(m_banco, m_parametros, m_nota, empresa, revenda);

    // One invoice number serves every receivable of the run.
    qint64 numero = nota["NUMERO_NOTA_FISCAL"].AsLargeInt();
    if (m_nota.notaFiscalFatura != 'S') {
        if (m_contadores.fatura.isEmpty())
            m_contadores.fatura = QString::number(m_titulos.ProximoNumero(empresa, revenda, "FIN_TITULO", "FATURA"));
        numero = m_contadores.fatura.toLongLong();
    }
    // Instalments already used under this number and client are passed over.
    m_contadores.parcelasProcessadas = Escrita::ParcelaLivreDesde(
        m_banco, {.empresa = empresa, .revenda = revenda, .titulo = numero, .cliente = cliente, .tipo = "CR"},
        m_contadores.parcelasProcessadas);
    const QString duplicata = Financeiro::FormataDuplicata(m_contadores.parcelasProcessadas);

    const bool regimeCaixa =
        m_banco.Scalar("select PCC_REGIME_CAIXA from GER_REVENDA where EMPRESA = ? and REVENDA = ?", {empresa, revenda})
            .AsString()
            .trimmed()
        == u"S";

    Value categoria;
    Value tipoItem;
    if (nota.Texto("NOTA_VEICULO") == u"S") {
        Cursor veiculo = m_banco.Query(
            "select VV.CATEGORIA_VEICULO from FAT_MOVIMENTO_CAPA MC"
            " inner join FAT_MOVIMENTO_VEICULO MV on MV.EMPRESA = MC.EMPRESA and MV.REVENDA = MC.REVENDA"
            " and MV.NUMERO_NOTA_FISCAL = MC.NUMERO_NOTA_FISCAL and MV.SERIE_NOTA_FISCAL = MC.SERIE_NOTA_FISCAL"
            " and MV.TIPO_TRANSACAO = MC.TIPO_TRANSACAO and MV.CONTADOR = MC.CONTADOR"
            " inner join VEI_VEICULO VV on VV.EMPRESA = MV.EMPRESA and VV.VEICULO = MV.VEICULO"
            " where MC.EMPRESA = ? and MC.REVENDA = ? and MC.FATOPERACAO = ?",
            {empresa, revenda, fatOperacao});
        if (veiculo.Next()) {
            tipoItem = "V";
            if (veiculo[0].AsInteger() >= 1)
                categoria = veiculo[0].AsInteger();
        }
    }

    m_contadores.basePccNF = m_contadores.basePccTitulo = 0;
    if ((m_nota.bandeiras.incidePisSt == u"S" || m_nota.bandeiras.incideCofinsSt == u"S"
         || m_nota.bandeiras.incideCsll == u"S")
        && nota["VAL_BASE_PCC"].AsFloat() > 0)
        m_contadores.basePccNF = nota["VAL_BASE_PCC"].AsFloat();

    const QDate vencimento = Vencimento(m_banco, m_nota);

    const std::size_t linhasCronograma = m_nota.cronograma.size();
    const bool ultima = std::size_t(m_contadores.parcelasProcessadasCR) == linhasCronograma || tipoPagto == 'N';
    const double percentual =
        m_nota.parcelaAtual < linhasCronograma ? m_nota.cronograma[m_nota.parcelaAtual]["PERAMORTIZA"].AsFloat() : 100;
    const double valorTitulo = Financeiro::ValorParcelaReceber(
        {.valorInformado = valor,
         .valorCondicao = condicao["VAL_OPERACAO_CONDICAO"].AsFloat(),
         .taxa = m_contadores.taxa,
         .descontaTaxa = condicao.Texto("DESCONTAR_TAXA_ADMIN_PAGTO_TR") == u"S",
         .issRetido = condicao["VAL_ISS_RETIDO"].AsFloat(),
         .descontaIss = condicao.Texto("DESCONTA_ISS_1A_PARCELA") == u"S",
         .posicao = {.percentual = percentual,
                     .ultima = ultima,
                     .primeiraDeVarias = m_nota.parcelaAtual == 0 && linhasCronograma > 1,
                     .jaLancado = m_contadores.valorTotal}});
    m_contadores.valorTotal += valorTitulo;

    double taxaCobranca = 0;
    if ((tipoPagto == 'F' || tipoPagto == 'N') && condicao.Texto("UTILIZA_TAXA_ACESSORIOS") != u"S")
        taxaCobranca = BuscaTaxaCobranca(m_banco, empresa, revenda, Inteiro(condicao["BANCO"]).value_or(0), cliente,
                                         nota["DEPARTAMENTO"].AsInteger());

    TRegimeCaixa regime;
    if (regimeCaixa) {
        regime = RegimeCaixa(m_banco, m_nota, m_contadores.parcelasProcessadas, empresa, revenda);
        if (regime.tomado && !regime.titulosSomados.isEmpty() && regime.titulosSomados != u"null")
            AtualizaContatoBasePCC(m_banco, m_erro, empresa, revenda, nota["CONTATO"].AsInteger(),
                                   nota["CLIENTE"].AsInteger(), regime.titulosSomados);
    }

    const Financeiro::TRetencoes daNota{.csll = nota["VAL_CSLL"].AsFloat(),
                                        .pis = nota["VAL_PIS_SUBST_TRIBUTARIA"].AsFloat(),
                                        .cofins = nota["VAL_COFINS_SUBST_TRIBUTA"].AsFloat()};
    Value pis;
    Value cofins;
    Value csll;
    if (daNota.csll <= 0 && daNota.pis <= 0 && daNota.cofins <= 0) {
        if (regimeCaixa && regime.csll > 0)
            csll = regime.csll;
    } else {
        Financeiro::TRetencoes parte;
        if (ultima)
            parte = {.csll = RoundDecimal(daNota.csll - m_contadores.totCsll, 2),
                     .pis = RoundDecimal(daNota.pis - m_contadores.totPis, 2),
                     .cofins = RoundDecimal(daNota.cofins - m_contadores.totCofins, 2)};
        else
            parte = Financeiro::CalculaPCCProporcional(nota["TOT_NOTA_FISCAL"].AsFloat(), valorTitulo, daNota);
        m_contadores.totCsll += parte.csll;
        m_contadores.totPis += parte.pis;
        m_contadores.totCofins += parte.cofins;
        pis = parte.pis;
        cofins = parte.cofins;
        csll = regimeCaixa ? regime.csll : parte.csll;
    }

    if (m_contadores.basePccNF > 0)
        m_contadores.basePccTitulo =
            Financeiro::BasePccTitulo(valorTitulo, nota["TOT_NOTA_FISCAL"].AsFloat(), m_contadores.basePccNF);

    const Value rgGarantia = m_banco.Scalar("select max(RG_GARANTIA) from OFI_ORDEM_SERVICO where EMPRESA = ?"
                                            " and REVENDA = ? and CONTATO = ?",
                                            {empresa, revenda, nota["CONTATO"]});
    const int diasFiname = condicao["NRO_DIAS_CONDICAO_FINAME"].AsInteger();

    TTitulo titulo = Escrita::TituloDaNota(nota, m_nota.dataAtual,
                                           {.empresa = empresa,
                                            .revenda = revenda,
                                            .titulo = numero,
                                            .duplicata = duplicata,
                                            .cliente = cliente,
                                            .tipo = "CR"},
                                           "R");
    titulo.tipoCobranca = nota["TIPO_COBRANCA"].IsNull() ? Value("S") : TextoOuNulo(nota, "TIPO_COBRANCA");
    titulo.banco = Inteiro(condicao["BANCO"]);
    titulo.origem = VerificaOrigem(m_banco, empresa, revenda, condicao.Texto("ORIGEM"));
    titulo.condicao = Inteiro(condicao["CONDICAO"]);
    titulo.dtaVencimento = vencimento;
    titulo.historico = "LANCAMENTO REF. PEDIDO: " + nota.Texto("CONTATO");
    titulo.valTitulo = valorTitulo;
    titulo.basePcc = m_contadores.basePccTitulo;
    const QString solicitacao = nota.Texto("SOLICITACAO_SERVICO");
    titulo.outrasColunas = {{"FATOPERACAO", fatOperacao},
                            {"RG_GARANTIA", rgGarantia.IsNull() ? Value() : Value(rgGarantia.AsString().trimmed())},
                            {"REVENDA_COMPROMISSO", nota["REVENDA_COMPROMISSO"]},
                            {"IMPRESSAO", "N"},
                            {"VAL_PIS", pis},
                            {"VAL_COFINS", cofins},
                            {"VAL_CSLL", csll.IsNull() ? Value() : Value(RoundDecimal(csll.AsFloat(), 2))},
                            {"TAXA_COBRANCA", RoundDecimal(taxaCobranca, 2)},
                            {"CONTRA_APRESENTACAO", TextoOuNulo(condicao, "CONTRA_APRESENTACAO")},
                            {"IDENTIFICACAO", TextoOuNulo(condicao, "IDENTIFICACAO")},
                            {"NRO_PAC", TextoOuNulo(condicao, "NRO_PAC")},
                            {"DES_PAGAMENTO", TextoOuNulo(condicao, "DES_PAGAMENTO")},
                            {"TAXA_ADMINISTRADORA", RoundDecimal(m_contadores.taxa, 2)},
                            {"CONTADOR_OPERACAO_CONDICAO", condicao["CONTADOR"]},
                            {"VAL_BASE_PISCOFINS_ST", RoundDecimal(regime.basePisCofins, 2)},
                            {"VAL_PIS_ST", RoundDecimal(regime.pis, 2)},
                            {"VAL_COFINS_ST", RoundDecimal(regime.cofins, 2)},
                            {"VAL_BASE_CSLL", RoundDecimal(regime.baseCsll, 2)},
                            {"VAL_PECAS", RoundDecimal(regime.pecas, 2)},
                            {"VAL_SERVICOS", RoundDecimal(regime.servicos, 2)},
                            {"CONTATO_SERVIU_BASE_PCC", regime.tomado ? nota["CONTATO"] : Value()},
                            {"TIPO_ITEM", tipoItem},
                            {"SOLICITACAO_SERVICO", solicitacao.isEmpty() ? Value() : Value(solicitacao)},
                            {"CATEGORIA", categoria},
                            {"DTA_VENCIMENTO_REAGENDADO", condicao.Texto("FINAME") == u"S" && diasFiname >= 1
                                                              ? Value(vencimento.addDays(diasFiname))
                                                              : Value()}};

    if (!Escrita::Insere(m_titulos, m_erro, titulo))
        return;

    TVinculoPagamentoVeiculo(m_banco, m_titulos, m_erro, m_nota.dataAtual)
        .VinculaTituloPagamentoVeiculo(nota, condicao,
                                       {.empresa = empresa,
                                        .revenda = revenda,
                                        .contato = nota["CONTATO"].AsInteger(),
                                        .operacao = nota["OPERACAO"].AsInteger(),
                                        .titulo = titulo.chave,
                                        .condicao = Inteiro(condicao["CONDICAO"]).value_or(0),
                                        .valor = valorTitulo,
                                        .vencimento = vencimento,
                                        .modo = 'N'});
    if (m_erro.Erro())
        return;
    Portaria(titulo);
}
