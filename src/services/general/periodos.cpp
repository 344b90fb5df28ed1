#include "services/general/periodos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "utils/text.h"

#include <QFileInfo>

namespace {

constexpr auto ChaveDoPeriodo = " GP.EMPRESA = ? and GP.REVENDA = ? and GP.MENU = ? and GP.DATA_INICIO = ?"
                                " and GP.DATA_FIM = ? ";

Parameters Parametros(const TChavePeriodo& periodo)
{
    return {periodo.empresa, periodo.revenda, periodo.menu, periodo.inicio, periodo.fim};
}

/// The table's greatest `ID` plus 1, read just before the insert.
int NovoId(Database& banco, const char* tabela)
{
    return banco.Scalar(QString("select coalesce(max(ID), 0) + 1 from %1").arg(tabela)).AsInteger();
}

/// In a configuration file a value takes one line.
constexpr auto QuebraNoArquivo = "$|#";

/// Writes the rows of one movement as they go.
class TGravacao
{
public:
    TGravacao(TdmConexao& conexao, int movimentacao) : m_conexao(conexao), m_movimentacao(movimentacao) {}

    void InsereConfTela(const QString& tipo, const QString& campo, const QString& configuracao)
    {
        m_conexao.Banco().Execute(
            "insert into GER_PERIODO_MOV_CONFTELA"
            " (ID, ID_PERIODO_MOVIMENTACAO, TIPO, CAMPO, CONFIGURACAO) values (?, ?, ?, ?, ?)",
            {NovoId(m_conexao.Banco(), "GER_PERIODO_MOV_CONFTELA"), m_movimentacao, tipo, campo, configuracao});
    }

    void InsereLogPeriodo(const QString& tipo, const QString& campo, const QString& anterior, const QString& atual)
    {
        m_conexao.Banco().Execute(
            "insert into GER_PERIODO_MOV_LOG"
            " (ID, ID_PERIODO_MOVIMENTACAO, TIPO, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL)"
            " values (?, ?, ?, ?, ?, ?)",
            {NovoId(m_conexao.Banco(), "GER_PERIODO_MOV_LOG"), m_movimentacao, tipo, campo, anterior, atual});
    }

    /// Logs an entry whose value differs from the one in the screen saved before, when that one had it.
    void RegistraAlteracaoTela(const QString& anterior, const TEntradaTela& entrada)
    {
        const std::optional<QString> valorAnterior = EstadoControles::Valor(anterior, entrada.entrada.nome);
        if (!valorAnterior || *valorAnterior == entrada.entrada.valor)
            return;
        const auto exibe = [&](const QString& valor) { return entrada.exibicao ? entrada.exibicao(valor) : valor; };
        const QString descricao = entrada.descricao.trimmed();
        constexpr int TamanhoDoCampo = 250;
        InsereLogPeriodo("A", (descricao.isEmpty() ? entrada.entrada.nome : descricao).left(TamanhoDoCampo),
                         exibe(*valorAnterior), exibe(entrada.entrada.valor));
    }

private:
    TdmConexao& m_conexao;
    int m_movimentacao;
};

} // namespace

