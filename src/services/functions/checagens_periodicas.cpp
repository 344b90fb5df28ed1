#include "services/functions/checagens_periodicas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/general/geral_server.h"
#include "services/general/relatos_erro.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"
#include "utils/text.h"

namespace {

const QString Tablespaces[] = {
    // Oracle
    "select D.TABLESPACE_NAME, D.AUTOEXTENSIBLE,"
    " round(sum(D.MAXBYTES) / 1048576) TAMANHO_MAXIMO,"
    " round(sum(D.BYTES) / 1048576) TAMANHO_REAL,"
    " round((sum(D.BYTES) - coalesce(max(F.LIVRE), 0)) / 1048576) ESPACO_OCUPADO,"
    " coalesce(100 * max(F.LIVRE) / nullif(sum(D.BYTES), 0), 0) PERCENTUAL_LIVRE"
    " from SYS.DBA_DATA_FILES D"
    " join SYS.DBA_TABLESPACES T on T.TABLESPACE_NAME = D.TABLESPACE_NAME"
    " left join (select TABLESPACE_NAME, sum(BYTES) LIVRE from SYS.DBA_FREE_SPACE group by TABLESPACE_NAME) F"
    " on F.TABLESPACE_NAME = D.TABLESPACE_NAME"
    " where T.CONTENTS = 'PERMANENT' and D.TABLESPACE_NAME not in ('SYSAUX', 'SYSTEM')"
    " group by D.TABLESPACE_NAME, D.AUTOEXTENSIBLE"
    " order by 4 desc",
    // SQL Server
    "select NAME TABLESPACE_NAME, case when GROWTH = 0 then 'NO' else 'YES' end AUTOEXTENSIBLE,"
    " MAX_SIZE / 128 TAMANHO_MAXIMO, round(SIZE / 128.0, 0) TAMANHO_REAL,"
    " round(SIZE / 128.0, 0) - (round(SIZE / 128.0, 0) - cast(fileproperty(NAME, 'SpaceUsed') as int) / 128.0)"
    " ESPACO_OCUPADO,"
    " coalesce(round(100 * (round(SIZE / 128.0, 0) - cast(fileproperty(NAME, 'SpaceUsed') as int) / 128.0)"
    " / nullif(case when round(SIZE / 128.0, 0) = 0 then 1 else round(SIZE / 128.0, 0) end, 0), 2), 0.00)"
    " PERCENTUAL_LIVRE"
    " from SYS.DATABASE_FILES where TYPE_DESC = 'ROWS'"
    " order by 4 desc",
};

/// Two decimals in the Brazilian form, as every message to a person writes its numbers.
QString Duas(double valor)
{
    return FormatFixed(valor, 2);
}

const QString Conselho = " Em caso de dúvidas contate seu administrador do banco de dados.";

} // namespace

QStringList AvisosEspaco(const QList<TEspacoTablespace>& espacos, double pctLivre, double tamanhoMaximoBD)
{
    QStringList avisos;
    double ocupado = 0;
    for (const TEspacoTablespace& espaco : espacos) {
        const bool pouco = pctLivre >= qRound(espaco.percentualLivre);
        if (pouco && !espaco.autoExtensivel) {
            avisos << QString(
                          "O tamanho da tablespace <%1> precisará ser aumentado em breve e a mesma não está definida"
                          " como autoexpansível. Percentual de espaço livre [%2].")
                              .arg(espaco.nome, Duas(espaco.percentualLivre))
                          + Conselho;
        } else if (pouco && espaco.tamanhoMaximo > 0) {
            const double livre = 100 - espaco.espacoOcupado / espaco.tamanhoMaximo * 100;
            if (pctLivre >= livre)
                avisos << QString(
                              "O tamanho da tablespace <%1> precisará ser aumentado em breve e a mesma já está com o"
                              " seu tamanho máximo. Percentual de espaço livre [%2].")
                                  .arg(espaco.nome, Duas(livre))
                              + Conselho;
        }
        ocupado += espaco.espacoOcupado;
    }
    if (tamanhoMaximoBD > 0) {
        const double livre = 100 - ocupado * 100 / tamanhoMaximoBD;
        if (pctLivre >= livre)
            avisos << QString(
                          "O tamanho máximo da base de dados definido em Empresas e Revendas, aba [Parâmetros], subaba"
                          " [Troca de Senha/Banco de Dados] está para ser atingido. Percentual de espaço livre [%1].")
                              .arg(Duas(livre))
                          + Conselho;
    }
    return avisos;
}

