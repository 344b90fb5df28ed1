#include "services/functions/consultas_negocio.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/change_writer.h"
#include "platform/data/dataset.h"
#include "services/functions/reports/sql_fulfillment.h"
#include "utils/message_callback.h"
#include "utils/sql_filters.h"

QString TConsultasNegocio::Atributo(const QString& tabela, const QString& coluna, const Value& chave,
                                    const QString& atributo, bool exibirMsgErro, const QString& mensagem) const
{
    try {
        // A column's name cannot be bound: only a plain one is put in the statement.
        if (!IsPlainName(atributo))
            throw Error("Nome de campo inválido.");
        return m_conexao.Banco()
            .Scalar("select " + atributo.toUpper() + " from " + tabela + " where " + coluna + " = ?", {chave})
            .AsString();
    } catch (const Error&) {
        if (exibirMsgErro)
            m_callback.Envia(MessageKind::Error, mensagem);
        return {};
    }
}

QString TConsultasNegocio::BuscaAtributoTransacao(const QString& Transacao, const QString& Atributo,
                                                  bool ExibirMsgErro) const
{
    return this->Atributo("FAT_TIPO_TRANSACAO", "TIPO_TRANSACAO", Transacao, Atributo, ExibirMsgErro,
                          QString("[Erro 2368] Não foi possível obter o campo [%1] da transação [%2].")
                              .arg(Atributo, QELUtils::TextoPSql(Transacao)));
}

QString TConsultasNegocio::BuscaAtributoFonteFornecedora(int Fonte, const QString& Atributo, bool ExibirMsgErro) const
{
    return this->Atributo(
        "FAT_FONTE", "FONTE", Fonte, Atributo, ExibirMsgErro,
        QString("[Erro 2369] Não foi possível obter o campo [%1] da fonte fornecedora [%2].").arg(Atributo).arg(Fonte));
}

QString TConsultasNegocio::BuscaDescricaoFuncao(int pfFuncao) const
{
    Cursor funcao = m_conexao.Banco().Query("select DES_FUNCAO from GER_FUNCAO where FUNCAO = ?", {pfFuncao});
    return funcao.Next() ? funcao["DES_FUNCAO"].AsString() : "FUNÇÃO NÃO ENCONTRADA";
}

double TConsultasNegocio::BuscaValorCompraVeicUsado(int pEmpresa, const QString& pVeiculo) const
{
    return m_conexao.Banco()
        .Scalar("select FMV.VAL_CUSTO from VEI_VEICULO VEI"
                " join FAT_MOVIMENTO_VEICULO FMV on FMV.EMPRESA = VEI.EMPRESA_NFENTRADA"
                " and FMV.REVENDA = VEI.REVENDA_NFENTRADA and FMV.NUMERO_NOTA_FISCAL = VEI.NUMERO_NOTA_NFENTRADA"
                " and FMV.SERIE_NOTA_FISCAL = VEI.SERIE_NOTA_NFENTRADA"
                " and FMV.TIPO_TRANSACAO = VEI.TIPO_TRANSACAO_NFENTRADA and FMV.CONTADOR = VEI.CONTADOR_NFENTRADA"
                " where VEI.EMPRESA = ? and VEI.VEICULO = ?",
                {pEmpresa, pVeiculo})
        .AsFloat();
}

bool CNPJPermitidoDownload(const TAplicacao& aplicacao, const QString& cnpj)
{
    return !aplicacao.Fiscal.DownloadDocCnpjRevenda || cnpj == aplicacao.DadosRevenda.CNPJ;
}

bool TConsultasNegocio::CNPJPermitidoDownload(const QString& CNPJ) const
{
    return ::CNPJPermitidoDownload(m_conexao.Contexto(), CNPJ);
}

