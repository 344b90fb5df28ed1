#include "services/functions/parts/bitributacao.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/parts/pecas_os.h"
#include "services/general/geral_server.h"
#include "utils/logs.h"
#include "utils/rounding.h"

#include <cmath>

namespace {

/// The entries of an item with balance, oldest first.
const QString EntradasComSaldo =
    "select PDT.EMPRESA, PDT.REVENDA, PDT.ITEM_ESTOQUE, PDT.DATA_HORA_ENTRADA_SAIDA, PDT.OPERACAO_ENTRADA_SAIDA,"
    " PDT.TIPO_OPERACAO, PDT.DATA_HORA_DOCUMENTO, PDT.NUMERO_NOTA_FISCAL, PDT.SERIE_NOTA_FISCAL, PDT.TIPO_TRANSACAO,"
    " PDT.CONTADOR, PDT.ORDEM_ITEM_NF, PDT.CODIGO_FCI, PDT.NFE_CHAVE_ACESSO, PDT.ALIQUOTA_ICMS, PDT.ALIQUOTA_ICMS_RET,"
    " PDT.CODTRIBUTACAO_ITEM, PDT.CODFISCAL_OPERACAO, PDT.QTDE_NOTA, PDT.QTDE_SALDO, PDT.STATUS,"
    " PIE.ITEM_ESTOQUE_PUB, 0 QUANTIDADEUTILIZADA"
    " from PEC_PECA_DUAS_TRIBUTACOES PDT"
    " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = PDT.EMPRESA and PIE.ITEM_ESTOQUE = PDT.ITEM_ESTOQUE"
    " where PDT.EMPRESA = ? and PDT.REVENDA = ? and PDT.ITEM_ESTOQUE = ? and PDT.OPERACAO_ENTRADA_SAIDA = 'E'"
    " and PDT.QTDE_SALDO > 0 and PDT.STATUS = 'F'"
    " order by PDT.DATA_HORA_ENTRADA_SAIDA, PDT.ORDEM_ITEM_NF";

TLinhaEntradaPeca LinhaDe(const Row& entrada)
{
    return {.Empresa = entrada["EMPRESA"].AsInteger(),
            .Revenda = entrada["REVENDA"].AsInteger(),
            .NumeroNotaFiscal = entrada["NUMERO_NOTA_FISCAL"].AsInteger(),
            .SerieNotaFiscal = entrada["SERIE_NOTA_FISCAL"].AsString(),
            .TipoTransacao = entrada["TIPO_TRANSACAO"].AsString(),
            .Contador = entrada["CONTADOR"].AsInteger(),
            .ItemEstoque = entrada["ITEM_ESTOQUE"].AsInteger(),
            .OrdemItemNf = entrada["ORDEM_ITEM_NF"].AsInteger()};
}

QString Texto(double valor)
{
    return QString::number(valor, 'f', 2);
}

} // namespace

std::array<QString, 16> GeraCamposParaTabelaDetalhe(double quantidadeMovto, double quantidade, const TCamposDetalhe& v)
{
    if (std::abs(quantidadeMovto) < 1e-9)
        throw Error("A movimentação não tem quantidade para ratear os valores.");
    const auto rateia = [&](double valor) {
        return Texto(valor > 0 ? QELUtils::ArredondaDecimais(std::abs(valor) / quantidadeMovto * quantidade, -2) : 0);
    };
    return {rateia(v.ValorICMS_Outros), Texto(v.AliqICMS_Outros), rateia(v.BaseICMS_Outros), rateia(v.Outros),
            rateia(v.Isento),           rateia(v.ValorICMS),      Texto(v.AliqICMS),         rateia(v.BaseICMS),
            rateia(v.ValorICMSRet),     rateia(v.BaseICMSRet),    rateia(v.BasePis),         rateia(v.ValorPis),
            rateia(v.BaseCofins),       rateia(v.ValorCofins),    rateia(v.CustoComICMSret), rateia(v.CustoSemICMSret)};
}

TDuasTributacoes::TDuasTributacoes(TdmGeralServer& geral, TPecasOS& pecasOS)
    : m_geral(geral), m_conexao(geral.Conexao()), m_pecasOS(pecasOS)
{}

void TDuasTributacoes::Log(const QString& texto) const
{
    QELUtils::GravaLogTexto(LogBitributacao(m_conexao), texto);
}

std::unique_ptr<Dataset> TDuasTributacoes::BuscaQtdDisponivel_PecPecaDuasTributacoes(int empresa, int revenda,
                                                                                     int itemEstoque) const
{
    return m_conexao.AbreDataset(EntradasComSaldo, {empresa, revenda, itemEstoque});
}

