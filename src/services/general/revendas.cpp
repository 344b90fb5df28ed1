#include "services/general/revendas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"

namespace {

constexpr const char* Colunas[] = {
    "TRIBUTA_FRETE",
    "TRIBUTA_SEGURO",
    "TRIBUTA_ENCARGOS",
    "TRIBUTA_FRANQUIA",
    "MODELO_NFVEICULOS",
    "MODELO_NFPECAS",
    "MODELO_NFOFICINA",
    "MODELO_NFENTRADA",
    "MODELO_FATURA",
    "MODELO_DUPLICATA",
    "MODELO_BLOQUETO",
    "CODFISCAL_OPERACAO",
    "CODFISCAL_OPERACAO_ENTRADAS",
    "PCT_ISSQN",
    "PCT_PIS",
    "PCT_COFINS",
    "PCT_IR",
    "CDCI_AUTOMATICO",
    "LUCRO_PRESUMIDO",
    "IPI_BASE_PIS",
    "DIR_ARQUIVOS",
    "DESC_ICMS",
    "PCT_PIS_USADOS",
    "OBS_PADRAO_BCRED",
    "PCT_CSLL",
    "PCT_PIS_ST",
    "PCT_COFINS_ST",
    "IMP_BRUTO_SERV_NF",
    "COD_TRIBUT_BCRED",
    "PCT_COFINS_USADOS",
    "OBS_ISS_RETIDO",
    "BLOQ_VENDA_PRAZO",
    "ESTPECAS_ST",
    "MARGEM_LUCRO",
    "SOMA_FRETEPF_ICMRET",
    "OBRIGATORIO_CGCCPF",
    "USUARIO_NOTIFICACAO_CGCCPF",
    "OBRIGATORIO_CFOP",
    "USUARIO_NOTIFICACAO_CFOP",
    "CODFISCAL_OPERACAO_FRANQUIA",
    "IPI_VENDA",
    "CODFISCAL_OPERACAO_FRANQUIA_FE",
    "PROCESSO_DESPESA",
    "ICMS_INTERESTADUAL",
    "CODFISCAL_OPERACAODE_NFCUPOM",
    "CODFISCAL_OPERACAOFE_NFCUPOM",
    "TEMPO_NOTA",
    "CALCULAR_RETENCAO_ISSQN",
    "IMPRIME_NF_AJUSTE_INV",
    "DIR_ARQUIVOS_EXPORTACAO",
    "SEPARAR_NOTAS_PECAS_ST",
    "ALIQUOTA_ISSQN_LEASING",
    "MODELO_NFPRESTSERV",
    "BASE_ISSQN_BRUTA",
    "EMITIR_CONTRANOTA",
    "PCT_PIS_MAQ_USADA",
    "PCT_COFINS_MAQ_USADA",
    "ISSQN_MINIMO_RETENCAO",
    "BLOQUEAR_CLI_VEND_OFI",
    "BLOQUEAR_CLI_VEND_PEC",
    "BLOQUEAR_CLI_VEND_VEI",
    "CONTROLA_ECF_SC",
    "FRETE_RATEADO_NOTA",
    "OBS_FRETE",
    "DIR_IMAGEM_CLIENTE",
    "DIR_IMAGEM_NOTA_FISCAL",
    "TERMINACAO_IMAGEM",
    "SEPARADOR_IMAGEM",
    "IMPRIME_NSU",
    "IMP_VLRBRUTO_NF_ISSRET",
    "EH_ENCERRAMES_CONVERSAO",
    "LIMPAR_PARAMETROS_CONSULTAS",
    "IMPNF_PECSERV_FORM_SEPARADO",
    "MODELO_NFENTRADA_VEICULO",
    "CONTROLA_ECF_MG",
    "PCT_INSS",
    "OBS_INSS_RETIDO",
    "USUARIO_EMAIL",
    "SENHA_EMAIL",
    "HOST_EMAIL",
    "PORT_EMAIL",
    "EMAIL_AGENDA",
    "HORARIO_BLOQUEIO_INI",
    "HORARIO_BLOQUEIO_FIM",
    "QTDE_DIAS_PERMITIDOS",
    "OBS_ICMS_COMO_DESC",
    "USUARIO_RETORNO",
    "COD_SERVICO_ISSQN",
    "COD_CNAE_FISCAL",
    "DEVOLVE_COM_ADJUDICACAO",
    "VERIFICA_MUNICIPIO",
    "TROCA_SENHA_PERIODICA",
    "QTDE_DIAS_TROCA_SENHA",
    "QTDE_DIAS_AVISA_TROCA",
    "ORDENA_NOTA",
    "OBS_SUFRAMA",
    "IMP_VLRBRUTO_NF_INSSRET",
    "IMP_TOTAL_CST_ALIQICMS_NF",
    "IMPRIME_NFSERVICOS_OUTROFORM",
    "RATEIO_DESPESA_CONTABIL",
    "RATEIO_DESPESA_GERENCIAL",
    "PCT_LIVRE_BD",
    "TAMANHO_MAXIMO_BD",
    "CONTABILIDADE_SUMARIZADA",
    "LOGOMARCA",
    "PRECISA_SECAOOFI_NFDESPESA",
    "PERGUNTA_SEPARA_PECSERV",
    "GERA_DET_VEICULO",
    "USUARIO_SMS",
    "SENHA_SMS",
    "IMP_TITULOS_VLR_PROPORC",
    "GERA_NRO_CUPOM_RAPIDO",
    "DET_VEICULOS_USADO",
    "PERMITE_NF_DESP_CLIENTE",
    "OBS_DADOS_ADICIONAIS",
    "EXTENSAO_RELATORIO",
    "PCT_IR_PECAS",
    "OBS_PCC",
    "TIPO_MARCA",
    "NAO_IMP_DADOS_VEIC_OS",
    "PCT_IR_SERVICOS_GOVERNO",
    "COD_REGIME_TRIBUTARIO",
    "ENV_HORA_SAIDA",
    "IMP_DATAHORA_SAIDA",
    "MODELO_FICHA_INDIVIDUAL",
    "ARREDONDA_ISSQN",
    "CONSISTE_SIMULACAO_RES",
    "REVENDA_MONTADORA",
    "USA_CONVENIO_DESPESAS",
    "OBS_RECIBOS",
    "BLOQ_VENDA_VEIC_NOVO_OS_INT",
    "BLOQ_VENDA_VEIC_USADO_OS_INT",
    "HOMOLOGACAO",
    "NAOTIRA_ICMS_FRETEPF_ICMRET",
    "PCT_MVA_ICMSST_FPF",
    "PCT_ALIQICMS_ICMSRET_PF",
    "IMP_OBSERVACAO_REVENDA_NFSE",
    "INTEGRA_TITULOPGTO_CONT",
    "QUEBRA_LINHA",
    "NF_SEM_IMPRIMIR_VAL_IPI",
    "ARRENDONDA_ISSQN",
    "ARREDONDAMENTO_DECIMAIS",
    "SELECIONA_MUNICIPIO_ISSQN",
    "OBRIGAR_FONTE_FORNEC_NFENTRADA",
    "TEMPOESPERA_SAP",
    "ALTERA_PLANO_CONTAS",
    "TEMPO_MAXIMO_CANC_NOTA",
    "QDT_HORAS_DIF_SERVIDOR",
    "ENVIA_QTD_IGUAL_1_DSF",
    "VER_ORCAMENTO_DESPESA",
    "IMP_DADOS_DI_NF_SAIDA",
    "CALCULA_ISSQN_COM_ISSQN_RETIDO",
    "SO_CANCELAR_RPS_VALIDADA",
    "DIAS_UTILIZAR_NFRETROATIVA",
    "MODELO_NFRETROATIVA",
    "PATH_SCHEMA_NFE",
    "IMP_MARCA_AGUA_NOTAS",
    "UTILIZA_OFFICE_365",
    "GERA_ISS_NORMAL_COM_ISS_RET",
    "REALIZA_ASSINATURA",
    "TEMPO_CONSULTA_ENVIO",
    "EMPRESA_RODAPE_TESSUL",
    "BLOQ_EMISSAO_DATA_DIF_ATUAL",
    "CONSISTIR_QELXML",
    "EXIGE_REFER_CST_PIS_COFINS",
    "READTIMEOUT",
    "BLOQ_CLIENTE_OUTROS",
    "CODIGO_DUPLICATA_ESPECIAL",
    "VAL_MINIMO_RETER_IRRF",
    "TROCAR_REVENDA_FRENTE_CAIXA",
    "OBS_SIMPLES_NACIONAL",
    "TRIBUTA_PCC_VALOR_VENDA",
    "PCC_EMNOME_CLIENTE",
    "DOWNLOAD_NFE",
    "CONF_OPERACAO_AUTO",
    "DOWNLOAD_RAIZ_CNPJ",
    "PCT_PARTILHA_ICMS_INTER",
    "FORMA_CALC_IMPOSTOS_NT2015_03",
    "UF_NAO_ACEITAM_ISENTO_NFST",
    "MODELO_NFDEBITO",
    "DIR_ARQUIVOS_TXT",
    "WS_PAF_ECF_ENVIAR",
    "WS_PAF_ECF_CONSULTAR",
    "WS_PAF_ECF_VALIDAR",
    "CEST_NCM_DESC_CUPOM",
    "INTEGRA_TITULOPGTO_CONT_CP",
    "USAR_4DECIMAIS_PECAS",
    "INTEGRA_DESCONTO_SEPARADO",
    "IMPRIMIR_ROMANEIO_DANFE",
    "RESPEITA_LIMITE_FUNCIONARIO",
    "IMPORTAR_DESPESAS_SAIDAS",
    "CLICAR_UMA_VEZ_NFE",
    "NFSE_XML_HYUNDAI",
    "OBS_RETENCAO_PIS_COFINS",
    "USAR_PER_ACRESCIMO_PARTILHA",
    "FCI_USA_PEPS",
    "OBS_VERTICAL_DUPL_LASER",
    "OBS_HORIZONTAL_DUPL_LASER",
    "TIPO_LANCAMENTO_PREVISAO",
    "INTEGRA_NFDESCLIV_CONT",
    "IMPEDENFSE_NOME_REVENDA",
    "SUBTRICMSRET_TOTNF_LANCCONTAB",
    "USAR_CTRL_EXPEDICAO_FCX",
    "VERIFICA_EMPREV_IMP_ATIVO",
    "ALTERAR_DTA_ENTRADA_SAIDA",
    "COMO_CALCULAR_ICMS_COMO_DESC",
    "VALIDA_CHAVE_NFE_ENTRADA",
    "PCC_REGIME_CAIXA",
    "SUBTRAI_VAL_ISS_BASE_PISCOFINS",
    "USA_CONTROLE_SENHAS",
    "NRO_SENHAS_UTILIZADAS",
    "LIMITE_SENHAS_DIGITADAS",
    "RETER_PISCOFINS_ST_MONO_OP",
    "INTEGRAR_NF_BRUTO",
    "WS_CAPTURA_LEADS_ITAU",
    "CALCULA_SN_TRATAMENTODIF",
    "CONTRIBUINTE_IPI",
    "REVENDA_VENDE_OUTRA_MARCA",
    "HABILITA_FECHPERIODO_MENU55845",
    "HABILITA_FECHPERIODO_MENU55859",
    "DIR_IMAGEM_ITEM",
    "ICMSRET_ULT_COMPRA_NFTRANSF",
    "DIR_ARQUIVOS_WEB",
    "SUBTRAI_ICMSST_PIS_COFINS",
    "TROCA_SENHA_USR_NOVO",
    "URL_ZAVOR_GVX",
    "GRAVA_LANC_CX_NFCANCEL",
    "ICMSDESONERADO_NOVAFORMULA",
    "BASE_PCC_TPROD_ICMSST",
    "NAODESCONTAR_ICMSDESONERADO",
    "UTILIZA_ICMS125_SP",
    "OBS_ITENS_SEM_FCP",
    "OBS_CAPANF_SEM_FCP",
    "VALIDA_LANC_CONTRAPARTIDA",
    "REQUER_TLS_EMAIL",
    "EFDICMSIPI_COMPLETO",
    "PRECIFICACAO_ZAVORCOMMERCE",
    "COEF_PADRAO_ZAVORCOMMERCE",
    "USA_LGPD",
    "NAO_PERMITE_LANC_MSM_CONTA",
    "INTEGRA_IRDESPNOTA_CP",
    "CONTROLA_MULTI_EMISSOES",
    "PERMITE_ALTERAR_ENDERECO_NF",
    "VENDE_VEI_INACABADO",
    "URL_API_ZAVOR_GVX_PUBLICA",
    "DTA_ALTERACAO",
    "PIS_COFINS_NFDESP_CONCILIADOR",
    "TIPO_CC_CTB_IMP_OS",
    "SOLICITA_FATURAS",
    "TEMPO_MAX_RETORNO_SEFAZ",
    "IMPRIME_NFAJUSTE_SAIDA",
    "UTILIZA_PROC_APROVA_USADO",
    "OBRIGA_APROV_UTILIZ_TRANSAC",
    "TRANSACAO_APROV_UTILIZACAO",
    "LOCAL_IMG_LOGO_DANFE",
    "TEXTO_MARCA_DAGUA",
    "USA_MOV_CENTRO_CUSTO",
    "UTILIZA_PROC_APROVA_ZERO",
    "CALCULA_FUNRURAL",
    "INSS_FUNRURAL",
    "RAT_FUNRURAL",
    "SENAR_FUNRURAL",
    "SUBIR_APROVACOES",
    "APROVACAO_NOVO_PRODUTO",
    "APROVACAO_NOVO_SERVICO",
    "DADOS_RECEB_BENEF",
    "VAL_LIMITE_TROCO",
    "NAO_USA_CONTABILIDADE",
    "CNPJ_EMPRESA_DESENV",
    "CONSIDERA_DATA_REVENDA_TITULO",
    "SERVICO_AGRUP_SERV_OS",
    "DESCR_SERV_AGRUP_SERV_OS",
    "TIPO_CALC_IR_PEC",
    "TIPO_CALC_IR_SER",
    "ARREDONDA_TRUNCA_IR",
    "TIPO_CALC_PCC_SER",
    "ARREDONDA_TRUNCA_PCC",
    "GERA_LCTO_TRANSITORIO_IMPOSTOS",
    "HABILITA_BOTAO_ALTPAGTO",
    "EXCL_PIS_COFINS_SUFRAMA_NORDT",
    "SERVIDOR_NFE",
    "SERVIDOR_NFE_BKP",
    "NFE_CERTIFICADO",
    "NFE_AMBIENTE",
    "NFE_UF_NORMAL",
    "NFE_UF_CONTINGENCIA",
    "NFE_ENVIA_EMAIL",
    "NFE_SERVIDOR_EMAIL",
    "NFE_PORTA_EMAIL",
    "NFE_USUARIO_EMAIL",
    "NFE_SENHA_EMAIL",
    "NFE_ASSUNTO_EMAIL",
    "NFE_MENSAGEM_EMAIL",
    "NFE_EMAIL_ENVIO",
    "IMPRIMIR_DEDUCOES_NFSE",
    "ENVIA_NFE_TRANSPORTADORA",
    "IMPRIMIR_INFCOMPLEM_OUTRASINF",
    "NFS_ENVIA_EMAIL",
    "NFS_SERVIDOR_EMAIL",
    "NFS_PORTA_EMAIL",
    "NFS_USUARIO_EMAIL",
    "NFS_SENHA_EMAIL",
    "NFS_ASSUNTO_EMAIL",
    "NFS_MENSAGEM_EMAIL",
    "NFS_EMAIL_ENVIO",
    "NFS_EMAIL_COPIA",
};

/// One statement for every kind of database: an update from a select is spelt differently by each, a merge is not.
QString ComandoDeCopia()
{
    QStringList atribuicoes;
    for (const char* coluna : Colunas)
        atribuicoes << QString("%1 = O.%1").arg(coluna);
    return "merge into GER_REVENDA D"
           " using (select * from GER_REVENDA where EMPRESA = ? and REVENDA = ?) O"
           " on (D.EMPRESA = ? and D.REVENDA = O.REVENDA)"
           " when matched then update set "
           + atribuicoes.join(", ");
}

} // namespace

