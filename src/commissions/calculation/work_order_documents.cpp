#include "commissions/calculation/work_order_documents.h"

#include "commissions/calculation/work_order_sales.h"

#include <map>

namespace {

using Creditado = TRegraOficina::Creditado;

const QString chaveOS = "EMPRESA, REVENDA, NRO_OS";
constexpr QStringView ordemNaOficina = u"IEGR";

/// What one query adds to the orders OS, their attendance ATE and their contact CCO.
struct TConsultaOS
{
    /// Each begins with a comma: the further columns that tell rows apart, and those selected besides.
    QString agrupamento;
    QString colunas;
    /// They must join the credited user USU.
    TClausulas clausulas;
};

QString FiltroFormaPagamento(const TSelecao& selecao)
{
    if (selecao.considerarOSsemFormaPagamento)
        return {};
    return Existe("OFI_FORMA_PAGAMENTO_OS OFP", Iguais("OFP", "OS", chaveOS) + CondicoesComissionadas(selecao, "OFP"));
}

/// The greatest number among the notes that billed that kind of service. Only Oracle installations show it.
QString ColunaNota(const TSelecao& selecao, char letra)
{
    if (selecao.tipoBanco != DatabaseKind::Oracle)
        return ", 0 NOTA";
    const TClausulas notas =
        Iguais("OFM", "OS", chaveOS)
        + Junta("FAT_MOVIMENTO_CAPA NFC", "OFM", chaveNota, QString(" and NFC.TIPO_OS = '%1'").arg(letra));
    return ", max((select max(NFC.NUMERO_NOTA_FISCAL)" + De("OFI_FICHA_MOVIMENTO OFM", notas) + ")) NOTA";
}

/// The orders whose column `estado` says closed, with `data` in the period, grouped per user and order.
QString MontaSQLOrdens(const TSelecao& selecao, const TRegraOS& regra, const QString& estado, const QString& data,
                       const TConsultaOS& consulta)
{
    const QString chave = "OS.EMPRESA, OS.REVENDA, OS.NRO_OS, ATE.DEPARTAMENTO, CCO.CLIENTE" + consulta.agrupamento;
    const TClausulas juncoes = Junta("OFI_ATENDIMENTO ATE", "OS", "EMPRESA, REVENDA, CONTATO")
                               + Junta("CAC_CONTATO CCO", "OS", "EMPRESA, REVENDA, CONTATO")
                               + JuntaSeHouver("OFI_CATEGORIA_OS COS", "OS", "EMPRESA, REVENDA, CATEGORIA_OS");
    const QString filtros = " and OS.SITUACAO_OS <> 7 and " + estado + " = 9" + FiltroPeriodo(data)
                            + FiltroRevendas(regra, "OS") + FiltroDepartamentos(regra, "ATE")
                            + selecao.FiltroVendedores(regra)
                            + FiltroChaves({"COS.EMPRESA", "COS.REVENDA", "COS.CATEGORIA_OS"}, regra.categoriasOS)
                            + FiltroFormaPagamento(selecao);
    return "select USU.USUARIO VENDEDOR, " + data + " DTA_VENDA, " + chave + ", max(COS.DES_CATEGORIA) DES_CATEGORIA_OS"
           + consulta.colunas + De("OFI_ORDEM_SERVICO OS", juncoes + filtros + consulta.clausulas)
           + " group by USU.USUARIO, " + data + ", " + chave;
}

/// The line SOS is of one of the dealership's kinds of service TS that are of the kind `letra`. They are read first,
/// so that nothing joins them.
QString TiposServico(const TSelecao& selecao, char letra)
{
    const TChaves tipos = selecao.chaves(
        QString(
            "select TS.EMPRESA, TS.REVENDA, TS.TIPO_SERVICO from OFI_TIPO_SERVICO TS where TS.TIPO_SERVICO_OS = '%1'")
            .arg(letra));
    return tipos.isEmpty() ? " and 1 = 0" : FiltroChaves({"SOS.EMPRESA", "SOS.REVENDA", "SOS.TIPO_SERVICO"}, tipos);
}

/// One block for each kind of service that the rule ticks, in the order of `ordem`, over the order's live lines SOS
/// of that kind. Rows that tie in the order of crediting keep the order of their blocks.
QString MontaSQLPorTipoServico(const TSelecao& selecao, const TRegraOS& regra, const QString& tabelaDasLinhas,
                               QStringView ordem, const std::function<TConsultaOS(char letra)>& consultaDoTipo)
{
    QStringList blocos;
    for (const QChar tipo : ordem) {
        const auto [letra, nome] = *std::ranges::find(tiposDeServico, tipo.toLatin1(), &TTipoServico::letra);
        if (!regra.tiposServico.contains(letra))
            continue;
        TConsultaOS consulta = consultaDoTipo(letra);
        consulta.colunas += QString(", '%1' TIPO_SERVICO_OS").arg(letra);
        consulta.clausulas =
            Junta(tabelaDasLinhas + " SOS", "OS", chaveOS, " and SOS.SITUACAO = 'N'" + TiposServico(selecao, letra))
            + consulta.clausulas;
        blocos.append(
            MontaSQLOrdens(selecao, regra, QString("OS.SERVICO_") + nome, QString("OS.DTA_FIM_") + nome, consulta));
    }
    return blocos.join(" union all ");
}

TClausulas JuntaCreditado(const TRegraOficina& regra)
{
    const TClausulas usuario = Junta("GER_USUARIO USU", "VEN", "USUARIO");
    switch (regra.tipoComissao) {
    case Creditado::Mecanico: return Junta("OFI_MECANICO VEN", "SOS", "EMPRESA, REVENDA, MECANICO") + usuario;
    case Creditado::Consultor: return Junta("FAT_VENDEDOR VEN", "ATE", "EMPRESA, REVENDA, VENDEDOR") + usuario;
    }
    return Junta("OFI_VENDEDOR_AGREGADO OVA", "ATE", "EMPRESA, REVENDA, CONTATO")
           + Junta("FAT_VENDEDOR VEN", "OVA", "EMPRESA, REVENDA, VENDEDOR") + usuario;
}

QString ColunaValorLiquido(const TRegraOficina& regra, const QString& preco)
{
    return ", sum(" + preco + " * SOS.QUANTIDADE - coalesce(SOS.VAL_DESCONTO, 0)"
           + (regra.naoSubtrairFranquia ? " + coalesce(SOS.VAL_DESCONTO_FRANQUIA, 0)" : "") + ") VALOR_VENDA";
}

/// The notes FMC that billed the line's kind of service and were not cancelled.
const QString chaveNotaDaLinha = "EMPRESA, REVENDA, CONTATO";
QString NotaDoTipoServico(char letra)
{
    return QString(" and FMC.TIPO_OS = '%1' and FMC.STATUS <> 'C'").arg(letra);
}

TConsultaOS ConsultaMaoDeObra(const TSelecao& selecao, const TRegraOficina& regra, char letra)
{
    TConsultaOS consulta;
    consulta.agrupamento = regra.categoriasServico.isEmpty() ? "" : ", SER.CATEGORIA_SERVICO";
    consulta.colunas = ", max(CAT.DES_CATEGORIA) DES_CATEGORIA" + ColunaValorLiquido(regra, "SOS.VAL_SERVICO");
    consulta.clausulas = JuntaCreditado(regra) + Junta("OFI_SERVICO SER", "SOS", "EMPRESA, SERVICO")
                         + JuntaSeHouver("OFI_CATEGORIA_SERVICO CAT", "SER", "EMPRESA, CATEGORIA_SERVICO")
                         + FiltroChaves({"CAT.EMPRESA", "CAT.CATEGORIA_SERVICO"}, regra.categoriasServico);
    if (!regra.impostosServicos) {
        consulta.colunas += ColunaNota(selecao, letra);
        return consulta;
    }

    // The lines repeat for each live note, since nothing ties a line to one of them.
    const QString impostosPorNota = "(select " + chaveNota + R"(,
            sum(VAL_PIS) VAL_PIS, sum(VAL_COFINS) VAL_COFINS, sum(VAL_ICMS) VAL_ICMS, sum(VAL_ISSQN) VAL_ISSQN,
            sum(VAL_CSLL) VAL_CSLL, sum(VAL_DESCONTO_IRRF) VAL_DESCONTO_IRRF
        from FAT_MOVIMENTO_SERVICO group by )"
                                    + chaveNota + ") FMS";
    consulta.agrupamento += R"(,
        FMS.NUMERO_NOTA_FISCAL, FMS.VAL_PIS, FMS.VAL_COFINS, FMS.VAL_ICMS, FMS.VAL_ISSQN, FMS.VAL_CSLL,
        FMS.VAL_DESCONTO_IRRF)";
    consulta.colunas += ", FMS.NUMERO_NOTA_FISCAL NOTA";
    consulta.clausulas += JuntaSeHouver("FAT_MOVIMENTO_CAPA FMC", "SOS", chaveNotaDaLinha,
                                        NotaDoTipoServico(letra) + " and FMC.TOT_SERVICOS > 0")
                          + JuntaSeHouver(impostosPorNota, "FMC", chaveNota);
    return consulta;
}

