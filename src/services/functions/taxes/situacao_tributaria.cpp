#include "services/functions/taxes/situacao_tributaria.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/fiscal/consultas_nota.h"
#include "suite/geral01.h"

namespace Impostos {
namespace {

std::optional<int> Numero(const QString& texto)
{
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

QString ComZero(const QString& cst)
{
    return cst.size() == 1 ? "0" + cst : cst;
}

} // namespace

QStringList TSituacaoTributaria::Regra(const QString& tabela, const QString& colunas, const QString& comSemValor,
                                       const QString& comSemBase, const TRegraCST& r) const
{
    const QString ncm = r.PosicaoFiscal.isEmpty() ? QString("0") : r.PosicaoFiscal;
    // Table and column names come from this class; the values are bound.
    const QString sql = "select " + colunas + " from " + tabela
                        + " where EMPRESA = ? and REVENDA = ? and TIPO_TRANSACAO = ? and CODFISCAL_OPERACAO = ?"
                          " and PESSOA_FISICA_JURIDICA = ? and "
                        + comSemValor + " = ? and " + comSemBase
                        + " = ? and ? between POSICAO_FISCAL1 and POSICAO_FISCAL2";
    const auto busca = [&](const QString& pessoa) {
        QStringList valores;
        Cursor c = m_conexao.Consulta(sql, {Numero(r.Empresa), Numero(r.Revenda), r.TipoTransacao, Numero(r.CFOP),
                                            pessoa, r.ComSemValor, r.ComSemBase, NCMNumerico(ncm)});
        if (c.Next())
            for (int i = 0; i < c.Columns().size(); ++i)
                valores << c[i].AsString();
        return valores;
    };
    QStringList valores = busca(r.PessoaFisicaJuridica);
    if (valores.isEmpty() && r.PessoaFisicaJuridica == u"O")
        valores = busca("F");
    return valores;
}

QString TSituacaoTributaria::RetornaCSTIPI(const TRegraCST& regra) const
{
    const QStringList valores = Regra("FAT_CST_IPI", "CST_IPI", "COM_SEM_VALOR_IPI", "COM_SEM_BASE_IPI", regra);
    return valores.isEmpty() ? QString() : ComZero(valores[0]);
}

void TSituacaoTributaria::RetornaCSTPisCofins(const TRegraCST& regra, TCSTPisCofins& cst) const
{
    const QStringList valores = Regra("FAT_CST_PIS_COFINS", "CST_PIS_COFINS, NAT_BC_CRED, NAT_REC",
                                      "COM_SEM_VALOR_PIS_COFINS", "COM_SEM_BASE_PIS_COFINS", regra);
    if (valores.isEmpty()) {
        cst.CST.clear();
        cst.NAT_REC.clear();
        return;
    }
    cst.CST = ComZero(valores[0]);
    cst.NatOperacaoCred = valores[1];
    cst.NAT_REC = valores[2];
}

void TSituacaoTributaria::RetornaBasePisCofinsRefNCM(const TItemOperacao& item, TBasePisCofinsNCM& v) const
{
    const auto& [empresa, revenda, uf, tipoTransacao, cliente, tributacao, tipoItem, ufForaMunicipio, ncm,
                 indicadorPresenca, endereco] = item;
    const QString partilha = m_conexao
                                 .Escalar("select USAR_PER_ACRESCIMO_PARTILHA from GER_REVENDA"
                                          " where EMPRESA = ? and REVENDA = ?",
                                          {empresa, revenda})
                                 .AsString();
    const Value tipo =
        m_conexao.Escalar("select TIPO from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = ?", {tipoTransacao});
    const QString tipoTexto = tipo.IsNull() ? QString("S") : tipo.AsString();

    Cursor c = m_conexao.Consulta("select (case when ENDERECO_MALA = 1 then UF_ENTREGA else UF_COBRANCA end) UF,"
                                  " CATEGORIA from FAT_CLIENTE where CLIENTE = ?",
                                  {cliente});
    if (!c.Next())
        return;
    QString destino = c["UF"].AsString();
    if (destino.isEmpty())
        destino = uf;
    if (!ufForaMunicipio.isEmpty())
        destino = ufForaMunicipio;
    if ((indicadorPresenca != 0 || tipoTexto != u"E") && destino != uf
        && (indicadorPresenca == 0 || indicadorPresenca == 1) && partilha == u"S")
        destino = uf;

    v.BasePIS = v.BaseCOFINS = 0;
    if (destino.isEmpty() || ncm.isEmpty())
        return;
    Cursor regra = m_conexao.Consulta(
        "select PCT_BASE_PIS, PCT_BASE_COFINS, PCT_PIS, PCT_COFINS from FAT_REF_NCM_COD_TRIB"
        " where EMPRESA = ? and REVENDA = ? and ? between NCM_INICIAL and NCM_FINAL and TIPO_TRANSACAO = ?"
        " and UF = ? and CATEGORIA = ? and COD_TRIBUTACAO_ORI = ?",
        {empresa, revenda, NCMNumerico(ncm), tipoTransacao, destino, c["CATEGORIA"].AsInteger(), tributacao});
    if (!regra.Next())
        return;
    double* saidas[] = {&v.BasePIS, &v.BaseCOFINS, &v.PctPis, &v.PctCofins};
    for (int i = 0; i < 4; ++i)
        if (!regra[i].IsNull())
            *saidas[i] = regra[i].AsFloat();
}

bool TSituacaoTributaria::EnquadramentoIPI(int empresa, int revenda, const QString& tipoTransacao, int codigoTributacao,
                                           int codCliente) const
{
    Cursor c = m_conexao.Consulta("select CLIENTE from FAT_ENQUADRAMENTO_IPI where EMPRESA = ? and REVENDA = ?"
                                  " and TIPO_TRANSACAO = ? and CODIGO_TRIBUTACAO = ?",
                                  {empresa, revenda, tipoTransacao, codigoTributacao});
    if (!c.Next())
        return false;
    const int cliente = c[0].AsInteger();
    return cliente <= 0 || cliente == codCliente;
}

QString TSituacaoTributaria::BuscaOrigem(const TChaveNota& n) const
{
    const Parameters chave{n.Empresa, n.Revenda, n.NumeroNota, n.SerieNota, n.TipoTransacao, n.Contador};
    const auto temLinhas = [&](const QString& tabela) {
        // The tables are named here, never by the data.
        return !m_conexao
                    .Escalar("select 1 from " + tabela
                                 + " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ?"
                                   " and SERIE_NOTA_FISCAL = ? and TIPO_TRANSACAO = ? and CONTADOR = ?",
                             chave)
                    .IsNull();
    };

    const QString marca = m_conexao.Contexto().DadosRevenda.Marca;
    QString recompra;
    if (marca == u"CUMI") {
        const bool dravel = TConsultasNota(m_conexao).VerificaSeNotaDravel(
            QString::number(n.Empresa), QString::number(n.Revenda), QString::number(n.NumeroNota));
        recompra = dravel ? "CUM_DRAVEL_PEDIDO_ITENS" : "CUM_KIRDANE";
    } else if (marca == u"MBB") {
        recompra = "MBB_RECOMPRA";
    } else if (marca == u"GM") {
        recompra = "GMC_RECOMPRA";
    }
    if (!recompra.isEmpty()
        && !m_conexao
                .Escalar("select 1 from " + recompra
                             + " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_SAIDA = ?"
                               " and SERIE_NOTA_SAIDA = ? and TIPO_TRANSACAO_SAIDA = ? and CONTADOR_SAIDA = ?",
                         chave)
                .IsNull())
        return "A";
    if (temLinhas("FAT_MOVIMENTO_DESC_LIVRE"))
        return "L";

    Cursor contato = m_conexao.Consulta(
        "select CC.ORIGEM from FAT_MOVIMENTO_CAPA FMC join CAC_CONTATO CC on CC.EMPRESA = FMC.EMPRESA"
        " and CC.REVENDA = FMC.REVENDA and CC.CONTATO = FMC.CONTATO"
        " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.NUMERO_NOTA_FISCAL = ? and FMC.SERIE_NOTA_FISCAL = ?"
        " and FMC.TIPO_TRANSACAO = ? and FMC.CONTADOR = ?",
        chave);
    if (!contato.Next())
        return "P";
    const QString origem = contato[0].AsString();
    if (origem == u"E")
        return temLinhas("FAT_MOVIMENTO_ITEM") ? "P" : temLinhas("FAT_MOVIMENTO_VEICULO") ? "V" : "E";
    if (origem == u"O")
        return temLinhas("FAT_MOVIMENTO_SERVICO") ? "S" : "O";
    if (origem == u"P" || origem == u"V")
        return origem;
    return "P";
}

QString TSituacaoTributaria::BuscaTipoFamilia(const QString& chassi) const
{
    return m_conexao
        .Escalar("select F.TIPO_FAMILIA from OFI_FICHA_SEGUIMENTO S"
                 " join VEI_MODELO M on M.EMPRESA = S.EMPRESA and M.MODELO = S.MODELO"
                 " join VEI_FAMILIA F on F.EMPRESA = M.EMPRESA and F.FAMILIA = M.FAMILIA"
                 " where S.CHASSI = ?",
                 {chassi})
        .AsString();
}

} // namespace Impostos
