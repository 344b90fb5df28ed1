#include "finance/despacho.h"

#include "finance/adiantamentos.h"
#include "finance/caixa.h"
#include "finance/consultas.h"
#include "finance/cronograma.h"
#include "finance/execucao.h"
#include "finance/passos.h"
#include "finance/registros.h"
#include "finance/titulos.h"
#include "platform/sql/database.h"
#include "utils/rounding.h"

namespace {

struct TDespacho
{
    TExecucaoIntegracao& execucao;
    TPassosIntegracao& passos;
    QChar tipoIntegracao;
    int empresa = execucao.argumentos.empresa;
    int revenda = execucao.argumentos.revenda;
    int fatOperacao = execucao.argumentos.fatOperacao;
    /// What an advance could not take, for the next advance condition.
    double excessoAdiantamento = 0;
    bool chequeFeito = false;

    const TLinha& Nota() const { return execucao.Nota(); }
    TLinha& Condicao() { return execucao.Condicao(); }
    bool Devolucao() const { return tipoIntegracao == 'D' && Nota().Texto("SUBTIPO_TRANSACAO") == u"D"; }
    int NotaInt(const QString& coluna) const { return Nota()[coluna].AsInteger(); }

    void Portaria(const TLinha& pagamento, const QString& tipo, int revendaTitulo)
    {
        GravaPortaria(execucao.banco, {.empresa = empresa,
                                       .revenda = revenda,
                                       .titulo = pagamento["TITULO"].AsLargeInt(),
                                       .operacao = fatOperacao,
                                       .cliente = pagamento["CLIENTE"].AsInteger(),
                                       .departamento = NotaInt("DEPARTAMENTO"),
                                       .duplicata = pagamento.Texto("DUPLICATA"),
                                       .tipo = tipo,
                                       .valor = Condicao()["VAL_OPERACAO_CONDICAO"].AsFloat(),
                                       .revendaTitulo = revendaTitulo});
    }

    const TLinha& FormaPagamento() const
    {
        if (execucao.formaPagamento.empty())
            throw Error("Não há forma de pagamento corrente.");
        return execucao.formaPagamento.front();
    }

    void Adiantamento(QChar letra, bool integraContabil)
    {
        TLinha& condicao = Condicao();
        if (condicao["VAL_OPERACAO_CONDICAO"].AsFloat() < 0) {
            const TTituloGravado titulo = passos.GravaTituloAD(execucao, "P", integraContabil);
            if (execucao.Erro())
                return;
            int cliente = BuscaClienteFaturamentoLeasing(execucao.banco, execucao.parametros, execucao.Condicao(),
                                                         empresa, revenda, NotaInt("CONTATO"));
            if (cliente == 0)
                cliente = NotaInt("CLIENTE");
            GravaPortaria(execucao.banco, {.empresa = empresa,
                                           .revenda = revenda,
                                           .titulo = titulo.titulo,
                                           .operacao = fatOperacao,
                                           .cliente = cliente,
                                           .departamento = NotaInt("DEPARTAMENTO"),
                                           .duplicata = titulo.duplicata,
                                           .tipo = "AD",
                                           .valor = condicao["VAL_OPERACAO_CONDICAO"].AsFloat()});
        } else if (letra == 'B') {
            passos.AtualizaTitulosProposta(execucao, 'B');
        }
        if (execucao.Erro())
            return;

        const int numeroCondicao = condicao["CONDICAO"].AsInteger();
        const int contato = NotaInt("CONTATO");
        if (!execucao.argumentos.tipo.isEmpty() || condicao.Texto("REINTEGRACAO_SEPARADA") == u"S") {
            bool numero = false;
            int nroDias = condicao.Texto("IDENTIFICACAO").toInt(&numero);
            if (!numero)
                nroDias = condicao["CONTADOR"].AsInteger();
            if (!passos.BuscaAdiantamentoPagamento(execucao, nroDias, numeroCondicao, contato))
                return;
            if (Nota()["TOT_SERVICOS"].AsFloat() > 0)
                ConfereSaldoAdiantamento(condicao);
        } else if (!passos.BuscaAdiantamentoPagamento(execucao, condicao["CONTADOR"].AsInteger(), numeroCondicao,
                                                      contato)) {
            return;
        }
        if (execucao.Erro())
            return;
        const TLinha& pagamento = FormaPagamento();
        const int revendaTitulo = pagamento["REVENDA_TITULO"].AsInteger();
        passos.GravaPagamentoAD(execucao, integraContabil, numeroCondicao, revendaTitulo, NotaInt("OPERACAO"));
        if (!execucao.Erro())
            Portaria(pagamento, "AD", revendaTitulo);
    }

