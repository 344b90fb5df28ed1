#include "commissions/calculation/vehicle_documents.h"

#include "commissions/calculation/vehicle_sales.h"

namespace {

struct TConsultaFase
{
    TFaseVeiculo fase;
    QString titulo;
    QString tipoVenda;
    QString desTipoVenda;
    QString colunas;
    /// From "from" to the end.
    QString origem;
};

const QString colunasComuns = R"(
    USU.USUARIO VENDEDOR, VEI.EMPRESA EMPRESA_VEICULO, VEI.VEICULO, VEI.NOVO_USADO, VEI.MODELO, VMO.DES_MODELO, )";
const QString colunasDaNota = R"(
    FMC.EMPRESA, FMC.REVENDA, FMC.DEPARTAMENTO, FMC.CLIENTE, FMC.DTA_ENTRADA_SAIDA DTA_VENDA, FMC.NUMERO_NOTA_FISCAL,
    FMC.SERIE_NOTA_FISCAL, FMC.TIPO_TRANSACAO, FMC.FATOPERACAO, FMC.FATOPERACAO_ORIGINAL, FMC.TOT_NOTA_FISCAL, )";
const QString colunasDaVenda = "VPR.PROPOSTA, OFS.ANO_FABRICACAO, OFS.ANO_MODELO, ";
const QString linhasDeVeiculo = "FAT_MOVIMENTO_VEICULO FMV0";
const QString valorDaLinha = "FMV.VAL_TOTAL - coalesce(FMV.VAL_DESCONTO, 0) VALOR_VENDA";

/// The payments VP of the proposal, in all its negotiations, whose condition counts for commission.
QString PagamentosComissionados(const TSelecao& selecao)
{
    return Iguais("VP", "VPR", "EMPRESA, REVENDA, PROPOSTA") + CondicoesComissionadas(selecao, "VP");
}

bool SobreValorPago(const TRegraVeiculo& regra)
{
    return regra.aplicarSobre == TRegraVeiculo::Base::Pagamento;
}

QString FiltroAnos(const QString& coluna, const std::optional<TAnos>& anos)
{
    return anos ? QString(" and %1 between %2 and %3").arg(coluna).arg(anos->inicio).arg(anos->fim) : QString();
}

QString FiltroVeiculo(const TRegraVeiculo& regra)
{
    return FiltroChaves({"VEI.EMPRESA", "VEI.MODELO"}, regra.modelos)
           + FiltroChaves({"VEI.EMPRESA", "VEI.VEICULO"}, regra.veiculos)
           + FiltroAnos("OFS.ANO_FABRICACAO", regra.anosFabricacao) + FiltroAnos("OFS.ANO_MODELO", regra.anosModelo);
}

TClausulas JuntaNegociacaoEFicha()
{
    return Junta("VEI_NEGOCIACAO VNE", "VPR", "EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO = NEGOCIACAO_FINAL")
           + Junta("OFI_FICHA_SEGUIMENTO OFS", "VEI", "CHASSI");
}

/// The vehicles of the billed notes FMC, with the sellers and the proposal of the note `venda`. On paid value there
/// is a row for each payment of the note's titles within the period.
TClausulas VeiculosFaturados(const TSelecao& selecao, const TRegraVeiculo& regra, const QString& venda)
{
    TClausulas clausulas = Junta("FAT_MOVIMENTO_VEICULO FMV", "FMC", chaveNota) + JuntaVendedoresDaNota(venda)
                           + Junta("GER_DEPARTAMENTO DEP", "FMC", "EMPRESA, REVENDA, DEPARTAMENTO")
                           + Junta("VEI_VEICULO VEI", "FMV", "EMPRESA, VEICULO")
                           + Junta("VEI_MODELO VMO", "VEI", "EMPRESA, MODELO")
                           + Junta("VEI_FAMILIA VFA", "VMO", "EMPRESA, FAMILIA")
                           + Junta("VEI_PROPOSTA VPR", venda, "EMPRESA, REVENDA, CONTATO");
    if (SobreValorPago(regra)) {
        clausulas += Junta("FIN_TITULO FT", "FMC", "EMPRESA, REVENDA, OPERACAO")
                     + Junta("FIN_TITULO_PAGAMENTO FTP", "FT", "EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO",
                             FiltroPeriodo("FTP.DTA_PAGAMENTO"));
    }
    return clausulas + " and FMC.STATUS = 'F'" + FiltroRevendas(regra, "FMC") + selecao.FiltroVendedores(regra)
           + FiltroFerias() + Existe("VEI_PAGAMENTO VP", PagamentosComissionados(selecao));
}