std::span<const char* const> TRevendas::ColunasCopiadas()
{
    return Colunas;
}

void TRevendas::Acompanha(Dataset& cdsRevenda)
{
    Dataset& dataset = cdsRevenda;
    // The CNPJ is kept as its digits; the blocking times keep their colons, on the whole minute.
    const auto mascaras = [&dataset] {
        for (const auto& [campo, mascara] : {std::pair{"CNPJ", R"(99\.999\.999\.0000\-00;0;_)"},
                                             {"HORARIO_BLOQUEIO_INI", R"(!90:00:\0\0;1;_)"},
                                             {"HORARIO_BLOQUEIO_FIM", R"(!90:00:\0\0;1;_)"}})
            if (Field* field = dataset.FindField(campo))
                field->SetEditMask(mascara);
    };
    mascaras();
    dataset.On(DatasetEvent::AfterOpen, mascaras);
    dataset.On(DatasetEvent::AfterPost, [this, &dataset] {
        try {
            AtualizaDemaisRevendas(dataset["EMPRESA"].AsInteger(), dataset["REVENDA"].AsInteger(),
                                   dataset["EMPRESA_REVENDA_MATRIZ"].AsString() == u"S");
        } catch (const Error& erro) {
            Prompts::Current().Show({.kind = MessageKind::Error,
                                     .text = "A revenda foi gravada, mas não foi possível atualizar as demais "
                                             "revendas.\n\n"
                                             + erro.Message()});
        }
    });
}