    /// An advance that cannot take the whole condition passes the excess to the next advance condition, once.
    void ConfereSaldoAdiantamento(TLinha& condicao)
    {
        if (excessoAdiantamento > 0) {
            condicao.Define("VAL_OPERACAO_CONDICAO", condicao["VAL_OPERACAO_CONDICAO"].AsFloat() + excessoAdiantamento);
            excessoAdiantamento = 0;
        }
        const TLinha& pagamento = FormaPagamento();
        const TAdiantamentoCliente adiantamento{.empresa = empresa,
                                                .revenda = revenda,
                                                .revendaOrigem = pagamento["REVENDA_TITULO"].AsInteger(),
                                                .titulo = pagamento["TITULO"].AsLargeInt(),
                                                .duplicata = pagamento.Texto("DUPLICATA"),
                                                .cliente = pagamento["CLIENTE"].AsInteger()};
        const double saldo = RetornaSaldoAd(execucao.banco, adiantamento);
        const double valor = condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
        if (valor - saldo > Financeiro::ToleranciaDevolucao) {
            if (VerificaProxAdiantamento(execucao.banco, adiantamento, NotaInt("CONTATO"), valor)) {
                excessoAdiantamento = QELUtils::TruncaDecimais(valor - saldo, 2);
                condicao.Define("VAL_OPERACAO_CONDICAO", valor - excessoAdiantamento);
            } else {
                // The run fails without a message of its own.
                execucao.Falha();
            }
        }
    }

    double TaxaBanco(const char* coluna)
    {
        const Value banco = Condicao()["BANCO"];
        if (banco.IsNull())
            return 0;
        return execucao.banco
            .Scalar(QString("select %1 from FIN_BANCO where EMPRESA = ? and REVENDA = ? and BANCO = ?").arg(coluna),
                    {empresa, revenda, banco})
            .AsFloat();
    }

    void Parcelas()
    {
        execucao.contadores.valorTotal = execucao.contadores.valorTotalPcc = 0;
        execucao.contadores.totCsll = execucao.contadores.totPis = execucao.contadores.totCofins = 0;
        execucao.contadores.parcelasProcessadasCR = 0;
        const bool entrada = Nota().Texto("TIPO") == u"E";
        for (execucao.parcelaAtual = 0; execucao.parcelaAtual < execucao.cronograma.size() && !execucao.Erro();
             ++execucao.parcelaAtual) {
            ++execucao.contadores.parcelasProcessadas;
            ++execucao.contadores.parcelasProcessadasCR;
            if (entrada) {
                passos.GravaTituloCP(execucao, 0, integraContabil);
            } else {
                execucao.contadores.taxa = TaxaBanco("TAXA_ADMINISTRADORA_TR");
                passos.GravaTituloCR(execucao, 0);
            }
        }
        if (!entrada)
            execucao.totais.valorTotalFaturado += Condicao()["VAL_OPERACAO_CONDICAO"].AsFloat();
    }

    void ParcelaUnica()
    {
        ++execucao.contadores.parcelasProcessadas;
        execucao.contadores.valorTotal = execucao.contadores.valorTotalPcc = 0;
        execucao.contadores.parcelasProcessadasCR = 1;
        if (Nota().Texto("TIPO") == u"E")
            passos.GravaTituloCP(execucao, 0, integraContabil);
        else
            passos.GravaTituloCR(execucao, 0);
    }

    void Proposta(QChar tipo, int tipoPagamento, const QString& tipoTitulo)
    {
        passos.AtualizaTitulosProposta(execucao, tipo);
        if (!execucao.Erro() && passos.BuscaPagamentoProposta(execucao, tipoPagamento, NotaInt("CONTATO"))
            && !execucao.Erro())
            Portaria(FormaPagamento(), tipoTitulo, 0);
    }