QString RelatorioInconsistenciasLocacao(const QList<TNotaLocacao>& notas)
{
    if (notas.isEmpty())
        return {};
    const QString separador = "+------+------+--------------+-------+--------+-------+";
    QString relatorio = "+-----------------------------------------------------+\r\n"
                        "|Inconsistências de movimentações de locações         |\r\n"
                        + separador + "\r\n| Emp. | Rev. | Nota         | Série | Trans. | Cont. |\r\n" + separador
                        + "\r\n";
    const auto coluna = [](const QString& valor, int largura) { return QELUtils::AlinhaTexto(valor, largura, u'E'); };
    for (const TNotaLocacao& nota : notas)
        relatorio += "| " + coluna(QString::number(nota.empresa), 4) + " | " + coluna(QString::number(nota.revenda), 4)
                     + " | " + coluna(QString::number(nota.numero), 12) + " | " + coluna(nota.serie, 5) + " | "
                     + coluna(nota.transacao, 6) + " | " + coluna(QString::number(nota.contador), 5) + " |\r\n";
    relatorio += separador;
    constexpr int Limite = 1956;
    if (relatorio.size() > Limite)
        relatorio = relatorio.left(Limite) + "\r\nResultado maior que o tamanho permitido...";
    return relatorio;
}

void TChecagensPeriodicas::VerificaTablespaces(const TMessageCallback& cbPfMensagem)
{
    TdmConexao& conexao = m_geral.Conexao();
    Cursor limites = conexao.Banco().Query(
        "select PCT_LIVRE_BD, TAMANHO_MAXIMO_BD from GER_REVENDA where EMPRESA = 1 and REVENDA = 1");
    const bool temLimites = limites.Next();
    const double pctLivre = temLimites ? limites["PCT_LIVRE_BD"].AsFloat() : 0;
    const double tamanhoMaximo = temLimites ? limites["TAMANHO_MAXIMO_BD"].AsFloat() : 0;
    const DatabaseKind tipo = conexao.Sql().Kind();
    if (pctLivre > 0 && (tipo == DatabaseKind::Oracle || tipo == DatabaseKind::SqlServer))
        for (const QString& aviso : AvisosEspaco(LeEspacos(), pctLivre, tamanhoMaximo))
            cbPfMensagem.Envia(MessageKind::Warning, aviso);
    VerificaServicoAtualizador(cbPfMensagem);
}

QList<TEspacoTablespace> TChecagensPeriodicas::LeEspacos()
{
    Database& banco = m_geral.Conexao().Banco();
    Cursor linhas = banco.Query(Tablespaces[banco.Sql().Kind() == DatabaseKind::Oracle ? 0 : 1]);
    QList<TEspacoTablespace> espacos;
    while (linhas.Next())
        espacos.append({.nome = linhas["TABLESPACE_NAME"].AsString(),
                        .autoExtensivel = linhas["AUTOEXTENSIBLE"].AsString() != u"NO",
                        .tamanhoMaximo = linhas["TAMANHO_MAXIMO"].AsFloat(),
                        .espacoOcupado = linhas["ESPACO_OCUPADO"].AsFloat(),
                        .percentualLivre = linhas["PERCENTUAL_LIVRE"].AsFloat()});
    return espacos;
}

void TChecagensPeriodicas::VerificaServicoAtualizador(const TMessageCallback& cbPfMensagem)
{
    const QString aviso =
        "O serviço [Zavor - Serviço atualizador da base de dados] deve ser instalado e precisa estar em"
        " execução no Windows da máquina servidora de aplicação!";
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    try {
        Database& banco = conexao.Banco();
        const QString idade = banco.Sql().Kind() == DatabaseKind::Oracle
                                  ? "(SYSDATE - ULTIMA_BUSCA_SCRIPT)"
                                  : "cast(CURRENT_TIMESTAMP - ULTIMA_BUSCA_SCRIPT as numeric(8,4))";
        const Value tempo = banco.Scalar("select " + idade + " TEMPO from GER_EMPRESA where EMPRESA = 1");
        if (tempo.IsNull() || tempo.AsFloat() - 1 <= 0.0005)
            return;
        banco.Execute("insert into GER_LOG_ERRO (USUARIO, DTA_ERRO, FORMULARIO, EMESSAGE, SQL, MENSAGEM, EMPRESA,"
                      " REVENDA, ZAVOR_GVX) values (?, ?, null, null, null, ?, null, null, 'B')",
                      {aplicacao.Usuario, aplicacao.DataHora(false, true), aviso});
    } catch (const Error&) {
        return;
    }
    cbPfMensagem.Envia(MessageKind::Warning, aviso);
}

