#include "finance/devolucao.h"

#include "finance/cancelamento.h"
#include "finance/consultas.h"
#include "finance/execucao.h"
#include "finance/nota.h"
#include "finance/passos.h"
#include "finance/proposta.h"
#include "finance/titulos.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"
#include "utils/lists.h"

#include <cmath>

namespace {

const QString AssuntoCredito = "AVISO CRÉDITO REF. DEVOLUÇÃO";

/// The processing date at the time of day: the time stamp of the run's messages.
QDateTime Momento(QDate dataAtual)
{
    return QDateTime(dataAtual, Clock::Now().time());
}

/// From `momento` on, the first second at which the system has sent no message.
QDateTime SegundoLivre(Database& banco, QDateTime momento)
{
    momento = momento.addMSecs(-momento.time().msec());
    while (banco
               .Scalar("select count(*) from GER_MENSAGEM where USUARIO_ORIGEM = 0 and DTA_MENSAGEM >= ?"
                       " and DTA_MENSAGEM < ?",
                       {momento, momento.addSecs(1)})
               .AsInteger()
           > 0)
        momento = momento.addSecs(1);
    return momento;
}

// A longer subject or text is cut to the size of its column, so that a long alert is still delivered.
constexpr qsizetype TamanhoAssunto = 100;
constexpr qsizetype TamanhoMensagem = 2000;

void GravaMensagem(Database& banco, const QDateTime& momento, int destino, const QString& assunto,
                   const QString& mensagem)
{
    banco.Execute("insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM,"
                  " SITUACAO) values (?, 0, ?, ?, ?, 'N')",
                  {momento, destino, assunto.left(TamanhoAssunto), mensagem.left(TamanhoMensagem)});
}

} // namespace

void TDevolucaoTitulos::GravaDevolucaoTitulo(const TLinha& titulo)
{
    TExecucaoIntegracao& execucao = m_execucao;
    Database& banco = execucao.banco;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    const Parameters chave{argumentos.empresa,  argumentos.revenda, titulo["TITULO"],
                           titulo["DUPLICATA"], titulo["CLIENTE"],  titulo["TIPO"]};
    double aberto =
        titulo["VAL_TITULO"].AsFloat()
        - banco.Scalar(QString("select coalesce(sum(VAL_DEVOLUCAO), 0) from FIN_DEVOLUCAO") + ChaveTitulo, chave)
              .AsFloat();
    // An advance to pay counts twice against what is returned.
    if (titulo.Texto("TIPO") == u"AD" && titulo.Texto("PAGAR_RECEBER") == u"P")
        execucao.devolucao.totalDevolvido -= 2 * aberto;
    aberto -=
        banco.Scalar(QString("select coalesce(sum(VAL_PAGAMENTO), 0) from FIN_TITULO_PAGAMENTO") + ChaveTitulo, chave)
            .AsFloat();
    const double resta = execucao.devolucao.valorDevolucao - execucao.devolucao.totalDevolvido;
    const double valor = resta >= aberto ? aberto : resta;
    execucao.devolucao.totalDevolvido += valor;
    try {
        execucao.titulos.InsereDevolucao(
            {.chave = {.empresa = argumentos.empresa,
                       .revenda = argumentos.revenda,
                       .titulo = titulo["TITULO"].AsLargeInt(),
                       .duplicata = titulo.Texto("DUPLICATA"),
                       .cliente = titulo["CLIENTE"].AsInteger(),
                       .tipo = titulo.Texto("TIPO")},
             .dtaDevolucao = execucao.devolucao.dataDevolucao,
             .valDevolucao = valor,
             .usuario = execucao.Nota()["USUARIO"].IsNull() ? std::nullopt
                                                            : std::optional(execucao.Nota()["USUARIO"].AsInteger()),
             .historico = "VALOR REFERENTE DEVOLUCAO CONF NF: " + QString::number(execucao.devolucao.notaDevolucao)});
    } catch (const DatabaseError& erro) {
        execucao.Falha(erro);
    }
    if (std::abs(valor - aberto) <= 0.001 && !execucao.Erro()) {
        Parameters valores{execucao.dataAtual};
        for (const Value& v : chave.Positional())
            valores.Add(v);
        try {
            banco.Execute(QString("update FIN_TITULO set STATUS = 'DE', DTA_ULTIMA_ALTERACAO = ?") + ChaveTitulo,
                          valores);
        } catch (const DatabaseError& erro) {
            execucao.Falha(erro);
        }
    }
}

void TDevolucaoTitulos::Liquida(const std::vector<TLinha>& titulos)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    for (const TLinha& titulo : titulos) {
        if (execucao.Erro())
            break;
        const QString tipo = titulo.Texto("TIPO");
        const QString status = titulo.Texto("STATUS");
        if (tipo == u"CX" || tipo == u"AD" || tipo == u"CH" || titulo.Texto("DEVOLUCAO_AUTOMATICA") != u"S"
            || titulo.Texto("EXCLUI_TITULO_NA_DEVOLUCAO") != u"S" || (status != u"EM" && status != u"PP")
            || execucao.devolucao.totalDevolvido >= execucao.devolucao.valorDevolucao)
            continue;
        GravaDevolucaoTitulo(titulo);
        execucao.banco.Execute(
            "delete from FIN_TITULO_ORIGEM where EMPRESA = ? and REVENDA = ? and FATOPERACAO = ?"
            " and OPERACAO = ?",
            {argumentos.empresa, argumentos.revenda, argumentos.fatOperacao, execucao.Nota()["OPERACAO"]});
    }
}

