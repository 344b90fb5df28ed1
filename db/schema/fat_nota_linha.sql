-- Billing: the lines of a note (items, services, vehicles, free discounts) and their taxes.

create table FAT_MOVIMENTO_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    ITEM_ESTOQUE integer,
    QUANTIDADE numeric(15,4),
    VAL_UNITARIO_ITEM_4CASAS numeric(15,4),
    VAL_TOTAL_REAL_ITEM numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_FRETE numeric(15,4),
    VAL_FRETE_PF numeric(15,4),
    VAL_CUSTO_MEDIO numeric(15,4),
    VAL_CUSTO_REPOSICAO numeric(15,4),
    VAL_PIS numeric(15,4),
    VAL_COFINS numeric(15,4),
    VAL_ICMS numeric(15,4),
    VAL_IPI numeric(15,4),
    TIPO_PEDIDO_RENAULT integer,
    CODTRIBUTACAO_ITEM integer,
    -- The withheld ICMS as billed, as collected later, or as of the last purchase, each with its base.
    VAL_ICMS_RETIDO numeric(15,4),
    VAL_BASE_ICM_RETIDO numeric(15,4),
    VALOR_ICMSRET_ARECOLHER numeric(15,4),
    BASE_ICMSRET_ARECOLHER numeric(15,4),
    VAL_ICMS_RET_ULT_COMPRA numeric(15,4),
    BASE_ICMS_RET_ULT_COMPRA numeric(15,4),
    VAL_FCP_ST numeric(15,4),
    VALOR_ICMS_AUX_OUTROS numeric(15,4),
    VAL_ICMS_ULT_COMPRA numeric(15,4),
    PEDIDO integer,
    VAL_TOTAL_NOTA_ITEM numeric(15,2),
    CODFISCAL_OPERACAO integer,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

create table FAT_MOVIMENTO_SERVICO (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    SERVICO integer,
    MECANICO integer,
    VAL_PIS numeric(15,4),
    VAL_COFINS numeric(15,4),
    VAL_ICMS numeric(15,4),
    VAL_ISSQN numeric(15,4),
    VAL_CSLL numeric(15,4),
    VAL_DESCONTO_IRRF numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4)
);
create index FAT_MOVIMENTO_SERVICO_NOTA
    on FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_MOVIMENTO_VEICULO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    VEICULO varchar(20),
    VAL_TOTAL numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_CUSTO numeric(15,4),
    VAL_OPCIONAIS numeric(15,4),
    VAL_DEVERIA numeric(15,4),
    CODFISCAL_OPERACAO integer,
    CODTRIBUTACAO_VEICULO integer,
    VAL_BASE_ICMS_RETIDO numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    BC_OPER_PROPRIA numeric(15,2),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

create table FAT_MOVIMENTO_DESC_LIVRE (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    DESCRICAO varchar(250),
    HISTORICO_FATURA varchar(250),
    VAL_DESCONTO numeric(15,2),
    CODIGO_ITEM varchar(40),
    QUANTIDADE numeric(15,4),
    VAL_TOTAL_NOTA_ITEM numeric(15,2),
    CODFISCAL_OPERACAO integer
);
create index FAT_MOVIMENTO_DESC_LIVRE_NOTA
    on FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

-- The entry line that a line of an exit note consumes.
create table FAT_MOVIMENTO_ITEM_REFERENCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    REF_EMPRESA integer not null,
    REF_REVENDA integer not null,
    REF_NUMERO_NOTA_FISCAL integer not null,
    REF_SERIE_NOTA_FISCAL varchar(5) not null,
    REF_TIPO_TRANSACAO varchar(3) not null,
    REF_CONTADOR integer not null,
    REF_ORDEM integer not null,
    REF_ITEM_NF integer,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM,
                 REF_EMPRESA, REF_REVENDA, REF_NUMERO_NOTA_FISCAL, REF_SERIE_NOTA_FISCAL, REF_TIPO_TRANSACAO,
                 REF_CONTADOR, REF_ORDEM)
);

alter table FAT_MOVIMENTO_SERVICO
    add ORDEM integer,
    add QUANTIDADE numeric(15,4);