void TRevendas::AtualizaDemaisRevendas(int empresa, int revenda, bool matriz)
{
    const QList<int> espelhos = EmpresasDuplicacao(empresa);
    if (!matriz && espelhos.isEmpty())
        return;
    Transaction transacao(m_conexao.Banco());
    if (matriz)
        MarcaMatriz(empresa, revenda);
    for (const int espelho : espelhos)
        CopiaConfiguracoes(empresa, revenda, espelho);
    transacao.Commit();
}

QList<int> TRevendas::EmpresasDuplicacao(int PEmpresaOrigem)
{
    if (!m_conexao.Contexto().LojaQMV)
        return {};
    const QString destinos =
        m_conexao.Banco()
            .Scalar("select EMPRESAS_DESTINO from GER_EMPRESA where EMPRESA = ? and EMPRESA_MASTER = 'S'",
                    {PEmpresaOrigem})
            .AsString();
    QList<int> empresas;
    if (destinos.trimmed().isEmpty())
        return empresas;
    for (const QString& item : destinos.split(u','))
        empresas << item.trimmed().toInt();
    return empresas;
}

void TRevendas::CopiaConfiguracoes(int empresaOrigem, int revenda, int empresaDestino)
{
    static const QString comando = ComandoDeCopia();
    // SQL Server refuses a merge that is not ended by ";".
    const bool terminado = m_conexao.Sql().Kind() == DatabaseKind::SqlServer;
    m_conexao.Banco().Execute(terminado ? comando + ";" : comando, {empresaOrigem, revenda, empresaDestino});
}

void TRevendas::MarcaMatriz(int empresa, int revenda)
{
    m_conexao.Banco().Execute("update GER_REVENDA set EMPRESA_REVENDA_MATRIZ ="
                              " case when EMPRESA = ? and REVENDA = ? then 'S' else 'N' end",
                              {empresa, revenda});
}