    void MoveCartoesAnteriores()
    {
        QString historico = "LANCAMENTO REF. PEDIDO(S) : ";
        for (const TLinha& nota : execucao.nota)
            historico += nota.Texto("CONTATO") + " ";
        historico += "OPERACAO FIN: " + Nota().Texto("OPERACAO");
        if (MontaHistoricoVeiculo(execucao.banco, execucao.nota, empresa, revenda, fatOperacao,
                                  execucao.contadores.veiculo))
            historico += execucao.contadores.veiculo;
        // The earlier history and the new one are joined here, which every database accepts alike.
        const auto& contexto = execucao.contexto;
        Cursor anteriores = execucao.banco.Query(
            "select TITULO, DUPLICATA, CLIENTE, TIPO, HISTORICO from FIN_TITULO where EMPRESA = ? and REVENDA = ?"
            " and OPERACAO_ANT = ?",
            {contexto.empresa, contexto.revenda, execucao.argumentos.operacaoAnterior});
        for (const TLinha& titulo : CarregaLinhas(anteriores)) {
            // The stored history is kept whole, blanks included; one that would overflow the column stops the run.
            const QString completo = titulo["HISTORICO"].AsString() + "\r\n" + historico;
            if (completo.size() > TamanhoHistorico) {
                execucao.Falha(
                    QString("O histórico do título %1/%2 passaria de %3 caracteres ao levá-lo à operação %4.")
                        .arg(titulo.Texto("TITULO"), titulo.Texto("DUPLICATA"))
                        .arg(TamanhoHistorico)
                        .arg(Nota().Texto("OPERACAO")));
                return;
            }
            execucao.banco.Execute(QString("update FIN_TITULO set OPERACAO = ?, OPERACAO_ANT = null, HISTORICO = ?")
                                       + ChaveTitulo,
                                   {Nota()["OPERACAO"], completo, contexto.empresa, contexto.revenda, titulo["TITULO"],
                                    titulo["DUPLICATA"], titulo["CLIENTE"], titulo["TIPO"]});
        }
    }

    /// The size of `FIN_TITULO.HISTORICO`.
    static constexpr int TamanhoHistorico = 2000;

    void Cartao()
    {
        TLinha& condicao = Condicao();
        // The earlier operation's card titles are this condition's receivable already: once moved, writing the
        // condition's own card titles as well would make the card administrator owe the amount twice.
        if (execucao.argumentos.operacaoAnterior > 0) {
            MoveCartoesAnteriores();
            return;
        }
        execucao.contadores.taxa = 0;
        execucao.contadores.numeroDiasCartao = 30;
        execucao.contadores.vencimentoFixo.clear();
        if (!condicao["BANCO"].IsNull()) {
            Cursor banco = execucao.banco.Query("select TAXA_ADMINISTRADORA, NUMERO_DIAS_CARTAO, VENCIMENTO_FIXO"
                                                " from FIN_BANCO where EMPRESA = ? and REVENDA = ? and BANCO = ?",
                                                {empresa, revenda, condicao["BANCO"]});
            if (banco.Next()) {
                execucao.contadores.taxa = banco[0].AsFloat();
                execucao.contadores.numeroDiasCartao = banco[1].IsNull() ? 30 : banco[1].AsInteger();
                execucao.contadores.vencimentoFixo = banco[2].AsString().trimmed();
            }
        }
        execucao.contadores.parcelasProcessadasCartao = 0;
        execucao.contadores.numeroTituloCT = 0;
        execucao.contadores.valorTotal = execucao.contadores.valorTotalPcc = 0;
        const int parcelas = condicao["NUMERO_PARCELAS_CARTAO"].AsInteger();
        execucao.contadores.parcelasCartao = parcelas == 0 ? 1 : parcelas;
        CalculaParcelasCartao();
        while (execucao.contadores.parcelasProcessadasCartao < execucao.contadores.parcelasCartao && !execucao.Erro()) {
            ++execucao.contadores.parcelasProcessadasCartao;
            passos.GravaTituloCT(execucao);
        }
    }

