-- General: companies, dealerships and their parameters, departments and the calendar.

-- One row. ATUALIZADO: "N" while the monthly converter has not run.
create table GER_DBVERSAO (
    VERSAO varchar(20),
    ATUALIZADO varchar(1)
);

-- The row of company 1 also holds what concerns the whole database.
create table GER_EMPRESA (
    EMPRESA integer not null,
    AUTENTICACAO_FEDERADA varchar(1),
    TENANT_ID varchar(100),
    APPLICATION_ID varchar(100),
    URL_CALLBACK_WEB varchar(250),
    URL_CALLBACK_DESKTOP varchar(250),
    ESCOPO_AUTH_FEDERADA varchar(250),
    BASE_PRODUCAO varchar(1000),
    ULTIMA_ATUALIZACAO_SESSAO timestamp,
    DIR_FOTO_VEI varchar(250),
    EMPRESA_MASTER varchar(1),
    EMPRESAS_DESTINO varchar(200),
    primary key (EMPRESA)
);

-- The password policy of dealership 1.1 holds for all.
create table GER_REVENDA (
    EMPRESA integer not null,
    REVENDA integer not null,
    RAZAO_SOCIAL varchar(70),
    NOME_FANTASIA varchar(70),
    USA_NOME_FANTASIA_RODAPE varchar(1),
    CNPJ varchar(18),
    UF varchar(2),
    CLIENTE integer,
    REVENDA_MONTADORA varchar(1),
    MARCA varchar(10),
    TIPO_MARCA varchar(1),
    REVENDA_VENDE_OUTRA_MARCA varchar(1),
    QDT_HORAS_DIF_SERVIDOR integer,
    DIR_ARQUIVOS varchar(250),
    DIR_ARQUIVOS_WEB varchar(250),
    DIR_ARQUIVOS_EXPORTACAO varchar(250),
    EXTENSAO_RELATORIO integer,
    URL_ZAVOR_GVX varchar(250),
    ESTPECAS_ST varchar(1),
    IPI_VENDA varchar(1),
    USAR_4DECIMAIS_PECAS varchar(1),
    LOGOMARCA blob,
    NFE_ENVIA_PDF varchar(1),
    NAO_USA_CONTABILIDADE varchar(1),
    HOMOLOGACAO varchar(1),
    ID_NO_ICARROS integer,
    USA_PAF_ECF varchar(1),
    USA_NFCE varchar(1),
    NFCE_ENDERECO varchar(250),
    SISTEMA_SAT integer,
    DOWNLOAD_DOC_CNPJ_REVENDA varchar(1),
    CRITERIO_SEGURANCA_SENHA integer,
    TROCA_SENHA_PERIODICA varchar(1),
    TROCA_SENHA_USR_NOVO varchar(1),
    QTDE_DIAS_TROCA_SENHA integer,
    QTDE_DIAS_AVISA_TROCA integer,
    USA_CONTROLE_SENHAS varchar(1),
    NRO_SENHAS_UTILIZADAS integer,
    LIMITE_SENHAS_DIGITADAS integer,
    PCT_PARTILHA_ICMS_INTER numeric(9,4),
    FORMA_CALC_IMPOSTOS_NT2015_03 varchar(1),
    USAR_PER_ACRESCIMO_PARTILHA varchar(1),
    PCT_PIS numeric(9,4),
    PCT_COFINS numeric(9,4),
    UTILIZA_SUFRAMA_NORDESTE varchar(1),
    EXCL_PIS_COFINS_SUFRAMA_NORDT varchar(1),
    PCT_IR_PECAS numeric(9,4),
    PCT_IR numeric(9,4),
    PCT_IR_SERVICOS_GOVERNO numeric(9,4),
    EMPRESA_REVENDA_MATRIZ varchar(1),
    -- The settings that a mirror company copies
    TRIBUTA_FRETE integer,
    TRIBUTA_SEGURO integer,
    TRIBUTA_ENCARGOS integer,
    TRIBUTA_FRANQUIA varchar(1),
    MODELO_NFVEICULOS varchar(30),
    MODELO_NFPECAS varchar(30),
    MODELO_NFOFICINA varchar(30),
    MODELO_NFENTRADA varchar(30),
    MODELO_FATURA varchar(30),
    MODELO_DUPLICATA varchar(30),
    MODELO_BLOQUETO varchar(30),
    CODFISCAL_OPERACAO integer,
    CODFISCAL_OPERACAO_ENTRADAS integer,
    PCT_ISSQN numeric(15,4),
    CDCI_AUTOMATICO varchar(1),
    LUCRO_PRESUMIDO varchar(1),
    IPI_BASE_PIS varchar(1),
    DESC_ICMS varchar(1),
    PCT_PIS_USADOS numeric(15,4),
    OBS_PADRAO_BCRED blob sub_type text,
    PCT_CSLL numeric(15,4),
    PCT_PIS_ST numeric(15,4),
    PCT_COFINS_ST numeric(15,4),
    IMP_BRUTO_SERV_NF varchar(1),
    COD_TRIBUT_BCRED varchar(30),
    PCT_COFINS_USADOS numeric(15,4),
    OBS_ISS_RETIDO blob sub_type text,
    BLOQ_VENDA_PRAZO varchar(1),
    MARGEM_LUCRO numeric(15,4),
    SOMA_FRETEPF_ICMRET varchar(1),
    OBRIGATORIO_CGCCPF varchar(1),
    USUARIO_NOTIFICACAO_CGCCPF integer,
    OBRIGATORIO_CFOP varchar(1),
    USUARIO_NOTIFICACAO_CFOP integer,
    CODFISCAL_OPERACAO_FRANQUIA integer,
    CODFISCAL_OPERACAO_FRANQUIA_FE integer,
    PROCESSO_DESPESA integer,
    ICMS_INTERESTADUAL varchar(1),
    CODFISCAL_OPERACAODE_NFCUPOM integer,
    CODFISCAL_OPERACAOFE_NFCUPOM integer,
    TEMPO_NOTA integer,
    CALCULAR_RETENCAO_ISSQN varchar(1),
    IMPRIME_NF_AJUSTE_INV varchar(1),
    SEPARAR_NOTAS_PECAS_ST varchar(1),
    ALIQUOTA_ISSQN_LEASING numeric(15,4),
    MODELO_NFPRESTSERV varchar(30),
    BASE_ISSQN_BRUTA varchar(1),
    EMITIR_CONTRANOTA varchar(1),
    PCT_PIS_MAQ_USADA numeric(15,4),
    PCT_COFINS_MAQ_USADA numeric(15,4),
    ISSQN_MINIMO_RETENCAO numeric(15,2),
    BLOQUEAR_CLI_VEND_OFI varchar(1),
    BLOQUEAR_CLI_VEND_PEC varchar(1),
    BLOQUEAR_CLI_VEND_VEI varchar(1),
    CONTROLA_ECF_SC varchar(1),
    FRETE_RATEADO_NOTA varchar(1),
    OBS_FRETE blob sub_type text,
    DIR_IMAGEM_CLIENTE varchar(250),
    DIR_IMAGEM_NOTA_FISCAL varchar(250),
    TERMINACAO_IMAGEM varchar(30),
    SEPARADOR_IMAGEM varchar(5),
    IMPRIME_NSU varchar(1),
    IMP_VLRBRUTO_NF_ISSRET varchar(1),
    EH_ENCERRAMES_CONVERSAO varchar(1),
    LIMPAR_PARAMETROS_CONSULTAS varchar(1),
    IMPNF_PECSERV_FORM_SEPARADO varchar(1),
    MODELO_NFENTRADA_VEICULO varchar(30),
    CONTROLA_ECF_MG varchar(1),
    PCT_INSS numeric(15,4),
    OBS_INSS_RETIDO blob sub_type text,
    USUARIO_EMAIL varchar(100),
    SENHA_EMAIL varchar(100),
    HOST_EMAIL varchar(100),
    PORT_EMAIL integer,
    EMAIL_AGENDA varchar(100),
    HORARIO_BLOQUEIO_INI varchar(8),
    HORARIO_BLOQUEIO_FIM varchar(8),
    QTDE_DIAS_PERMITIDOS integer,
    OBS_ICMS_COMO_DESC blob sub_type text,
    USUARIO_RETORNO integer,
    COD_SERVICO_ISSQN varchar(30),
    COD_CNAE_FISCAL varchar(30),
    DEVOLVE_COM_ADJUDICACAO varchar(1),
    VERIFICA_MUNICIPIO varchar(1),
    ORDENA_NOTA varchar(1),
    OBS_SUFRAMA blob sub_type text,
    IMP_VLRBRUTO_NF_INSSRET varchar(1),
    IMP_TOTAL_CST_ALIQICMS_NF varchar(1),
    IMPRIME_NFSERVICOS_OUTROFORM varchar(1),
    RATEIO_DESPESA_CONTABIL varchar(1),
    RATEIO_DESPESA_GERENCIAL varchar(1),
    PCT_LIVRE_BD numeric(15,4),
    TAMANHO_MAXIMO_BD numeric(15,2),
    CONTABILIDADE_SUMARIZADA varchar(1),
    PRECISA_SECAOOFI_NFDESPESA varchar(1),
    PERGUNTA_SEPARA_PECSERV varchar(1),
    GERA_DET_VEICULO varchar(1),
    USUARIO_SMS varchar(100),
    SENHA_SMS varchar(100),
    IMP_TITULOS_VLR_PROPORC varchar(1),
    GERA_NRO_CUPOM_RAPIDO varchar(1),
    DET_VEICULOS_USADO varchar(1),
    PERMITE_NF_DESP_CLIENTE varchar(1),
    OBS_DADOS_ADICIONAIS blob sub_type text,
    OBS_PCC blob sub_type text,
    NAO_IMP_DADOS_VEIC_OS varchar(1),
    COD_REGIME_TRIBUTARIO integer,
    ENV_HORA_SAIDA varchar(1),
    IMP_DATAHORA_SAIDA varchar(1),
    MODELO_FICHA_INDIVIDUAL varchar(30),
    ARREDONDA_ISSQN varchar(1),
    CONSISTE_SIMULACAO_RES varchar(1),
    USA_CONVENIO_DESPESAS varchar(1),
    OBS_RECIBOS blob sub_type text,
    BLOQ_VENDA_VEIC_NOVO_OS_INT varchar(1),
    BLOQ_VENDA_VEIC_USADO_OS_INT varchar(1),
    NAOTIRA_ICMS_FRETEPF_ICMRET varchar(1),
    PCT_MVA_ICMSST_FPF numeric(15,4),
    PCT_ALIQICMS_ICMSRET_PF numeric(15,4),
    IMP_OBSERVACAO_REVENDA_NFSE varchar(1),
    INTEGRA_TITULOPGTO_CONT varchar(1),
    QUEBRA_LINHA varchar(1),
    NF_SEM_IMPRIMIR_VAL_IPI varchar(1),
    ARRENDONDA_ISSQN varchar(1),
    ARREDONDAMENTO_DECIMAIS integer,
    SELECIONA_MUNICIPIO_ISSQN varchar(1),
    OBRIGAR_FONTE_FORNEC_NFENTRADA varchar(1),
    TEMPOESPERA_SAP integer,
    ALTERA_PLANO_CONTAS varchar(1),
    TEMPO_MAXIMO_CANC_NOTA integer,
    ENVIA_QTD_IGUAL_1_DSF varchar(1),
    VER_ORCAMENTO_DESPESA varchar(1),
    IMP_DADOS_DI_NF_SAIDA varchar(1),
    CALCULA_ISSQN_COM_ISSQN_RETIDO varchar(1),
    SO_CANCELAR_RPS_VALIDADA varchar(1),
    DIAS_UTILIZAR_NFRETROATIVA integer,
    MODELO_NFRETROATIVA varchar(30),
    PATH_SCHEMA_NFE varchar(250),
    IMP_MARCA_AGUA_NOTAS varchar(1),
    UTILIZA_OFFICE_365 varchar(1),
    GERA_ISS_NORMAL_COM_ISS_RET varchar(1),
    REALIZA_ASSINATURA varchar(1),
    TEMPO_CONSULTA_ENVIO integer,
    EMPRESA_RODAPE_TESSUL varchar(100),
    BLOQ_EMISSAO_DATA_DIF_ATUAL varchar(1),
    CONSISTIR_QELXML varchar(1),
    EXIGE_REFER_CST_PIS_COFINS varchar(1),
    READTIMEOUT integer,
    BLOQ_CLIENTE_OUTROS varchar(1),
    CODIGO_DUPLICATA_ESPECIAL varchar(30),
    VAL_MINIMO_RETER_IRRF numeric(15,2),
    TROCAR_REVENDA_FRENTE_CAIXA varchar(1),
    OBS_SIMPLES_NACIONAL blob sub_type text,
    TRIBUTA_PCC_VALOR_VENDA varchar(1),
    PCC_EMNOME_CLIENTE varchar(1),
    DOWNLOAD_NFE varchar(1),
    CONF_OPERACAO_AUTO varchar(1),
    DOWNLOAD_RAIZ_CNPJ varchar(1),
    UF_NAO_ACEITAM_ISENTO_NFST varchar(100),
    MODELO_NFDEBITO varchar(30),
    DIR_ARQUIVOS_TXT varchar(250),
    WS_PAF_ECF_ENVIAR varchar(250),
    WS_PAF_ECF_CONSULTAR varchar(250),
    WS_PAF_ECF_VALIDAR varchar(250),
    CEST_NCM_DESC_CUPOM varchar(1),
    INTEGRA_TITULOPGTO_CONT_CP varchar(1),
    INTEGRA_DESCONTO_SEPARADO varchar(1),
    IMPRIMIR_ROMANEIO_DANFE varchar(1),
    RESPEITA_LIMITE_FUNCIONARIO varchar(1),
    IMPORTAR_DESPESAS_SAIDAS varchar(1),
    CLICAR_UMA_VEZ_NFE varchar(1),
    NFSE_XML_HYUNDAI varchar(1),
    OBS_RETENCAO_PIS_COFINS blob sub_type text,
    FCI_USA_PEPS varchar(1),
    OBS_VERTICAL_DUPL_LASER blob sub_type text,
    OBS_HORIZONTAL_DUPL_LASER blob sub_type text,
    TIPO_LANCAMENTO_PREVISAO varchar(1),
    INTEGRA_NFDESCLIV_CONT varchar(1),
    IMPEDENFSE_NOME_REVENDA varchar(1),
    SUBTRICMSRET_TOTNF_LANCCONTAB varchar(1),
    USAR_CTRL_EXPEDICAO_FCX varchar(1),
    VERIFICA_EMPREV_IMP_ATIVO varchar(1),
    ALTERAR_DTA_ENTRADA_SAIDA varchar(1),
    COMO_CALCULAR_ICMS_COMO_DESC varchar(1),
    VALIDA_CHAVE_NFE_ENTRADA varchar(1),
    PCC_REGIME_CAIXA varchar(1),
    SUBTRAI_VAL_ISS_BASE_PISCOFINS varchar(1),
    RETER_PISCOFINS_ST_MONO_OP varchar(1),
    INTEGRAR_NF_BRUTO varchar(1),
    WS_CAPTURA_LEADS_ITAU varchar(250),
    CALCULA_SN_TRATAMENTODIF varchar(1),
    CONTRIBUINTE_IPI varchar(1),
    HABILITA_FECHPERIODO_MENU55845 varchar(1),
    HABILITA_FECHPERIODO_MENU55859 varchar(1),
    DIR_IMAGEM_ITEM varchar(250),
    ICMSRET_ULT_COMPRA_NFTRANSF varchar(1),
    SUBTRAI_ICMSST_PIS_COFINS varchar(1),
    GRAVA_LANC_CX_NFCANCEL varchar(1),
    ICMSDESONERADO_NOVAFORMULA varchar(1),
    BASE_PCC_TPROD_ICMSST varchar(1),
    NAODESCONTAR_ICMSDESONERADO varchar(1),
    UTILIZA_ICMS125_SP varchar(1),
    OBS_ITENS_SEM_FCP blob sub_type text,
    OBS_CAPANF_SEM_FCP blob sub_type text,
    VALIDA_LANC_CONTRAPARTIDA varchar(1),
    REQUER_TLS_EMAIL varchar(100),
    EFDICMSIPI_COMPLETO varchar(1),
    PRECIFICACAO_ZAVORCOMMERCE varchar(1),
    COEF_PADRAO_ZAVORCOMMERCE numeric(15,4),
    USA_LGPD varchar(1),
    NAO_PERMITE_LANC_MSM_CONTA varchar(1),
    INTEGRA_IRDESPNOTA_CP varchar(1),
    CONTROLA_MULTI_EMISSOES varchar(1),
    PERMITE_ALTERAR_ENDERECO_NF varchar(1),
    VENDE_VEI_INACABADO varchar(1),
    URL_API_ZAVOR_GVX_PUBLICA varchar(250),
    DTA_ALTERACAO timestamp,
    PIS_COFINS_NFDESP_CONCILIADOR varchar(1),
    TIPO_CC_CTB_IMP_OS varchar(30),
    SOLICITA_FATURAS varchar(1),
    TEMPO_MAX_RETORNO_SEFAZ integer,
    IMPRIME_NFAJUSTE_SAIDA varchar(1),
    UTILIZA_PROC_APROVA_USADO varchar(1),
    OBRIGA_APROV_UTILIZ_TRANSAC varchar(1),
    TRANSACAO_APROV_UTILIZACAO varchar(30),
    LOCAL_IMG_LOGO_DANFE varchar(250),
    TEXTO_MARCA_DAGUA blob sub_type text,
    USA_MOV_CENTRO_CUSTO varchar(1),
    UTILIZA_PROC_APROVA_ZERO varchar(1),
    CALCULA_FUNRURAL varchar(1),
    INSS_FUNRURAL numeric(15,4),
    RAT_FUNRURAL numeric(15,4),
    SENAR_FUNRURAL numeric(15,4),
    SUBIR_APROVACOES varchar(1),
    APROVACAO_NOVO_PRODUTO varchar(1),
    APROVACAO_NOVO_SERVICO varchar(1),
    DADOS_RECEB_BENEF blob sub_type text,
    VAL_LIMITE_TROCO numeric(15,2),
    CNPJ_EMPRESA_DESENV varchar(30),
    CONSIDERA_DATA_REVENDA_TITULO varchar(1),
    SERVICO_AGRUP_SERV_OS integer,
    DESCR_SERV_AGRUP_SERV_OS varchar(100),
    TIPO_CALC_IR_PEC varchar(1),
    TIPO_CALC_IR_SER varchar(1),
    ARREDONDA_TRUNCA_IR varchar(1),
    TIPO_CALC_PCC_SER varchar(1),
    ARREDONDA_TRUNCA_PCC varchar(1),
    GERA_LCTO_TRANSITORIO_IMPOSTOS varchar(1),
    HABILITA_BOTAO_ALTPAGTO varchar(1),
    SERVIDOR_NFE varchar(250),
    SERVIDOR_NFE_BKP varchar(250),
    NFE_CERTIFICADO varchar(250),
    NFE_AMBIENTE integer,
    NFE_UF_NORMAL varchar(2),
    NFE_UF_CONTINGENCIA varchar(2),
    NFE_ENVIA_EMAIL varchar(100),
    NFE_SERVIDOR_EMAIL varchar(100),
    NFE_PORTA_EMAIL integer,
    NFE_USUARIO_EMAIL varchar(100),
    NFE_SENHA_EMAIL varchar(100),
    NFE_ASSUNTO_EMAIL varchar(100),
    NFE_MENSAGEM_EMAIL blob sub_type text,
    NFE_EMAIL_ENVIO varchar(100),
    IMPRIMIR_DEDUCOES_NFSE varchar(1),
    ENVIA_NFE_TRANSPORTADORA varchar(1),
    IMPRIMIR_INFCOMPLEM_OUTRASINF varchar(1),
    NFS_ENVIA_EMAIL varchar(100),
    NFS_SERVIDOR_EMAIL varchar(100),
    NFS_PORTA_EMAIL integer,
    NFS_USUARIO_EMAIL varchar(100),
    NFS_SENHA_EMAIL varchar(100),
    NFS_ASSUNTO_EMAIL varchar(100),
    NFS_MENSAGEM_EMAIL blob sub_type text,
    NFS_EMAIL_ENVIO varchar(100),
    NFS_EMAIL_COPIA varchar(100),
    UTILIZA_SSL_EMAIL varchar(1),
    NFE_UTILIZA_SSL_EMAIL varchar(1),
    NFE_REQUER_TLS_EMAIL varchar(1),
    NFE_UTILIZA_OFFICE_365 varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table GER_MARCA (
    MARCA varchar(10) not null,
    NOME_MARCA varchar(70),
    primary key (MARCA)
);

-- MODALIDADE: "A" wholesale.
create table GER_DEPARTAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    NOME varchar(70),
    MODALIDADE varchar(1),
    -- "P" parts, "V" vehicles, "O" workshop.
    IDENTIFICACAO varchar(1),
    COBRA_TAXA varchar(1),
    primary key (EMPRESA, REVENDA, DEPARTAMENTO)
);