void TChecagensPeriodicas::ConsisteMovimentosLocacoes(const TMessageCallback& cbPfMensagem)
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    const QString metodo =
        conexao.Banco()
            .Scalar("select coalesce(METODO_CONSISTE_MOV, 'D') METODO_CONSISTE_MOV from LOC_PARAMETRO"
                    " where EMPRESA = ? and REVENDA = ?",
                    {aplicacao.Empresa, aplicacao.Revenda})
            .AsString()
            .left(1);
    if (metodo.isEmpty() || !QStringLiteral("AELN").contains(metodo))
        return;
    const QString relatorio = MontaRelatorio();
    if (relatorio.trimmed().isEmpty())
        return;
    const bool lida = metodo == u"A" || metodo == u"E";
    GravaMensagemInterna(aplicacao.Usuario, 0, "[INCONSISTÊNCIAS MOVIMENTAÇÕES LOCAÇÕES]", relatorio, lida, true);
    if (metodo == u"A" || metodo == u"L")
        cbPfMensagem.Envia(MessageKind::Warning, "Encontrada inconsistências nas referências das Notas Fisicais de"
                                                 " locações com as movimentações dos contratos.");
}

QString TChecagensPeriodicas::MontaRelatorio()
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Cursor linhas = conexao.Banco().Query(
        "select C.EMPRESA, C.REVENDA, C.NUMERO_NOTA_FISCAL, C.SERIE_NOTA_FISCAL, C.TIPO_TRANSACAO, C.CONTADOR, C.STATUS"
        " from FAT_MOVIMENTO_CAPA C"
        " where C.EMPRESA = ? and C.REVENDA = ? and C.MODALIDADE = 'O'"
        " and C.TOT_NOTA_FISCAL <> coalesce((select sum(case when T.NATUREZA = 'C' then M.VAL_LANCAMENTO"
        " else -M.VAL_LANCAMENTO end)"
        " from LOC_CONTRATO_MOVIMENTO M"
        " join LOC_TIPO_LANCAMENTO T on T.EMPRESA = M.EMPRESA and T.TIPO_LANCAMENTO = M.TIPO_LANCAMENTO"
        " where M.EMPRESA = C.EMPRESA and M.REVENDA = C.REVENDA and M.NUMERO_NOTA_FISCAL = C.NUMERO_NOTA_FISCAL"
        " and M.SERIE_NOTA_FISCAL = C.SERIE_NOTA_FISCAL and M.TIPO_TRANSACAO = C.TIPO_TRANSACAO"
        " and M.CONTADOR = C.CONTADOR and T.FATURAR = 'S'), -1)"
        " order by C.NUMERO_NOTA_FISCAL, C.SERIE_NOTA_FISCAL, C.TIPO_TRANSACAO, C.CONTADOR",
        {aplicacao.Empresa, aplicacao.Revenda});
    QList<TNotaLocacao> notas;
    while (linhas.Next())
        notas.append({.empresa = linhas["EMPRESA"].AsInteger(),
                      .revenda = linhas["REVENDA"].AsInteger(),
                      .numero = linhas["NUMERO_NOTA_FISCAL"].AsInteger(),
                      .serie = linhas["SERIE_NOTA_FISCAL"].AsString(),
                      .transacao = linhas["TIPO_TRANSACAO"].AsString(),
                      .contador = linhas["CONTADOR"].AsInteger()});
    return RelatorioInconsistenciasLocacao(notas);
}

void TChecagensPeriodicas::GravaMensagemInterna(int origem, int destino, const QString& assunto, const QString& texto,
                                                bool lida, bool substitui)
{
    Database& banco = m_geral.Conexao().Banco();
    const QString mesmas = " from GER_MENSAGEM where USUARIO_ORIGEM = ? and USUARIO_DESTINO = ? and ASSUNTO = ?"
                           " and SITUACAO in ('L', 'N')";
    const Parameters chave{origem, destino, assunto};
    if (substitui && banco.Scalar("select count(DTA_MENSAGEM) CONTA" + mesmas, chave).AsInteger() == 1)
        banco.Execute("delete" + mesmas, chave);
    banco.Execute(
        "insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
        " values (?, ?, ?, ?, ?, ?)",
        {m_geral.Conexao().Contexto().DataHora(false, true), origem, destino, assunto, texto, lida ? "L" : "N"});
}

