-- Billing: transaction types, fiscal operation codes and the rules of their taxes.

create table FAT_TIPO_TRANSACAO (
    TIPO_TRANSACAO varchar(3) not null,
    DES_TIPO_TRANSACAO varchar(70),
    TIPO varchar(1),
    SUBTIPO_TRANSACAO varchar(1),
    ORDEM_TRANSACAO integer,
    CALCULA_PIS_COFINS varchar(1),
    ISENTO_CALCULA_PIS_COFINS_ZFM varchar(1),
    primary key (TIPO_TRANSACAO)
);

-- The ICMS rate of a dealership under Simples Nacional, by month.
create table FAT_ICMS_SIMPLES_NACIONAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    ANO integer not null,
    MES integer not null,
    PCT_ICMS numeric(15,4),
    primary key (EMPRESA, REVENDA, ANO, MES)
);

-- INDTOT 1 (or null): the item's value adds to the note's total.
create table FAT_CODFISCAL_OPERACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    ALIQUOTA_ICMS numeric(9,4),
    CALC_ICMS_DIFER_NT201305 varchar(1),
    ALIQ_DIFERIMENTO_ICMS numeric(9,4),
    ANTECIPACAO varchar(1),
    ICMS_RETIDO_SUBST varchar(1),
    INDTOT integer,
    SIMPLES_REMESSA_FCA varchar(1),
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO)
);

create table FAT_CFOP_UF (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    UF varchar(2) not null,
    ALIQ_FCP_ST numeric(9,4),
    ALIQ_ICMS_UF_DESTINO numeric(9,4),
    ALIQ_ICMS_UF_ENVOLVI numeric(9,4),
    ALIQ_ICMS_COMB_POBRE numeric(9,4),
    PCT_BASE numeric(9,4),
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF)
);

-- The operation code and benefit codes of a tax code, by customer category, transaction and state.
create table FAT_REF_CODIGO_FISCAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    CATEGORIA integer not null,
    CODIGO_TRIBUTACAO integer not null,
    TIPO_TRANSACAO varchar(3) not null,
    UF varchar(2) not null,
    CODFISCAL_OPERACAO integer,
    COD_BENEF_FISCAL_RBC varchar(10),
    COD_BENEF_CREDPRESUMIDO varchar(10),
    PCT_ACRES_CARGATRIB numeric(9,4),
    primary key (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF)
);

-- The same by a range of NCM, which turns the tax code COD_TRIBUTACAO_ORI into COD_TRIBUTACAO_DEST.
create table FAT_REF_NCM_COD_TRIB (
    EMPRESA integer,
    REVENDA integer,
    NCM_INICIAL integer,
    NCM_FINAL integer,
    TIPO_TRANSACAO varchar(3),
    UF varchar(2),
    CATEGORIA integer,
    COD_TRIBUTACAO_ORI integer,
    COD_TRIBUTACAO_DEST integer,
    CODFISCAL_OPERACAO integer,
    PCT_PIS numeric(9,4),
    PCT_COFINS numeric(9,4),
    PCT_BASE_PIS numeric(9,4),
    PCT_BASE_COFINS numeric(9,4),
    COD_BENEF_FISCAL_RBC varchar(10),
    COD_BENEF_CREDPRESUMIDO varchar(10)
);
create index FAT_REF_NCM_COD_TRIB_UF on FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, TIPO_TRANSACAO, UF);

create table FAT_ALIQ_EFETIVA (
    CODFISCAL_OPERACAO integer not null,
    ALIQ_ICMS_EF numeric(9,4),
    primary key (CODFISCAL_OPERACAO)
);

create table FAT_CST_IPI (
    EMPRESA integer,
    REVENDA integer,
    TIPO_TRANSACAO varchar(3),
    CODFISCAL_OPERACAO integer,
    PESSOA_FISICA_JURIDICA varchar(1),
    COM_SEM_VALOR_IPI varchar(1),
    COM_SEM_BASE_IPI varchar(1),
    POSICAO_FISCAL1 integer,
    POSICAO_FISCAL2 integer,
    CST_IPI varchar(3)
);
create index FAT_CST_IPI_CFOP on FAT_CST_IPI (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO);