/// What sales and their returns must satisfy besides, but purchases need not.
TClausulas CondicoesDeVenda(const TRegraVeiculo& regra)
{
    return JuntaNegociacaoEFicha() + Junta("VEI_PARAMETRO PAR", "FMC", "EMPRESA, REVENDA")
           + FiltroDepartamentos(regra, "FMC") + FiltroVeiculo(regra)
           + FiltroChaves({"VEI.NOVO_USADO"}, regra.novoUsado)
           + FiltroChaves({"FNV.TIPO_VENDEDOR"}, regra.tipoVendedor);
}

TConsultaFase Vendas(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    const QString naoDevolvidaNoPeriodo = NaoExiste(
        "FAT_MOVIMENTO_CAPA FMC1", Iguais("FMC1", "FMC", "EMPRESA, REVENDA, FATOPERACAO_ORIGINAL = FATOPERACAO")
                                       + " and FMC1.STATUS = 'F'" + FiltroPeriodo("FMC1.DTA_ENTRADA_SAIDA"));
    const QString periodo = regra.porDataEntrega ? FiltroPeriodoComHora("FMC.DTA_LIBERACAO_PORTARIA")
                                                 : FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA");
    return {
        .fase = TFaseVeiculo::Venda,
        .titulo = "Vendas Normais de Veículos ...",
        .tipoVenda = "VV",
        .desTipoVenda = "VENDAS VEÍCULOS",
        .colunas = colunasDaNota + colunasDaVenda + "FMV.VAL_DESCONTO, (select sum(VP.VAL_PAGAMENTO)"
                   + De("VEI_PAGAMENTO VP", PagamentosComissionados(selecao)) + ") VALOR_VENDA",
        .origem = De("FAT_MOVIMENTO_CAPA FMC",
                     periodo + TransacoesDeVenda(selecao, regra.transacoesVenda, true) + ComLinhas(linhasDeVeiculo)
                         + VeiculosFaturados(selecao, regra, "FMC") + CondicoesDeVenda(regra) + naoDevolvidaNoPeriodo),
    };
}

/// Only returns of the sales of earlier periods: a sale returned within its own period never counted.
TConsultaFase Devolucoes(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    const TClausulas devolucoes =
        FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA") + TransacoesDeDevolucao(selecao, regra.transacoesDevolucao)
        + ComLinhas(linhasDeVeiculo) + JuntaVendaDevolvida() + " and FMC1.DTA_ENTRADA_SAIDA < :INICIO";
    return {
        .fase = TFaseVeiculo::Devolucao,
        .titulo = "Devoluções de Veículos ...",
        .tipoVenda = "DV",
        .desTipoVenda = "DEVOLUÇÃO VEÍCULOS",
        .colunas = colunasDaNota + colunasDaVenda + "FMV.VAL_DESCONTO, " + valorDaLinha,
        .origem = De("FAT_MOVIMENTO_CAPA FMC",
                     devolucoes + VeiculosFaturados(selecao, regra, "FMC1") + CondicoesDeVenda(regra)),
    };
}