alter table FAT_MOVIMENTO_DESC_LIVRE
    add ORDEM integer;

create table FAT_MOVIMENTO_IMPOSTOS (
    ID_MOV_IMP integer not null,
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORIGEM_DA_TABELA_IMPOSTOS varchar(1),
    ORDEM_ITEM integer,
    ORDEM_SERVICO integer,
    ORDEM_DESC_LIVRE integer,
    ORDEM_VEICULO integer,
    ENTRADA_SAIDA varchar(1),
    SUBTIPO_TRANSACAO varchar(1),
    CST_CBSIBS integer,
    CST_IS integer,
    COD_CLASSIF_CBSIBS integer,
    COD_CLASSIF_IS integer,
    BASE_CBSIBS numeric(15,2),
    ALIQ_IBS_MUNICIPAL numeric(15,3),
    VAL_IBS_MUNICIPAL numeric(15,2),
    ALIQ_IBS_ESTADUAL numeric(15,2),
    VAL_IBS_ESTADUAL numeric(15,2),
    ALIQ_CBS numeric(15,2),
    VAL_CBS numeric(15,2),
    VAL_IBS_ISENTO numeric(15,2),
    VAL_CBS_ISENTO numeric(15,2),
    BASE_IS numeric(15,2),
    ALIQ_IS numeric(15,2),
    VAL_IS numeric(15,2),
    REDALIQ_CBS numeric(15,2),
    REDALIQ_IBS_MUN numeric(15,2),
    REDALIQ_IBS_EST numeric(15,2),
    PDIFCBS numeric(15,2),
    VDIFCBS numeric(15,2),
    PDIFIBSUF numeric(15,2),
    VDIFIBSUF numeric(15,2),
    PDIFIBSMUN numeric(15,2),
    VDIFIBSMUN numeric(15,2),
    PALIQEFET_CBS numeric(15,4),
    PALIQEFET_IBS_UF numeric(15,4),
    PALIQEFET_IBS_MUN numeric(15,4),
    CST_REG integer,
    CLASSTRIB_REG integer,
    ALIQIBSUF_REG numeric(15,2),
    VAL_TRIBIBSUF_REG numeric(15,2),
    ALIQIBSMUN_REG numeric(15,2),
    VAL_TRIBIBSMUN_REG numeric(15,2),
    ALIQCBS_REG numeric(15,2),
    VAL_TRIBCBS_REG numeric(15,2),
    ALIQIBSUF_GOV numeric(15,2),
    VAL_TRIBIBSUF_GOV numeric(15,2),
    ALIQIBSMUN_GOV numeric(15,2),
    VAL_TRIBIBSMUN_GOV numeric(15,2),
    ALIQCBS_GOV numeric(15,2),
    VAL_TRIBCBS_GOV numeric(15,2),
    ID_CST_IS integer,
    ID_CST_IBSCBS integer,
    ID_CST_REGULAR integer,
    ID_REFERENCIA_CST varchar(20),
    VAL_IBS numeric(15,2),
    VAL_VITEM_REF_TRIB numeric(15,2),
    COD_CLASSIF_PRESUMIDO integer,
    BASE_CRED_PRESUMIDO numeric(15,2),
    PERC_CRED_PRES_IBS numeric(15,2),
    VALOR_CRED_PRES_IBS numeric(15,2),
    PERC_CRED_PRES_CBS numeric(15,2),
    VALOR_CRED_PRES_CBS numeric(15,2),
    VAL_CBSESTCRED numeric(15,2),
    VAL_IBSESTCRED numeric(15,2),
    NF_ENTRADA_ESTORNO varchar(44),
    IND_DOACAO varchar(1),
    primary key (ID_MOV_IMP)
);

