// The note parameters of an inbound invoice's consolidation: the note itself, its transaction type, the dealership,
// the parts and XML import parameters, and the declared totals that must be there before any item is read.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/taxes/tributacao.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/notas/notas_fiscais.h"

using NotaEntrada::Sim;

namespace {

/// The consumer flag of a free-zone return, from the original operation's contact or else the customer's kind.
QString ConsumidorFinalDaOrigem(Database& banco, int empresa, int revenda, const Dataset& nota)
{
    Cursor origem = banco.Query("select CONTATO from FAT_MOVIMENTO_CAPA where EMPRESA = ? and REVENDA = ?"
                                " and FATOPERACAO = ?",
                                {empresa, revenda, nota["FATOPERACAO_ORIGINAL"].Get()});
    if (origem.Next()) {
        Cursor adicional = banco.Query("select CONSUMIDOR_FINAL from FAT_DADO_ADICIONAL where EMPRESA = ?"
                                       " and REVENDA = ? and CONTATO = ?",
                                       {empresa, revenda, origem["CONTATO"]});
        return adicional.Next() && Sim(adicional["CONSUMIDOR_FINAL"]) ? "S" : "N";
    }
    Cursor cliente = banco.Query("select FISJUR from FAT_CLIENTE where CLIENTE = ?", {nota["CLIENTE"].Get()});
    return cliente.Next() && cliente["FISJUR"].AsString() != u"J" ? "S" : "N";
}

} // namespace