/// Billed by the manufacturer, so no note, transaction, vacation or payment condition of the dealership applies.
TConsultaFase VendasDiretas(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    const QString colunas = R"(
        VEI.EMPRESA, VEI.REVENDA_ORIGEM REVENDA, VEI.DEPARTAMENTO, CAC.CLIENTE, VEI.DTA_NOTIFICACAO_CREDITO DTA_VENDA,
        VEI.NUMERO_NOTA_VENDA_DIRETA NUMERO_NOTA_FISCAL, VEI.SERIE_NOTA_FISCAL_VENDA_DIRETA SERIE_NOTA_FISCAL,
        'VD' TIPO_TRANSACAO, 0 FATOPERACAO, 0 TOT_NOTA_FISCAL, VNE.VAL_DESCONTO, VEI.VAL_COMISSAO_VENDEDOR,
        (select sum(VP.VAL_PAGAMENTO) from VEI_PAGAMENTO VP
          where VP.EMPRESA = VNE.EMPRESA and VP.REVENDA = VNE.REVENDA and VP.PROPOSTA = VNE.PROPOSTA
            and VP.NEGOCIACAO = VNE.NEGOCIACAO) VALOR_VENDA)";
    const TClausulas juncoes =
        Junta("FAT_VENDEDOR VEN", "VEI",
              "EMPRESA = EMPRESA_VENDEDOR_VD, REVENDA = REVENDA_VENDEDOR_VD, VENDEDOR = VENDEDOR_VD")
        + Junta("GER_USUARIO USU", "VEN", "USUARIO")
        + Junta("VEI_PROPOSTA VPR", "VEI", "EMPRESA_VEICULO = EMPRESA, VEICULO")
        + Junta("VEI_PARAMETRO PAR", "VEI", "EMPRESA, REVENDA = REVENDA_ORIGEM")
        + Junta("GER_DEPARTAMENTO DEP", "VEI", "EMPRESA, REVENDA = REVENDA_ORIGEM, DEPARTAMENTO")
        + Junta("VEI_MODELO VMO", "VEI", "EMPRESA, MODELO")
        + Junta("CAC_CONTATO CAC", "VPR", "EMPRESA, REVENDA, CONTATO") + JuntaNegociacaoEFicha();
    const QString periodo = regra.porDataEntrega ? FiltroPeriodoComHora("VPR.DTA_LIBERACAO_PORTARIA")
                                                 : FiltroPeriodo("VEI.DTA_NOTIFICACAO_CREDITO");
    const QString filtros =
        " and VEI.DTA_NOTIFICACAO_CREDITO is not null and VEI.TIPO_VENDA in ('F', 'D') and VPR.SITUACAO <> '8'"
        + periodo + FiltroRevendas(regra, "VEI", "REVENDA_ORIGEM")
        + FiltroChaves({"VEI.EMPRESA", "VEI.REVENDA_ORIGEM", "VEI.DEPARTAMENTO"}, regra.departamentos)
        + FiltroVeiculo(regra) + selecao.FiltroVendedores(regra);
    return {
        .fase = TFaseVeiculo::VendaDireta,
        .titulo = "Vendas Diretas...",
        .tipoVenda = "VD",
        .desTipoVenda = "VENDAS DIRETAS",
        .colunas = colunasDaVenda + colunas,
        .origem = De("VEI_VEICULO VEI", juncoes + filtros),
    };
}

TConsultaFase Compras(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    return {
        .fase = TFaseVeiculo::Compra,
        .titulo = "Compras Usados...",
        .tipoVenda = "UC",
        .desTipoVenda = "COMPRAS USADOS",
        .colunas = colunasDaNota + valorDaLinha,
        .origem = De("FAT_MOVIMENTO_CAPA FMC",
                     FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA") + Transacoes(selecao, regra.transacoesCompra)
                         + ComLinhas(linhasDeVeiculo) + VeiculosFaturados(selecao, regra, "FMC")),
    };
}