/// The note items that carry a parts line's taxes. A line repeats for each of them, and without one it drops out.
TClausulas JuntaItensFaturados(char letra)
{
    const bool mesmoPreco = letra == 'I' || letra == 'E';
    return Junta("FAT_MOVIMENTO_CAPA FMC", "SOS", chaveNotaDaLinha,
                 NotaDoTipoServico(letra) + (letra == 'R' ? "" : " and FMC.TOT_MERCADORIA > 0"))
           + Junta("FAT_MOVIMENTO_ITEM FMI", "FMC", chaveNota,
                   QString(" and FMI.ITEM_ESTOQUE = SOS.ITEM_ESTOQUE")
                       + (mesmoPreco ? " and FMI.VAL_UNITARIO_ITEM_4CASAS = SOS.VAL_UNITARIO" : ""));
}

/// The parts lines SOS with their category; `juncoes` lead to the credited user.
TConsultaOS ConsultaDePecas(const TSelecao& selecao, const TRegraOS& regra, char letra, const TClausulas& juncoes)
{
    TConsultaOS consulta;
    consulta.colunas = ", max(CAT.DES_CATEGORIA) DES_CATEGORIA" + ColunaNota(selecao, letra);
    consulta.clausulas = juncoes + Junta("PEC_ITEM_ESTOQUE PIE", "SOS", "EMPRESA, ITEM_ESTOQUE")
                         + JuntaSeHouver("PEC_CATEGORIA CAT", "PIE", "EMPRESA, CATEGORIA")
                         + FiltroChaves({"CAT.EMPRESA", "CAT.CATEGORIA"}, regra.categoriasPeca);
    return consulta;
}

