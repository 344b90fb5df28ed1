#include "services/functions/fiscal/rateio_nota.h"

#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"
#include "utils/rounding.h"
#include "utils/sql_filters.h"

#include <array>
#include <cmath>

using QELUtils::ArredondaCentavos;

namespace {

constexpr double Tolerancia = 0.001;

/// In the order the residues look for a row: freight, packaging, insurance, financial charges.
constexpr std::array<double TDadosAdicionais::*, 4> Valores = {&TDadosAdicionais::frete, &TDadosAdicionais::embalagem,
                                                               &TDadosAdicionais::seguro, &TDadosAdicionais::encargos};

int Numero(const QString& texto, const char* nome)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QString("%1 inválida: %2").arg(nome, texto));
    return valor;
}

/// A term of a sum, a null counting as 0.
QString N(const QString& coluna)
{
    return "coalesce(" + coluna + ", 0)";
}

QString Soma(const QStringList& colunas)
{
    QStringList termos;
    for (const QString& coluna : colunas)
        termos << N("L." + coluna);
    return termos.join(" + ");
}

/// The columns of one kind of line, in the one order every kind shares; the header's, the transaction type's and the
/// customer's are common.
struct ColunasDoItem
{
    QString tabela;
    QString itemEstoque, codigoItem, quantidade, valorItem, impostos, posicaoFiscal, ipi, nbs, ordemDevolucao;
    QString icmsRetido, pisSt, cofinsSt, icmsComoDesconto, fcpSt, ipiOuZero, calculaIcms, icmsAuxOutros;
    QString itemImportados, impostosImportados;
    QString juncoes;
    /// Goods lines are read only with their CFOP; a service line may have none.
    QString juncaoCfop = "join";
};