double NotaEntrada::PctBaseCodTributacao(Database& banco, int empresa, int codigo, bool estPecasST)
{
    Cursor codigoTributacao = banco.Query("select BASE_ICM, SUBSTITUICAO, OPERACAO_FISCAL from GER_CODIGO_TRIBUTACAO"
                                          " where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                                          {empresa, codigo});
    if (!codigoTributacao.Next())
        return 0;
    double base = codigoTributacao["BASE_ICM"].AsFloat();
    if (base <= 0.000001)
        return 0;
    if (!estPecasST && Sim(codigoTributacao["SUBSTITUICAO"]))
        base = -base;
    return codigoTributacao["OPERACAO_FISCAL"].AsString() == u"2" ? 0 : base;
}

bool LeParametrosNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    TOpcoesNotaEntrada& opcoes = estado.opcoes;
    TParametrosNotaEntrada& p = estado.nota;
    Database& banco = recursos.conexao.Banco();
    const TAplicacao& contexto = recursos.conexao.Contexto();
    const int e = contexto.Empresa;
    const int r = contexto.Revenda;

    // The note, selected by the key of the packet.
    const QVariantMap& pacote = opcoes.poNota;
    p.Chave = {.Empresa = pacote.value("EMPRESA").toInt(),
               .Revenda = pacote.value("REVENDA").toInt(),
               .NumeroNota = pacote.value("NUMERO_NOTA_FISCAL").toDouble(),
               .SerieNota = pacote.value("SERIE_NOTA_FISCAL").toString(),
               .TipoTransacao = pacote.value("TIPO_TRANSACAO").toString(),
               .Contador = pacote.value("CONTADOR").toInt()};
    TNotasFiscais& notas = recursos.datasets;
    notas.AbreNota(p.Chave.Empresa, p.Chave.Revenda, p.Chave.NumeroNota, p.Chave.SerieNota, p.Chave.TipoTransacao,
                   p.Chave.Contador);
    Dataset& nota = notas.cdsNota();
    if (nota.IsEmpty())
        return estado.Bloqueia("mtError", "Nota fiscal não encontrada.");

    // Tolerance.
    p.Tolerancia =
        banco.Scalar("select TOLERA_ENTRADA from FAT_TOLERANCIA where EMPRESA = ? and REVENDA = ?", {e, r}).AsFloat();

    // Transaction type.
    Cursor tipo = banco.Query("select CALCULA_PIS_COFINS, TIPO, SUBTIPO_TRANSACAO, CALCULA_RETENCAO_PIS_COFINS,"
                              " PCT_ACRESC_CUSTO_MED, APLICA_PCT_ACRESC_CUSTOMED, ENTRADA_INDUSTRIALIZACAO,"
                              " EXCLUIR_FCP_BASE_PIS_COFINS, EXCLUIR_ICMS_BASE_PIS_COFINS,"
                              " EXCL_ICM_DIFER_BASE_PISCOFINS, ISENTO_CALCULA_PIS_COFINS_ZFM,"
                              " CALCULA_PIS_COFINS_FPF, MARCAR_ITENS_CONFERE"
                              " from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = ?",
                              {nota["TIPO_TRANSACAO"].Get()});
    if (tipo.Next()) {
        p.CalculaPisCofins = tipo["CALCULA_PIS_COFINS"].AsString();
        p.TipoTransacaoTipo = tipo["TIPO"].AsString();
        p.SubtipoTransacao = tipo["SUBTIPO_TRANSACAO"].AsString();
        p.CalculaRetencaoPisCofins = Sim(tipo["CALCULA_RETENCAO_PIS_COFINS"]);
        p.PctAcrescCustoMed = tipo["PCT_ACRESC_CUSTO_MED"].AsFloat();
        p.AplicaPctAcrescCustoMed =
            tipo["APLICA_PCT_ACRESC_CUSTOMED"].IsNull() ? "N" : tipo["APLICA_PCT_ACRESC_CUSTOMED"].AsString();
        p.EntradaIndustrializacao = Sim(tipo["ENTRADA_INDUSTRIALIZACAO"]);
        p.bPvIsentoCalculaPisCofinsZFM = Sim(tipo["ISENTO_CALCULA_PIS_COFINS_ZFM"]);
        p.bPvExcluirICMSBasePisCofins = Sim(tipo["EXCLUIR_ICMS_BASE_PIS_COFINS"]);
        p.bPvExcluirFCPBasePisCofins = p.bPvExcluirICMSBasePisCofins && Sim(tipo["EXCLUIR_FCP_BASE_PIS_COFINS"]);
        p.bPvEclICMSDiferBasePisCofins = p.bPvExcluirICMSBasePisCofins && Sim(tipo["EXCL_ICM_DIFER_BASE_PISCOFINS"]);
        p.CalculaPisCofinsFPF = tipo["CALCULA_PIS_COFINS_FPF"].AsString();
        if (!tipo["MARCAR_ITENS_CONFERE"].IsNull())
            p.MarcarItensConfere = tipo["MARCAR_ITENS_CONFERE"].AsString();
    }

    // Final consumer.
    Impostos::TIndPresConsFinal declaracao;
    recursos.geral.Tributos().Tributacao().RetornaIndPresEConsFinal(e, r, nota["CONTATO"].AsInteger(), declaracao,
                                                                    contexto.DadosRevenda.UFRevenda);
    p.bPvEhZonaFrancaManaus = declaracao.EhZonaFrancaManaus;
    p.sPvConsumidorFinal = declaracao.ConsFinal;
    p.iPvIndicadorPresenca = declaracao.IndPres;
    if (p.SubtipoTransacao == u"D" && p.bPvEhZonaFrancaManaus && p.sPvConsumidorFinal != u"N")
        p.sPvConsumidorFinal = ConsumidorFinalDaOrigem(banco, e, r, nota);
    if (p.sPvConsumidorFinal == u"S" && p.bPvEhZonaFrancaManaus && p.bPvIsentoCalculaPisCofinsZFM
        && p.SubtipoTransacao == u"D")
        p.CalculaPisCofins = "N";

    // Dealership.
    Cursor revenda = banco.Query("select TRIBUTA_FRETE, TRIBUTA_SEGURO, TRIBUTA_ENCARGOS, COD_TRIBUT_BCRED,"
                                 " NAOTIRA_ICMS_FRETEPF_ICMRET, IPI_BASE_PIS, LUCRO_PRESUMIDO, PCT_PIS, PCT_COFINS"
                                 " from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                 {e, r});
    if (revenda.Next()) {
        p.CodTributaFrete = revenda["TRIBUTA_FRETE"].AsInteger();
        p.CodTributaSeguro = revenda["TRIBUTA_SEGURO"].AsInteger();
        p.CodTributaEncargos = revenda["TRIBUTA_ENCARGOS"].AsInteger();
        // Packaging is taxed with the financial charges' code.
        p.CodTributaEmbalagem = p.CodTributaEncargos;
        p.CodTributBCRed = revenda["COD_TRIBUT_BCRED"].AsInteger();
        p.NaoTiraICMSFretePFICMRet = Sim(revenda["NAOTIRA_ICMS_FRETEPF_ICMRET"]);
        // Dealership taxes (the same row).
        p.IpiBasePis = Sim(revenda["IPI_BASE_PIS"]) && !p.EntradaIndustrializacao;
        p.LucroPresumido = Sim(revenda["LUCRO_PRESUMIDO"]);
        p.PctPisRevenda = revenda["PCT_PIS"].AsFloat();
        p.PctCofinsRevenda = revenda["PCT_COFINS"].AsFloat();
    }
    p.BCRedIsenOut = "O";
    if (p.CodTributBCRed != 0) {
        Cursor reduzido = banco.Query("select BCRED_ISEN_OUT from GER_CODIGO_TRIBUTACAO where EMPRESA = ?"
                                      " and CODIGO_TRIBUTACAO = ?",
                                      {e, p.CodTributBCRed});
        if (reduzido.Next())
            p.BCRedIsenOut = reduzido["BCRED_ISEN_OUT"].AsString();
    }

    // Reduced base.
    const QString reduzida = nota["BASE_CALCULO_REDUZIDA"].AsString();
    if (reduzida.isEmpty() || reduzida == u"N") {
        p.BCRedIsenOut = "O";
        p.BaseCalculoReduzida = "N";
        p.CodTributBCRed = 0;
    } else {
        p.BaseCalculoReduzida = reduzida;
    }
    if (p.BaseCalculoReduzida == u"S" && p.CodTributBCRed != 0)
        p.CodTributaFrete = p.CodTributaSeguro = p.CodTributaEncargos = p.CodTributaEmbalagem = p.CodTributBCRed;

    // Parts parameters.
    Cursor pecas = banco.Query("select BLOQ_ENT_S_ICMS_OU_ICMSRETIDO, DIFERENCA_INFORMADO_CALCULADO,"
                               " BLOQ_ITENS_INVENTARIADOS, IMPORTAR_SOMENTE_VALOR_XML"
                               " from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                               {e, r});
    if (pecas.Next()) {
        p.BloqueiaDiferenca = pecas["BLOQ_ENT_S_ICMS_OU_ICMSRETIDO"].AsString();
        p.DiferencaInformadoCalculado =
            pecas["DIFERENCA_INFORMADO_CALCULADO"].IsNull() ? "I" : pecas["DIFERENCA_INFORMADO_CALCULADO"].AsString();
        p.BloqueiaItensInventariados = Sim(pecas["BLOQ_ITENS_INVENTARIADOS"]);
        p.ImportarSomenteValorXml = Sim(pecas["IMPORTAR_SOMENTE_VALOR_XML"]);
    }

    // Freight-group base percentages.
    p.PctBaseFrete = NotaEntrada::PctBaseCodTributacao(banco, e, p.CodTributaFrete, opcoes.EstPecas_ST);
    p.PctBaseSeguro = NotaEntrada::PctBaseCodTributacao(banco, e, p.CodTributaSeguro, opcoes.EstPecas_ST);
    p.PctBaseEncargos = NotaEntrada::PctBaseCodTributacao(banco, e, p.CodTributaEncargos, opcoes.EstPecas_ST);
    p.PctBaseEmbalagem = NotaEntrada::PctBaseCodTributacao(banco, e, p.CodTributaEmbalagem, opcoes.EstPecas_ST);

    // The declared amounts and switches of the note.
    const auto valor = [&nota](const char* campo) { return nota[campo].AsFloat(); };
    const auto sim = [&nota](const char* campo) { return Sim(nota[campo].Get()); };
    const auto texto = [&nota](const char* campo) { return nota[campo].AsString(); };
    p.TOT_MERCADORIA = valor("TOT_MERCADORIA");
    p.VAL_BASE_IPI = valor("VAL_BASE_IPI");
    p.TOT_IPI = valor("TOT_IPI");
    p.VAL_FRETE = valor("VAL_FRETE");
    p.VAL_SEGURO = valor("VAL_SEGURO");
    p.VAL_FRETE_PF = valor("VAL_FRETE_PF");
    p.VAL_ICMS_FRETE_PF = valor("VAL_ICMS_FRETE_PF");
    p.VAL_ENCARGOS_FINANCEIROS = valor("VAL_ENCARGOS_FINANCEIROS");
    p.VAL_EMBALAGEM = valor("VAL_EMBALAGEM");
    p.VAL_ICMS_RETIDO = valor("VAL_ICMS_RETIDO");
    p.VAL_BASE_ICM_RETIDO = valor("VAL_BASE_ICM_RETIDO");
    p.VALDESCONTO = valor("VALDESCONTO");
    p.VAL_ICMS = valor("VAL_ICMS");
    p.VAL_ICMS_COMO_DESCONTO = valor("VAL_ICMS_COMO_DESCONTO");
    p.BASE_ICMSRET_ARECOLHER = valor("BASE_ICMSRET_ARECOLHER");
    p.VALOR_ICMSRET_ARECOLHER = valor("VALOR_ICMSRET_ARECOLHER");
    p.VAL_CREDITO_ICMS_SIMPLES_NAC = valor("VAL_CREDITO_ICMS_SIMPLES_NAC");
    p.TOT_QUANTIDADES = valor("TOT_QUANTIDADES");
    p.ICMSFreteGrupo = valor("VAL_ICMS_FRETE") + valor("VAL_ICMS_SEGURO") + valor("VAL_ICMS_ENC_FINANCEIRO")
                       + valor("VAL_ICMS_EMBALAGEM");
    p.ALIQ_ICMS_FRETE = valor("ALIQ_ICMS_FRETE");
    p.ALIQ_ICMS_SEGURO = valor("ALIQ_ICMS_SEGURO");
    p.ALIQ_ICMS_EMBALAGEM = valor("ALIQ_ICMS_EMBALAGEM");
    p.ALIQ_ICMS_ENC_FINANCEIRO = valor("ALIQ_ICMS_ENC_FINANCEIRO");
    p.BASE_ICMS_FRETE = valor("BASE_ICMS_FRETE");
    p.VAL_ICMS_OUTROS_FRETE = valor("VAL_ICMS_OUTROS_FRETE");
    p.FRETE_USA_CODTRBUT_ITEM = texto("FRETE_USA_CODTRBUT_ITEM");
    p.NOTA_PRODUTO_IMPORTADO = texto("NOTA_PRODUTO_IMPORTADO");
    p.RATEIO_PIS_COFINS_FPF_TUDO = texto("RATEIO_PIS_COFINS_FPF_TUDO");
    p.UF_CLIENTE = texto("UF_CLIENTE");
    p.CONTATO = nota["CONTATO"].AsInteger();
    p.CLIENTE = nota["CLIENTE"].AsInteger();
    p.SOMA_ICMS_RETIDO = sim("SOMA_ICMS_RETIDO");
    p.SOMA_ICMRET_CUSTO = sim("SOMA_ICMRET_CUSTO");
    p.CALCULAR_IPI = sim("CALCULAR_IPI");
    p.SOMA_IPI_BASE_ICMS = sim("SOMA_IPI_BASE_ICMS");
    p.CALC_BASE_ICMS_LEI_MG = sim("CALC_BASE_ICMS_LEI_MG");
    p.CONSIDERA_ICMS_ST_XML = sim("CONSIDERA_ICMS_ST_XML");
    p.CONSIDERAR_PISCOFINS_XML = sim("CONSIDERAR_PISCOFINS_XML");
    p.BASE_ICMS_RETIDO_BRUTO = sim("BASE_ICMS_RETIDO_BRUTO");
    p.REGIME_ESPECIAL_ST = sim("REGIME_ESPECIAL_ST");
    p.DEDUZ_ICMS_FPF_CUSTO_PECA = texto("DEDUZ_ICMS_FPF_CUSTO_PECA");
    p.SOMA_ICMS_NORMAL_CUSTO = texto("SOMA_ICMS_NORMAL_CUSTO");
    p.SOMA_ICMS_ANTECIPADO_CUSTO = texto("SOMA_ICMS_ANTECIPADO_CUSTO");
    p.ICMSDESONERADO_DESCONTADONOTA = texto("ICMSDESONERADO_DESCONTADONOTA");
    p.SOMAR_ICMSST_BASE_PISCOFINS = texto("SOMAR_ICMSST_BASE_PISCOFINS");
    for (const TCampoReforma& campo : CamposReforma)
        p.ReformaNota.*campo.Soma = valor(campo.CampoNota);
    estado.somas.DescontoNota = p.VALDESCONTO;

    // XML import parameters, for the note's own key.
    Cursor xml = banco.Query("select coalesce(TOTAL_BASE_ICMS_XML, 0) as BASE, coalesce(TOTAL_VALOR_ICMS_XML, 0)"
                             " as VALOR, TEM_BASE_ICMS_REDUZIDO, IMPORTA_MVA, IMPORTA_CST"
                             " from FAT_PARAMETROS_IMPORTACAO_XML where EMPRESA = ? and REVENDA = ?"
                             " and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ? and TIPO_TRANSACAO = ?"
                             " and CONTADOR = ?",
                             {nota["EMPRESA"].Get(), nota["REVENDA"].Get(), nota["NUMERO_NOTA_FISCAL"].Get(),
                              nota["SERIE_NOTA_FISCAL"].Get(), nota["TIPO_TRANSACAO"].Get(), nota["CONTADOR"].Get()});
    if (xml.Next()) {
        p.TotalBaseICMSXml = xml["BASE"].AsFloat();
        p.TotalValorICMSXml = xml["VALOR"].AsFloat();
        p.TemBaseICMSReduzido = xml["TEM_BASE_ICMS_REDUZIDO"].AsString();
        p.ImportaMVA = xml["IMPORTA_MVA"].AsString();
        p.ImportaCST = xml["IMPORTA_CST"].AsString();
    }
    if (p.TotalBaseICMSXml != 0 && valor("BASE_ICMS_AUX_OUTROS") == 0) {
        p.TotalBaseICMSNota = p.TotalBaseICMSXml;
        p.TotalValorICMSNota = p.TotalValorICMSXml;
        p.OrigemAliquota = p.ImportaCST;
    } else {
        p.TotalBaseICMSNota = valor("VAL_BASE_ICMS") + valor("BASE_ICMS_FSEE");
        p.TotalValorICMSNota = valor("VAL_ICMS") + valor("VAL_ICM_FRETE_SEGURO");
        p.OrigemAliquota = p.TemBaseICMSReduzido == u"S" ? p.ImportaCST : "T";
    }
    p.ICMSRetARecolher = p.ImportaMVA == u"R" && p.ImportaCST == u"T";
    p.SomenteValoresXml = p.ImportaMVA == u"X" && p.ImportaCST == u"X" && p.DiferencaInformadoCalculado == u"I"
                          && p.ImportarSomenteValorXml;
    if (p.SomenteValoresXml) {
        p.CONSIDERA_ICMS_ST_XML = true;
        // Only the XML's values count.
        p.bPvExcluirICMSBasePisCofins = p.bPvExcluirFCPBasePisCofins = p.bPvEclICMSDiferBasePisCofins = false;
        p.IpiBasePis = p.LucroPresumido = false;
    }

    // Declared totals.
    if (!opcoes.ImprimeNota) {
        if (p.TOT_MERCADORIA < 0.01)
            return estado.Bloqueia("mtError",
                                   "Não informado o valor total das mercadorias.\r\nConsolidação não será executada!");
        if (p.TOT_IPI < 0.01 && p.CALCULAR_IPI)
            return estado.Bloqueia("mtError", "Solicitou cálculo do IPI mas não informou valor total do IPI.");
        if (p.TOT_IPI >= 0.01 && !p.CALCULAR_IPI)
            return estado.Bloqueia("mtError", "Informou valor total do IPI mas não solicitou cálculo do IPI.");
    }
    return true;
}
