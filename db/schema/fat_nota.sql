-- Billing: notes, their sellers and their additional data.

-- FATOPERACAO is the billing operation, which a return names in FATOPERACAO_ORIGINAL; OPERACAO is the financial one.
create table FAT_MOVIMENTO_CAPA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    STATUS varchar(1),
    DTA_ENTRADA_SAIDA date,
    DTA_LIBERACAO_PORTARIA timestamp,
    DEPARTAMENTO integer,
    CLIENTE integer,
    CONTATO integer,
    FATOPERACAO integer,
    FATOPERACAO_ORIGINAL integer,
    OPERACAO integer,
    NRO_OS integer,
    TIPO_OS varchar(5),
    NOTA_REFERENTE_CUPOM varchar(1),
    TOT_MERCADORIA numeric(15,4),
    TOT_SERVICOS numeric(15,4),
    TOT_NOTA_FISCAL numeric(15,4),
    CLIENTE_FATURAMENTO integer,
    USUARIO integer,
    DTA_DOCUMENTO date,
    DTA_CANCELAMENTO_NOTA date,
    MODALIDADE varchar(1),
    PREVISAO varchar(1),
    ORIGEM integer,
    VALDESCONTO numeric(15,2),
    VALDESCONTO_MO numeric(15,2),
    VAL_BASE_PCC numeric(15,2),
    VAL_CSLL numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    VAL_BASE_PIS_SUBTRIBUTA numeric(15,2),
    VAL_PIS_SUBST_TRIBUTARIA numeric(15,2),
    VAL_IMPOSTO_RENDA numeric(15,2),
    VAL_BASE_COFINS_SUBTRIBUTA numeric(15,2),
    VAL_COFINS_SUBST_TRIBUTA numeric(15,2),
    VAL_ICMS_PARTIL_UF_REM numeric(15,2),
    VAL_ICMS_PARTIL_UF_DEST numeric(15,2),
    VAL_FCP_ST numeric(15,2),
    VAL_FCP_ST_ARECOLHER numeric(15,2),
    USADO_CR_EMPRESA integer,
    USADO_CR_REVENDA integer,
    USADO_CR_TITULO bigint,
    USADO_CR_DUPLICATA varchar(2),
    USADO_CR_CLIENTE integer,
    USADO_CR_TIPO varchar(2),
    REVENDA_COMPROMISSO integer,
    VEIPAGTO_EMPRESA integer,
    VEIPAGTO_REVENDA integer,
    VEIPAGTO_PROPOSTA integer,
    VEIPAGTO_NEGOCIACAO integer,
    VEIPAGTO_NUMERO_PAGAMENTO integer,
    NUMERO_DAV integer,
    SINISTRO varchar(20),
    PLACA_SINISTRO varchar(10),
    -- "C": a note of the engine maker's parts-order process.
    PROCESSO_CUMMINS varchar(1),
    OPERACAO_ORIGINAL integer,
    FATOPERACAO_ORIGINAL_PT integer,
    INTEGRACAO_LIVRO_FISCAL varchar(1),
    DTA_PROCESSAMENTO timestamp,
    VALORST_NAO_DESTACADO numeric(15,2),
    VAL_ICMS_COMB_POBREZA numeric(15,2),
    VAL_ICMS_ANTECIPADO numeric(15,2),
    VALOR_ICMSRET_ARECOLHER numeric(15,2),
    VAL_INSS_FUNRURAL numeric(15,2),
    VAL_RAT_FUNRURAL numeric(15,2),
    VAL_SENAR_FUNRURAL numeric(15,2),
    VAL_FUNDO_RESERVA numeric(15,2),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
);
create index FAT_CAPA_DATA on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_ENTRADA_SAIDA);
create index FAT_CAPA_LIBERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_LIBERACAO_PORTARIA);
create index FAT_CAPA_FATOPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO);
create index FAT_CAPA_FATOPERACAO_ORIGINAL on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO_ORIGINAL);
create index FAT_CAPA_CONTATO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, CONTATO);
create index FAT_CAPA_OS on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NRO_OS);

create table FAT_NOTAS_VENDEDOR (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    VENDEDOR integer,
    TIPO_VENDEDOR varchar(1)
);
create index FAT_NOTAS_VENDEDOR_NOTA
    on FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_DADO_ADICIONAL (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    SOLICITACAO_SERVICO varchar(70),
    -- How the sale of the contact in the module ORIGEM is to be declared; COD_LOCAL_ENTREGA is the customer code
    -- of a separate delivery place.
    ORIGEM varchar(1),
    COD_LOCAL_ENTREGA integer,
    UF_ENTREGA varchar(2),
    CONSUMIDOR_FINAL varchar(1),
    INDICADOR_PRESENCA integer
);
create index FAT_DADO_ADICIONAL_CONTATO on FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO);