std::vector<TConsultaFase> Fases(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    if (!regra.transacoesCompra.isEmpty())
        return {Compras(selecao, regra)};

    std::vector<TConsultaFase> fases;
    if (regra.vendasNormais)
        fases = {Vendas(selecao, regra), Devolucoes(selecao, regra)};
    // The dealership holds no title for a direct sale, so there is no paid value to earn on.
    if (regra.vendasDiretas && !SobreValorPago(regra))
        fases.push_back(VendasDiretas(selecao, regra));
    return fases;
}

TDocumentoVeiculo LeDocumento(const TRegistro& registro, const TConsultaFase& consulta)
{
    TDocumentoVeiculo documento;
    documento.fase = consulta.fase;
    documento.empresaVeiculo = registro.Inteiro("EMPRESA_VEICULO");
    documento.valorVenda = registro.Valor("VALOR_VENDA");

    TAnaliticoVeiculo& analitico = documento.analitico;
    LeAnaliticoFaturado(registro, consulta.tipoVenda, consulta.desTipoVenda, analitico);
    analitico.veiculo = registro.Texto("VEICULO");
    analitico.codModelo = registro.TextoRepetido("MODELO");
    analitico.desModelo = registro.TextoRepetido("DES_MODELO");
    analitico.totNotaFiscal = registro.Valor("TOT_NOTA_FISCAL");
    if (consulta.fase == TFaseVeiculo::Compra) {
        analitico.proposta = "0";
        analitico.novoUsado = "U";
        return documento;
    }

    analitico.proposta = registro.Texto("PROPOSTA");
    analitico.novoUsado = registro.TextoRepetido("NOVO_USADO");
    analitico.anoFabricacao = registro.InteiroOuNulo("ANO_FABRICACAO");
    analitico.anoModelo = registro.InteiroOuNulo("ANO_MODELO");
    documento.desconto = registro.Valor("VAL_DESCONTO");
    if (consulta.fase == TFaseVeiculo::Devolucao) {
        analitico.nota.prepend("DEV : ");
        documento.fatoperacaoOriginal = registro.Inteiro("FATOPERACAO_ORIGINAL");
    } else if (consulta.fase == TFaseVeiculo::VendaDireta) {
        documento.comissaoVendedor = registro.Valor("VAL_COMISSAO_VENDEDOR");
    }
    return documento;
}

void LePagamento(const TRegistro& registro, TDocumentoVeiculo& documento)
{
    documento.pagamento = registro.Valor("VAL_PAGAMENTO");
    documento.analitico.dtaPagamento = registro["DTA_PAGAMENTO"].AsDateTime();
    if (const qint64 titulo = registro["TITULO"].AsLargeInt(); titulo != 0) {
        documento.analitico.titulo = titulo;
        documento.analitico.duplicata = registro.Texto("DUPLICATA");
    }
}

std::vector<TDocumentoVeiculo> LeFase(const TSelecao& selecao, const TRegraVeiculo& regra,
                                      const TConsultaFase& consulta, bool comPagamentos)
{
    // The sales by the notes' dates come from the period's notes read once.
    if (consulta.fase == TFaseVeiculo::Venda && !regra.porDataEntrega) {
        const TVendasVeiculos vendas{
            .transacoes = CodigosDeVenda(selecao, regra.transacoesVenda, true),
            .condicoes = CodigosComissionados(selecao),
            .comPagamentos = comPagamentos,
        };
        auto documentos = JuntaVendasVeiculos(selecao, regra, vendas);
        OrdenaDocumentos(documentos, [](const TDocumentoVeiculo& documento) { return documento.analitico.nota; });
        return documentos;
    }

    const QString colunasDoPagamento = R"(,
        FT.TITULO, FT.DUPLICATA, FTP.DTA_PAGAMENTO, FTP.VAL_PAGAMENTO - coalesce(FTP.VAL_DESCONTO, 0) VAL_PAGAMENTO)";
    const QString sql =
        "select " + colunasComuns + consulta.colunas + (comPagamentos ? colunasDoPagamento : "") + consulta.origem;
    auto documentos = selecao.LeDocumentos(regra, consulta.titulo, sql, [&](const TRegistro& registro) {
        TDocumentoVeiculo documento = LeDocumento(registro, consulta);
        if (comPagamentos)
            LePagamento(registro, documento);
        return documento;
    });
    OrdenaDocumentos(documentos, [](const TDocumentoVeiculo& documento) { return documento.analitico.nota; });
    return documentos;
}