QString TTelaGravada::Dados(const QString& nome) const
{
    const auto achado = std::ranges::find_if(
        dados, [&](const TDadosTela& tela) { return tela.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    return achado == dados.end() ? QString() : achado->json;
}

void TPeriodos::SalvaPeriodo(const TChavePeriodo& periodo, const QString& status, const TTelaSalva& tela,
                             const QString& arquivo)
{
    if (status != "F" && status != "A" && status != "C" && status != "G")
        return;
    Database& banco = m_conexao.Banco();
    Transaction transacao(banco);
    const QDateTime agora = Clock::Now();
    const QString statusPeriodo = status == "G" ? "A" : status;
    Cursor existente = banco.Query(QString("select GP.ID from GER_PERIODO GP where %1 and GP.STATUS <> 'C'"
                                           " order by GP.ID desc")
                                       .arg(ChaveDoPeriodo),
                                   Parametros(periodo));
    int idPeriodo = 0;
    if (existente.Next()) {
        idPeriodo = existente[0].AsInteger();
        banco.Execute("update GER_PERIODO set STATUS = ? where ID = ?", {statusPeriodo, idPeriodo});
    } else if (status == "A" || status == "C") {
        return;
    } else {
        idPeriodo = NovoId(banco, "GER_PERIODO");
        banco.Execute("insert into GER_PERIODO"
                      " (ID, EMPRESA, REVENDA, MENU, DATA_INICIO, DATA_FIM, STATUS, DATA_INCLUSAO)"
                      " values (?, ?, ?, ?, ?, ?, ?, ?)",
                      {idPeriodo, periodo.empresa, periodo.revenda, periodo.menu, periodo.inicio, periodo.fim,
                       statusPeriodo, agora});
    }

    const int idMovimentacao = NovoId(banco, "GER_PERIODO_MOVIMENTACAO");
    banco.Execute("insert into GER_PERIODO_MOVIMENTACAO (ID, ID_PERIODO, STATUS, USUARIO, DATA_INCLUSAO)"
                  " values (?, ?, ?, ?, ?)",
                  {idMovimentacao, idPeriodo, status, m_conexao.Contexto().Usuario, agora});

    if (status == "F" && !arquivo.trimmed().isEmpty() && QFileInfo(arquivo).isFile()) {
        banco.Execute(
            "insert into GER_PERIODO_MOV_ARQ (ID, ID_PERIODO_MOVIMENTACAO, NOME_ARQUIVO, ARQUIVO)"
            " values (?, ?, ?, ?)",
            {NovoId(banco, "GER_PERIODO_MOV_ARQ"), idMovimentacao, QFileInfo(arquivo).fileName(), ReadFile(arquivo)});
    }

    if (status == "G") {
        Cursor anterior = banco.Query("select GPMC.CONFIGURACAO, GPMC.ID_PERIODO_MOVIMENTACAO"
                                      " from GER_PERIODO_MOVIMENTACAO GPM"
                                      " join GER_PERIODO_MOV_CONFTELA GPMC on GPMC.ID_PERIODO_MOVIMENTACAO = GPM.ID"
                                      " where GPM.ID_PERIODO = ? and GPMC.TIPO = 'T'"
                                      " order by GPM.ID desc",
                                      {idPeriodo});
        const bool haAnterior = anterior.Next();
        const QString textoAnterior = haAnterior ? anterior[0].AsString() : QString();
        const std::optional<int> movimentacaoAnterior =
            haAnterior ? std::optional(anterior[1].AsInteger()) : std::nullopt;

        TGravacao gravacao(m_conexao, idMovimentacao);
        QList<TEntradaEstado> entradas;
        for (const TEntradaTela& entrada : tela.entradas) {
            entradas << entrada.entrada;
            gravacao.RegistraAlteracaoTela(textoAnterior, entrada);
        }
        for (const TDadosTela& dados : tela.dados)
            gravacao.InsereConfTela("C", dados.nome, dados.json);
        gravacao.InsereConfTela("T", {}, EstadoControles::Texto(entradas));
        if (movimentacaoAnterior)
            banco.Execute("delete from GER_PERIODO_MOV_CONFTELA where ID_PERIODO_MOVIMENTACAO = ?",
                          {*movimentacaoAnterior});
    }
    transacao.Commit();
}

QString TPeriodos::BaixaArquivoPeriodo(const TChavePeriodo& periodo, const QString& pasta)
{
    if (pasta.trimmed().isEmpty())
        return {};
    Cursor movimentacao = m_conexao.Consulta(QString("select GPV.ID from GER_PERIODO GP"
                                                     " join GER_PERIODO_MOVIMENTACAO GPV on GPV.ID_PERIODO = GP.ID"
                                                     " where %1 and GP.STATUS = 'F' and GPV.STATUS = 'F'"
                                                     " order by GPV.ID desc")
                                                 .arg(ChaveDoPeriodo),
                                             Parametros(periodo));
    return movimentacao.Next() ? BaixaArquivoPeriodo(movimentacao[0].AsFloat(), pasta) : QString();
}

QString TPeriodos::BaixaArquivoPeriodo(double idMovimentacao, const QString& pasta)
{
    QString destino = pasta.trimmed();
    if (destino.isEmpty())
        return {};
    if (!destino.endsWith('/') && !destino.endsWith('\\'))
        destino += '/';
    Cursor arquivo = m_conexao.Consulta("select ARQUIVO, NOME_ARQUIVO from GER_PERIODO_MOV_ARQ"
                                        " where ID_PERIODO_MOVIMENTACAO = ?",
                                        {idMovimentacao});
    if (!arquivo.Next())
        return {};
    const QString nome = QELUtils::UltimoComponente(arquivo[1].AsString());
    if (nome.isEmpty())
        return {};
    SaveFile(destino + nome, arquivo[0].AsBytes());
    return destino + nome;
}

QString TPeriodos::BuscaSituacaoPeriodo(const TChavePeriodo& periodo)
{
    Cursor situacao = m_conexao.Consulta(
        QString("select GP.STATUS from GER_PERIODO GP where %1 order by GP.ID desc").arg(ChaveDoPeriodo),
        Parametros(periodo));
    return situacao.Next() ? situacao[0].AsString() : QString();
}

std::optional<TTelaGravada> TPeriodos::TelaGravada(const TChavePeriodo& periodo)
{
    Cursor movimentacao = m_conexao.Consulta(QString("select GPV.ID from GER_PERIODO GP"
                                                     " join GER_PERIODO_MOVIMENTACAO GPV on GPV.ID_PERIODO = GP.ID"
                                                     " where %1 and GP.STATUS <> 'C' and GPV.STATUS = 'G'"
                                                     " order by GPV.ID desc")
                                                 .arg(ChaveDoPeriodo),
                                             Parametros(periodo));
    if (!movimentacao.Next())
        return std::nullopt;
    Cursor linhas = m_conexao.Consulta("select TIPO, CAMPO, CONFIGURACAO from GER_PERIODO_MOV_CONFTELA"
                                       " where ID_PERIODO_MOVIMENTACAO = ? order by ID",
                                       {movimentacao[0]});
    TTelaGravada tela;
    bool vazia = true;
    for (; linhas.Next(); vazia = false) {
        if (linhas[0].AsString() == "T")
            tela.texto = linhas[2].AsString();
        else
            tela.dados.append({linhas[1].AsString(), linhas[2].AsString()});
    }
    return vazia ? std::nullopt : std::optional(tela);
}

void TPeriodos::LimpaTelas(const TChavePeriodo& periodo)
{
    m_conexao.Banco().Execute(QString("delete from GER_PERIODO_MOV_CONFTELA where ID_PERIODO_MOVIMENTACAO in"
                                      " (select GPV.ID from GER_PERIODO GP"
                                      " join GER_PERIODO_MOVIMENTACAO GPV on GPV.ID_PERIODO = GP.ID where %1)")
                                  .arg(ChaveDoPeriodo),
                              Parametros(periodo));
}

bool TPeriodos::GravaConfig(const QString& arquivo, const TChavePeriodo& periodo, const QString& janela)
{
    const std::optional<TTelaGravada> tela = TelaGravada(periodo);
    if (!tela)
        return false;
    const auto linha = [](const QString& nome, const QString& valor) {
        return QString(nome + "=" + valor).replace("\r\n", QuebraNoArquivo) + "\r\n";
    };
    QString texto = "[" + janela + "]\r\n";
    for (const TDadosTela& dados : tela->dados)
        texto += linha(dados.nome, dados.json);
    texto += linha("Components", tela->texto);
    SaveFile(arquivo, ToWindows1252(texto));
    return true;
}

TTelaGravada TPeriodos::LeConfig(const QString& arquivo)
{
    TTelaGravada tela;
    const QStringList linhas = FromWindows1252(ReadFile(arquivo)).split(QRegularExpression("\r?\n"));
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf('=');
        if (linha.startsWith('[') || igual <= 0)
            continue;
        const QString nome = linha.left(igual);
        const QString valor = linha.mid(igual + 1);
        if (nome.compare("Components", Qt::CaseInsensitive) == 0)
            tela.texto = QString(valor).replace(QuebraNoArquivo, "\r\n");
        else
            tela.dados.append({nome, valor});
    }
    return tela;
}
