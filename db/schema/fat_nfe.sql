-- Billing: NF-e documents received, their events and voided numbers, and fiscal printers.

-- The fiscal documents that the distribution service handed the dealership. NFE_DOWNLOAD "S": the whole document is in
-- FAT_XMLNFE_RECEBIDO; a summary alone leaves it empty.
create table FAT_NFE_DOWNLOAD (
    EMPRESA integer not null,
    REVENDA integer not null,
    CHAVE_NFE varchar(44) not null,
    NRO_DOCUMENTO integer,
    SERIE_DOCUMENTO integer,
    VAL_DOCUMENTO numeric(15,2),
    DT_EMISSAO timestamp,
    STATUS_DOCTO varchar(1),
    COD_MODELO_NF_USOFISCAL varchar(2),
    CNPJ_EMITENTE varchar(14),
    IE_EMITENTE varchar(20),
    RAZAO_SOCIAL varchar(70),
    NSU bigint,
    NFE_DOWNLOAD varchar(1),
    primary key (EMPRESA, REVENDA, CHAVE_NFE)
);

-- One row per document, whatever the dealership.
create table FAT_XMLNFE_RECEBIDO (
    SEQUENCIA integer not null,
    CHAVE_NFE varchar(44),
    CNPJ_EMISSOR varchar(14),
    NUMERO_NOTA_FISCAL varchar(9),
    SERIE_NOTA_FISCAL varchar(5),
    DTA_EMISSAO timestamp,
    CNPJ_DESTINATARIO varchar(14),
    VAL_NOTA numeric(15,2),
    XML_NOTA blob sub_type text,
    primary key (SEQUENCIA)
);
create unique index FAT_XMLNFE_RECEBIDO_CHAVE on FAT_XMLNFE_RECEBIDO (CHAVE_NFE);

-- A fiscal printer and its counters: VAL_GRANDE_TOTAL_ECF is its grand total (GT), CREDUCOES_Z counts Z reductions,
-- NUM_CRO restarts.
create table FAT_IMPRESSORA_FISCAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    NUMERO_SERIE varchar(30),
    VAL_GRANDE_TOTAL_ECF numeric(18,2),
    CREDUCOES_Z integer,
    NUM_CRO integer,
    VENDA_BRUTA numeric(18,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA)
);

create table FAT_IMP_FISCAL_REDUCAOZ (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    DTA_REDUCAO date not null,
    NUM_COO integer,
    CREDUCOES_Z integer,
    NUM_CRO integer,
    VENDA_BRUTA numeric(18,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA, DTA_REDUCAO)
);

create table FAT_NFE_EVENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

create table FAT_PARAMETROS_IMPORTACAO_XML (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

-- How far an inbound invoice's informed values may differ from those calculated.
create table FAT_TOLERANCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    TOLERA_ENTRADA numeric(15,2),
    primary key (EMPRESA, REVENDA)
);

alter table FAT_PARAMETROS_IMPORTACAO_XML
    add TOTAL_BASE_ICMS_XML numeric(15,2),
    add TOTAL_VALOR_ICMS_XML numeric(15,2),
    add TEM_BASE_ICMS_REDUZIDO varchar(1),
    add IMPORTA_MVA varchar(1),
    add IMPORTA_CST varchar(1);

-- The second billing module's registers.

create table FAT_IMP_FISCAL_REFERENCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    CODIGO_TRIBUTACAO integer,
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA)
);

create table FAT_IMP_FISCAL_ALIQUOTA (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    CODIGO_TRIBUTACAO integer not null,
    ALIQUOTA numeric(9,4),
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, CODIGO_TRIBUTACAO)
);

create table FAT_IMP_FISCAL_BASE (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    DTA_REDUCAO date not null,
    VAL_BASE numeric(15,2),
    VAL_IMPOSTO numeric(15,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO)
);

create table FAT_IMP_FISCAL_REDZ_ST (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    DTA_REDUCAO date not null,
    CODFISCAL_OPERACAO_ST integer not null,
    VAL_BASE numeric(15,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO, CODFISCAL_OPERACAO_ST)
);

create table FAT_INUTILIZA_NUMEROS_NFE (
    EMPRESA integer not null,
    REVENDA integer not null,
    ANO integer not null,
    MODELO varchar(2) not null,
    SERIE varchar(3) not null,
    NRO_INICIAL integer not null,
    NRO_FINAL integer not null,
    JUSTIFICATIVA varchar(255),
    PROTOCOLO varchar(20),
    primary key (EMPRESA, REVENDA, ANO, MODELO, SERIE, NRO_INICIAL, NRO_FINAL)
);

alter table FAT_IMP_FISCAL_REDUCAOZ
    add NRO_MAPA integer,
    add VAL_GRANDE_TOTAL numeric(18,2),
    add VENDA_LIQUIDA numeric(15,2),
    add VAL_CANCELAMENTOS numeric(15,2),
    add VAL_DESCONTOS numeric(15,2),
    add VAL_SUBSTITUICAO numeric(15,2),
    add VAL_ISENTO numeric(15,2),
    add VAL_NAO_INCIDENCIA numeric(15,2);