QString Selecao(const ColunasDoItem& c)
{
    const std::pair<QString, const char*> colunas[] = {
        {"L.EMPRESA", "EMPRESA"},
        {"L.REVENDA", "REVENDA"},
        {c.itemEstoque, "ITEM_ESTOQUE"},
        {"L.ORDEM", "ORDEM"},
        {c.codigoItem, "CODIGO_ITEM"},
        {c.quantidade, "QUANTIDADE"},
        {c.valorItem, "VALOR_ITEM"},
        {c.impostos, "VAL_IMPOSTOS"},
        {c.posicaoFiscal, "POSICAO_FISCAL"},
        {c.ipi, "VAL_IPI"},
        {c.nbs, "NBS_SERVICO"},
        {"FMC.CLIENTE", "CLIENTE"},
        {"FMC.DTA_ENTRADA_SAIDA", "DTA_ENTRADA_SAIDA"},
        {"FMC.CONTADOR", "CONTADOR"},
        {"FMC.NUMERO_NOTA_FISCAL", "NUMERO_NOTA_FISCAL"},
        {"FMC.SERIE_NOTA_FISCAL", "SERIE_NOTA_FISCAL"},
        {c.ordemDevolucao, "ORDEM_DEVOLUCAO"},
        {"FMC.NFE_REFERENCIAL_CHAVE_ACESSO", "NFE_REFERENCIAL_CHAVE_ACESSO"},
        {"FMC.NFE_CHAVE_ACESSO", "NFE_CHAVE_ACESSO"},
        {"FMC.MODALIDADE", "MODALIDADE"},
        {"FMC.TIPO_NF_CREDDEB", "TIPO_NF_CREDDEB"},
        {"coalesce(FMC.SOMA_PIS_COFINS, 'N')", "SOMA_PIS_COFINS"},
        {"coalesce(FMC.ICMSDESONERADO_DESCONTADONOTA, 'N')", "ICMSDESONERADO_DESCONTADONOTA"},
        {"coalesce(FMC.TOT_SERVICOS, 0)", "TOT_SERVICOS"},
        {c.icmsRetido, "VAL_ICMS_RETIDO"},
        {c.pisSt, "VAL_PIS_ST"},
        {c.cofinsSt, "VAL_COFINS_ST"},
        {c.icmsComoDesconto, "VAL_ICMS_COMO_DESCONTO"},
        {c.fcpSt, "VAL_FCP_ST"},
        {c.ipiOuZero, "VAL_IPI"},
        {"FTT.TIPO", "TIPO"},
        {"FTT.SUBTIPO_TRANSACAO", "SUBTIPO_TRANSACAO"},
        {"coalesce(FMC.NF_AJUSTE_ESTORNO, 'N')", "NF_AJUSTE_ESTORNO"},
        {"FMC.TIPO_TRANSACAO", "TIPO_TRANSACAO"},
        {c.calculaIcms, "CALCULAICMS_NAOGRAVA_NANF"},
        {c.icmsAuxOutros, "VALOR_ICMS_AUX_OUTROS"},
        {c.itemImportados, "VAL_ITEM_IMPORTADOS"},
        {c.impostosImportados, "VAL_IMPOSTOS_IMPORTADOS"},
        {"FCO.CODIGO_LIVROFISCAL", "CODIGO_LIVROFISCAL"},
        {"L.INDTOT", "INDTOT"},
        {"FTT.UTILIZA_VEICULOS", "UTILIZA_VEICULOS"},
        {"FTT.UTILIZA_VEICULOS_USADOS", "UTILIZA_VEICULOS_USADOS"},
        {"FC.FISJUR", "FISJUR"},
        {"FC.INDICADOR_IE", "INDICADOR_IE"},
        {"FC.PRODUTOR_RURAL", "PRODUTOR_RURAL"},
        {"FC.PRODUTOR_RURAL_OPT_FOLHAPAG", "PRODUTOR_RURAL_OPT_FOLHAPAG"},
        {"FC.PRODUTOR_RURAL_SEM_CONTRA_NOTA", "PRODUTOR_RURAL_SEM_CONTRA_NOTA"},
        {"FC.EH_MEI", "EH_MEI"}};
    QStringList lista;
    for (const auto& [expressao, nome] : colunas)
        lista << expressao + " as " + nome;
    return "select " + lista.join(", ") + " from " + c.tabela
           + " L join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = L.EMPRESA and FMC.REVENDA = L.REVENDA"
             " and FMC.NUMERO_NOTA_FISCAL = L.NUMERO_NOTA_FISCAL and FMC.SERIE_NOTA_FISCAL = L.SERIE_NOTA_FISCAL"
             " and FMC.TIPO_TRANSACAO = L.TIPO_TRANSACAO and FMC.CONTADOR = L.CONTADOR"
             " join FAT_CLIENTE FC on FC.CLIENTE = FMC.CLIENTE"
             " join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
             " "
           + c.juncaoCfop
           + " FAT_CODFISCAL_OPERACAO FCO on FCO.EMPRESA = L.EMPRESA and FCO.REVENDA = L.REVENDA"
             " and FCO.CODFISCAL_OPERACAO = L.CODFISCAL_OPERACAO"
           + c.juncoes;
}

/// The poverty fund's ICMS, else the other FCP, else 0.
const QString Pobreza = "coalesce(L.VAL_ICMS_COMB_POBREZA, L.VAL_FCP_OUTROS, 0)";

/// The taxes of a line of goods; the line tables name the column of the freight group's ICMS differently.
QString ImpostosDaMercadoria(const QString& icmsFreteSeguro)
{
    return Soma({"VAL_ICMS", icmsFreteSeguro, "VAL_PIS", "VAL_COFINS", "VAL_PIS_OUTROS", "VAL_COFINS_OUTROS"}) + " + "
           + Pobreza;
}

