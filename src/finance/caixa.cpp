#include "finance/caixa.h"

#include "finance/consultas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/registros.h"
#include "platform/sql/database.h"

namespace {

constexpr int FuncaoCaixaEncerrado = 270;

QString Historico(const TNotaEmEscrita& nota, QChar tipoIntegracao)
{
    QString historico = tipoIntegracao == 'C' ? "Ref. Cancelamento Nota(s) Fiscal(is): " : "Ref. Nota(s) Fiscal(is): ";
    for (const TLinha& cada : nota.notas)
        historico += cada.Texto("CONTATO") + " ";
    return historico + "Cliente: " + nota.nota.Texto("NOME");
}

} // namespace

bool VerificaCaixaInativo(Database& banco, const TLinha& condicao, int empresa, int revenda)
{
    const int caixa = Escrita::Inteiro(condicao["CAIXA"]).value_or(-1);
    return banco
               .Scalar("select CAIXA_INATIVO from FIN_CAIXA where EMPRESA = ? and REVENDA = ? and CAIXA = ?",
                       {empresa, revenda, caixa})
               .AsString()
               .trimmed()
           == u"S";
}

TCaixaAberto VerificaSaldoCaixa(Database& banco, const TContextoFinanceiro& contexto, int empresa, int revenda,
                                int caixa, QDate data)
{
    TCaixaAberto resposta{.dataSaldo = data};
    Cursor saldo = banco.Query("select SAL.DIA_ENCERRADO, CAX.OPERACIONAL from FIN_SALDO_CAIXA SAL"
                               " inner join FIN_CAIXA CAX on CAX.EMPRESA = SAL.EMPRESA and CAX.REVENDA = SAL.REVENDA"
                               " and CAX.CAIXA = SAL.CAIXA"
                               " where SAL.EMPRESA = ? and SAL.REVENDA = ? and SAL.CAIXA = ? and SAL.DTA_SALDO = ?",
                               {empresa, revenda, caixa, data});
    if (!saldo.Next())
        return resposta;
    const bool aberto = saldo[0].AsString().trimmed() != u"S";
    if (!aberto && saldo[1].AsString().trimmed() == u"N"
        && contexto.PermissaoFuncao(contexto.usuario, FuncaoCaixaEncerrado)) {
        resposta.aceita = true;
        resposta.naoOperacional = true;
        return resposta;
    }
    resposta.aceita = aberto;
    return resposta;
}

TCaixaAberto VerificaCaixaAberto(Database& banco, const TNotaEmEscrita& nota, int empresa, int revenda,
                                 QChar tipoIntegracao)
{
    const std::optional<int> caixa = Escrita::Inteiro(nota.condicao["CAIXA"]);
    if (!caixa)
        return {.dataSaldo = nota.dataAtual};
    const QDate data = tipoIntegracao == 'C' ? nota.dataAtual : nota.nota["DTA_ENTRADA_SAIDA"].AsDate();
    return VerificaSaldoCaixa(banco, nota.contexto, empresa, revenda, *caixa, data);
}

int GravaOperacaoFinanceira(TArmazemTitulos& titulos, TErroExecucao& erro, int empresa, int revenda, int usuario,
                            QDate data)
{
    const int numero = titulos.ProximoNumero(empresa, revenda, "GER_OPERACAO", "OPERACAO");
    try {
        titulos.InsereOperacao({.empresa = empresa, .revenda = revenda, .data = data, .usuario = usuario}, numero);
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }
    return numero;
}