create table FAT_CST_PIS_COFINS (
    EMPRESA integer,
    REVENDA integer,
    TIPO_TRANSACAO varchar(3),
    CODFISCAL_OPERACAO integer,
    PESSOA_FISICA_JURIDICA varchar(1),
    COM_SEM_VALOR_PIS_COFINS varchar(1),
    COM_SEM_BASE_PIS_COFINS varchar(1),
    POSICAO_FISCAL1 integer,
    POSICAO_FISCAL2 integer,
    CST_PIS_COFINS varchar(3),
    NAT_REC varchar(3),
    NAT_BC_CRED varchar(2)
);
create index FAT_CST_PIS_COFINS_CFOP on FAT_CST_PIS_COFINS (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO);

-- CLIENTE 0 or less: the framing holds for every customer.
create table FAT_ENQUADRAMENTO_IPI (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_TRANSACAO varchar(3) not null,
    CODIGO_TRIBUTACAO integer not null,
    CLIENTE integer,
    CST_IPI varchar(3),
    ENQUADRAMENTO_IPI varchar(3),
    primary key (EMPRESA, REVENDA, TIPO_TRANSACAO, CODIGO_TRIBUTACAO)
);

-- VALORIZACAO "M": valued at the average cost.
alter table FAT_TIPO_TRANSACAO
    add PCT_ACRESC_CUSTO_MED numeric(9,4),
    add USA_PCT_ACRESC_DESC_TRAN varchar(1),
    add VALORIZACAO varchar(1),
    add APLICA_PCT_ACRESC_CUSTOMED varchar(1),
    add PCT_ACRE_CUSMED_PISCOF numeric(9,4),
    add APLICA_ACRESC_CUSTMED_PISCOF varchar(1),
    add BLOQUEAR_TRAN_OS_INT_ABERTA varchar(1),
    add UTILIZA_OFICINA varchar(1);

-- ICMS_RETIDO: the ICMS-ST rate.
alter table FAT_CODFISCAL_OPERACAO
    add IDENT_DESTINO varchar(1),
    add SOMA_ICMS_RETIDO_NOTA varchar(1),
    add SOMA_ICMS_RETIDO_NOTA_DE varchar(1),
    add SOMA_ICMS_RETIDO_NOTA_PF varchar(1),
    add ICMS_RETIDO numeric(9,4),
    add CALCULAR_ICMS_ST_BRUTO varchar(1),
    add PCT_FECOP numeric(9,4);

alter table FAT_CFOP_UF
    add PER_ACRESCIMO_PARTILHA numeric(9,4);

alter table FAT_REF_CODIGO_FISCAL
    add PCT_MARGEM_LUCRO_CFOP numeric(9,4);

alter table FAT_REF_NCM_COD_TRIB
    add PCT_MARGEM_LUCRO_NCM numeric(9,4),
    add PCT_MARGEM_LUCRO_NCM_PARALELO numeric(9,4);

-- TABELA_NCM_NBS 0: an NCM.
create table FAT_IMPOSTO_NCM_NBS (
    UF varchar(2) not null,
    TABELA_NCM_NBS integer not null,
    CODIGO_NCM_NBS varchar(10) not null,
    PCT_MARGEM_LUCRO_NCM numeric(9,4),
    primary key (UF, TABELA_NCM_NBS, CODIGO_NCM_NBS)
);

create table FAT_REF_CST (
    ID_REFERENCIA_CST varchar(20) not null,
    primary key (ID_REFERENCIA_CST)
);

create table FAT_REF_CST_TIPO_TRANSACAO (
    ID_REFERENCIA_CST varchar(20) not null,
    TIPO_TRANSACAO varchar(3) not null,
    primary key (ID_REFERENCIA_CST, TIPO_TRANSACAO)
);

create table FAT_REF_CST_CATEGORIA (
    ID_REFERENCIA_CST varchar(20) not null,
    CATEGORIA integer not null,
    primary key (ID_REFERENCIA_CST, CATEGORIA)
);