int TConsultasNegocio::VerificaCondPagto(const QString& sPfTipoDeConsulta, const QString& sPfNrContato,
                                         const QString& sPfNrProposta) const
{
    if (sPfNrContato.isEmpty() && sPfNrProposta.isEmpty())
        return 0;
    const bool proposta = !sPfNrProposta.isEmpty();
    QString sql =
        QString("select count(FCP.CONDICAO) from %1 OFP"
                " join FAT_CONDICAO_PAGAMENTO FCP on FCP.EMPRESA = OFP.EMPRESA and FCP.CONDICAO = OFP.CONDICAO"
                " where OFP.EMPRESA = ? and OFP.REVENDA = ? and OFP.%2 = ?")
            .arg(proposta ? "VEI_PAGAMENTO" : "OFI_FORMA_PAGAMENTO", proposta ? "PROPOSTA" : "CONTATO");
    if (sPfTipoDeConsulta == u"D" || sPfTipoDeConsulta == u"B")
        sql += " and FCP.TIPO_PAGTO <> 'D'";
    if (sPfTipoDeConsulta == u"B")
        sql += " and FCP.BLOQUEIA_CREDITO = 'S'";
    if (sPfTipoDeConsulta == u"A")
        sql += " and FCP.TIPO_PAGTO in ('A', 'B', 'H', 'R')";
    bool numero = false;
    const int chave = (sPfNrContato + sPfNrProposta).toInt(&numero);
    if (!numero)
        return -1;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return m_conexao.ExecutaSQLInteger(sql, {aplicacao.Empresa, aplicacao.Revenda, chave});
}

bool TConsultasNegocio::AdiantamentoReferenciadoOK(const QString& sPfChaveRef, const QString& sPfNrContato,
                                                   const QString& sPfNrProposta) const
{
    if (VerificaCondPagto("A", sPfNrContato, sPfNrProposta) == 0)
        return true;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return EhNDAntecipacaoPagto(aplicacao.Empresa, aplicacao.Revenda, sPfChaveRef);
}

bool TConsultasNegocio::EhNDAntecipacaoPagto(int pEmpresa, int pRevenda, const QString& sPfChaveRef) const
{
    if (sPfChaveRef.isEmpty())
        return false;
    return !m_conexao.Banco()
                .Scalar("select 1 from FAT_MOVIMENTO_CAPA where NFE_CHAVE_ACESSO = ? and EMPRESA = ? and REVENDA = ?"
                        " and MODALIDADE = 'E' and TIPO_NF_CREDDEB = '06'",
                        {sPfChaveRef, pEmpresa, pRevenda})
                .IsNull();
}

bool TConsultasNegocio::PortariaLiberada(int pProposta, int pEmpresa, int pRevenda, QDate& pDtLiberacao) const
{
    Cursor linhas = m_conexao.Banco().Query(
        "select GP.SITUACAO, ENT.DTA_ENTREGA_PREVISTA from VEI_PROPOSTA VP"
        " left join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = VP.EMPRESA and FMC.REVENDA = VP.REVENDA"
        " and FMC.CONTATO = VP.CONTATO"
        " left join GER_PORTARIA GP on GP.EMPRESA = FMC.EMPRESA and GP.REVENDA = FMC.REVENDA"
        " and GP.OPERACAO = FMC.FATOPERACAO"
        " left join VEI_AGENDA_ENTREGA ENT on ENT.EMPRESA = VP.EMPRESA and ENT.REVENDA = VP.REVENDA"
        " and ENT.PROPOSTA = VP.PROPOSTA"
        " where VP.EMPRESA = ? and VP.REVENDA = ? and VP.PROPOSTA = ?",
        {pEmpresa, pRevenda, pProposta});
    bool algum = false;
    while (linhas.Next()) {
        algum = true;
        pDtLiberacao = linhas["DTA_ENTREGA_PREVISTA"].AsDateTime().date();
        if (linhas["SITUACAO"].AsString() == u"N")
            return false;
    }
    return algum;
}