alter table FAT_MOVIMENTO_CAPA
    add UF_CLIENTE varchar(2);

create index FAT_CAPA_OPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, OPERACAO);

alter table FAT_MOVIMENTO_CAPA
    add NFE_CHAVE_ACESSO varchar(44),
    add BASE_CBSIBS numeric(15,2),
    add VAL_IBS_MUNICIPAL numeric(15,2),
    add VAL_IBS_ESTADUAL numeric(15,2),
    add VAL_CBS numeric(15,2),
    add VAL_IBS_ISENTO numeric(15,2),
    add VAL_CBS_ISENTO numeric(15,2),
    add BASE_IS numeric(15,2),
    add VAL_IS numeric(15,2),
    add VDIFCBS numeric(15,2),
    add VDIFIBSUF numeric(15,2),
    add VDIFIBSMUN numeric(15,2),
    add VAL_TRIBIBSUF_REG numeric(15,2),
    add VAL_TRIBIBSMUN_REG numeric(15,2),
    add VAL_TRIBCBS_REG numeric(15,2),
    add VAL_TRIBIBSMUN_GOV numeric(15,2),
    add VAL_TRIBIBSUF_GOV numeric(15,2),
    add VAL_TRIBCBS_GOV numeric(15,2),
    add VAL_VNFTOT_REF_TRIB numeric(15,2),
    add VAL_IBS numeric(15,2),
    add BASE_CRED_PRESUMIDO numeric(15,2),
    add VALOR_CRED_PRES_IBS numeric(15,2),
    add VALOR_CRED_PRES_CBS numeric(15,2),
    add VAL_CBSESTCRED numeric(15,2),
    add VAL_IBSESTCRED numeric(15,2),
    add TIPO_ENTIDADE_GOVERNO integer,
    add EH_SUFRAMA varchar(1),
    add EH_ZONA_FRANCA varchar(1),
    add EH_ORGAO_PUBLICO varchar(1),
    add TIPO_OPERACAO_GOVERNO integer,
    add PCT_REDUCAO_GOVERNO numeric(15,4),
    add SERVIDOR_PUBLICO integer,
    add IND_BEM_MOVEL_USADO integer;

alter table FAT_DADO_ADICIONAL
    add NRO_ENDERECO_CLI_ENTREGA integer;

create index FAT_CAPA_CHAVE_NFE on FAT_MOVIMENTO_CAPA (NFE_CHAVE_ACESSO);

alter table FAT_MOVIMENTO_CAPA
    add ENCOMENDA_ENTREGA_FUTURA varchar(1),
    add ENCOMENDA_VENDA_FUTURA varchar(1),
    add EMPRESA_ORIGINAL_TRANS integer,
    add REVENDA_ORIGINAL_TRANS integer,
    add OPERACAO_ORIGINAL_TRANS integer,
    add NF_FECHA_MOV_INT varchar(1),
    add TOT_CUSTO_MEDIO numeric(15,2),
    add TOT_CUSTO_MEDIO_SEM_ICMSRET numeric(15,2),
    add USUARIO_CANCELAMENTO integer,
    add NF_ORIGINAL_TRANS integer;

