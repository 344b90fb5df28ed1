#include "services/functions/parts/pecas_os.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "services/general/geral_server.h"
#include "suite/pecas01.h"
#include "utils/logs.h"
#include "utils/sql_filters.h"
#include "utils/text.h"

#include <vector>

namespace {

/// The entry lines that the work-order parts of a request consume, with what each order still holds.
struct TVinculo
{
    TLinhaEntradaPeca linha;
    double quantidade = 0;
};

TLinhaEntradaPeca LinhaDoVinculo(const Cursor& c)
{
    return {.Empresa = c["EMPRESA_NOTA_FISCAL_E"].AsInteger(),
            .Revenda = c["REVENDA_NOTA_FISCAL_E"].AsInteger(),
            .NumeroNotaFiscal = c["NUMERO_NOTA_FISCAL_E"].AsInteger(),
            .SerieNotaFiscal = c["SERIE_NOTA_FISCAL_E"].AsString(),
            .TipoTransacao = c["TIPO_TRANSACAO_E"].AsString(),
            .Contador = c["CONTADOR_E"].AsInteger(),
            .ItemEstoque = c["ITEM_ESTOQUE"].AsInteger(),
            .OrdemItemNf = c["ORDEM_ITEM_NF_E"].AsInteger()};
}

constexpr auto ColunasVinculo = "OPM.EMPRESA_NOTA_FISCAL_E, OPM.REVENDA_NOTA_FISCAL_E, OPM.NUMERO_NOTA_FISCAL_E,"
                                " OPM.SERIE_NOTA_FISCAL_E, OPM.TIPO_TRANSACAO_E, OPM.CONTADOR_E, OPM.ORDEM_ITEM_NF_E";

constexpr auto JuncaoSaldo = " join PEC_PECA_DUAS_TRIBUTACOES PDT on PDT.EMPRESA = OPM.EMPRESA_NOTA_FISCAL_E"
                             " and PDT.REVENDA = OPM.REVENDA_NOTA_FISCAL_E"
                             " and PDT.NUMERO_NOTA_FISCAL = OPM.NUMERO_NOTA_FISCAL_E"
                             " and PDT.SERIE_NOTA_FISCAL = OPM.SERIE_NOTA_FISCAL_E"
                             " and PDT.TIPO_TRANSACAO = OPM.TIPO_TRANSACAO_E and PDT.CONTADOR = OPM.CONTADOR_E"
                             " and PDT.ITEM_ESTOQUE = OPO.ITEM_ESTOQUE and PDT.ORDEM_ITEM_NF = OPM.ORDEM_ITEM_NF_E";

std::vector<TVinculo> ListaPecasOSMaisTrib(TdmConexao& conexao, const TPecaSolicitada& peca)
{
    QString sql = QString("select %1, OPO.ITEM_ESTOQUE, (OPO.QUANTIDADE - coalesce(OPO.QTD_DEVOLVIDA, 0)) QUANTIDADE"
                          " from OFI_PECA_OS OPO"
                          " left join OFI_PECA_OS_MAISTRIB OPM on OPM.EMPRESA = OPO.EMPRESA"
                          " and OPM.REVENDA = OPO.REVENDA and OPM.NRO_OS = OPO.NRO_OS"
                          " and OPM.NRO_LANCAMENTO = OPO.NRO_LANCAMENTO and OPM.CONTATO = OPO.CONTATO"
                          " and OPM.NRO_SOLICITACAO = OPO.NRO_SOLICITACAO")
                      .arg(ColunasVinculo)
                  + JuncaoSaldo + " where OPO.EMPRESA = ? and OPO.REVENDA = ? and OPO.CONTATO = ?";
    Parameters parametros{peca.Empresa, peca.Revenda, peca.Contato};
    if (peca.NroSolicitacao > 0) {
        sql += " and OPO.NRO_SOLICITACAO = ?";
        parametros.Add(peca.NroSolicitacao);
    }
    if (peca.NroLancamento > 0) {
        sql += " and OPO.NRO_LANCAMENTO = ?";
        parametros.Add(peca.NroLancamento);
    }
    sql += " order by OPO.NRO_OS, OPO.NRO_LANCAMENTO, OPM.NUMERO_NOTA_FISCAL_E";
    std::vector<TVinculo> vinculos;
    Cursor c = conexao.Consulta(sql, parametros);
    while (c.Next())
        vinculos.push_back({LinhaDoVinculo(c), c["QUANTIDADE"].AsFloat()});
    return vinculos;
}

} // namespace

QString LogBitributacao(const TdmConexao& conexao)
{
    return conexao.Contexto().JuntoAoExecutavel("LogProcessoBitributacao.txt");
}