double TDuasTributacoes::GravaFatMovimentoItemReferencia(const TNFRequest_bitributacao& nota, int itemEstoque,
                                                         int ordem, double quantidade, const QString& comando,
                                                         const QString& opcao)
{
    std::unique_ptr<Dataset> entrada =
        !comando.isEmpty() ? m_conexao.AbreDataset(comando)
                           : BuscaQtdDisponivel_PecPecaDuasTributacoes(nota.Empresa, nota.Revenda, itemEstoque);
    if (entrada->IsEmpty()) {
        Log("Nao localizamos nota de entrada do item : " + QString::number(itemEstoque));
        return 100000;
    }
    const Row primeira = entrada->RowAt(0);
    if (comando.isEmpty())
        quantidade = std::min(quantidade, primeira["QTDE_SALDO"].AsFloat());
    const TLinhaEntradaPeca linha = LinhaDe(primeira);
    const QString sql = "insert into FAT_MOVIMENTO_ITEM_REFERENCIA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL,"
                        " SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM, REF_EMPRESA, REF_REVENDA,"
                        " REF_NUMERO_NOTA_FISCAL, REF_SERIE_NOTA_FISCAL, REF_TIPO_TRANSACAO, REF_CONTADOR, REF_ORDEM,"
                        " REF_ITEM_NF) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Log(QString("SQL inclusão na FAT_MOVIMENTO_ITEM_REFERENCIA : %1 [%2 %3/%4 <- %5/%6 item %7]")
            .arg(sql)
            .arg(nota.NumeroNotaFiscal, 0, 'f', 0)
            .arg(nota.SerieNotaFiscal)
            .arg(ordem)
            .arg(linha.NumeroNotaFiscal)
            .arg(linha.OrdemItemNf)
            .arg(itemEstoque));
    Transaction transacao(m_conexao.Banco());
    m_conexao.Banco().Execute(sql, {nota.Empresa, nota.Revenda, qint64(std::llround(nota.NumeroNotaFiscal)),
                                    nota.SerieNotaFiscal, nota.TipoTransacao, nota.Contador, ordem, linha.Empresa,
                                    linha.Revenda, linha.NumeroNotaFiscal, linha.SerieNotaFiscal, linha.TipoTransacao,
                                    linha.Contador, linha.OrdemItemNf, itemEstoque});
    if (opcao != u"E")
        m_pecasOS.SubtraiQuantidadePecPecaDuasTributacoes(linha, quantidade);
    transacao.Commit();
    return quantidade;
}

bool TDuasTributacoes::VerificaSeJaTemLancamentoNoOrcamento(int orcamento, int nroLancamento, int itemEstoque,
                                                            const TNFRequest_Bitrib_Oficina& posting) const
{
    const QString sql = "select EMPRESA, REVENDA, NRO_ORCAMENTO, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                        " EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E, SERIE_NOTA_FISCAL_E,"
                        " TIPO_TRANSACAO_E from OFI_ORCAMENTO_MAISTRIB where EMPRESA = ? and REVENDA = ?"
                        " and CONTATO = ? and NRO_SOLICITACAO = ? and NRO_ORCAMENTO = ? and NRO_LANCAMENTO = ?";
    Log("SELECT  OFI_ORCAMENTO_MAISTRIB  ITEM:" + QString::number(itemEstoque) + " Comando = " + sql);
    return m_conexao
        .Consulta(sql,
                  {posting.Empresa, posting.Revenda, posting.Contato, posting.NroSolicitacao, orcamento, nroLancamento})
        .Next();
}