void GravaTituloCaixa(const TNotaEmEscrita& emEscrita, Database& banco, TArmazemTitulos& titulos,
                      TContadoresCondicao& contadores, TErroExecucao& erro, const TTituloCaixa& pedido)
{
    const TLinha& nota = emEscrita.nota;
    const TLinha& condicao = emEscrita.condicao;
    const QChar tipo = pedido.tipoIntegracao;
    const bool cancelamento = tipo == 'C';
    const std::optional<int> caixa = Escrita::Inteiro(condicao["CAIXA"]);
    const QString textoCaixa = caixa ? QString::number(*caixa) : QString();

    if (VerificaCaixaInativo(banco, condicao, pedido.empresa, pedido.revenda))
        erro.Falha(QString("[Erro 2638] Caixa [%1] está desativado.").arg(textoCaixa));

    const QString modalidade = banco
                                   .Scalar("select MC.MODALIDADE from FAT_MOVIMENTO_CAPA MC where MC.EMPRESA = ?"
                                           " and MC.REVENDA = ? and MC.FATOPERACAO = ?",
                                           {pedido.empresa, pedido.revenda, pedido.fatOperacao})
                                   .AsString()
                                   .trimmed();
    const QString naoOperacionalMsg =
        QString("[Erro 2069] Operação que envolve Caixa. Caixa [%1] tem que estar aberto.").arg(textoCaixa);
    TCaixaAberto aberto;
    if (modalidade != u"U" && pedido.testaCaixaAberto != u"N") {
        aberto = VerificaCaixaAberto(banco, emEscrita, pedido.empresa, pedido.revenda, tipo);
        if (!aberto.aceita) {
            erro.Falha(naoOperacionalMsg);
            return;
        }
    }
    // A title must name its cash box, even when the test was not asked for.
    if (!caixa) {
        erro.Falha(QString("Operação que envolve Caixa. A condição de pagamento [%1] não tem caixa informado.")
                       .arg(condicao.Texto("CONDICAO")));
        return;
    }

    TTitulo titulo;
    titulo.chave = {.empresa = pedido.empresa,
                    .revenda = pedido.revenda,
                    .titulo = titulos.ProximoNumero(pedido.empresa, pedido.revenda, "FIN_TITULO", "LANCA_CAIXA"),
                    .duplicata = "00",
                    .cliente = nota["CLIENTE"].AsInteger(),
                    .tipo = "CX"};

    Escrita::BasePccSubstituicao(nota, emEscrita.bandeiras, contadores);

    titulo.tipoCobranca = "C";
    titulo.autorizacao = "S";
    titulo.status = "PT";
    titulo.operacao = nota["OPERACAO"].IsNull() ? std::nullopt : std::optional(nota["OPERACAO"].AsInteger());
    titulo.departamento =
        nota["DEPARTAMENTO"].IsNull() ? std::nullopt : std::optional(nota["DEPARTAMENTO"].AsInteger());
    titulo.caixa = caixa;
    titulo.usuario = nota["USUARIO"].IsNull() ? std::nullopt : std::optional(nota["USUARIO"].AsInteger());
    const QDate data =
        pedido.testaCaixaAberto != u"N" && !cancelamento ? nota["DTA_ENTRADA_SAIDA"].AsDate() : emEscrita.dataAtual;
    titulo.dtaEmissao = titulo.dtaVencimento = titulo.dtaContabil = data;
    if (cancelamento)
        titulo.pagarReceber = pedido.tituloRevertido->Texto("PAGAR_RECEBER") == u"R" ? "P" : "R";
    else
        titulo.pagarReceber = nota.Texto("TIPO") == u"E" ? "P" : "R";
    titulo.historico = Historico(emEscrita, tipo);
    titulo.valTitulo =
        cancelamento ? (*pedido.tituloRevertido)["VAL_TITULO"].AsFloat() : condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
    titulo.origem = VerificaOrigem(banco, pedido.empresa, pedido.revenda, condicao.Texto("ORIGEM"));
    if (contadores.basePccNF > 0)
        contadores.basePccTitulo =
            Financeiro::BasePccTitulo(titulo.valTitulo, nota["TOT_NOTA_FISCAL"].AsFloat(), contadores.basePccNF);
    titulo.basePcc = contadores.basePccTitulo;
    titulo.dtaUltimaAlteracao = emEscrita.dataAtual;
    titulo.condicao = Escrita::Inteiro(condicao["CONDICAO"]);

    if (pedido.integraContabil) {
        const std::optional<TRefCruzada> referencia = Escrita::RefCruzada(banco, erro,
                                                                          {.empresa = pedido.empresa,
                                                                           .revenda = pedido.revenda,
                                                                           .caixa = *caixa,
                                                                           .banco = -1,
                                                                           .origem = titulo.origem.value_or(-1),
                                                                           .tipoTitulo = "CX",
                                                                           .tipoMovimento = "LC",
                                                                           .tipoCobranca = "C",
                                                                           .pagarReceber = titulo.pagarReceber});
        if (!referencia)
            return;
        titulo.refCruzada = *referencia;
    }

    try {
        titulos.InsereTitulo(titulo);
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }

    if (!erro.Erro() && nota.Texto("TIPO") == u"S") {
        GravaPortaria(banco, {.empresa = pedido.empresa,
                              .revenda = pedido.revenda,
                              .titulo = titulo.chave.titulo,
                              .operacao = pedido.fatOperacao,
                              .cliente = titulo.chave.cliente,
                              .departamento = titulo.departamento.value_or(0),
                              .duplicata = "00",
                              .tipo = "CX",
                              .valor = titulo.valTitulo});
    }

    if (pedido.integraContabil && !erro.Erro()) {
        const int operacao = titulo.operacao.value_or(0);
        // Posted without a date, which the accounting takes as its zero date.
        Escrita::Lanca(banco, erro,
                       {.tipo = BuscaTipoDevolucaoAutomatica(banco, pedido.empresa, pedido.revenda) == 2 ? "AD" : "L",
                        .empresa = pedido.empresa,
                        .revenda = pedido.revenda,
                        .documento = operacao,
                        .operacao = operacao,
                        .usuario = titulo.usuario.value_or(0)});
    }

    if (aberto.naoOperacional && !erro.Erro()) {
        const double valor = titulo.pagarReceber == u"P" ? -titulo.valTitulo : titulo.valTitulo;
        if (!AtualizaSaldoCaixa(banco, pedido.empresa, pedido.revenda, *caixa, aberto.dataSaldo, valor))
            erro.Falha(QString("Não foi possível atualizar os saldos do caixa %1 posteriores a %2.")
                           .arg(*caixa)
                           .arg(aberto.dataSaldo.toString("dd/MM/yyyy")));
    }
}