-- TIPO_DA_DATA: "N" working day, "1" and "2" half days, "F" holiday. TIPO_FERIADO: "R" regional.
create table GER_CALENDARIO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DTA_CALENDARIO date not null,
    TIPO_DA_DATA varchar(1),
    TIPO_FERIADO varchar(1),
    primary key (EMPRESA, REVENDA, DTA_CALENDARIO)
);

-- A department's objectives for a month; ANO_MES is year and month as YYYYMM.
create table GER_OBJETIVO_DEPARTAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    ANO_MES integer not null,
    QTD_VENDEDORES integer,
    QTD_PRODUTIVOS integer,
    QTD_FUNCIONARIOS_ADM integer,
    PRAZO_MEDIO_PAGAMENTO integer,
    PRAZO_MEDIO_RECEBIMENTO integer,
    QTD_VEICULOS_OBJETIVO integer,
    QTD_VEICULOS_VENDIDOS integer,
    VAL_OBJETIVO_PECAS numeric(15,2),
    VAL_DESPESA_PECAS numeric(15,2),
    VAL_OBJETIVO_SERVICOS numeric(15,2),
    VAL_DESPESA_SERVICOS numeric(15,2),
    VAL_MARGEM_PECAS numeric(15,2),
    VAL_OBJETIVO_ESTOQUE numeric(15,2),
    VAL_OBJETIVO_COMPRA numeric(15,2),
    VAL_FOLHA_PAGAMENTO numeric(15,2),
    VAL_BONUS_PECAS numeric(15,2),
    VAL_OUTRAS_DESPESAS numeric(15,2),
    VAL_OUTRAS_RECEITAS numeric(15,2),
    VAL_DESPESAS_SEMI_FIXAS numeric(15,2),
    VAL_RATEIO_ADMINISTRATIVO numeric(15,2),
    VAL_DESPESAS_ADM_CONCESSAO numeric(15,2),
    VAL_COBERTURA_FIXA numeric(15,2),
    VAL_DWP numeric(15,2),
    VAL_ISC numeric(15,2),
    primary key (EMPRESA, REVENDA, DEPARTAMENTO, ANO_MES)
);