alter table FAT_MOVIMENTO_ITEM
    add ATUALIZA_DEMANDA varchar(1),
    add BASE_ICMS_RETIDO_UNITARIO_AUX numeric(15,4),
    add VAL_ICMS_RETIDO_UNITARIO_AUX numeric(15,4),
    add CONFERENCIA varchar(1),
    add ITEM_ESTOQUE_RECEB_TRANSF integer,
    add REVENDA_PEDIDO integer,
    add VAL_CUSTO_MEDIO_SEM_ICMSRET numeric(15,4),
    add CLIENTE_ARMAZEM integer,
    add CODIGO_FCI varchar(40),
    add PRC_IMPORTACAO_CI varchar(250),
    add QTDE_CADA_FCI varchar(250),
    add CALCULADO varchar(1),
    add ORDEM_TRANSACAO integer,
    add QTD_DISPONIVEL numeric(15,4),
    -- 'S': the line's warranty request books the part without stock.
    add SEM_ESTOQUE varchar(1);

alter table FAT_MOVIMENTO_IMPOSTOS
    add ORDEM integer;

create table FAT_MOVIMENTO_ITEM_DEVOLUCAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

-- An inbound invoice as keyed or imported, and what its consolidation computes for it and its items.
alter table FAT_MOVIMENTO_ITEM
    add VAL_DESCONTO_IRRF numeric(15,4),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,4),
    add VAL_COFINS_SUBST_TRIBUTARIA numeric(15,4),
    add VAL_CSLL numeric(15,4),
    add ALIQ_ICMS_AUX_OUTROS numeric(15,4),
    add ALIQUOTA_ICMS numeric(15,4),
    add ALIQUOTA_DIFERENCA_ICMS numeric(15,4),
    add ALIQ_ICMS_COMB_POBRE numeric(15,4),
    add PCT_BASE_REDUZIDA_XML numeric(15,4),
    add PCT_BASE_REDUZIDA_ST_XML numeric(15,4),
    add VAL_ICMS_COMB_POBREZA numeric(15,4),
    add VAL_BC_FCP numeric(15,4),
    add VAL_BCFCP_ST numeric(15,4),
    add ALIQ_FCP_ST numeric(15,4),
    add VAL_BC_FCP_OUTROS numeric(15,4),
    add VAL_FCP_OUTROS numeric(15,4),
    add VAL_BCFCP_ST_ARECOLHER numeric(15,4),
    add VAL_FCP_ST_ARECOLHER numeric(15,4),
    add ALIQ_FCP_ST_ARECOLHER numeric(15,4),
    add BASE_ICMS_ANTECIPADO numeric(15,4),
    add VAL_ICMS_ANTECIPADO numeric(15,4),
    add IMPOSTO_IMPORTACAO numeric(15,4),
    add VAL_PESO_LIQUIDO numeric(15,4),
    add VAL_TXSISCOMEX numeric(15,4),
    add VAL_DESP_ADUANEIRA numeric(15,4),
    add VAL_AFRMM numeric(15,4),
    add VAL_MAJORACAO_COFINS numeric(15,4),
    add PER_DESCONTO numeric(15,4),
    add BASE_ICMS_AUX_OUTROS numeric(15,4),
    add VAL_CREDITO_ICMS_SIMPLES_NAC numeric(15,4),
    add DIFER_ICMS_REDUZ_FSEE numeric(15,4),
    add VAL_ICMS_DIFERIDO_FSEE numeric(15,4),
    add BASE_ICMS numeric(15,4),
    add VAL_ICMS_DIFERIDO numeric(15,4),
    add VAL_ICMS_COMO_DESCONTO numeric(15,4),
    add ALIQ_ICMS_RETIDO numeric(15,4),
    add PCT_MARGEM_LUCRO_ITEM numeric(15,4),
    add VAL_EMBALAGEM numeric(15,4),
    add VAL_ICMS_FRETE_PF numeric(15,4),
    add PCT_PIS numeric(15,4),
    add PCT_COFINS numeric(15,4),
    add BASE_PIS numeric(15,4),
    add BASE_COFINS numeric(15,4),
    add VAL_BASE_PIS_ST numeric(15,4),
    add VAL_BASE_COFINS_ST numeric(15,4),
    add BASE_ICMS_RETIDO_PF numeric(15,4),
    add VAL_ICMS_RETIDO_PF numeric(15,4),
    add VAL_REBATE numeric(15,4),
    add VAL_BASE_REBATE numeric(15,4),
    add VAL_PER_REBATE numeric(15,4),
    add INDTOT integer,
    add NFE_NUMERO_ADICAO integer,
    add CALCULA_ICMS_ANTECIPADO varchar(1),
    add TEM_ICMSRET_ARECOLHER varchar(1),
    add SOMA_ICMSRET_TOTALNOTA varchar(1);