TPecasOS::TPecasOS(TdmGeralServer& geral) : m_geral(geral), m_conexao(geral.Conexao()) {}

double TPecasOS::MovimentaItem(Database& banco, int empresa, int revenda, int codigoInterno, const QString& campo,
                               const QString& opcao, double quantidade, bool usaTransacao) const
{
    ZGPecas01& pecas = ZGPecas01::Current();
    pecas.DLL_AtualizaTAplicacao(m_conexao);
    return pecas.DLL_MovimentaItemCon(banco, empresa, revenda, codigoInterno, campo, opcao, quantidade, usaTransacao);
}

double TPecasOS::MovimentaItem(int empresa, int revenda, int codigoInterno, const QString& campo, const QString& opcao,
                               double quantidade, bool usaTransacao) const
{
    return MovimentaItem(m_conexao.Banco(), empresa, revenda, codigoInterno, campo, opcao, quantidade, usaTransacao);
}

bool TPecasOS::LancaEncerramentoItem(int empresa, int revenda, int codigoInterno, const QDateTime& inicio,
                                     bool encerramento) const
{
    ZGPecas01& pecas = ZGPecas01::Current();
    pecas.DLL_AtualizaTAplicacao(m_conexao);
    return pecas.DLL_LancaEncerramentoItem(empresa, revenda, codigoInterno, inicio, encerramento);
}

bool TPecasOS::GravaPecaPendenteOS(const TPecaSolicitada& peca, int nroOS)
{
    Database& banco = m_conexao.Banco();
    Transaction transacao(banco);
    Cursor c = banco.Query(
        "select PS.KIT, PS.CONTATO, PS.NRO_SOLICITACAO, PS.NRO_LANCAMENTO, PS.ITEM_ESTOQUE, PS.QUANTIDADE,"
        " PS.VAL_DESCONTO, PS.PER_DESCONTO, PS.VAL_UNITARIO, PS.TIPO_DESCONTO, coalesce(PS.INDTOT, 1) INDTOT,"
        " S.TIPO_SERVICO, A.VENDEDOR"
        " from OFI_PECA_SOLICITADA PS"
        " join OFI_SOLICITACAO S on S.EMPRESA = PS.EMPRESA and S.REVENDA = PS.REVENDA and S.CONTATO = PS.CONTATO"
        " and S.NRO_SOLICITACAO = PS.NRO_SOLICITACAO"
        " join OFI_ATENDIMENTO A on A.EMPRESA = PS.EMPRESA and A.REVENDA = PS.REVENDA and A.CONTATO = PS.CONTATO"
        " where PS.EMPRESA = ? and PS.REVENDA = ? and PS.CONTATO = ? and PS.NRO_SOLICITACAO = ?"
        " and PS.NRO_LANCAMENTO = ?",
        {peca.Empresa, peca.Revenda, peca.Contato, peca.NroSolicitacao, peca.NroLancamento});
    if (!c.Next())
        return false;
    const int lancamento = m_geral.BuscaProximoNumeroTran(
        banco,
        {.empresa = peca.Empresa, .revenda = peca.Revenda, .tabela = "OFI_PECA_OS", .campo = QString::number(nroOS)});
    const int kit = c["KIT"].AsInteger();
    banco.Execute("insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                  " NRO_LANCAMENTO_SOL, KIT, ITEM_ESTOQUE, VENDEDOR, TIPO_SERVICO, QUANTIDADE, VAL_DESCONTO,"
                  " PER_DESCONTO, VAL_UNITARIO, TIPO_LANCAMENTO, TIPO_ATENDIMENTO, SITUACAO, TIPO_DESCONTO, INDTOT)"
                  " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '1', 'A', ?, ?)",
                  {peca.Empresa, peca.Revenda, nroOS, lancamento, c["CONTATO"], c["NRO_SOLICITACAO"],
                   c["NRO_LANCAMENTO"], kit < 1 ? Value() : Value(kit), c["ITEM_ESTOQUE"], c["VENDEDOR"],
                   c["TIPO_SERVICO"], c["QUANTIDADE"], c["VAL_DESCONTO"], c["PER_DESCONTO"], c["VAL_UNITARIO"],
                   c["TIPO_DESCONTO"], c["INDTOT"]});
    const double orcada = MovimentaItem(banco, peca.Empresa, peca.Revenda, c["ITEM_ESTOQUE"].AsInteger(), "ORCADA",
                                        "OFICINA", c["QUANTIDADE"].AsFloat(), true);
    if (orcada == -1)
        return false;
    transacao.Commit();
    return true;
}