bool TConsultasNegocio::PortariaLiberada(int pProposta, int pEmpresa, int pRevenda) const
{
    QDate liberacao;
    return PortariaLiberada(pProposta, pEmpresa, pRevenda, liberacao);
}

int TConsultasNegocio::BuscaProximoNroLancamento(int Contato) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    try {
        return m_conexao.Banco()
                   .Scalar("select max(NRO_LANCAMENTO) from OFI_PECA_SOLICITADA where EMPRESA = ? and REVENDA = ?"
                           " and CONTATO = ?",
                           {aplicacao.Empresa, aplicacao.Revenda, Contato})
                   .AsInteger()
               + 1;
    } catch (const Error& erro) {
        Prompts::Current().Show({.kind = MessageKind::Error, .text = erro.Message()});
        return 1;
    }
}

QString TConsultasNegocio::MontaSQLQtdFulfillment(const TQtdFulfillment& consulta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString tipo = m_conexao
                             .Escalar("select TIPO_TRANSACAO_NFFULFILL from PEC_PARAMETRO where EMPRESA = ?"
                                      " and REVENDA = ?",
                                      {aplicacao.Empresa, aplicacao.Revenda})
                             .AsString();
    return ::MontaSQLQtdFulfillment(consulta, tipo);
}

bool TConsultasNegocio::ExisteVeiculosMaisAntigos(int pfEmpresa, int pfRevenda, int pfProposta,
                                                  const QString& pfVeiculo, QString& pfVeiculoMaisAntigo) const
{
    Cursor antigos = m_conexao.Banco().Query(
        "select V.VEICULO from VEI_VEICULO V"
        " join VEI_VEICULO A on A.EMPRESA = V.EMPRESA and A.VEICULO = ?"
        " join VEI_SITUACAO S on S.SITUACAO = V.SITUACAO"
        " left join OFI_FICHA_SEGUIMENTO FV on FV.CHASSI = V.CHASSI"
        " left join OFI_FICHA_SEGUIMENTO FA on FA.CHASSI = A.CHASSI"
        " where V.EMPRESA = ? and V.VEICULO <> A.VEICULO and V.DTA_COMPRA_FABRICA < A.DTA_COMPRA_FABRICA"
        " and V.MODELO = A.MODELO and V.COR = A.COR and coalesce(V.OPCIONAIS, 'X') = coalesce(A.OPCIONAIS, 'X')"
        " and FV.ANO_FABRICACAO = FA.ANO_FABRICACAO and FV.ANO_MODELO = FA.ANO_MODELO"
        " and coalesce(FV.PACOTE, 'X') = coalesce(FA.PACOTE, 'X') and S.LOCALIZACAO = 'E'"
        " and not exists (select 1 from VEI_PROPOSTA P where P.EMPRESA = ? and P.REVENDA = ? and P.PROPOSTA <> ?"
        " and P.EMPRESA_VEICULO = V.EMPRESA and P.VEICULO = V.VEICULO and P.SITUACAO <> '8')"
        " order by V.DTA_COMPRA_FABRICA desc, V.VEICULO",
        {pfVeiculo, pfEmpresa, pfEmpresa, pfRevenda, pfProposta});
    const bool existe = antigos.Next();
    pfVeiculoMaisAntigo = existe ? antigos["VEICULO"].AsString() : QString();
    return existe;
}

QString TConsultasNegocio::RetornaCodigoMD5() const
{
    // The state's own row holds even with an empty code; only a state without a row takes São Paulo's.
    const QString uf = m_conexao.Contexto().DadosRevenda.UFRevenda;
    Cursor codigos =
        m_conexao.Banco().Query("select UF, CODIGO_MD5 from GER_DADOS_PAF_ECF where UF in (?, 'SP')", {uf});
    QString codigo;
    while (codigos.Next()) {
        if (codigos["UF"].AsString() == uf)
            return codigos["CODIGO_MD5"].AsString();
        codigo = codigos["CODIGO_MD5"].AsString();
    }
    return codigo;
}