void TDuasTributacoes::ChamaGravaNotaPecPecaDuasTributacoes(int empresa, int revenda, double numeroNotaFiscal,
                                                            const QString& serieNotaFiscal,
                                                            const QString& tipoTransacao, int contador)
{
    TNFRequest_bitributacao nota{.Empresa = empresa,
                                 .Revenda = revenda,
                                 .NumeroNotaFiscal = numeroNotaFiscal,
                                 .SerieNotaFiscal = serieNotaFiscal,
                                 .TipoTransacao = tipoTransacao,
                                 .Contador = contador,
                                 .TipoAtendimento = "P"};
    Cursor t = m_conexao.Consulta("select SUBTIPO_TRANSACAO, UTILIZA_OFICINA from FAT_TIPO_TRANSACAO"
                                  " where TIPO_TRANSACAO = ?",
                                  {tipoTransacao});
    if (t.Next())
        nota.TipoAtendimento = t["SUBTIPO_TRANSACAO"].AsString() == u"A" ? "A"
                               : t["UTILIZA_OFICINA"].AsString() == u"S" ? "O"
                                                                         : "P";
    const QString json = nota.AsJSON();
    Log(QString("Inicio Inserção BiTributação - Nota : %1 Série: %2 Tipo Transação : %3 Contador: %4")
            .arg(numeroNotaFiscal, 0, 'f', 0)
            .arg(serieNotaFiscal, tipoTransacao)
            .arg(contador));
    Log("JSON Envio:" + json);
    TBitributacaoMetodos web(m_conexao);
    const QString resposta = web.GravaNotaPecPecaDuasTributacoes(json);
    const TRetornoBitributacao retorno = TRetornoBitributacao::FromJSON(resposta);
    if (retorno.Codigo != 0) {
        const QString detalhe = !retorno.Mensagem.isEmpty() ? retorno.Mensagem : resposta;
        ShowWarning("Ocorreu algum erro na inclusão da tabela da BiTributação!\r\nVeja detalhes no arquivo de log: "
                    + LogBitributacao(m_conexao) + " - \r\n" + detalhe);
    }
}

void TDuasTributacoes::ChamaGravaOSPecPecaDuasTributacoes(TNFRequest_Bitrib_Oficina posting)
{
    Log(QString("Oficina - Inicio Inserção BiTributação - Nro.Contato : %1 NroOS: %2 Nro. Solicitacao : %3"
                " Tipo Atendimento: %4")
            .arg(posting.Contato)
            .arg(posting.NroDocumento)
            .arg(posting.NroSolicitacao)
            .arg(posting.TipoAtendimento));
    Cursor c = posting.TipoAtendimento == u"O"
                   ? m_conexao.Consulta("select ITEM_ESTOQUE, QUANTIDADE, NRO_LANCAMENTO from OFI_PECA_OS"
                                        " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and NRO_OS = ?"
                                        " and NRO_SOLICITACAO = ? order by NRO_LANCAMENTO",
                                        {posting.Empresa, posting.Revenda, posting.Contato, posting.NroDocumento,
                                         posting.NroSolicitacao})
                   : m_conexao.Consulta("select ITEM_ESTOQUE, QUANTIDADE, NRO_LANCAMENTO from OFI_PECA_SOLICITADA"
                                        " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and NRO_SOLICITACAO = ?"
                                        " order by NRO_LANCAMENTO",
                                        {posting.Empresa, posting.Revenda, posting.Contato, posting.NroSolicitacao});
    if (!c.Next())
        return;
    posting.NroLancamento = c["NRO_LANCAMENTO"].AsInteger();
    GravaOficinaMaisTrib(posting, c["ITEM_ESTOQUE"].AsInteger(), c["QUANTIDADE"].AsFloat());
}