void TPecasOS::MoveSaldo(const TLinhaEntradaPeca& linha, double quantidade, const char* rotina)
{
    if (!m_conexao.Contexto().Parametros.Bitributacao)
        return;
    const QString sql = "update PEC_PECA_DUAS_TRIBUTACOES set QTDE_SALDO = QTDE_SALDO + ?"
                        " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                        " and TIPO_TRANSACAO = ? and CONTADOR = ? and ITEM_ESTOQUE = ? and ORDEM_ITEM_NF = ?";
    const Parameters valores{
        quantidade,          linha.Empresa,  linha.Revenda,     linha.NumeroNotaFiscal, linha.SerieNotaFiscal,
        linha.TipoTransacao, linha.Contador, linha.ItemEstoque, linha.OrdemItemNf};
    // Every value bound, in the statement's order, so that the log names the entry line it moved.
    QStringList textos;
    for (const Value& valor : valores.Positional())
        textos << (valor.Type() == ValueType::Float  ? QString::number(valor.AsFloat(), 'g', 15)
                   : valor.Type() == ValueType::Text ? "'" + valor.AsString() + "'"
                                                     : valor.AsString());
    QELUtils::GravaLogTexto(LogBitributacao(m_conexao),
                            QString("SQL TdmGeralServer.%1  %2 [%3]").arg(rotina, sql, textos.join(", ")));
    m_conexao.Banco().Execute(sql, valores);
}

void TPecasOS::SomaQuantidadePecPecaDuasTributacoes(const TLinhaEntradaPeca& linha, double quantidadeDevolvida)
{
    MoveSaldo(linha, quantidadeDevolvida, "SomaQuantidadePecPecaDuasTributacoes");
}

void TPecasOS::SubtraiQuantidadePecPecaDuasTributacoes(const TLinhaEntradaPeca& linha, double quantidadeUtilizada)
{
    MoveSaldo(linha, -quantidadeUtilizada, "SubtraiQuantidadePecPecaDuasTributacoes");
}