create table FAT_MOVIMENTO_NFE (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

alter table FAT_MOVIMENTO_CAPA
    add VAL_BASE_IPI numeric(15,2),
    add TOT_IPI numeric(15,2),
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_FRETE_PF numeric(15,2),
    add VAL_ICMS_FRETE_PF numeric(15,2),
    add VAL_EMBALAGEM numeric(15,2),
    add VAL_BASE_ICM_RETIDO numeric(15,2),
    add VAL_ICMS numeric(15,2),
    add VAL_ICMS_COMO_DESCONTO numeric(15,2),
    add BASE_ICMSRET_ARECOLHER numeric(15,2),
    add VAL_ICMS_FRETE numeric(15,2),
    add VAL_ICMS_SEGURO numeric(15,2),
    add VAL_ICMS_ENC_FINANCEIRO numeric(15,2),
    add VAL_ICMS_EMBALAGEM numeric(15,2),
    add BASE_ICMS_FRETE numeric(15,2),
    add VAL_ICMS_OUTROS_FRETE numeric(15,2),
    add VAL_BASE_ICMS numeric(15,2),
    add BASE_ICMS_FSEE numeric(15,2),
    add VAL_ICM_FRETE_SEGURO numeric(15,2),
    add BASE_ICMS_AUX_OUTROS numeric(15,2),
    add VALOR_ICMS_AUX_OUTROS numeric(15,2),
    add VAL_CREDITO_ICMS_SIMPLES_NAC numeric(15,2),
    add VAL_ICMS_DIFERIDO numeric(15,2),
    add VAL_ICMS_DIFERIDO_FSEE numeric(15,2),
    add DIFERENCA_ICMS_REDUZIDO numeric(15,2),
    add BASE_ICMS_RETIDO_PF numeric(15,2),
    add VAL_ICMS_RETIDO_PF numeric(15,2),
    add VAL_ISENTO numeric(15,2),
    add VAL_OUTROS_ICMS numeric(15,2),
    add VAL_BASE_PIS numeric(15,2),
    add VAL_PIS numeric(15,2),
    add VAL_BASE_COFINS numeric(15,2),
    add VAL_COFINS numeric(15,2),
    add ALIQ_ICMS_FRETE numeric(15,4),
    add ALIQ_ICMS_SEGURO numeric(15,4),
    add ALIQ_ICMS_EMBALAGEM numeric(15,4),
    add ALIQ_ICMS_ENC_FINANCEIRO numeric(15,4),
    add BASE_CALCULO_REDUZIDA varchar(1),
    add FRETE_USA_CODTRBUT_ITEM varchar(1),
    add SOMA_ICMS_RETIDO varchar(1),
    add SOMA_ICMRET_CUSTO varchar(1),
    add CALCULAR_IPI varchar(1),
    add SOMA_IPI_BASE_ICMS varchar(1),
    add CALC_BASE_ICMS_LEI_MG varchar(1),
    add CONSIDERA_ICMS_ST_XML varchar(1),
    add CONSIDERAR_PISCOFINS_XML varchar(1),
    add BASE_ICMS_RETIDO_BRUTO varchar(1),
    add REGIME_ESPECIAL_ST varchar(1),
    add DEDUZ_ICMS_FPF_CUSTO_PECA varchar(1),
    add SOMA_ICMS_NORMAL_CUSTO varchar(1),
    add SOMA_ICMS_ANTECIPADO_CUSTO varchar(1),
    add ICMSDESONERADO_DESCONTADONOTA varchar(1),
    add NOTA_PRODUTO_IMPORTADO varchar(1),
    add RATEIO_PIS_COFINS_FPF_TUDO varchar(1),
    add SOMAR_ICMSST_BASE_PISCOFINS varchar(1),
    add CALCULAR_ICMS_ST_BRUTO varchar(1),
    add TOT_QUANTIDADES numeric(15,4);

-- The second billing module's registers.

create table FAT_DADOS_ADIC_EMBALAGEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    ORIGEM varchar(3) not null,
    ID_EMBALAGEM integer not null,
    QUANTIDADE numeric(15,4),
    ESPECIE varchar(60),
    MARCA varchar(60),
    PESO_BRUTO numeric(15,4),
    PESO_LIQUIDO numeric(15,4),
    primary key (EMPRESA, REVENDA, CONTATO, ORIGEM, ID_EMBALAGEM)
);

alter table FAT_DADO_ADICIONAL
    add OBSERVACAO_PADRAO integer,
    add OBSERVACAO_CAPA_NOTA varchar(4000),
    add OBSERVACAO_ALTERADA varchar(1),
    add OBSERVACAO_DANFE varchar(4000),
    add TRANSPORTADOR integer,
    add FRETE_POR_CONTA varchar(1);

-- MODELO "59": a CF-e SAT, numbered NUMERO_CFE_SAT within SERIE_CFE_SAT.
alter table FAT_MOVIMENTO_CAPA
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add MODELO varchar(2),
    add SERIE_CFE_SAT varchar(10),
    add NUMERO_CFE_SAT integer,
    add PROTOCOLO_CANCELAMENTO varchar(20),
    add INTEGRA_SPED_PIS_COFINS varchar(1);

alter table FAT_MOVIMENTO_NFE
    add NFCE_DANFE blob sub_type text,
    add XML_NFE blob;

-- The note's additional values, spread over its items.
alter table FAT_DADO_ADICIONAL
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add VAL_EMBALAGEM numeric(15,2);

-- The note's NF-e situation ("A" authorised) and whether it is an entry ("E") or exit note.
alter table FAT_MOVIMENTO_CAPA
    add NFE_SITUACAO varchar(1),
    add TIPO_NF varchar(1);