TConsultaOS ConsultaPecasOficina(const TSelecao& selecao, const TRegraOficina& regra, char letra)
{
    const TClausulas itensFaturados = regra.impostosPecas ? JuntaItensFaturados(letra) : TClausulas();
    TConsultaOS consulta = ConsultaDePecas(selecao, regra, letra, JuntaCreditado(regra) + itensFaturados);
    consulta.agrupamento = regra.categoriasPeca.isEmpty() ? "" : ", PIE.CATEGORIA";
    consulta.colunas += ColunaValorLiquido(regra, "SOS.VAL_UNITARIO");
    if (regra.impostosPecas)
        consulta.colunas += "," + TValoresImpostosPecas::Colunas();
    return consulta;
}

/// A line counts once for each requisition of its item. Handing back counts only against whoever also requested it.
TConsultaOS ConsultaBoqueta(const TSelecao& selecao, const TRegraBoqueta& regra, char letra)
{
    const QString chaveItem = chaveOS + ", ITEM_ESTOQUE";
    TConsultaOS consulta = ConsultaDePecas(selecao, regra, letra,
                                           Junta("PEC_ROMANEIO ROM", "SOS", chaveItem)
                                               + Junta("GER_USUARIO USU", "ROM", "USUARIO = SOLICITANTE"));
    consulta.agrupamento = ", ROM.TIPO";
    consulta.colunas += R"(,
        sum(SOS.VAL_UNITARIO * SOS.QUANTIDADE) VALOR_VENDA, sum(SOS.VAL_DESCONTO) VALOR_DESCONTO,
        sum(SOS.VAL_DESCONTO_FRANQUIA) VALOR_FRANQUIA)";
    const QString requisitou =
        Existe("PEC_ROMANEIO ROMD", Iguais("ROMD", "ROM", chaveItem + ", SOLICITANTE") + " and ROMD.TIPO = 'V'");
    consulta.clausulas +=
        " and SOS.QTD_DEVOLVIDA = 0 and SOS.QUANTIDADE > 0 and (ROM.TIPO = 'V' or ROM.TIPO = 'D'" + requisitou + ")";
    return consulta;
}