-- A department's cost-profitability percentage for a month; by economic lot in the second table.
create table GER_CUSTO_RENTABILIDADE (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    ANO_MES integer not null,
    PERCENTUAL numeric(9,4),
    primary key (EMPRESA, REVENDA, DEPARTAMENTO, ANO_MES)
);
create table GER_CUSTO_RENTABILIDADE_LOTE (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    ANO_MES integer not null,
    LOTE_ECONOMICO integer not null,
    PERCENTUAL numeric(9,4),
    primary key (EMPRESA, REVENDA, DEPARTAMENTO, ANO_MES, LOTE_ECONOMICO)
);

create table GER_PARAMETRO_PPS (
    EMPRESA integer not null,
    REVENDA integer not null,
    USA_PPSO_JSON varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table GER_PARAM_CORINGA (
    PARAMETRO varchar(50) not null,
    VALOR varchar(250)
);

-- A dealership's electronic-invoice settings. NFE_AMBIENTE 1 is production; PASSWORD_CERTIFICADO is enciphered;
-- NFE_UF_NORMAL and NFE_UF_CONTINGENCIA name rows of GER_NFE_WEBSERVICE; FUSO_HORARIO is the hours behind UTC, 0 when
-- the workstation's zone holds.
alter table GER_REVENDA
    add TIPO_UTILIZACAO_NFE varchar(2),
    add WS_INTEGRACAO_NFE varchar(250),
    add WS_RECEPCAO_DPEC_HOM varchar(250),
    add WS_RECEPCAO_DPEC_PRO varchar(250),
    add PATH_CERTIFICADO varchar(250),
    add PASSWORD_CERTIFICADO varchar(400),
    add PASTA_NFE_EMITIDA varchar(250),
    add NFE_TIPO_CONTINGENCIA varchar(1),
    add NFE_TIPO_SVC varchar(10),
    add FUSO_HORARIO integer;

-- TIPOINT_NFE "M": the suite's own fiscal module serves the company's invoices.
alter table GER_EMPRESA add TIPOINT_NFE varchar(1);

-- NIVEL "R": a parameter of the dealership EMPRESA.REVENDA, one row for each dealership. A parameter of the whole
-- base, or one without a level, is one row under company and dealership 0.
alter table GER_PARAM_CORINGA
    add NIVEL varchar(1),
    add EMPRESA integer default 0 not null,
    add REVENDA integer default 0 not null;

alter table GER_PARAM_CORINGA
    add primary key (PARAMETRO, EMPRESA, REVENDA);

create table GER_INTEGRA_JOLV (
    EMPRESA integer not null,
    REVENDA integer not null,
    ATIVO varchar(1),
    primary key (EMPRESA, REVENDA)
);

alter table GER_REVENDA
    add USA_FENLOR varchar(1),
    add USR_FENLOR varchar(100),
    add PWD_FENLOR varchar(100),
    add URL_CREDENCIAL_FENLOR varchar(250),
    add URL_ENVIO_PAGTO_FENLOR varchar(250),
    add URL_BUSCA_PAGTO_FENLOR varchar(250);

alter table GER_REVENDA
    add USA_NFE varchar(1);

alter table GER_CALENDARIO
    add ULTIMO_DIA varchar(1);

-- The company's own data-lake settings; empty ones take the installation's.
alter table GER_EMPRESA
    add URL_API_DATALAKE varchar(250),
    add USR_DATALAKE varchar(100),
    add PWD_DATALAKE varchar(100),
    add DMN_DATALAKE varchar(100);

-- ENVIADO_DATALAKE "S": the store has reached the data lake.
alter table GER_REVENDA
    add INSC_MUNICIPAL varchar(20),
    add INSC_ESTADUAL varchar(20),
    add TIPOVIA integer,
    add ENDERECO varchar(100),
    add NRO_ENDERECO varchar(10),
    add CEP varchar(9),
    add COMPLEMENTO varchar(60),
    add BAIRRO varchar(60),
    add CIDADE varchar(60),
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

-- Kinds of street ("Rua", "Avenida").
create table GER_TIPOVIA (
    TIPOVIA integer not null,
    DES_TIPOVIA varchar(40),
    primary key (TIPOVIA)
);

-- USA_VELPAR "S": the dealership takes cards through its terminal, with these credit and debit conditions.
alter table GER_REVENDA
    add USA_VELPAR varchar(1),
    add CONDICAO_PAGCRE_VELPAR integer,
    add CONDICAO_PAGDEB_VELPAR integer;

-- When the database-update service last fetched its scripts.
alter table GER_EMPRESA add ULTIMA_BUSCA_SCRIPT timestamp;

alter table GER_DEPARTAMENTO
    add NFE_ENVIA_PDF varchar(1);

-- The chat integration of a dealership, and the day it processes.
alter table GER_REVENDA
    add DTA_PROCESSAMENTO date,
    add USA_INTEGRACAO_QUIBREL varchar(1),
    add TIPO_TRANSACAO_QUIBREL varchar(200),
    add USUARIO_QUIBREL integer,
    add VENDEDORES_QUIBREL varchar(200),
    add DEPARTAMENTO_QUIBREL integer;

-- A dealership that is a store ("L"), copied to the mirrors of its master company.
alter table GER_REVENDA
    add TIPO_LOJA varchar(1);