-- NF_AJUSTE_ESTORNO: "S" or "N".
alter table FAT_MOVIMENTO_CAPA
    add NFE_REFERENCIAL_CHAVE_ACESSO varchar(44),
    add NF_AJUSTE_ESTORNO varchar(1);

-- CANCELAR "C" on a note that stands, as the data-lake sends read it.
alter table FAT_MOVIMENTO_CAPA
    add CANCELAR varchar(1),
    add TIPO_NF_OS varchar(1),
    add SOLICITACOES_OS varchar(200),
    add COD_MODELO_NF_USOFISCAL varchar(2),
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

-- '06' on a debit note of payment in advance.
alter table FAT_MOVIMENTO_CAPA add TIPO_NF_CREDDEB varchar(2);

alter table FAT_MOVIMENTO_CAPA
    add BASE_PIS_OUTROS numeric(15,2),
    add PIS_OUTROS numeric(15,2),
    add BASE_COFINS_OUTROS numeric(15,2),
    add COFINS_OUTROS numeric(15,2),
    add VAL_OUTROS_FSEE numeric(15,2),
    add VAL_ISENTO_FSEE numeric(15,2),
    add DIFER_ICMS_REDUZ_FSEE numeric(15,2),
    add CFOP_ICMS_FRETE integer,
    add IMPOSTO_IMPORTACAO numeric(15,2),
    add VAL_DESP_ADUANEIRA numeric(15,2),
    add VAL_PESO_LIQUIDO numeric(15,2),
    add VAL_MAJORACAO_COFINS numeric(15,2),
    add VAL_AFRMM numeric(15,2),
    add VAL_SERVICO_COMANDER numeric(15,2),
    add TOT_SUFRAMA numeric(15,2),
    add VAL_IPI_CUSTO varchar(1),
    add SUBST_PISCOFINS_PECA varchar(1),
    add SOMA_ICMS_NORMAL varchar(1),
    add VAL_BASE_MAJORACAO_COFINS numeric(15,2),
    add VAL_RETENCAO_PIS numeric(15,2),
    add VAL_RETENCAO_COFINS numeric(15,2),
    add VAL_BC_FCP numeric(15,2),
    add VAL_BCICMS_UF_DEST numeric(15,2),
    add VAL_BCFCP_ST numeric(15,2),
    add BASE_ICMS_ANTECIPADO numeric(15,2),
    add VAL_BC_FCP_OUTROS numeric(15,2),
    add VAL_FCP_OUTROS numeric(15,2),
    add BASE_PIS_FPF numeric(15,2),
    add VAL_PIS_FPF numeric(15,2),
    add BASE_COFINS_FPF numeric(15,2),
    add VAL_COFINS_FPF numeric(15,2),
    add VAL_BCFCP_ST_ARECOLHER numeric(15,2),
    add BASEST_NAO_DESTACADO numeric(15,2),
    add DESCONTO_ICMS_RETIDO numeric(15,2),
    add VAL_TXSISCOMEX numeric(15,2),
    add SOMAR_II_TOTAL_NF varchar(1),
    add PCT_MVA_ICMSRET_PF numeric(15,4),
    add PCT_ALIQICMS_ICMSRET_PF numeric(15,4),
    add SOMA_PIS_COFINS varchar(1),
    add BASE_ICMSRET_ARESSARCIR numeric(15,2),
    add VALOR_ICMSRET_ARESSARCIR numeric(15,2),
    add DIFERENCIAL_ICMS varchar(1),
    add TIPO_DIFER_ICMS_MG_SP varchar(1),
    add VAL_ICMS_ISENTO_FRETE numeric(15,2),
    add DIF_ICMS_RED_FRETE numeric(15,2),
    add BASE_ICMS_SEGURO numeric(15,2),
    add VAL_ICMS_OUTROS_SEGURO numeric(15,2),
    add VAL_ICMS_ISENTO_SEGURO numeric(15,2),
    add DIF_ICMS_RED_SEGURO numeric(15,2),
    add BASE_ICMS_EMBALAGEM numeric(15,2),
    add VAL_ICMS_OUTROS_EMBALAGEM numeric(15,2),
    add VAL_ICMS_ISENTO_EMBALAGEM numeric(15,2),
    add DIF_ICMS_RED_EMBALAGEM numeric(15,2),
    add BASE_ICMS_ENC_FINANCEIRO numeric(15,2),
    add VAL_ICMS_OUTROS_ENC_FINANCEIRO numeric(15,2),
    add VAL_ICMS_ISENTO_ENC_FINANCEIRO numeric(15,2),
    add DIF_ICMS_RED_ENC_FINANCEIRO numeric(15,2);
