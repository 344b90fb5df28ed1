#include "finance/cheque_cartao.h"

#include "finance/consultas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/parcelas.h"
#include "finance/registros.h"
#include "finance/valores.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

using Escrita::Inteiro;
using Escrita::NumeroOuNulo;
using Escrita::TextoNaoVazioOuNulo;
using Escrita::TextoOuNulo;

namespace {

/// What a cheque and a card title share.
TTitulo TituloDaCondicao(const TNotaEmEscrita& emEscrita, Database& banco, TContadoresCondicao& contadores,
                         const TChaveTitulo& chave, double valor)
{
    const int empresa = emEscrita.argumentos.empresa;
    const int revenda = emEscrita.argumentos.revenda;
    const int fatOperacao = emEscrita.argumentos.fatOperacao;
    const TLinha& nota = emEscrita.nota;
    const TLinha& condicao = emEscrita.condicao;
    TTitulo titulo = Escrita::TituloDaNota(nota, emEscrita.dataAtual, chave, "R");
    titulo.banco = Inteiro(condicao["BANCO"]);
    titulo.origem = VerificaOrigem(banco, empresa, revenda, condicao.Texto("ORIGEM"));
    titulo.condicao = Inteiro(condicao["CONDICAO"]);
    titulo.historico =
        Escrita::HistoricoNotas(banco, emEscrita.notas, empresa, revenda, fatOperacao, contadores.veiculo);
    titulo.valTitulo = valor;
    Escrita::BasePccSubstituicao(nota, emEscrita.bandeiras, contadores);
    if (contadores.basePccNF > 0)
        contadores.basePccTitulo =
            Financeiro::BasePccTitulo(valor, nota["TOT_NOTA_FISCAL"].AsFloat(), contadores.basePccNF);
    titulo.basePcc = contadores.basePccTitulo;
    titulo.outrasColunas = {{"FATOPERACAO", fatOperacao},
                            {"REVENDA_COMPROMISSO", nota["REVENDA_COMPROMISSO"]},
                            {"IDENTIFICACAO", TextoOuNulo(condicao, "IDENTIFICACAO")},
                            {"DES_PAGAMENTO", TextoOuNulo(condicao, "DES_PAGAMENTO")},
                            {"CONTADOR_OPERACAO_CONDICAO", condicao["CONTADOR"]}};
    return titulo;
}

} // namespace

void TTituloCheque::Grava()
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const TLinha& condicao = m_nota.condicao;
    const int cliente = Escrita::ClienteLeasingOuNota(m_banco, m_parametros, m_nota.nota, condicao, empresa, revenda);
    const qint64 cheque = condicao["NUMERO_CHEQUE"].AsLargeInt();
    m_contadores.parcelasProcessadasChequePre = Escrita::ParcelaLivreDesde(
        m_banco, {.empresa = empresa, .revenda = revenda, .titulo = cheque, .cliente = cliente, .tipo = "CH"},
        m_contadores.parcelasProcessadasChequePre);

    TTitulo titulo =
        TituloDaCondicao(m_nota, m_banco, m_contadores,
                         {.empresa = empresa,
                          .revenda = revenda,
                          .titulo = cheque,
                          .duplicata = Financeiro::FormataDuplicata(m_contadores.parcelasProcessadasChequePre),
                          .cliente = cliente,
                          .tipo = "CH"},
                         condicao["VAL_OPERACAO_CONDICAO"].AsFloat());
    titulo.tipoCobranca = "C";
    titulo.dtaVencimento = condicao["DTA_VENCIMENTO_CHEQUE"].AsDate();
    const TOutrasColunas cheques{{"ENVIADO_CUSTODIA", 0},
                                 {"PROPRIETARIO_CHEQUE", NumeroOuNulo(condicao, "PROPRIETARIO_CHEQUE")},
                                 {"BANCO_FAVORECIDO", NumeroOuNulo(condicao, "NRO_BANCO_CHEQUE")},
                                 {"AGENCIA_FAVORECIDO", NumeroOuNulo(condicao, "AGENCIA_CHEQUE")},
                                 {"CONTA_FAVORECIDO", TextoNaoVazioOuNulo(condicao, "CONTA_CORRENTE_CHEQUE")},
                                 {"CODIGO_CMC7_CHEQUE", TextoNaoVazioOuNulo(condicao, "CODIGO_CMC7_CHEQUE")},
                                 {"UF_COMPENSACAO", TextoOuNulo(condicao, "UF_COMPENSACAO")},
                                 {"PRACA_COMPENSACAO", TextoOuNulo(condicao, "PRACA_COMPENSACAO")}};
    titulo.outrasColunas.insert(titulo.outrasColunas.end(), cheques.begin(), cheques.end());
    if (Escrita::Insere(m_titulos, m_erro, titulo))
        Portaria(titulo);
}