/// A derived table DOC of the vehicles (EMPRESA, VEICULO) that any phase of a rule with these dealerships can
/// read: those of the period's notes and those sold directly. The costing is read for all of them once, and each
/// rule looks up its own; re-running the phases to name their vehicles exactly would cost more than the reading.
QString VeiculosDoPeriodo(const TRegraVeiculo& regra, const QString& alias = "DOC")
{
    const QString notas = "select FMV.EMPRESA, FMV.VEICULO"
                          + De("FAT_MOVIMENTO_CAPA FMC", Junta("FAT_MOVIMENTO_VEICULO FMV", "FMC", chaveNota)
                                                             + FiltroRevendas(regra, "FMC") + " and %1");
    const QString diretas = "select VEI.EMPRESA, VEI.VEICULO"
                            + De("VEI_VEICULO VEI", FiltroRevendas(regra, "VEI", "REVENDA_ORIGEM")
                                                        + " and VEI.DTA_NOTIFICACAO_CREDITO between :INICIO and :FIM");
    QStringList veiculos{notas.arg("FMC.DTA_ENTRADA_SAIDA between :INICIO and :FIM"), diretas};
    if (regra.porDataEntrega) {
        veiculos.append(notas.arg("FMC.DTA_LIBERACAO_PORTARIA between :INICIO_HORA and :FIM_HORA"));
        veiculos.append("select VEI.EMPRESA, VEI.VEICULO"
                        + De("VEI_VEICULO VEI", Junta("VEI_PROPOSTA VPR", "VEI", "EMPRESA_VEICULO = EMPRESA, VEICULO")
                                                    + FiltroRevendas(regra, "VEI", "REVENDA_ORIGEM")
                                                    + FiltroPeriodoComHora("VPR.DTA_LIBERACAO_PORTARIA")));
    }
    return "(" + veiculos.join(" union ") + ") " + alias;
}

TCusteio LeCusteio(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    const QString sql =
        R"(
        select VC.EMPRESA, VC.VEICULO, VC.VAL_HISTORICO, FL.VALOR_FIXO, FL.INCIDENCIA, FL.STATUS, FL.TIPO,
               FL.LUCRO_BRUTO, FL.MARGEM_CONTRIBUICAO, FL.CUSTO_TOTAL)"
        + De(VeiculosDoPeriodo(regra), Junta("VEI_VEICULO_CUSTEIO VC", "DOC", "EMPRESA, VEICULO")
                                           + Junta("VEI_FORMULA_LINHA FL", "VC", "EMPRESA, FORMULA, LINHA_FORMULA"));
    TCusteio custeio;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        TLinhaCusteio lida = LinhaDaFormula(linha);
        lida.valHistorico = linha.Valor("VAL_HISTORICO");
        custeio[{linha.Inteiro("EMPRESA"), linha.Texto("VEICULO")}].append(lida);
    }
    return custeio;
}