bool TPecasOS::DevolveItemOS(const TPecaSolicitada& peca, double quantidade)
{
    try {
        if (!m_conexao.Contexto().Parametros.Bitributacao)
            return true;
        const std::vector<TVinculo> vinculos = ListaPecasOSMaisTrib(m_conexao, peca);
        if (!vinculos.empty())
            SomaQuantidadePecPecaDuasTributacoes(vinculos.front().linha, quantidade);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool TPecasOS::ExclusaoItemOS(const TPecaSolicitada& peca)
{
    try {
        if (!m_conexao.Contexto().Parametros.Bitributacao)
            return true;
        Transaction transacao(m_conexao.Banco());
        for (const TVinculo& vinculo : ListaPecasOSMaisTrib(m_conexao, peca))
            SomaQuantidadePecPecaDuasTributacoes(vinculo.linha, vinculo.quantidade);
        QString sql = "delete from OFI_PECA_OS_MAISTRIB where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                      " and NRO_SOLICITACAO = ?";
        Parameters parametros{peca.Empresa, peca.Revenda, peca.Contato, peca.NroSolicitacao};
        if (peca.NroLancamento > 0) {
            sql += " and NRO_LANCAMENTO = ?";
            parametros.Add(peca.NroLancamento);
        }
        m_conexao.Banco().Execute(sql, parametros);
        transacao.Commit();
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool TPecasOS::Orcamento_OperacoesNaPecPecaDuasTrib(const TPecaSolicitada& peca, int nroOrcamento, int itemEstoque,
                                                    const QString& tipoOperacao)
{
    try {
        Cursor c = m_conexao.Consulta(
            "select OPS.ITEM_ESTOQUE, OPS.QTD_ALOCADA, OOM.EMPRESA_NOTA_FISCAL_E, OOM.REVENDA_NOTA_FISCAL_E,"
            " OOM.NUMERO_NOTA_FISCAL_E, OOM.SERIE_NOTA_FISCAL_E, OOM.TIPO_TRANSACAO_E, OOM.CONTADOR_E,"
            " OOM.ORDEM_ITEM_NF_E"
            " from OFI_PECA_SOLICITADA OPS"
            " left join OFI_ORCAMENTO_MAISTRIB OOM on OOM.EMPRESA = OPS.EMPRESA and OOM.REVENDA = OPS.REVENDA"
            " and OOM.CONTATO = OPS.CONTATO and OOM.NRO_SOLICITACAO = OPS.NRO_SOLICITACAO"
            " and OOM.NRO_LANCAMENTO = OPS.NRO_LANCAMENTO"
            " where OPS.EMPRESA = ? and OPS.REVENDA = ? and OPS.CONTATO = ? and OOM.NRO_ORCAMENTO = ?"
            " and OOM.NRO_SOLICITACAO = ? and OPS.NRO_LANCAMENTO = ? and OPS.ITEM_ESTOQUE = ?",
            {peca.Empresa, peca.Revenda, peca.Contato, nroOrcamento, peca.NroSolicitacao, peca.NroLancamento,
             itemEstoque});
        if (c.Next()) {
            const TLinhaEntradaPeca linha = LinhaDoVinculo(c);
            const double alocada = c["QTD_ALOCADA"].AsFloat();
            if (tipoOperacao == u"S")
                SubtraiQuantidadePecPecaDuasTributacoes(linha, alocada);
            else
                SomaQuantidadePecPecaDuasTributacoes(linha, alocada);
        }
        return true;
    } catch (const Error& erro) {
        QELUtils::GravaLogTexto(LogBitributacao(m_conexao),
                                "Erro na Adicao ou Subtração na PEC_PECA_DUAS_TRIBUTACOES:" + erro.Message());
        return false;
    }
}

bool TPecasOS::PossuiAtendimentoAberto(int empresa, int revenda, int vendedor, const QString& tipo, QString& contatos,
                                       int cliente) const
{
    const TAplicacao& app = m_conexao.Contexto();
    QString sql = "select ATE.CONTATO from OFI_ATENDIMENTO ATE where ATE.EMPRESA = ? and ATE.REVENDA = ?"
                  " and ATE.ORIGEM = ? and ATE.SITUACAO in (0, 1) and ATE.VENDEDOR = ?";
    Parameters parametros{empresa, revenda, tipo, vendedor};
    if (cliente > 0) {
        sql += " and ATE.CLIENTE_EMISSAO_NF = ?";
        parametros.Add(cliente);
    }
    sql += " and ATE.DTA_VALIDADE < ? and not exists (select 1 from OFI_ORDEM_SERVICO OS"
           " where OS.EMPRESA = ATE.EMPRESA and OS.REVENDA = ATE.REVENDA and OS.CONTATO = ATE.CONTATO)"
           " order by ATE.CONTATO";
    parametros.Add(app.DataProcessamento);
    Cursor c = m_conexao.Consulta(sql, parametros);
    bool achou = false;
    while (c.Next()) {
        achou = true;
        contatos += c["CONTATO"].AsString() + ", ";
    }
    contatos = QELUtils::RetiraVirgulas(contatos.trimmed());
    return achou;
}

bool TPecasOS::EncerrarOSPorSolicitacaoScania() const
{
    const TAplicacao& app = m_conexao.Contexto();
    if (app.DadosRevenda.Marca != u"SCA")
        return false;
    try {
        return m_conexao
                   .Escalar("select ENCERRAR_OS_POR_SOLICITACAO from OFI_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                            {app.Empresa, app.Revenda})
                   .AsString()
               == u"S";
    } catch (const Error&) {
        return false;
    }
}

bool TPecasOS::VeiculoPossuiOSInternaAberta(const QString& tipoTransacao, const QString& chassi,
                                            QString& mensagem) const
{
    mensagem.clear();
    if (tipoTransacao.trimmed().isEmpty() || chassi.trimmed().isEmpty())
        return false;
    try {
        if (m_conexao
                .Escalar("select coalesce(BLOQUEAR_TRAN_OS_INT_ABERTA, 'N') from FAT_TIPO_TRANSACAO"
                         " where TIPO_TRANSACAO = ?",
                         {tipoTransacao})
                .AsString()
            != u"S")
            return false;
        Cursor c =
            m_conexao.Consulta("select OOS.EMPRESA, OOS.REVENDA, OOS.NRO_OS from OFI_ORDEM_SERVICO OOS"
                               " join OFI_ATENDIMENTO OA on OA.EMPRESA = OOS.EMPRESA and OA.REVENDA = OOS.REVENDA"
                               " and OA.CONTATO = OOS.CONTATO"
                               " where OA.CHASSI = ? and OOS.SITUACAO_OS in (0, 1) and OOS.SERVICO_INTERNO in (1, 8)"
                               " order by OOS.EMPRESA, OOS.REVENDA, OOS.NRO_OS",
                               {chassi});
        QString lista;
        while (c.Next())
            lista +=
                QString("\r%1.%2 | %3").arg(c["EMPRESA"].AsString(), c["REVENDA"].AsString(), c["NRO_OS"].AsString());
        if (lista.isEmpty())
            return false;
        mensagem = "\r\rEmp.Rev. | O.S." + lista;
        return true;
    } catch (const Error&) {
        return false;
    }
}