double TDuasTributacoes::GravaOficinaMaisTrib(TNFRequest_Bitrib_Oficina& posting, int itemEstoque, double quantidade)
{
    const TAplicacao& app = m_conexao.Contexto();
    Log(QString("Oficina - Inicio Inserção BiTributação - Nro.Contato : %1 NroOS: %2 Nro. Solicitacao : %3"
                " Nro. Lançamento : %4 Tipo Atendimento: %5")
            .arg(posting.Contato)
            .arg(posting.NroDocumento)
            .arg(posting.NroSolicitacao)
            .arg(posting.NroLancamento)
            .arg(posting.TipoAtendimento));
    Log("SQL Da procedure TdmFuncoesGerais.GravaOficinaMaisTrib = " + EntradasComSaldo);
    std::unique_ptr<Dataset> entradas =
        BuscaQtdDisponivel_PecPecaDuasTributacoes(posting.Empresa, posting.Revenda, itemEstoque);
    if (entradas->IsEmpty())
        return 0;
    const bool ordemServico = posting.TipoAtendimento == u"O";
    const QString tabela = ordemServico ? "OFI_PECA_OS_MAISTRIB" : "OFI_ORCAMENTO_MAISTRIB";
    const QString documento = ordemServico ? "NRO_OS" : "NRO_ORCAMENTO";
    Transaction transacao(m_conexao.Banco());
    if (posting.NroLancamento < 1)
        posting.NroLancamento = m_geral.BuscaProximoNumeroTran(
            m_conexao.Banco(), {.empresa = app.Empresa,
                                .revenda = app.Revenda,
                                .tabela = ordemServico ? "OFI_PECA_OS" : "OFI_ORCAMENTO_MAISTRIB",
                                .campo = QString::number(posting.NroDocumento)});
    const auto insere = [&](const Row& e) {
        const QString sql =
            "insert into " + tabela + " (EMPRESA, REVENDA, " + documento
            + ", NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO, EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E,"
              " NUMERO_NOTA_FISCAL_E, SERIE_NOTA_FISCAL_E, TIPO_TRANSACAO_E, CONTADOR_E,"
              " ORDEM_ITEM_NF_E, NFE_CHAVE_ACESSO_E, CODTRIBUTACAO_ITEM_E, CODFISCAL_OPERACAO_E)"
              " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        Log("INSERT " + tabela + "  ITEM:" + QString::number(itemEstoque) + " comando = " + sql);
        m_conexao.Banco().Execute(sql, {posting.Empresa, posting.Revenda, posting.NroDocumento, posting.NroLancamento,
                                        posting.Contato, posting.NroSolicitacao, e["EMPRESA"], e["REVENDA"],
                                        e["NUMERO_NOTA_FISCAL"], e["SERIE_NOTA_FISCAL"], e["TIPO_TRANSACAO"],
                                        e["CONTADOR"], e["ORDEM_ITEM_NF"], e["NFE_CHAVE_ACESSO"],
                                        e["CODTRIBUTACAO_ITEM"], e["CODFISCAL_OPERACAO"]});
    };
    double tomada = 0;
    if (!ordemServico) {
        if (VerificaSeJaTemLancamentoNoOrcamento(posting.NroDocumento, posting.NroLancamento, itemEstoque, posting))
            return quantidade;
        for (const Row& e : entradas->Rows()) {
            const bool vinculada =
                m_conexao
                    .Consulta("select 1 from OFI_ORCAMENTO_MAISTRIB OOM"
                              " join OFI_PECA_SOLICITADA OPS on OPS.EMPRESA = OOM.EMPRESA and OPS.REVENDA = OOM.REVENDA"
                              " and OPS.CONTATO = OOM.CONTATO and OPS.NRO_SOLICITACAO = OOM.NRO_SOLICITACAO"
                              " and OPS.NRO_LANCAMENTO = OOM.NRO_LANCAMENTO"
                              " where OOM.EMPRESA = ? and OOM.REVENDA = ? and OOM.NRO_ORCAMENTO = ?"
                              " and OOM.CONTATO = ? and OPS.ITEM_ESTOQUE = ? and OPS.SITUACAO = 1"
                              " and OOM.EMPRESA_NOTA_FISCAL_E = ? and OOM.REVENDA_NOTA_FISCAL_E = ?"
                              " and OOM.NUMERO_NOTA_FISCAL_E = ? and OOM.SERIE_NOTA_FISCAL_E = ?"
                              " and OOM.TIPO_TRANSACAO_E = ? and OOM.CONTADOR_E = ? and OOM.ORDEM_ITEM_NF_E = ?",
                              {posting.Empresa, posting.Revenda, posting.NroDocumento, posting.Contato, itemEstoque,
                               e["EMPRESA"], e["REVENDA"], e["NUMERO_NOTA_FISCAL"], e["SERIE_NOTA_FISCAL"],
                               e["TIPO_TRANSACAO"], e["CONTADOR"], e["ORDEM_ITEM_NF"]})
                    .Next();
            if (vinculada)
                continue;
            insere(e);
            tomada = std::min(e["QTDE_SALDO"].AsFloat(), quantidade);
            break;
        }
    } else {
        const Row primeira = entradas->RowAt(0);
        const bool registrada = m_conexao
                                    .Consulta("select 1 from OFI_PECA_OS_MAISTRIB where EMPRESA = ? and REVENDA = ?"
                                              " and NRO_OS = ? and CONTATO = ? and NRO_SOLICITACAO = ?"
                                              " and NRO_LANCAMENTO = ?",
                                              {posting.Empresa, posting.Revenda, posting.NroDocumento, posting.Contato,
                                               posting.NroSolicitacao, posting.NroLancamento})
                                    .Next();
        if (registrada) {
            transacao.Commit();
            return quantidade;
        }
        insere(primeira);
        tomada = std::min(primeira["QTDE_SALDO"].AsFloat(), quantidade);
        m_pecasOS.SubtraiQuantidadePecPecaDuasTributacoes(LinhaDe(primeira), tomada);
    }
    transacao.Commit();
    Log("QUANTIDADE POR NF ENTRADA " + QString::number(tomada));
    return tomada;
}