QString MontaSQLFranquia(const TSelecao& selecao, const TRegraOficina& regra)
{
    TConsultaOS consulta;
    consulta.colunas = ColunaNota(selecao, 'F') + R"(,
        'F' TIPO_SERVICO_OS, '' DES_CATEGORIA, sum(OS.VAL_FRANQUIA - coalesce(OS.DESCONTO_FRANQUIA, 0)) VALOR_VENDA,
        sum(OS.VAL_FRANQUIA_PECAS) VALOR_FRANQUIA_PECAS, sum(OS.VAL_FRANQUIA_SERVICOS) VALOR_FRANQUIA_SERVICOS,
        sum(OS.DESCONTO_FRANQUIA) VALOR_DESCONTO_FRANQUIA)";
    // A mechanic takes part in a franchise through his labour. His lines repeat the sums, which he does not earn on.
    if (regra.tipoComissao == Creditado::Mecanico)
        consulta.clausulas = Junta("OFI_SERVICO_OS SOS", "OS", chaveOS, " and SOS.SITUACAO = 'N'");
    consulta.clausulas += JuntaCreditado(regra);
    return MontaSQLOrdens(selecao, regra, "OS.SITUACAO_FRANQUIA", "OS.DTA_FIM_FRANQUIA", consulta);
}

struct TFaseOS
{
    QString titulo;
    QString tipoVenda;
    QString desTipoVenda;
    /// Empty when the rule ticks no kind of service.
    QString sql;
};

/// `leValores` reads what is particular to the kind of document.
template <typename Documento>
std::vector<Documento> LeFase(const TSelecao& selecao, const TRegra& regra, const TFaseOS& fase,
                              const std::function<void(const TRegistro&, Documento&)>& leValores)
{
    if (fase.sql.isEmpty())
        return {};
    auto documentos = selecao.LeDocumentos(regra, fase.titulo, fase.sql, [&](const TRegistro& registro) {
        Documento documento;
        documento.nroOs = registro.Inteiro("NRO_OS");
        documento.valorVenda = registro.Valor("VALOR_VENDA");
        TAnaliticoOS& analitico = documento.analitico;
        LeAnalitico(registro, fase.tipoVenda, fase.desTipoVenda, analitico);
        analitico.empresaOs = registro.Inteiro("EMPRESA");
        analitico.revendaOs = registro.Inteiro("REVENDA");
        analitico.nroOs = QString::number(documento.nroOs);
        analitico.nota = registro.Repetido(QString::number(registro.Inteiro("NOTA")));
        analitico.tipoServico = registro.TextoRepetido("TIPO_SERVICO_OS");
        analitico.desCategoriaOs = registro.TextoRepetido("DES_CATEGORIA_OS");
        analitico.desCategoriaServico = registro.TextoRepetido("DES_CATEGORIA");
        leValores(registro, documento);
        return documento;
    });
    OrdenaDocumentos(documentos, [](const Documento& documento) { return documento.nroOs; });
    return documentos;
}

/// A phase put together in memory reports its progress as a read one does, and is credited in the same order.
template <typename Documento, typename Junta>
std::vector<Documento> JuntaFase(const TSelecao& selecao, const QString& titulo, Junta junta)
{
    selecao.aoProgredir(titulo, 0, 0);
    std::vector<Documento> documentos = junta();
    selecao.aoProgredir(titulo, int(documentos.size()), int(documentos.size()));
    OrdenaDocumentos(documentos, [](const Documento& documento) { return documento.nroOs; });
    return documentos;
}