alter table FAT_MOVIMENTO_VEICULO
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ICMS numeric(15,2),
    add VAL_PIS numeric(15,2),
    add VAL_COFINS numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2);

-- VAL_CUSTO_TEL and VAL_LUCRO_TEL: the telesales cost and profit of the line's whole item, or service.
alter table FAT_MOVIMENTO_ITEM
    add VAL_DESCONTO_FRANQUIA numeric(15,2),
    add VAL_DEVERIA numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add VAL_CUSTO_TEL numeric(15,4),
    add VAL_LUCRO_TEL numeric(15,4);

alter table FAT_MOVIMENTO_DESC_LIVRE
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ICMS numeric(15,2),
    add VAL_PIS numeric(15,2),
    add VAL_COFINS numeric(15,2);

alter table FAT_MOVIMENTO_SERVICO
    add VAL_REAL_TOTAL numeric(15,2),
    add VAL_DEVERIA numeric(15,2),
    add VAL_DESCONTO numeric(15,2),
    add VAL_CUSTO_TEL numeric(15,4),
    add VAL_LUCRO_TEL numeric(15,4);

-- What the last purchase of a part or vehicle paid in ICMS and retained ICMS, carried on with each entry line.
alter table FAT_MOVIMENTO_ITEM
    add BASE_ICMS_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_RET_ULT_COMPRA numeric(15,4);

alter table FAT_MOVIMENTO_VEICULO
    add VAL_BASE_ICMS numeric(15,2),
    add ALIQUOTA_ICMS numeric(15,4),
    add ALIQ_ICMS_RETIDO numeric(15,4),
    add VAL_BASE_PIS numeric(15,2),
    add PCT_PIS numeric(15,4),
    add VAL_BASE_COFINS numeric(15,2),
    add PCT_COFINS numeric(15,4),
    add BASE_ICMS_ULT_COMPRA numeric(15,4),
    add VAL_ICMS_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_ULT_COMPRA numeric(15,4),
    add BASE_ICMS_RET_ULT_COMPRA numeric(15,4),
    add VAL_ICMS_RET_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_RET_ULT_COMPRA numeric(15,4),
    add BASE_ICMSRET_ARECOLHER numeric(15,2),
    add VALOR_ICMSRET_ARECOLHER numeric(15,2),
    add BASE_ICMS_AUX_OUTROS numeric(15,2),
    add VALOR_ICMS_AUX_OUTROS numeric(15,2),
    add ALIQ_ICMS_AUX_OUTROS numeric(15,4);

-- What the reform's taxes read of a note's lines in one layout, whatever the kind of line.
alter table FAT_MOVIMENTO_ITEM
    add ORDEM_DEVOLUCAO integer;

alter table FAT_MOVIMENTO_DESC_LIVRE
    add VAL_EMBALAGEM numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add VAL_ICM_FRETE_SEGURO numeric(15,2),
    add VAL_ISSQN numeric(15,2),
    add VAL_ISS_RETIDO numeric(15,2),
    add VAL_ICMS_COMB_POBREZA numeric(15,2),
    add VAL_FCP_OUTROS numeric(15,2),
    add POSICAO_FISCAL varchar(10),
    add VAL_IPI numeric(15,2),
    add COD_NBS integer,
    add CATEGORIA_SERVICO integer,
    add VAL_ICMS_RETIDO numeric(15,2),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,2),
    add VAL_COFINS_SUBTRIBUTARIA numeric(15,2),
    add VAL_ICMS_COMO_DESCONTO numeric(15,2),
    add VAL_FCP_ST numeric(15,2),
    add VALOR_ICMS_AUX_OUTROS numeric(15,2),
    add INDTOT integer;

alter table FAT_MOVIMENTO_SERVICO
    add VAL_ISS_RETIDO numeric(15,2),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,2),
    add VAL_COFINS_SUBTRIBUTARIA numeric(15,2),
    add INDTOT integer;