    void CalculaParcelasCartao()
    {
        const TLinha& condicao = Condicao();
        Financeiro::TRegraCartao regra{.valorCondicao = condicao["VAL_OPERACAO_CONDICAO"].AsFloat(),
                                       .taxa = execucao.contadores.taxa,
                                       .parcelas = execucao.contadores.parcelasCartao,
                                       .descontaTaxaNoPagamento = condicao.Texto("DESCONTAR_TAXA_ADMIN_PAGTO") == u"S"};
        Cursor banco = execucao.banco.Query("select AREDONDAR_NA_PRIMEIRA_PARCELA, TIPO_ARREDONDAMENTO from FIN_BANCO"
                                            " where EMPRESA = ? and REVENDA = ? and BANCO = ?",
                                            {condicao["EMPRESA"], condicao["REVENDA"], condicao["BANCO"]});
        if (banco.Next()) {
            regra.restoNaPrimeira = banco[0].AsString().trimmed() == u"S";
            const QString modo = banco[1].AsString().trimmed();
            regra.modoArredondamento = modo.isEmpty() ? "P" : modo;
        }
        execucao.contadores.cartao = Financeiro::CalculaParcelasCartao(regra);
    }

    bool integraContabil = false;

    void Despacha(QChar letra)
    {
        switch (letra.unicode()) {
        case 'A':
        case 'B': Adiantamento(letra, integraContabil); break;
        case 'C':
        case 'D':
            GravaTituloCaixa(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.contadores,
                             execucao.erro,
                             {.empresa = empresa,
                              .revenda = revenda,
                              .fatOperacao = fatOperacao,
                              .tipoIntegracao = tipoIntegracao,
                              .integraContabil = integraContabil,
                              .testaCaixaAberto = execucao.argumentos.testaCaixaAberto});
            break;
        case 'F': Parcelas(); break;
        case 'N': ParcelaUnica(); break;
        case 'H':
            if (!chequeFeito) {
                chequeFeito = true;
                Proposta('H', 1, "CH");
            }
            break;
        case 'P':
            execucao.contadores.parcelasProcessadasChequePre = 0;
            passos.GravaTituloCH(execucao);
            break;
        case 'Q':
        case 'T': Cartao(); break;
        case 'R': Proposta('R', 2, "CT"); break;
        case 'V':
            if (Nota().Texto("TIPO") == u"E")
                passos.BaixaTituloReceberUsado(execucao);
            break;
        default: break;
        }
    }

    void Executa()
    {
        execucao.totais.integrou = false;
        execucao.contadores.parcelasProcessadas = 0;
        execucao.devolucao.valorDevolucao = 0;
        const Value original = Nota()["FATOPERACAO_ORIGINAL"];
        if (Devolucao() && !execucao.condicoes.empty()) {
            passos.CarregaTitulosDevolucao(execucao, "ADT", original.AsInteger());
            if (!execucao.Erro())
                passos.CarregaTitulosDevolucao(execucao, "FC", original.AsInteger());
            const TLinha& primeira = execucao.condicoes.front();
            if (!execucao.Erro() && primeira.Texto("DEVOLUCAO_AUTOMATICA") == u"S"
                && primeira.Texto("DEVOLUCAO_AUTOMATICA_CARTAO") == u"S")
                passos.CarregaTitulosDevolucao(execucao, "T", original.AsInteger());
        }
        for (execucao.condicaoAtual = 0; execucao.condicaoAtual < execucao.condicoes.size() && !execucao.Erro();
             ++execucao.condicaoAtual) {
            const TLinha& condicao = Condicao();
            integraContabil = false;
            QChar letra = condicao.Letra("TIPO_PAGTO");
            if (Devolucao()) {
                if (letra != 'D' && letra != 'C' && condicao.Texto("DEVOLUCAO_AUTOMATICA") == u"S"
                    && !original.IsNull()) {
                    letra = ' ';
                    CarregaCondicaoDias(execucao, empresa);
                    if (condicao.Texto("DEVOLUCAO_AUTOMATICA_CARTAO") != u"S")
                        passos.CarregaTitulosDevolucao(execucao, condicao.Texto("TIPO_PAGTO"), original.AsInteger());
                }
                integraContabil = condicao.Texto("INT_CONTABIL_DEV") == u"T";
            }
            if (execucao.Erro())
                break;
            if (Nota().Texto("TIPO") == u"S")
                execucao.totais.valorTotalNota += condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
            CarregaCondicaoDias(execucao, empresa);
            execucao.contadores.taxa = 0;
            Despacha(letra);
        }
    }
};

} // namespace

void GeraTitulosCondicoes(TExecucaoIntegracao& execucao, TPassosIntegracao& passos, QChar tipoIntegracao)
{
    TDespacho{.execucao = execucao, .passos = passos, .tipoIntegracao = tipoIntegracao}.Executa();
}