ColunasDoItem Pecas()
{
    return {.tabela = "FAT_MOVIMENTO_ITEM",
            .itemEstoque = "L.ITEM_ESTOQUE",
            .codigoItem = "PIE.ITEM_ESTOQUE_PUB",
            .quantidade = "L.QUANTIDADE",
            .valorItem = N("L.VAL_TOTAL_NOTA_ITEM") + " - " + N("L.VAL_DESCONTO") + " + "
                         + Soma({"VAL_FRETE", "VAL_SEGURO", "VAL_EMBALAGEM", "VAL_ENCARGOS_FINANCEIROS"}),
            .impostos = ImpostosDaMercadoria("VAL_ICMS_FRETE_SEGURO"),
            .posicaoFiscal = "PIE.POSICAO_FISCAL",
            .ipi = "L.VAL_IPI",
            .nbs = "0",
            .ordemDevolucao = "L.ORDEM_DEVOLUCAO",
            .icmsRetido = "L.VAL_ICMS_RETIDO",
            .pisSt = "L.VAL_PIS_SUBTRIBUTARIA",
            .cofinsSt = "L.VAL_COFINS_SUBST_TRIBUTARIA",
            .icmsComoDesconto = "L.VAL_ICMS_COMO_DESCONTO",
            .fcpSt = "L.VAL_FCP_ST",
            .ipiOuZero = N("L.VAL_IPI"),
            .calculaIcms = "FCO.CALCULAICMS_NAOGRAVA_NANF",
            .icmsAuxOutros = "L.VALOR_ICMS_AUX_OUTROS",
            .itemImportados = Soma({"IMPOSTO_IMPORTACAO", "VAL_TXSISCOMEX", "VAL_AFRMM", "VAL_DESP_ADUANEIRA"}),
            .impostosImportados = N("L.VAL_IPI"),
            .juncoes =
                " left join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = L.EMPRESA and PIE.ITEM_ESTOQUE = L.ITEM_ESTOQUE"};
}

ColunasDoItem DescricaoLivre()
{
    ColunasDoItem c = Pecas();
    c.tabela = "FAT_MOVIMENTO_DESC_LIVRE";
    c.itemEstoque = "0";
    c.codigoItem = "L.CODIGO_ITEM";
    c.impostos = Soma({"VAL_ICMS", "VAL_ICM_FRETE_SEGURO", "VAL_ISSQN", "VAL_ISS_RETIDO", "VAL_PIS", "VAL_COFINS"})
                 + " + " + Pobreza;
    c.posicaoFiscal = "L.POSICAO_FISCAL";
    c.nbs = "coalesce(L.COD_NBS, OCS.COD_NBS, 0)";
    c.ordemDevolucao = "0";
    c.cofinsSt = "L.VAL_COFINS_SUBTRIBUTARIA";
    c.itemImportados = "0";
    c.impostosImportados = Soma({"VAL_ISSQN", "VAL_IPI"});
    c.juncoes = " left join OFI_CATEGORIA_SERVICO OCS on OCS.EMPRESA = L.EMPRESA"
                " and OCS.CATEGORIA_SERVICO = L.CATEGORIA_SERVICO";
    return c;
}

ColunasDoItem Servicos()
{
    return {.tabela = "FAT_MOVIMENTO_SERVICO",
            .itemEstoque = "0",
            .codigoItem = "L.SERVICO",
            .quantidade = "L.QUANTIDADE",
            .valorItem = N("L.VAL_NOTA_TOTAL") + " - " + N("L.VAL_DESCONTO"),
            .impostos = Soma({"VAL_ICMS", "VAL_ISSQN", "VAL_ISS_RETIDO", "VAL_PIS", "VAL_COFINS"}),
            .posicaoFiscal = "0",
            .ipi = "0",
            .nbs = "coalesce(OCS.COD_NBS, 0)",
            .ordemDevolucao = "0",
            .icmsRetido = "0",
            .pisSt = "L.VAL_PIS_SUBTRIBUTARIA",
            .cofinsSt = "L.VAL_COFINS_SUBTRIBUTARIA",
            .icmsComoDesconto = "0",
            .fcpSt = "0",
            .ipiOuZero = "0",
            .calculaIcms = "'N'",
            .icmsAuxOutros = "0",
            .itemImportados = "0",
            .impostosImportados = N("L.VAL_ISSQN"),
            .juncoes = " left join OFI_SERVICO OS on OS.EMPRESA = L.EMPRESA and OS.SERVICO = L.SERVICO"
                       " left join OFI_CATEGORIA_SERVICO OCS on OCS.EMPRESA = OS.EMPRESA"
                       " and OCS.CATEGORIA_SERVICO = OS.CATEGORIA_SERVICO",
            .juncaoCfop = "left join"};
}