alter table FAT_MOVIMENTO_VEICULO
    add VAL_ICM_FRETE_SEGURO numeric(15,2),
    add VAL_PIS_OUTROS numeric(15,2),
    add VAL_COFINS_OUTROS numeric(15,2),
    add VAL_ICMS_COMB_POBREZA numeric(15,2),
    add VAL_FCP_OUTROS numeric(15,2),
    add VAL_IPI numeric(15,2),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,2),
    add VAL_COFINS_SUBTRIBUTARIA numeric(15,2),
    add VAL_FCP_ST numeric(15,2),
    add IMPOSTO_IMPORTACAO numeric(15,2),
    add VAL_DESP_ADUANEIRA numeric(15,2),
    add VAL_AFRMM numeric(15,2),
    add INDTOT integer;

alter table FAT_MOVIMENTO_SERVICO
    add DESCRICAO varchar(200),
    add VAL_NOTA_UNITARIO numeric(15,4),
    add VAL_NOTA_TOTAL numeric(15,2),
    add CODFISCAL_OPERACAO integer,
    add CODTRIBUTACAO_SERVICO integer;

-- TIPO "I": the line is a stock item's, whose code it carries.
alter table FAT_MOVIMENTO_DESC_LIVRE
    add TIPO varchar(1),
    add UNIDADE_MEDIDA varchar(6),
    add PREF_COD_MUNICIPAL varchar(20);

alter table FAT_MOVIMENTO_VEICULO
    add ICMS_DESONERADO numeric(15,2);

alter table FAT_MOVIMENTO_ITEM
    add EMPRESA_REFERENCIAL_ARMAZ integer,
    add REVENDA_REFERENCIAL_ARMAZ integer,
    add NOTA_FISCAL_REFERENCIAL_ARMAZ integer,
    add SERIE_REFERENCIAL_ARMAZ varchar(5),
    add TRANSACAO_REFERENCIAL_ARMAZ varchar(3),
    add CONTADOR_REFERENCIAL_ARMAZ integer;

-- What the consolidation of an inbound invoice writes back to the note and its items besides.
alter table FAT_MOVIMENTO_ITEM
    add ALIQ_ICMS_ANTECIPADO_INTERNA numeric(15,4),
    add ALIQ_ICMS_ANTECIPADO_NF_ORIGEM numeric(15,4),
    add BASEST_NAO_DESTACADO numeric(15,4),
    add VALORST_NAO_DESTACADO numeric(15,4),
    add BASE_COFINS_FPF numeric(15,4),
    add BASE_COFINS_OUTROS numeric(15,4),
    add BASE_ICMSRET_ARESSARCIR numeric(15,4),
    add BASE_ICMS_FSEE numeric(15,4),
    add BASE_PIS_FPF numeric(15,4),
    add BASE_PIS_OUTROS numeric(15,4),
    add DESCONTO_ICMS_RETIDO numeric(15,4),
    add DIFERENCA_ICMS_REDUZIDO numeric(15,4),
    add VALOR_ICMSRET_ARESSARCIR numeric(15,4),
    add VAL_BASE_IPI numeric(15,4),
    add VAL_BASE_MAJORACAO_COFINS numeric(15,4),
    add VAL_BCICMS_UF_DEST numeric(15,4),
    add VAL_COFINS_FPF numeric(15,4),
    add VAL_COFINS_OUTROS numeric(15,4),
    add VAL_ICMS_FRETE_SEGURO numeric(15,4),
    add VAL_ISENTO numeric(15,4),
    add VAL_ISENTO_FSEE numeric(15,4),
    add VAL_OUTROS numeric(15,4),
    add VAL_OUTROS_FSEE numeric(15,4),
    add VAL_PIS_FPF numeric(15,4),
    add VAL_PIS_OUTROS numeric(15,4),
    add VAL_RETENCAO_COFINS numeric(15,4),
    add VAL_RETENCAO_PIS numeric(15,4),
    add VAL_SERVICO_COMANDER numeric(15,4),
    add VAL_SUFRAMA numeric(15,4),
    add VAL_ICMS_PARTIL_UF_REM numeric(15,4),
    add VAL_ICMS_PARTIL_UF_DEST numeric(15,4),
    add CST_NF_ENTRADA varchar(3);