std::vector<TDocumentoMaoDeObra> LeMaoDeObra(const TSelecao& selecao, const TRegraOficina& regra)
{
    // Only Oracle installations show the note of labour without taxes, which the query reads.
    if (selecao.tipoBanco != DatabaseKind::Oracle || regra.impostosServicos) {
        return JuntaFase<TDocumentoMaoDeObra>(selecao, "Vendas Serviços ...",
                                              [&] { return JuntaMaoDeObra(selecao, regra, ordemNaOficina); });
    }
    const QString sql = MontaSQLPorTipoServico(selecao, regra, "OFI_SERVICO_OS", ordemNaOficina,
                                               [&](char letra) { return ConsultaMaoDeObra(selecao, regra, letra); });
    const auto leImpostos = [&](const TRegistro& registro, TDocumentoMaoDeObra& documento) {
        if (!regra.impostosServicos)
            return;
        documento.pis = registro.Valor("VAL_PIS");
        documento.cofins = registro.Valor("VAL_COFINS");
        documento.issqn = registro.Valor("VAL_ISSQN");
        documento.csll = registro.Valor("VAL_CSLL");
        documento.irrf = registro.Valor("VAL_DESCONTO_IRRF");
    };
    return LeFase<TDocumentoMaoDeObra>(selecao, regra, {"Vendas Serviços ...", "VS", "VENDA SERVIÇOS", sql},
                                       leImpostos);
}

std::vector<TDocumentoPecasOficina> LePecas(const TSelecao& selecao, const TRegraOficina& regra)
{
    // The query shows Oracle installations the note, and fails on a mechanic's parts, whose lines name no mechanic.
    if (selecao.tipoBanco != DatabaseKind::Oracle && regra.tipoComissao != Creditado::Mecanico) {
        return JuntaFase<TDocumentoPecasOficina>(selecao, "Vendas Peças ...",
                                                 [&] { return JuntaPecasOficina(selecao, regra, ordemNaOficina); });
    }
    const QString sql = MontaSQLPorTipoServico(selecao, regra, "OFI_PECA_OS", ordemNaOficina,
                                               [&](char letra) { return ConsultaPecasOficina(selecao, regra, letra); });
    const auto leImpostos = [&](const TRegistro& registro, TDocumentoPecasOficina& documento) {
        if (regra.impostosPecas)
            documento.impostos = TValoresImpostosPecas::Le(registro);
    };
    return LeFase<TDocumentoPecasOficina>(selecao, regra, {"Vendas Peças ...", "VP", "VENDA PEÇAS", sql}, leImpostos);
}

std::vector<TDocumentoFranquia> LeFranquias(const TSelecao& selecao, const TRegraOficina& regra, const QString& titulo)
{
    const auto lePartes = [](const TRegistro& registro, TDocumentoFranquia& documento) {
        documento.pecas = registro.Valor("VALOR_FRANQUIA_PECAS");
        documento.servicos = registro.Valor("VALOR_FRANQUIA_SERVICOS");
        documento.desconto = registro.Valor("VALOR_DESCONTO_FRANQUIA");
    };
    return LeFase<TDocumentoFranquia>(selecao, regra,
                                      {titulo, "VF", "VENDA FRANQUIA", MontaSQLFranquia(selecao, regra)}, lePartes);
}