ColunasDoItem Veiculos()
{
    ColunasDoItem c = Pecas();
    c.tabela = "FAT_MOVIMENTO_VEICULO";
    c.itemEstoque = "0";
    c.codigoItem = "L.VEICULO";
    c.quantidade = "1";
    c.valorItem = N("L.VAL_TOTAL") + " - " + N("L.VAL_DESCONTO") + " + "
                  + Soma({"VAL_FRETE", "VAL_SEGURO", "VAL_ENCARGOS_FINANCEIROS"});
    c.impostos = ImpostosDaMercadoria("VAL_ICM_FRETE_SEGURO");
    c.posicaoFiscal = "VV.POSICAO_FISCAL";
    c.ordemDevolucao = "L.ORDEM";
    c.cofinsSt = "L.VAL_COFINS_SUBTRIBUTARIA";
    c.icmsComoDesconto = "L.ICMS_DESONERADO";
    c.itemImportados = Soma({"IMPOSTO_IMPORTACAO", "VAL_DESP_ADUANEIRA", "VAL_AFRMM"});
    c.juncoes = " left join VEI_VEICULO VV on VV.EMPRESA = L.EMPRESA and VV.VEICULO = L.VEICULO";
    return c;
}

} // namespace

QString TRateioNota::RetornaSQLItensDaNF(int PNumeroNota, const QString& PSerieNota, const QString& PTipoTransacao,
                                         const QString& PTipoItem, int PContadorNota, int iPfEmpresa, int iPfRevenda,
                                         const QString& SQLAtual)
{
    ColunasDoItem colunas;
    if (PTipoItem == u"P")
        colunas = Pecas();
    else if (PTipoItem == u"L")
        colunas = DescricaoLivre();
    else if (PTipoItem == u"S")
        colunas = Servicos();
    else if (PTipoItem == u"V")
        colunas = Veiculos();
    else
        return SQLAtual;
    return Selecao(colunas)
           + QString(" where L.EMPRESA = %1 and L.REVENDA = %2 and L.NUMERO_NOTA_FISCAL = %3"
                     " and L.SERIE_NOTA_FISCAL = %4 and L.TIPO_TRANSACAO = %5 and L.CONTADOR = %6 order by L.ORDEM")
                 .arg(QString::number(iPfEmpresa), QString::number(iPfRevenda), QString::number(PNumeroNota),
                      QELUtils::TextoPSql(PSerieNota), QELUtils::TextoPSql(PTipoTransacao),
                      QString::number(PContadorNota));
}

