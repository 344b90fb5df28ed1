#include "services/functions/taxes/retencoes.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "utils/rounding.h"

#include <cmath>

namespace Impostos {
namespace {

double Q(const QString& modo, double valor)
{
    return modo == u"A" ? QELUtils::ArredondaDecimais(valor, -2) : QELUtils::TruncaDecimais(valor, 2);
}

/// The IR category of each part in a query: its fiscal classification's, else its stock category's, else "P".
constexpr auto Categoria = "coalesce(nullif(CF.TIPO_CATEGORIA, ''), nullif(PC.IDENTIFICACAO, ''), 'P')";

QString JuncoesCategoria(const QString& pecas)
{
    return " left join PEC_ITEM_ESTOQUE IE on IE.EMPRESA = " + pecas + ".EMPRESA and IE.ITEM_ESTOQUE = " + pecas
           + ".ITEM_ESTOQUE"
             " left join PEC_CLASS_FISCAL CF on CF.CLASSIFICACAO = IE.POSICAO_FISCAL"
             "  and CF.COD_SEGMENTO_NCM = IE.COD_SEGMENTO_NCM"
             " left join PEC_CATEGORIA PC on PC.EMPRESA = IE.EMPRESA and PC.CATEGORIA = IE.CATEGORIA";
}

} // namespace

void CalculaIrServico(int contadorItem, int qtdServico, const QString& tipoCalculo, double valTotal, double aliquota,
                      const QString& arredondaTruncaIR, TAcumuladoIR& a)
{
    a.AliquotaIrServico = aliquota;
    a.ValorIrItem = Q(arredondaTruncaIR, aliquota / 100 * valTotal);
    a.SomatorioIRItem += a.ValorIrItem;
    const bool total = tipoCalculo == u"T";
    if (total && aliquota > 0)
        a.BaseTotalIR += valTotal;
    const bool ultimo = total && contadorItem == qtdServico;
    if (ultimo)
        a.ValorTotalItem = aliquota / 100 * a.BaseTotalIR;
    else
        a.ValorTotalItem += a.ValorIrItem;
    if (!ultimo)
        return;
    const double diferenca = Q(arredondaTruncaIR, a.ValorTotalItem) - a.SomatorioIRItem;
    if (diferenca > 0)
        a.ValorIrItem += diferenca;
    else if (diferenca < 0)
        a.ValorIrItem = QELUtils::ArredondaDecimais(a.ValorIrItem - std::abs(diferenca), -2);
}

void CalculaPCCServico(int contadorItem, int qtdServico, const QString& tipoCalculo, const QString& arredondaTrunca,
                       double valServico, double aliquota, TAcumuladoPCC& a)
{
    a.Diferenca = 0;
    a.ValItemCalculado = Q(arredondaTrunca, aliquota / 100 * valServico);
    a.ValItemAcumulado += a.ValItemCalculado;
    const bool total = tipoCalculo == u"T";
    if (total && aliquota > 0)
        a.ValBaseAcumulada += valServico;
    if (!total || contadorItem != qtdServico)
        return;
    a.Diferenca = Q(arredondaTrunca, aliquota / 100 * a.ValBaseAcumulada) - a.ValItemAcumulado;
    if (a.Diferenca > 0)
        a.ValItemCalculado += a.Diferenca;
    else if (a.Diferenca < 0)
        a.ValItemCalculado = Q(arredondaTrunca, a.ValItemCalculado - std::abs(a.Diferenca));
}

QString DescricaoCategoriaIR(const QString& categoria)
{
    switch (categoria.isEmpty() ? u' ' : categoria.front().unicode()) {
    case u'A': return "ACESSORIO";
    case u'C': return "COMBUSTIVEL";
    case u'L': return "LUBRIFICANTES";
    case u'O': return "OUTROS";
    case u'P': return "PEÇAS";
    case u'S': return "SERVICO";
    case u'V': return "VEICULO";
    default: return {};
    }
}

std::optional<double> SomaIrPorCategoria(const std::vector<TValorCategoria>& pecas,
                                         const std::function<double(const QString&)>& aliquota)
{
    QString atual;
    double corrente = 0;
    double total = 0;
    for (const TValorCategoria& peca : pecas) {
        if (!atual.isEmpty() && peca.categoria != atual) {
            total += corrente * aliquota(atual) / 100;
            corrente = 0;
        }
        atual = peca.categoria;
        corrente += peca.valor;
    }
    if (corrente > 0)
        total += corrente * aliquota(atual) / 100;
    // Every category's tax counts, not only the last run's.
    if (total > 0)
        return total;
    return std::nullopt;
}

double TRetencoes::BuscaAliquotaIR(int cliente, const QString& tipo) const
{
    static const QHash<QChar, QString> Colunas{{u'A', "PCT_IR_ACESSORIO"},     {u'C', "PCT_IR_COMBUSTIVEL"},
                                               {u'L', "PCT_IR_LUBRIFICANTES"}, {u'O', "PCT_IR_OUTROS"},
                                               {u'P', "PCT_IR_PECA"},          {u'S', "PCT_IR_SERVICO"},
                                               {u'V', "PCT_IR_VEICULO"}};
    const QString coluna = tipo.isEmpty() ? QString() : Colunas.value(tipo.front());
    const TAplicacao& app = m_conexao.Contexto();
    // The column comes from the fixed table above.
    Cursor c = m_conexao.Consulta(
        "select C.RETER_IR, " + (coluna.isEmpty() ? QString("0") : "coalesce(C." + coluna + ", 0)")
            + " PCT, C.FISJUR, case when C.ENDERECO_MALA = 1 then C.UF_ENTREGA else C.UF_COBRANCA end UF,"
              " PJ.EH_ORGAO_PUBLICO"
              " from FAT_CLIENTE C left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = C.CLIENTE where C.CLIENTE = ?",
        {cliente});
    const bool achou = c.Next();
    if (achou && c["RETER_IR"].AsString() == u"S" && c["PCT"].AsFloat() != 0)
        return c["PCT"].AsFloat();

    Cursor revenda = m_conexao.Consulta("select UF, PCT_IR_PECAS, PCT_IR, PCT_IR_SERVICOS_GOVERNO from GER_REVENDA"
                                        " where EMPRESA = ? and REVENDA = ?",
                                        {app.Empresa, app.Revenda});
    if (!revenda.Next())
        return 0;
    if (tipo != u"S")
        return revenda["PCT_IR_PECAS"].AsFloat();
    const bool orgaoPublico = achou && c["FISJUR"].AsString() == u"J" && c["UF"].AsString() != revenda["UF"].AsString()
                              && c["EH_ORGAO_PUBLICO"].AsString() == u"S";
    return revenda[orgaoPublico ? "PCT_IR_SERVICOS_GOVERNO" : "PCT_IR"].AsFloat();
}

QString TRetencoes::CategoriaIR(const QString& empresa, int itemEstoque) const
{
    bool ok = false;
    const int codigoEmpresa = empresa.trimmed().toInt(&ok);
    if (!ok)
        return "P";
    const Value categoria =
        m_conexao.Escalar(QString("select ") + Categoria + " from PEC_ITEM_ESTOQUE P" + JuncoesCategoria("P")
                              + " where P.EMPRESA = ? and P.ITEM_ESTOQUE = ?",
                          {codigoEmpresa, itemEstoque});
    return categoria.IsNull() ? QString("P") : categoria.AsString();
}

void TRetencoes::CalculaIrServico(int clienteEmissaoNFServ, int contadorItem, int qtdServico,
                                  const QString& tipoCalculo, double valTotal, TAcumuladoIR& acumulado,
                                  const QString& arredondaTruncaIR) const
{
    Impostos::CalculaIrServico(contadorItem, qtdServico, tipoCalculo, valTotal,
                               BuscaAliquotaIR(clienteEmissaoNFServ, "S"), arredondaTruncaIR, acumulado);
}

TIrPeca TRetencoes::CalcularIrPecas_PorItem(const QString& empresa, const QString& somaICMSRetido,
                                            const QString& orgaoPublico, int produto, int cliente, double valTotal,
                                            double valIcmsRetido, double& baseTotalIR) const
{
    TIrPeca peca{.Categoria = CategoriaIR(empresa, produto)};
    peca.AliquotaIRItem = BuscaAliquotaIR(cliente, peca.Categoria) / 100;
    if (somaICMSRetido == u"S" && orgaoPublico == u"S") {
        peca.BaseIRItem = valTotal + valIcmsRetido;
        peca.ValorIrItem = peca.BaseIRItem * peca.AliquotaIRItem;
        baseTotalIR += valTotal + valIcmsRetido;
    } else {
        peca.BaseIRItem = QELUtils::ArredondaDecimais(valTotal, -2);
        peca.ValorIrItem = valTotal * peca.AliquotaIRItem;
        baseTotalIR += valTotal;
    }
    peca.DescCategoria = DescricaoCategoriaIR(peca.Categoria);
    return peca;
}

void TRetencoes::CalcularIrPecas_PorTotal(const QString& tipoNota, const QString& tipoServicoS,
                                          const QString& somaICMSRetido, const QString& orgaoPublico, int identificador,
                                          int cliente, double& valorIrItem) const
{
    if (tipoNota != u"O" && tipoNota != u"B" && tipoNota != u"R")
        return;
    const TAplicacao& app = m_conexao.Contexto();
    const bool somaRetido = somaICMSRetido == u"S" && orgaoPublico == u"S";
    const QString categoria = QString(Categoria) + " CATEGORIA";
    Cursor c = [&] {
        if (tipoNota == u"O")
            return m_conexao.Consulta(
                "select " + categoria
                    + ", coalesce(PO.QUANTIDADE, 0) * coalesce(PO.VAL_UNITARIO, 0) + coalesce(PO.VAL_FRETE, 0) + "
                      "coalesce(PO.VAL_SEGURO, 0)"
                      " + coalesce(PO.VAL_EMBALAGEM, 0) + coalesce(PO.VAL_ENCARGO_FINANCEIRO, 0)"
                      " + coalesce(PO.VAL_IPI, 0) - coalesce(PO.VAL_ICMS_DESCONTO, 0) - coalesce(PO.VAL_DESCONTO, 0)"
                      " VALORPRODUTO, coalesce(PO.VALOR_ICMS_RETIDO, 0) RETIDO"
                      " from OFI_PECA_OS PO"
                      " join OFI_SOLICITACAO S on S.EMPRESA = PO.EMPRESA and S.REVENDA = PO.REVENDA"
                      "  and S.CONTATO = PO.CONTATO and S.NRO_SOLICITACAO = PO.NRO_SOLICITACAO"
                    + JuncoesCategoria("PO")
                    + " where PO.EMPRESA = ? and PO.REVENDA = ? and PO.NRO_OS = ? and coalesce(PO.SITUACAO, ' ') <> 'B'"
                      " and S.TIPO_SERVICO_OS = ? order by 1",
                {app.Empresa, app.Revenda, identificador, tipoServicoS});
        if (tipoNota == u"B")
            return m_conexao.Consulta(
                "select " + categoria
                    + ", coalesce(PB.VAL_TOTAL, 0) + coalesce(PB.VAL_IPI, 0) + coalesce(PB.VAL_FRETE, 0)"
                      " + coalesce(PB.VAL_SEGURO, 0) + coalesce(PB.VAL_EMBALAGEM, 0)"
                      " + coalesce(PB.VAL_ENCARGO_FINANCEIRO, 0) - coalesce(PB.VAL_ICMS_DESCONTO, 0) VALORPRODUTO,"
                      " coalesce(PB.VALOR_ICMS_RETIDO, 0) RETIDO"
                      " from PEC_PECA_BALCAO PB"
                    + JuncoesCategoria("PB") + " where PB.EMPRESA = ? and PB.REVENDA = ? and PB.ATENDE_BALCAO = ?"
                    + " order by 1",
                {app.Empresa, app.Revenda, identificador});
        return m_conexao.Consulta(
            "select " + categoria
                + ", coalesce(PS.QUANTIDADE, 0) * coalesce(PS.VAL_UNITARIO, 0) VALORPRODUTO, 0 RETIDO"
                  " from OFI_PECA_SOLICITADA PS"
                  " join OFI_SOLICITACAO S on S.EMPRESA = PS.EMPRESA and S.REVENDA = PS.REVENDA"
                  "  and S.CONTATO = PS.CONTATO and S.NRO_SOLICITACAO = PS.NRO_SOLICITACAO"
                + JuncoesCategoria("PS")
                + " where PS.EMPRESA = ? and PS.REVENDA = ? and PS.CONTATO = ? and S.TIPO_SERVICO_OS = ?"
                  " order by PS.ITEM_ESTOQUE",
            {app.Empresa, app.Revenda, identificador, tipoServicoS});
    }();

    std::vector<TValorCategoria> pecas;
    while (c.Next())
        pecas.push_back(
            {c["CATEGORIA"].AsString(), c["VALORPRODUTO"].AsFloat() + (somaRetido ? c["RETIDO"].AsFloat() : 0)});
    if (const std::optional<double> ir =
            SomaIrPorCategoria(pecas, [&](const QString& tipo) { return BuscaAliquotaIR(cliente, tipo); }))
        valorIrItem = *ir;
}

} // namespace Impostos