/// By order and user: the franchise discount on the mechanic's labour in the order's other billed notes. A user who
/// is several mechanics of a dealership counts as the first.
std::map<std::pair<TNumeroNaRevenda, int>, double> BuscaDescontoFranquiaMecanico(const TSelecao& selecao,
                                                                                 const TRegraOficina& regra)
{
    const TClausulas clausulas = FiltroRevendas(regra, "OS") + FiltroPeriodo("OS.DTA_FIM_FRANQUIA")
                                 + Junta("FAT_MOVIMENTO_CAPA FMC", "OS", chaveOS,
                                         " and FMC.TIPO_OS <> 'F' and FMC.STATUS = 'F' and FMC.TOT_SERVICOS > 0")
                                 + Junta("FAT_MOVIMENTO_SERVICO FMS", "FMC", chaveNota)
                                 + Junta("OFI_MECANICO MEC", "FMS", "EMPRESA, REVENDA, MECANICO")
                                 + NaoExiste("OFI_MECANICO ANT", Iguais("ANT", "MEC", "EMPRESA, REVENDA, USUARIO")
                                                                     + " and ANT.MECANICO < MEC.MECANICO")
                                 + JuntaSeHouver("OFI_SERVICO SER", "FMS", "EMPRESA, SERVICO")
                                 + FiltroChaves({"SER.EMPRESA", "SER.CATEGORIA_SERVICO"}, regra.categoriasServico);
    const QString chave = "OS.EMPRESA, OS.REVENDA, OS.NRO_OS, MEC.USUARIO";
    const QString sql = "select " + chave + ", sum(FMS.VAL_DESCONTO_FRANQUIA) VALOR_FRANQUIA"
                        + De("OFI_ORDEM_SERVICO OS", clausulas) + " group by " + chave;

    std::map<std::pair<TNumeroNaRevenda, int>, double> descontos;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();)
        descontos[{NumeroNaRevenda(linha, "NRO_OS"), linha.Inteiro("USUARIO")}] = linha.Valor("VALOR_FRANQUIA");
    return descontos;
}

std::vector<TDocumentoFranquia> LeFranquiasDeMecanicos(const TSelecao& selecao, const TRegraOficina& regra)
{
    std::vector<TDocumentoFranquia> franquias = LeFranquias(selecao, regra, "Vendas Franquia - Mecânico...");
    auto descontos = BuscaDescontoFranquiaMecanico(selecao, regra);
    for (TDocumentoFranquia& franquia : franquias) {
        const TAnaliticoOficina& analitico = franquia.analitico;
        franquia.valorVenda =
            descontos[{{analitico.empresaOs, analitico.revendaOs, franquia.nroOs}, analitico.vendedorVenda}];
    }
    return franquias;
}

} // namespace

TClausulas JuntaTipoServico(const QString& linha, char letra)
{
    return Junta("OFI_TIPO_SERVICO TS", linha, "EMPRESA, REVENDA, TIPO_SERVICO",
                 QString(" and TS.TIPO_SERVICO_OS = '%1'").arg(letra));
}

TDocumentosOficina BuscaDocumentos(const TSelecao& selecao, const TRegraOficina& regra)
{
    TDocumentosOficina lidos;
    if (regra.consideraServicos)
        lidos.maoDeObra = LeMaoDeObra(selecao, regra);
    if (regra.consideraPecas)
        lidos.pecas = LePecas(selecao, regra);
    if (regra.consideraFranquia && regra.tipoComissao != Creditado::Mecanico)
        lidos.franquias = LeFranquias(selecao, regra, "Vendas Franquia ...");
    else if (regra.consideraFranquia && regra.naoSubtrairFranquia && regra.consideraServicos)
        lidos.franquiasDeMecanicos = LeFranquiasDeMecanicos(selecao, regra);
    return lidos;
}

std::vector<TDocumentoBoqueta> BuscaDocumentos(const TSelecao& selecao, const TRegraBoqueta& regra)
{
    // Only Oracle installations show the note, which the query reads.
    if (selecao.tipoBanco != DatabaseKind::Oracle)
        return JuntaFase<TDocumentoBoqueta>(selecao, "Boqueta ...",
                                            [&] { return JuntaBoqueta(selecao, regra, u"IGRE"); });
    const QString sql = MontaSQLPorTipoServico(selecao, regra, "OFI_PECA_OS", u"IGRE",
                                               [&](char letra) { return ConsultaBoqueta(selecao, regra, letra); });
    const auto leRequisicao = [](const TRegistro& registro, TDocumentoBoqueta& documento) {
        documento.devolucao = registro.Texto("TIPO") == u"D";
        documento.desconto = registro.Valor("VALOR_DESCONTO");
        documento.franquia = registro.Valor("VALOR_FRANQUIA");
    };
    return LeFase<TDocumentoBoqueta>(selecao, regra, {"Boqueta ...", "BP", "BOQUETA", sql}, leRequisicao);
}