QList<Impostos::TItemNotaReforma> TRateioNota::RetornaItensDaNF(const Impostos::TNotaReforma& nota)
{
    const QString sql = RetornaSQLItensDaNF(nota.NumeroNota, nota.SerieNota, nota.TipoTransacao, nota.TipoItem,
                                            nota.Contador, nota.Empresa, nota.Revenda);
    QList<Impostos::TItemNotaReforma> itens;
    if (sql.isEmpty())
        return itens;
    Cursor linha = m_conexao.Banco().Query(sql);
    const auto texto = [&](const char* coluna) { return linha[coluna].AsString().trimmed(); };
    const auto valor = [&](const char* coluna) { return linha[coluna].AsFloat(); };
    const auto inteiro = [&](const char* coluna) { return linha[coluna].AsInteger(); };
    while (linha.Next()) {
        Impostos::TItemNotaReforma item;
        item.EMPRESA = inteiro("EMPRESA");
        item.REVENDA = inteiro("REVENDA");
        item.NUMERO_NOTA_FISCAL = inteiro("NUMERO_NOTA_FISCAL");
        item.CONTADOR = inteiro("CONTADOR");
        item.ORDEM = inteiro("ORDEM");
        item.SERIE_NOTA_FISCAL = texto("SERIE_NOTA_FISCAL");
        item.TIPO_TRANSACAO = texto("TIPO_TRANSACAO");
        item.TIPO = texto("TIPO");
        item.SUBTIPO_TRANSACAO = texto("SUBTIPO_TRANSACAO");
        item.NFE_CHAVE_ACESSO = texto("NFE_CHAVE_ACESSO");
        item.NFE_REFERENCIAL_CHAVE_ACESSO = texto("NFE_REFERENCIAL_CHAVE_ACESSO");
        item.NF_AJUSTE_ESTORNO = texto("NF_AJUSTE_ESTORNO");
        item.CLIENTE = inteiro("CLIENTE");
        item.ITEM_ESTOQUE = inteiro("ITEM_ESTOQUE");
        item.CODIGO_ITEM = texto("CODIGO_ITEM");
        item.POSICAO_FISCAL = texto("POSICAO_FISCAL");
        item.NBS_SERVICO = valor("NBS_SERVICO");
        item.QUANTIDADE = valor("QUANTIDADE");
        item.VALOR_ITEM = valor("VALOR_ITEM");
        item.VAL_IMPOSTOS = valor("VAL_IMPOSTOS");
        item.VALOR_ICMS_AUX_OUTROS = valor("VALOR_ICMS_AUX_OUTROS");
        item.CALCULAICMS_NAOGRAVA_NANF = texto("CALCULAICMS_NAOGRAVA_NANF");
        item.VAL_ITEM_IMPORTADOS = valor("VAL_ITEM_IMPORTADOS");
        item.VAL_IMPOSTOS_IMPORTADOS = valor("VAL_IMPOSTOS_IMPORTADOS");
        item.PRODUTOR_RURAL = texto("PRODUTOR_RURAL");
        item.PRODUTOR_RURAL_OPT_FOLHAPAG = texto("PRODUTOR_RURAL_OPT_FOLHAPAG");
        item.PRODUTOR_RURAL_SEM_CONTRA_NOTA = texto("PRODUTOR_RURAL_SEM_CONTRA_NOTA");
        item.EH_MEI = texto("EH_MEI");
        item.UTILIZA_VEICULOS = texto("UTILIZA_VEICULOS");
        item.UTILIZA_VEICULOS_USADOS = texto("UTILIZA_VEICULOS_USADOS");
        item.INDICADOR_IE = texto("INDICADOR_IE");
        item.FISJUR = texto("FISJUR");
        item.TIPO_NF_CREDDEB = texto("TIPO_NF_CREDDEB");
        item.MODALIDADE = texto("MODALIDADE");
        item.TOT_SERVICOS = valor("TOT_SERVICOS");
        item.VAL_IPI = valor("VAL_IPI");
        item.VAL_ICMS_RETIDO = valor("VAL_ICMS_RETIDO");
        item.VAL_FCP_ST = valor("VAL_FCP_ST");
        item.SOMA_PIS_COFINS = texto("SOMA_PIS_COFINS");
        item.VAL_PIS_ST = valor("VAL_PIS_ST");
        item.VAL_COFINS_ST = valor("VAL_COFINS_ST");
        item.ICMSDESONERADO_DESCONTADONOTA = texto("ICMSDESONERADO_DESCONTADONOTA");
        item.VAL_ICMS_COMO_DESCONTO = valor("VAL_ICMS_COMO_DESCONTO");
        item.CODIGO_LIVROFISCAL = texto("CODIGO_LIVROFISCAL");
        if (!linha["INDTOT"].IsNull())
            item.INDTOT = inteiro("INDTOT");
        itens << item;
    }
    return itens;
}