void LeFormulaCusteio(const TSelecao& selecao, const TRegraVeiculo& regra, TDocumentosVeiculos& lidos)
{
    const QString sql =
        R"(
        select VC.VEICULO, MFC.TIPO, MFC.PER_COMISSAO,
               case MFC.TIPO_VALOR when 'H' then VC.VAL_HISTORICO when 'P' then VC.VAL_PRESENTE end VALOR)"
        + De("(select distinct VEICULO from " + VeiculosDoPeriodo(regra, "VPE") + ") DOC",
             Junta("VEI_VEICULO_CUSTEIO_HISTORICO VC", "DOC", "VEICULO")
                 + Junta("MCC_REGRA_FORMULA_CUSTEIO MFC", "VC", "EMPRESA_FORMULA = EMPRESA, FORMULA, LINHA_FORMULA",
                         QString(" and MFC.COD_REGRA = %1 and MFC.TIPO in ('P', 'V')").arg(regra.codRegra)));
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        lidos.formulaCusteio[linha.Texto("VEICULO")].append({
            .pagaPercentual = linha.Texto("TIPO") == u"P",
            .valor = linha.Valor("VALOR"),
            .perComissao = linha.Valor("PER_COMISSAO"),
        });
    }
}

using TVendasDevolvidas = std::map<TNumeroNaRevenda, TComissaoAnalitico>;

/// For every return of the period whose sale earned commission, by the operation of the sale.
TVendasDevolvidas BuscaComissaoAnalitico(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    const QString chave =
        "EMPRESA_FATOPERACAO = EMPRESA, REVENDA_FATOPERACAO = REVENDA, FATOPERACAO = FATOPERACAO_ORIGINAL";
    const QString devolucoes =
        "(select distinct FMC.EMPRESA, FMC.REVENDA, FMC.FATOPERACAO_ORIGINAL"
        + De("FAT_MOVIMENTO_CAPA FMC", FiltroRevendas(regra, "FMC") + FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA")
                                           + " and FMC.FATOPERACAO_ORIGINAL is not null")
        + ") DOC";
    const QString sql =
        "select DOC.EMPRESA, DOC.REVENDA, ANA.*" + De(devolucoes, Junta("MCC_ANALITICO ANA", "DOC", chave));
    TVendasDevolvidas vendas;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        const TComissaoAnalitico venda{linha.Valor("VAL_VENDA"), linha.Valor("VAL_LUCRO"), linha.Valor("PER_COMISSAO"),
                                       linha.Valor("VAL_COMISSAO")};
        vendas.try_emplace(NumeroNaRevenda(linha, "FATOPERACAO"), venda);
    }
    return vendas;
}

QString ChaveDasRevendas(const TRegraVeiculo& regra)
{
    return FiltroRevendas(regra, "FMC") + (regra.porDataEntrega ? " por entrega" : "");
}

} // namespace

TDocumentosVeiculos BuscaDocumentos(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    TDocumentosVeiculos lidos;
    bool algum = false;
    for (const TConsultaFase& consulta : Fases(selecao, regra)) {
        std::vector<TDocumentoVeiculo> documentos = LeFase(selecao, regra, consulta, SobreValorPago(regra));
        if (documentos.empty())
            continue;
        std::ranges::move(documentos, std::back_inserter(lidos.documentos));
        algum = true;
        if (consulta.fase == TFaseVeiculo::Devolucao && selecao.existeTabela("MCC_ANALITICO")) {
            lidos.vendasDevolvidas =
                selecao.leituras.Le<TVendasDevolvidas>("vendas devolvidas" + FiltroRevendas(regra, "FMC"),
                                                       [&] { return BuscaComissaoAnalitico(selecao, regra); });
        }
    }
    if (!algum)
        return lidos;

    // A purchase has no profit.
    if (regra.transacoesCompra.isEmpty()) {
        lidos.custeio = selecao.leituras.Le<TCusteio>("custeio" + ChaveDasRevendas(regra), [&] {
            return regra.porDataEntrega ? LeCusteio(selecao, regra) : JuntaCusteio(selecao, regra);
        });
    }
    if (regra.temFormulaCusteio && regra.PagaPorFaixas()) {
        if (regra.porDataEntrega)
            LeFormulaCusteio(selecao, regra, lidos);
        else
            JuntaFormulaCusteio(selecao, regra, lidos.formulaCusteio);
    }
    return lidos;
}
