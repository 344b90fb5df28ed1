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
using Escrita::TextoOuNulo;

TTitulo TTituloDaCondicao::Titulo(const TChaveTitulo& chave, double valor)
{
    const TNotaEmEscrita& emEscrita = m_nota;
    Database& banco = m_banco;
    TContadoresCondicao& contadores = m_contadores;
    const int empresa = emEscrita.argumentos.empresa;
    const int revenda = emEscrita.argumentos.revenda;
    const int fatOperacao = emEscrita.argumentos.fatOperacao;
    const TLinha& nota = emEscrita.nota;
    const TLinha& condicao = emEscrita.condicao;
    TTitulo titulo = Escrita::TituloDaNota(emEscrita.nota, emEscrita.dataAtual, chave, "R");
    titulo.banco = Inteiro(condicao["BANCO"]);
    titulo.origem = VerificaOrigem(banco, empresa, revenda, condicao.Texto("ORIGEM"));
    titulo.condicao = Inteiro(condicao["CONDICAO"]);
    titulo.historico =
        Escrita::HistoricoNotas(banco, emEscrita.notas, empresa, revenda, fatOperacao, contadores.veiculo);
    titulo.valTitulo = valor;
    Escrita::BasePccSubstituicao(emEscrita.nota, emEscrita.bandeiras, contadores);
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

void TTituloDaCondicao::Portaria(const TTitulo& titulo)
{
    const TNotaEmEscrita& emEscrita = m_nota;
    GravaPortaria(m_banco, {.empresa = titulo.chave.empresa,
                            .revenda = titulo.chave.revenda,
                            .titulo = titulo.chave.titulo,
                            .operacao = emEscrita.argumentos.fatOperacao,
                            .cliente = titulo.chave.cliente,
                            .departamento = emEscrita.nota["DEPARTAMENTO"].AsInteger(),
                            .duplicata = titulo.chave.duplicata,
                            .tipo = titulo.chave.tipo,
                            .valor = titulo.valTitulo});
}

void TTituloCheque::Grava()
{
    const TNotaEmEscrita& emEscrita = m_nota;
    Database& banco = m_banco;
    TContadoresCondicao& contadores = m_contadores;
    TErroExecucao& erro = m_erro;
    const int empresa = emEscrita.argumentos.empresa;
    const int revenda = emEscrita.argumentos.revenda;
    const TLinha& condicao = emEscrita.condicao;
    const int cliente =
        Escrita::ClienteLeasingOuNota(banco, m_parametros, emEscrita.nota, emEscrita.condicao, empresa, revenda);
    const qint64 cheque = condicao["NUMERO_CHEQUE"].AsLargeInt();
    contadores.parcelasProcessadasChequePre = Escrita::ParcelaLivreDesde(
        banco, {.empresa = empresa, .revenda = revenda, .titulo = cheque, .cliente = cliente, .tipo = "CH"},
        contadores.parcelasProcessadasChequePre);

    TTitulo titulo = Titulo({.empresa = empresa,
                             .revenda = revenda,
                             .titulo = cheque,
                             .duplicata = Financeiro::FormataDuplicata(contadores.parcelasProcessadasChequePre),
                             .cliente = cliente,
                             .tipo = "CH"},
                            condicao["VAL_OPERACAO_CONDICAO"].AsFloat());
    titulo.tipoCobranca = "C";
    titulo.dtaVencimento = condicao["DTA_VENCIMENTO_CHEQUE"].AsDate();
    const TOutrasColunas cheques{{"ENVIADO_CUSTODIA", 0},
                                 {"PROPRIETARIO_CHEQUE", NumeroOuNulo(condicao, "PROPRIETARIO_CHEQUE")},
                                 {"BANCO_FAVORECIDO", NumeroOuNulo(condicao, "NRO_BANCO_CHEQUE")},
                                 {"AGENCIA_FAVORECIDO", NumeroOuNulo(condicao, "AGENCIA_CHEQUE")},
                                 {"CONTA_FAVORECIDO", TextoOuNulo(condicao, "CONTA_CORRENTE_CHEQUE")},
                                 {"CODIGO_CMC7_CHEQUE", TextoOuNulo(condicao, "CODIGO_CMC7_CHEQUE")},
                                 {"UF_COMPENSACAO", TextoOuNulo(condicao, "UF_COMPENSACAO")},
                                 {"PRACA_COMPENSACAO", TextoOuNulo(condicao, "PRACA_COMPENSACAO")}};
    titulo.outrasColunas.insert(titulo.outrasColunas.end(), cheques.begin(), cheques.end());
    if (Escrita::Insere(m_titulos, erro, titulo))
        Portaria(titulo);
}

void TTituloCartao::Grava()
{
    const TNotaEmEscrita& emEscrita = m_nota;
    Database& banco = m_banco;
    TContadoresCondicao& contadores = m_contadores;
    TErroExecucao& erro = m_erro;
    const int empresa = emEscrita.argumentos.empresa;
    const int revenda = emEscrita.argumentos.revenda;
    const TLinha& nota = emEscrita.nota;
    const TLinha& condicao = emEscrita.condicao;
    const int cliente =
        Escrita::ClienteLeasingOuNota(banco, m_parametros, emEscrita.nota, emEscrita.condicao, empresa, revenda);
    const int parcela = contadores.parcelasProcessadasCartao;
    if (parcela == 1)
        contadores.numeroTituloCT = double(Escrita::ProximoTitulo(banco, empresa, revenda, cliente, "CT"));

    Value bancoQr;
    Value condicaoQr;
    double taxaQr = 0;
    Cursor qr =
        banco.Query("select BANCO, CONDICAO, TAXA_ADMINISTRADORA from FAT_PAGTO_QRZAVOR_ITEM"
                    " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and VALOR = ?",
                    {empresa, revenda, nota["CONTATO"], RoundDecimal(condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2)});
    if (qr.Next()) {
        bancoQr = qr[0];
        condicaoQr = qr[1];
        taxaQr = qr[2].AsFloat();
    }

    if (contadores.numeroDiasCartao == 0)
        contadores.numeroDiasCartao = 30;
    const QDate vencimento = Financeiro::VencimentoCartao(
        nota["DTA_ENTRADA_SAIDA"].AsDate(), contadores.numeroDiasCartao, parcela, contadores.vencimentoFixo == u"S",
        [&](QDate dia) { return EhDiaUtil(banco, empresa, revenda, dia); });

    const Financeiro::TParcelasCartao& cartao = contadores.cartao;
    const bool resto = parcela == cartao.parcelaResto;
    const double valor = RoundDecimal(cartao.valorParcela + (resto ? cartao.ajusteValorTitulo : 0), 2);
    const double taxaParcela = RoundDecimal(cartao.parcelaTaxaAdm + (resto ? cartao.ajusteTaxaAdm : 0), 2);
    contadores.valorTotal += valor;
    if (taxaQr > 0)
        contadores.taxa = taxaQr;

    TTitulo titulo = Titulo({.empresa = empresa,
                             .revenda = revenda,
                             .titulo = qint64(contadores.numeroTituloCT),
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
                           {"TAXA_ADMINISTRADORA", RoundDecimal(contadores.taxa, 2)},
                           {"VAL_TAXA_ADMINISTRATIVA", taxaParcela == 0 ? Value() : Value(taxaParcela)}};
    if (!condicaoQr.IsNull())
        cartoes.emplace_back("CONDICAO_PAGAMENTO", condicaoQr);
    titulo.outrasColunas.insert(titulo.outrasColunas.end(), cartoes.begin(), cartoes.end());
    Escrita::Insere(m_titulos, erro, titulo);
    // The rate the titles took stays with the condition, even when the title was refused.
    try {
        banco.Execute("update FAT_OPERACAO_CONDICAO set TAXA_ADMINISTRADORA = ? where EMPRESA = ? and REVENDA = ?"
                      " and OPERACAO = ? and CONDICAO = ? and CONTADOR = ?",
                      {RoundDecimal(contadores.taxa, 2), condicao["EMPRESA"], condicao["REVENDA"], condicao["OPERACAO"],
                       condicao["CONDICAO"], condicao["CONTADOR"]});
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }
    if (!erro.Erro())
        Portaria(titulo);
}