std::vector<TDadosAdicionais> Rateio::Reparte(const std::vector<double>& valores, const TDadosAdicionais& nota,
                                              double total)
{
    if (std::abs(total) <= Tolerancia)
        return {};
    std::vector<TDadosAdicionais> partes(valores.size());
    TDadosAdicionais somas;
    for (std::size_t i = 0; i < valores.size(); ++i)
        for (double TDadosAdicionais::*valor : Valores) {
            partes[i].*valor = ArredondaCentavos(valores[i] * 100 / total / 100 * (nota.*valor));
            somas.*valor += partes[i].*valor;
        }
    if (partes.empty())
        return partes;
    for (double TDadosAdicionais::*valor : Valores) {
        const double residuo = nota.*valor - somas.*valor;
        if (std::abs(residuo) <= 0.005)
            continue;
        // When every share rounded to 0.00 the first row takes it, so the rows still add up to the note.
        auto linha = std::find_if(partes.begin(), partes.end(),
                                  [&](const TDadosAdicionais& parte) { return parte.*valor != 0; });
        if (linha == partes.end())
            linha = partes.begin();
        (*linha).*valor = ArredondaCentavos((*linha).*valor + residuo);
    }
    return partes;
}

void TRateioNota::RateioDadosAdicionais(Dataset& itens, int PContato, const QString& POrigem, const QString& PEmpresa,
                                        const QString& PRevenda, double PTotalPecas,
                                        const QString& QuantidadeQTde) const
{
    try {
        const QString quantidade = QuantidadeQTde.startsWith(u'Q') ? "QUANTIDADE" : "QTDE";
        const bool somaLinhas = QuantidadeQTde == u"QL";
        const bool totalDaLinha = POrigem.contains(u'L');
        std::vector<double> valores;
        double total = PTotalPecas;
        double somaPropria = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const double base = totalDaLinha ? itens["VAL_TOTAL_NOTA_ITEM"].AsFloat() - itens["VAL_DESCONTO"].AsFloat()
                                             : itens[quantidade].AsFloat() * itens["VAL_UNITARIO"].AsFloat()
                                                   - itens["VAL_DESCONTO"].AsFloat();
            valores.push_back(ArredondaCentavos(base));
            if (somaLinhas)
                somaPropria += ArredondaCentavos(itens["QUANTIDADE"].AsFloat() * itens["VAL_UNITARIO"].AsFloat()
                                                 - itens["VAL_DESCONTO"].AsFloat());
        }
        if (somaLinhas)
            total = somaPropria;

        TDadosAdicionais nota;
        Cursor adicionais = m_conexao.Banco().Query(
            "select VAL_FRETE, VAL_SEGURO, VAL_ENCARGOS_FINANCEIROS, VAL_EMBALAGEM from FAT_DADO_ADICIONAL"
            " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and ORIGEM = ?",
            {Numero(PEmpresa, "Empresa"), Numero(PRevenda, "Revenda"), PContato, POrigem});
        if (adicionais.Next())
            nota = {.frete = adicionais[0].AsFloat(),
                    .seguro = adicionais[1].AsFloat(),
                    .embalagem = adicionais[3].AsFloat(),
                    .encargos = adicionais[2].AsFloat()};
        // Rows that are only part of the note take their part of its values. Rows of a negative total under a note
        // without parts take none.
        if (somaLinhas && std::abs(total) > Tolerancia && total < PTotalPecas) {
            const double parte = std::abs(PTotalPecas) > Tolerancia ? total * 100 / PTotalPecas / 100 : 0;
            for (double TDadosAdicionais::*valor : Valores)
                if (nota.*valor > 0)
                    nota.*valor = ArredondaCentavos(nota.*valor * parte);
        }

        const std::vector<TDadosAdicionais> partes = Rateio::Reparte(valores, nota, total);
        if (partes.empty())
            return;
        std::size_t i = 0;
        for (itens.First(); !itens.Eof() && i < partes.size(); itens.Next(), ++i) {
            itens.Edit();
            itens["VAL_FRETE"].Set(partes[i].frete);
            itens["VAL_SEGURO"].Set(partes[i].seguro);
            itens["VAL_EMBALAGEM"].Set(partes[i].embalagem);
            itens["VAL_ENCARGOS_FINANCEIROS"].Set(partes[i].encargos);
            itens.Post();
        }
    } catch (const Error& erro) {
        ShowError("Erro ao realizar o rateio dos dados adicionais - " + erro.Message());
    }
}