void TChecagensPeriodicas::VerificaAtendemintosBalcaoPendentes(int sPCaixa, QDate sPDataCaixa)
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Database& banco = conexao.Banco();
    struct TPendente
    {
        std::vector<Value> entrada;
        Parameters balcao;
        double quantidade;
    };
    QList<TPendente> pendentes;
    Cursor linhas = banco.Query(
        "select B.ATENDE_BALCAO, B.ORDEM, B.QUANTIDADE, B.EMPRESA_NOTA_FISCAL_E, B.REVENDA_NOTA_FISCAL_E,"
        " B.NUMERO_NOTA_FISCAL_E, B.SERIE_NOTA_FISCAL_E, B.TIPO_TRANSACAO_E, B.CONTADOR_E, B.ITEM_ESTOQUE,"
        " B.ORDEM_ITEM_NF_E"
        " from PEC_PECA_BALCAO B"
        " join CAC_CONTATO C on C.EMPRESA = B.EMPRESA and C.REVENDA = B.REVENDA and C.CONTATO = B.ATENDE_BALCAO"
        " where B.EMPRESA = ? and B.REVENDA = ? and B.SITUACAO = 'N' and B.NUMERO_NOTA_FISCAL_E is not null"
        " and C.DTA_CONTATO >= ? and C.DTA_CONTATO < ?"
        " and exists (select 1 from FAT_FRENTE_CAIXA F where F.EMPRESA = B.EMPRESA and F.REVENDA = B.REVENDA"
        " and F.CAIXA = ?)"
        " order by B.ATENDE_BALCAO, B.ORDEM",
        {aplicacao.Empresa, aplicacao.Revenda, QDateTime(sPDataCaixa, QTime(0, 0)),
         QDateTime(sPDataCaixa.addDays(1), QTime(0, 0)), sPCaixa});
    while (linhas.Next())
        pendentes.append(
            {.entrada = {linhas["EMPRESA_NOTA_FISCAL_E"], linhas["REVENDA_NOTA_FISCAL_E"],
                         linhas["NUMERO_NOTA_FISCAL_E"], linhas["SERIE_NOTA_FISCAL_E"], linhas["TIPO_TRANSACAO_E"],
                         linhas["CONTADOR_E"], linhas["ITEM_ESTOQUE"], linhas["ORDEM_ITEM_NF_E"]},
             .balcao = {aplicacao.Empresa, aplicacao.Revenda, linhas["ATENDE_BALCAO"], linhas["ORDEM"]},
             .quantidade = linhas["QUANTIDADE"].AsFloat()});

    const QString restaura = "update PEC_PECA_DUAS_TRIBUTACOES set QTDE_SALDO = QTDE_SALDO + ?"
                             " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                             " and TIPO_TRANSACAO = ? and CONTADOR = ? and ITEM_ESTOQUE = ? and ORDEM_ITEM_NF = ?";
    const QString exclui = "delete from PEC_PECA_BALCAO where EMPRESA = ? and REVENDA = ? and ATENDE_BALCAO = ?"
                           " and ORDEM = ?";
    for (const TPendente& pendente : pendentes) {
        QString comando = restaura;
        QString mensagem = "Erro ao atualizar a quantidade de saldo da tabela PEC_PECA_DUAS_TRIBUTACOES";
        try {
            Transaction transacao(banco);
            // The quantity goes back in hundredths, halves away from zero.
            std::vector<Value> valores{QELUtils::ArredondaCentavosSimetrico(pendente.quantidade)};
            valores.insert(valores.end(), pendente.entrada.begin(), pendente.entrada.end());
            banco.Execute(restaura, valores);
            comando = exclui;
            mensagem = "Erro deletar os Atendimentos de Balcão, da tabela PEC_PECA_BALCAO, que não foram enviados ao"
                       " Frente de Caixa!";
            banco.Execute(exclui, pendente.balcao);
            transacao.Commit();
        } catch (const Error& erro) {
            m_geral.Erros().MensagemErro({.formulario = "Encerramento do Caixa",
                                          .mensagem = mensagem,
                                          .sql = comando,
                                          .eMessage = erro.Message(),
                                          .usuario = aplicacao.Usuario,
                                          .empresa = aplicacao.Empresa,
                                          .revenda = aplicacao.Revenda},
                                         aplicacao.DataHora());
        }
    }
}

void TChecagensPeriodicas::VerificaTablespaces()
{
    VerificaTablespaces(m_geral.MessageCallback());
}

void TChecagensPeriodicas::ConsisteMovimentosLocacoes()
{
    ConsisteMovimentosLocacoes(m_geral.MessageCallback());
}