create table FAT_REF_CST_UF (
    ID_REFERENCIA_CST varchar(20) not null,
    UF varchar(2) not null,
    primary key (ID_REFERENCIA_CST, UF)
);

alter table FAT_TIPO_TRANSACAO
    add NOTA_ORDEM varchar(1),
    add ATUALIZA_DEMANDA varchar(1),
    add ATUALIZA_DEMANDA_TRANSF varchar(1);

alter table FAT_TIPO_TRANSACAO
    add CALCULA_RETENCAO_PIS_COFINS varchar(1),
    add ENTRADA_INDUSTRIALIZACAO varchar(1),
    add EXCLUIR_FCP_BASE_PIS_COFINS varchar(1),
    add EXCLUIR_ICMS_BASE_PIS_COFINS varchar(1),
    add EXCL_ICM_DIFER_BASE_PISCOFINS varchar(1),
    add CALCULA_PIS_COFINS_FPF varchar(1),
    add MARCAR_ITENS_CONFERE varchar(1);

alter table FAT_CODFISCAL_OPERACAO
    add ARREDONDA_ICMS varchar(1),
    add SOMA_ICMS_RETIDO varchar(1),
    add CALCULAICMS_NAOGRAVA_NANF varchar(1),
    add GRAVAR_ICMS_OPER_PROP varchar(1),
    add CALCULA_ICMS_ANTECIPADO varchar(1),
    add CALC_BC_ICMS_CARGATRIB varchar(1),
    add CALCULA_ST_CARGATRIB varchar(1);

-- The second billing module's registers.

create table FAT_SINTEGRA_GNRE (
    EMPRESA integer not null,
    REVENDA integer not null,
    DTA_GNRE date not null,
    NUMERO_GNRE varchar(30) not null,
    UF varchar(2),
    VAL_GNRE numeric(15,2),
    primary key (EMPRESA, REVENDA, DTA_GNRE, NUMERO_GNRE)
);

create table FAT_CODIGO_CONTABIL (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODIGO_CONTABIL integer not null,
    DES_CODIGO_CONTABIL varchar(60),
    primary key (EMPRESA, REVENDA, CODIGO_CONTABIL)
);

create table FAT_MODELO_NF_USOFISCAL (
    COD_MODELO_NF_USOFISCAL varchar(2) not null,
    DESCRICAO varchar(60),
    primary key (COD_MODELO_NF_USOFISCAL)
);

create table FAT_CST_PISCOF_CTB (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTA varchar(30) not null,
    NATUREZA varchar(2) not null,
    CST_PIS_COFINS varchar(2),
    primary key (EMPRESA, REVENDA, CONTA, NATUREZA)
);

-- The transaction types a vehicle's last note must have for a note of TIPO_TRANSACAO to be issued.
create table FAT_TIPO_TRANSACAO_VINCULADA (
    TIPO_TRANSACAO varchar(3) not null,
    TIPO_TRANSACAO_VINCULADA varchar(3) not null,
    primary key (TIPO_TRANSACAO, TIPO_TRANSACAO_VINCULADA)
);

alter table FAT_TIPO_TRANSACAO
    add UTILIZA_VEICULOS varchar(1),
    add UTILIZA_VEICULOS_USADOS varchar(1);

alter table FAT_CODFISCAL_OPERACAO
    add CODIGO_LIVROFISCAL varchar(10);

-- 'S' when the operation goes to the fiscal books.
alter table FAT_CODFISCAL_OPERACAO add INTEGRACAO_LIVRO_FISCAL varchar(1);

-- 'S' for the transactions that keep parts in storage for the customer.
alter table FAT_TIPO_TRANSACAO add ARMAZENAGEM varchar(1);

-- The transaction type that a transfer of a dealership's type takes in the receiving one.
create table FAT_MAPA_TIPO_TRANSACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    REVENDA_ORIGEM integer not null,
    TIPO_TRANSACAO_ORIGEM varchar(3) not null,
    TIPO_TRANSACAO_DESTINO varchar(3),
    primary key (EMPRESA, REVENDA, REVENDA_ORIGEM, TIPO_TRANSACAO_ORIGEM)
);
