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

namespace {

/// What a cheque and a card title share.
TTitulo TituloDaCondicao(TExecucaoIntegracao& execucao, const TChaveTitulo& chave, double valor)
{
    const int empresa = execucao.argumentos.empresa;
    const int revenda = execucao.argumentos.revenda;
    const int fatOperacao = execucao.argumentos.fatOperacao;
    const TLinha& nota = execucao.Nota();
    const TLinha& condicao = execucao.Condicao();
    TTitulo titulo = Escrita::TituloDaNota(execucao.Nota(), execucao.dataAtual, chave, "R");
    titulo.banco = Inteiro(condicao["BANCO"]);
    titulo.origem = VerificaOrigem(execucao.banco, empresa, revenda, condicao.Texto("ORIGEM"));
    titulo.condicao = Inteiro(condicao["CONDICAO"]);
    titulo.historico = Escrita::HistoricoNotas(execucao.banco, execucao.nota, empresa, revenda, fatOperacao,
                                               execucao.contadores.veiculo);
    titulo.valTitulo = valor;
    Escrita::BasePccSubstituicao(execucao.Nota(), execucao.bandeiras, execucao.contadores);
    if (execucao.contadores.basePccNF > 0)
        execucao.contadores.basePccTitulo =
            Financeiro::BasePccTitulo(valor, nota["TOT_NOTA_FISCAL"].AsFloat(), execucao.contadores.basePccNF);
    titulo.basePcc = execucao.contadores.basePccTitulo;
    titulo.outrasColunas = {{"FATOPERACAO", fatOperacao},
                            {"REVENDA_COMPROMISSO", nota["REVENDA_COMPROMISSO"]},
                            {"IDENTIFICACAO", TextoOuNulo(condicao, "IDENTIFICACAO")},
                            {"DES_PAGAMENTO", TextoOuNulo(condicao, "DES_PAGAMENTO")},
                            {"CONTADOR_OPERACAO_CONDICAO", condicao["CONTADOR"]}};
    return titulo;
}

void Portaria(TExecucaoIntegracao& execucao, const TTitulo& titulo)
{
    GravaPortaria(execucao.banco, {.empresa = titulo.chave.empresa,
                                   .revenda = titulo.chave.revenda,
                                   .titulo = titulo.chave.titulo,
                                   .operacao = execucao.argumentos.fatOperacao,
                                   .cliente = titulo.chave.cliente,
                                   .departamento = execucao.Nota()["DEPARTAMENTO"].AsInteger(),
                                   .duplicata = titulo.chave.duplicata,
                                   .tipo = titulo.chave.tipo,
                                   .valor = titulo.valTitulo});
}

} // namespace

void TTituloCheque::Grava()
{
    TExecucaoIntegracao& execucao = m_execucao;
    const int empresa = execucao.argumentos.empresa;
    const int revenda = execucao.argumentos.revenda;
    const TLinha& condicao = execucao.Condicao();
    const int cliente = Escrita::ClienteLeasingOuNota(execucao.banco, execucao.parametros, execucao.Nota(),
                                                      execucao.Condicao(), empresa, revenda);
    const qint64 cheque = condicao["NUMERO_CHEQUE"].AsLargeInt();
    execucao.contadores.parcelasProcessadasChequePre = Escrita::ParcelaLivreDesde(
        execucao.banco, {.empresa = empresa, .revenda = revenda, .titulo = cheque, .cliente = cliente, .tipo = "CH"},
        execucao.contadores.parcelasProcessadasChequePre);

    TTitulo titulo =
        TituloDaCondicao(execucao,
                         {.empresa = empresa,
                          .revenda = revenda,
                          .titulo = cheque,
                          .duplicata = Financeiro::FormataDuplicata(execucao.contadores.parcelasProcessadasChequePre),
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
    if (Escrita::Insere(execucao.titulos, execucao.erro, titulo))
        Portaria(execucao, titulo);
}

void TTituloCartao::Grava()
{
    TExecucaoIntegracao& execucao = m_execucao;
    const int empresa = execucao.argumentos.empresa;
    const int revenda = execucao.argumentos.revenda;
    const TLinha& nota = execucao.Nota();
    const TLinha& condicao = execucao.Condicao();
    Database& banco = execucao.banco;
    const int cliente = Escrita::ClienteLeasingOuNota(execucao.banco, execucao.parametros, execucao.Nota(),
                                                      execucao.Condicao(), empresa, revenda);
    const int parcela = execucao.contadores.parcelasProcessadasCartao;
    if (parcela == 1)
        execucao.contadores.numeroTituloCT =
            double(Escrita::ProximoTitulo(execucao.banco, empresa, revenda, cliente, "CT"));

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

    if (execucao.contadores.numeroDiasCartao == 0)
        execucao.contadores.numeroDiasCartao = 30;
    const QDate vencimento =
        Financeiro::VencimentoCartao(nota["DTA_ENTRADA_SAIDA"].AsDate(), execucao.contadores.numeroDiasCartao, parcela,
                                     execucao.contadores.vencimentoFixo == u"S",
                                     [&](QDate dia) { return EhDiaUtil(execucao.banco, empresa, revenda, dia); });

    const Financeiro::TParcelasCartao& cartao = execucao.contadores.cartao;
    const bool resto = parcela == cartao.parcelaResto;
    const double valor = RoundDecimal(cartao.valorParcela + (resto ? cartao.ajusteValorTitulo : 0), 2);
    const double taxaParcela = RoundDecimal(cartao.parcelaTaxaAdm + (resto ? cartao.ajusteTaxaAdm : 0), 2);
    execucao.contadores.valorTotal += valor;
    if (taxaQr > 0)
        execucao.contadores.taxa = taxaQr;

    TTitulo titulo = TituloDaCondicao(execucao,
                                      {.empresa = empresa,
                                       .revenda = revenda,
                                       .titulo = qint64(execucao.contadores.numeroTituloCT),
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
                           {"TAXA_ADMINISTRADORA", RoundDecimal(execucao.contadores.taxa, 2)},
                           {"VAL_TAXA_ADMINISTRATIVA", taxaParcela == 0 ? Value() : Value(taxaParcela)}};
    if (!condicaoQr.IsNull())
        cartoes.emplace_back("CONDICAO_PAGAMENTO", condicaoQr);
    titulo.outrasColunas.insert(titulo.outrasColunas.end(), cartoes.begin(), cartoes.end());
    Escrita::Insere(execucao.titulos, execucao.erro, titulo);
    // The rate the titles took stays with the condition, even when the title was refused.
    try {
        banco.Execute("update FAT_OPERACAO_CONDICAO set TAXA_ADMINISTRADORA = ? where EMPRESA = ? and REVENDA = ?"
                      " and OPERACAO = ? and CONDICAO = ? and CONTADOR = ?",
                      {RoundDecimal(execucao.contadores.taxa, 2), condicao["EMPRESA"], condicao["REVENDA"],
                       condicao["OPERACAO"], condicao["CONDICAO"], condicao["CONTADOR"]});
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
    if (!execucao.Erro())
        Portaria(execucao, titulo);
}