void TDevolucaoTitulos::LancaRestante(QChar pagarReceber)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    const double falta =
        RoundDecimal(execucao.devolucao.valorDevolucao, 2) - RoundDecimal(execucao.devolucao.totalDevolvido, 2);
    if (falta < 0.005)
        return;
    execucao.contadores.parcelasProcessadas = 1;
    execucao.contadores.parcelasProcessadasCR = 1;
    if (!CarregaInformacaoNota(execucao, argumentos.empresa, argumentos.revenda, argumentos.fatOperacao, {})
        || !CarregaCondicoesNota(execucao, argumentos.empresa, argumentos.revenda, argumentos.fatOperacao, {}))
        return;
    const TLinha& nota = execucao.Nota();
    TPassosIntegracao& passos = m_passos;
    if (nota.Texto("TIPO") == u"E") {
        if (BuscaTipoDevolucaoAutomatica(execucao.banco, argumentos.empresa, argumentos.revenda) == 2) {
            // The advance stands for the shortfall, not for the whole condition.
            TLinha& condicao = execucao.Condicao();
            const Value valor = condicao["VAL_OPERACAO_CONDICAO"];
            condicao.Define("VAL_OPERACAO_CONDICAO", RoundDecimal(falta, 2));
            passos.GravaTituloAD(execucao, QString(pagarReceber), false);
            condicao.Define("VAL_OPERACAO_CONDICAO", valor);
            if (!execucao.Erro())
                AvisaCreditoDevolucao("FOI LANÇADO UM ADIANTAMENTO PARA O CLIENTE: " + nota.Texto("NOME"));
        } else {
            passos.GravaTituloCP(execucao, falta, false);
            if (!execucao.Erro())
                AvisaCreditoDevolucao("FOI LANÇADO UM TÍTULO A PAGAR PARA O CLIENTE: " + nota.Texto("NOME"));
        }
    } else
        passos.GravaTituloCR(execucao, falta);
    // What the remainder title stands for is returned: a later pass does not credit it again.
    if (!execucao.Erro())
        execucao.devolucao.totalDevolvido += falta;
}

void TDevolucaoTitulos::LancaDevolucaoTitulos()
{
    TExecucaoIntegracao& execucao = m_execucao;
    execucao.LimpaErro();
    execucao.devolucao.totalDevolvido = 0;
    std::vector<TLinha> titulos;
    if (TCancelamentoFinanceiro(execucao, m_passos)
            .CarregaTitulosLancados(execucao.Nota()["OPERACAO"].AsInteger(), -1, {}, {}, 'D', titulos)) {
        Liquida(titulos);
        if (!execucao.Erro())
            LancaRestante('P');
    }
    if (execucao.Erro())
        return;
    titulos = TTitulosProposta(execucao.banco, execucao.argumentos, execucao.erro)
                  .BuscaTitulosLancadosProposta(execucao.Nota()["CONTATO"].AsInteger());
    if (!titulos.empty()) {
        Liquida(titulos);
        if (!execucao.Erro())
            LancaRestante('R');
    }
}

void TDevolucaoTitulos::AvisaCreditoDevolucao(const QString& mensagem)
{
    TExecucaoIntegracao& execucao = m_execucao;
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    const QString lista =
        execucao.banco
            .Scalar("select USU_ALERTA_DEVOLUCAO from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                    {argumentos.empresa, argumentos.revenda})
            .AsString();
    // Only whole numbers of the stored list name users.
    const std::vector<int> usuarios = QELUtils::InteirosDaLista(lista);
    if (usuarios.empty())
        return;
    const QDateTime momento = Momento(execucao.dataAtual);
    for (const int usuario : usuarios)
        if (execucao.banco.Scalar("select count(*) from GER_USUARIO where USUARIO = ?", {usuario}).AsInteger() > 0)
            GravaMensagem(execucao.banco, momento, usuario, AssuntoCredito, mensagem);
}

void EnviaMensagemUsuariosFuncao(Database& banco, QDate dataAtual, int funcao, const QString& assunto,
                                 const QString& mensagem)
{
    Cursor linhas = banco.Query("select USUARIO from GER_FUNCAO_USUARIO where FUNCAO = ? order by USUARIO", {funcao});
    QDateTime momento = Momento(dataAtual);
    for (const TLinha& usuario : CarregaLinhas(linhas)) {
        momento = SegundoLivre(banco, momento);
        GravaMensagem(banco, momento, usuario["USUARIO"].AsInteger(), assunto, mensagem);
    }
}