void TTituloCartao::Grava()
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const TLinha& nota = m_nota.nota;
    const TLinha& condicao = m_nota.condicao;
    const int cliente = Escrita::ClienteLeasingOuNota(m_banco, m_parametros, nota, condicao, empresa, revenda);
    const int parcela = m_contadores.parcelasProcessadasCartao;
    if (parcela == 1)
        m_contadores.numeroTituloCT = double(Escrita::ProximoTitulo(m_banco, empresa, revenda, cliente, "CT"));

    Value bancoQr;
    Value condicaoQr;
    double taxaQr = 0;
    Cursor qr = m_banco.Query(
        "select BANCO, CONDICAO, TAXA_ADMINISTRADORA from FAT_PAGTO_QRZAVOR_ITEM"
        " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and VALOR = ?",
        {empresa, revenda, nota["CONTATO"], RoundDecimal(condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2)});
    if (qr.Next()) {
        bancoQr = qr[0];
        condicaoQr = qr[1];
        taxaQr = qr[2].AsFloat();
    }

    if (m_contadores.numeroDiasCartao == 0)
        m_contadores.numeroDiasCartao = 30;
    const QDate vencimento = Financeiro::VencimentoCartao(
        nota["DTA_ENTRADA_SAIDA"].AsDate(), m_contadores.numeroDiasCartao, parcela, m_contadores.vencimentoFixo == u"S",
        [&](QDate dia) { return EhDiaUtil(m_banco, empresa, revenda, dia); });

    const Financeiro::TParcelasCartao& cartao = m_contadores.cartao;
    const bool resto = parcela == cartao.parcelaResto;
    const double valor = RoundDecimal(cartao.valorParcela + (resto ? cartao.ajusteValorTitulo : 0), 2);
    const double taxaParcela = RoundDecimal(cartao.parcelaTaxaAdm + (resto ? cartao.ajusteTaxaAdm : 0), 2);
    m_contadores.valorTotal += valor;
    if (taxaQr > 0)
        m_contadores.taxa = taxaQr;

    TTitulo titulo = TituloDaCondicao(m_nota, m_banco, m_contadores,
                                      {.empresa = empresa,
                                       .revenda = revenda,
                                       .titulo = qint64(m_contadores.numeroTituloCT),
                                       .duplicata = Financeiro::FormataDuplicata(parcela),
                                       .cliente = cliente,
                                       .tipo = "CT"},
                                      valor);
    titulo.tipoCobranca = "S";
    titulo.dtaVencimento = vencimento;
    if (!bancoQr.IsNull())
        titulo.banco = bancoQr.AsInteger();
    TOutrasColunas cartoes{{"NUMERO_LOTE_CARTAO", TextoOuNulo(condicao, "NUMERO_LOTE_CARTAO")},
                           {"NSU", TextoOuNulo(condicao, "NUMERO_NSU")},
                           {"NUMERO_AUTORIZACAO_CARTAO", TextoOuNulo(condicao, "NUMERO_AUTORIZACAO_CARTAO")},
                           {"TAXA_ADMINISTRADORA", RoundDecimal(m_contadores.taxa, 2)},
                           {"VAL_TAXA_ADMINISTRATIVA", taxaParcela == 0 ? Value() : Value(taxaParcela)}};
    if (!condicaoQr.IsNull())
        cartoes.emplace_back("CONDICAO_PAGAMENTO", condicaoQr);
    titulo.outrasColunas.insert(titulo.outrasColunas.end(), cartoes.begin(), cartoes.end());
    Escrita::Insere(m_titulos, m_erro, titulo);
    // The rate the titles took stays with the condition, even when the title was refused.
    try {
        m_banco.Execute("update FAT_OPERACAO_CONDICAO set TAXA_ADMINISTRADORA = ? where EMPRESA = ? and REVENDA = ?"
                        " and OPERACAO = ? and CONDICAO = ? and CONTADOR = ?",
                        {RoundDecimal(m_contadores.taxa, 2), condicao["EMPRESA"], condicao["REVENDA"],
                         condicao["OPERACAO"], condicao["CONDICAO"], condicao["CONTADOR"]});
    } catch (const DatabaseError& recusa) {
        m_erro.Falha(recusa);
    }
    if (!m_erro.Erro())
        Portaria(titulo);
}
