-- General: states and tax codes, financial operations, NF-e services, printers, forms and documents.

create table GER_IMPRESSORA (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    DES_IMPRESSORA varchar(70),
    CAMINHO varchar(250),
    primary key (EMPRESA, REVENDA, IMPRESSORA)
);

-- SUBSTITUICAO: "S" for the tax codes of tax substitution.
create table GER_CODIGO_TRIBUTACAO (
    EMPRESA integer not null,
    CODIGO_TRIBUTACAO integer not null,
    SUBSTITUICAO varchar(1),
    CODIGO_CST varchar(3),
    BASE_ICM numeric(9,4),
    PERC_RED_BASE_ICM numeric(9,4),
    OPERACAO_FISCAL varchar(1),
    BCRED_ISEN_OUT varchar(1),
    ORIGEM varchar(1),
    primary key (EMPRESA, CODIGO_TRIBUTACAO)
);

-- One row per financial operation.
create table GER_OPERACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OPERACAO integer not null,
    DTA_OPERACAO date,
    DES_OPERACAO varchar(70),
    USUARIO integer,
    primary key (EMPRESA, REVENDA, OPERACAO)
);

-- What lets a customer leave the gatehouse once a payment title exists; CONTADOR counts within the operation.
create table GER_PORTARIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    OPERACAO integer not null,
    CONTADOR integer not null,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    VAL_PAGAMENTO numeric(15,2),
    NRO_APROVACAO integer,
    SITUACAO varchar(1),
    OBSERVACAO varchar(250),
    USUARIO integer,
    DTA_APROVACAO timestamp,
    REVENDA_TITULO integer,
    primary key (EMPRESA, REVENDA, OPERACAO, CONTADOR)
);

-- Per state: its ICMS rates, and how its taxes are worked out. Flags are "S" for yes.
create table GER_ESTADO (
    UF varchar(2) not null,
    PCT_ICMS_ESTADUAL numeric(9,4),
    PCT_ICMS_ITEM_NACIONAL numeric(9,4),
    PCT_ICMS_ITEM_IMPORTADA numeric(9,4),
    USA_MEDIA_MOVEL_PONDERADA varchar(1),
    ICMSDESONERADO_NOVAFORMULA varchar(1),
    ICMSST_PELA_DIFAL varchar(1),
    ICMSST_DIFAL_VEI_NOVO varchar(1),
    FCP_COMPOE_ICMSST_DIFAL varchar(1),
    FORMA_CALC_IMPOSTOS_NT2015_03 varchar(1),
    primary key (UF)
);

-- The state's code in access keys, and its organ that receives NF-e events.
alter table GER_ESTADO
    add COD_UF integer,
    add ORGAO_RECEPCAO_EVENTO_NFE varchar(2);

-- One tax authority's web services, production (PRO_) and homologation (HOM_). TIPO_AUTORIZADO "SV": a virtual one.
create table GER_NFE_WEBSERVICE (
    WS_UF varchar(2) not null,
    VERSAO varchar(10),
    TIPO_SINCRONIA varchar(1),
    TIPO_AUTORIZADO varchar(2),
    PRO_NFERECEPCAO varchar(250),
    PRO_NFERETRECEPCAO varchar(250),
    PRO_NFECANCELAMENTO varchar(250),
    PRO_NFEINUTILIZACAO varchar(250),
    PRO_NFECONSULTAPROTOCOLO varchar(250),
    PRO_NFESTATUSSERVICO varchar(250),
    PRO_NFEEVENTO varchar(250),
    PRO_CARTA_CORRECAO varchar(250),
    PRO_MANIFESTO_DEST varchar(250),
    PRO_DISTRIBUICAO_NFE varchar(250),
    PRO_DISTRIBUICAO_CTE varchar(250),
    HOM_NFERECEPCAO varchar(250),
    HOM_NFERETRECEPCAO varchar(250),
    HOM_NFECANCELAMENTO varchar(250),
    HOM_NFEINUTILIZACAO varchar(250),
    HOM_NFECONSULTAPROTOCOLO varchar(250),
    HOM_NFESTATUSSERVICO varchar(250),
    HOM_NFEEVENTO varchar(250),
    HOM_CARTA_CORRECAO varchar(250),
    HOM_MANIFESTO_DEST varchar(250),
    HOM_DISTRIBUICAO_NFE varchar(250),
    HOM_DISTRIBUICAO_CTE varchar(250),
    PRO_ORGAO_CANCEL varchar(2),
    HOM_ORGAO_CANCEL varchar(2),
    PRO_ORGAO_EVENTO varchar(2),
    HOM_ORGAO_EVENTO varchar(2),
    PRO_ORGAO_MANDEST varchar(2),
    HOM_ORGAO_MANDEST varchar(2),
    PRO_ORGAO_CCORRECAO varchar(2),
    HOM_ORGAO_CCORRECAO varchar(2),
    primary key (WS_UF)
);

alter table GER_CODIGO_TRIBUTACAO
    add BASE_ICMS_NORMAL numeric(9,4),
    add PCT_BASE_ICMS_RETIDO numeric(9,4);

-- The client to whom the state's tax titles are paid.
alter table GER_ESTADO
    add FORNEC_TIT_ICMSST_NAO_DECLAR integer;

create table GER_CST (
    ID_CST integer not null,
    IMPOSTO varchar(2) not null,
    COD_CST varchar(3),
    DESCRICAO_CST varchar(250),
    COD_CLASSIF_TRIB integer,
    DESCRICAO_CLASSIF_TRIB varchar(500),
    IND_GIBSCBS varchar(1),
    IND_G_TRIB_REGULAR integer,
    VBC_IS varchar(3),
    primary key (ID_CST)
);

create index GER_CST_CLASSIF on GER_CST (IMPOSTO, COD_CLASSIF_TRIB);

alter table GER_CODIGO_TRIBUTACAO
    add REDUZ_IPI_COM_BASEICMSTST varchar(1);

create table GER_OBSERVACAO_PADRAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OBSERVACAO_PADRAO integer not null,
    OBSERVACAO varchar(4000),
    primary key (EMPRESA, REVENDA, OBSERVACAO_PADRAO)
);

-- The printed forms of a company; TIPO_FORMULARIO "NF" those of fiscal notes.
create table GER_FORMULARIO_CAPA (
    EMPRESA integer not null,
    FORMULARIO integer not null,
    TIPO_FORMULARIO varchar(2),
    SERIE varchar(3),
    primary key (EMPRESA, FORMULARIO)
);

create table GER_INSCR_ESTADUAL_ST (
    EMPRESA integer not null,
    REVENDA integer not null,
    UF varchar(2) not null,
    INSCRICAO_ESTADUAL varchar(20),
    primary key (EMPRESA, REVENDA, UF)
);

-- Whether a note form is an NF-e one ("S"), and the series it takes in contingency.
alter table GER_FORMULARIO_CAPA
    add NF_E varchar(1),
    add SERIE_CONTINGENCIA varchar(3);

-- How many digits a bank's account number takes in the CMC-7 line of its cheques.
create table GER_CONFIGURACAO_CMC7 (
    NRO_BANCO integer not null,
    NRO_DIGITOS_CONTA integer,
    primary key (NRO_BANCO)
);

-- The registers that the suite's maintenance windows edit through the general module.
-- TIPO "C" for a document of the company's own.
create table GER_DOCUMENTO (
    EMPRESA integer not null,
    DOCUMENTO integer not null,
    DESCRICAO varchar(100),
    TIPO varchar(1),
    primary key (EMPRESA, DOCUMENTO)
);

-- TIPO_MOTIVO "T" for every use; INATIVO_CONSULTAS 'S' hides a reason from look-ups.
create table GER_MOTIVO (
    EMPRESA integer not null,
    REVENDA integer not null,
    MOTIVO integer not null,
    DESCRICAO varchar(100),
    TIPO_MOTIVO varchar(1),
    INATIVO_CONSULTAS varchar(1),
    primary key (EMPRESA, REVENDA, MOTIVO)
);

create table GER_NFE_SERVIDOR (
    COD_SERVIDOR integer not null,
    DESCRICAO varchar(100),
    CRIADO varchar(1),
    ATIVO varchar(1),
    primary key (COD_SERVIDOR)
);

-- The fiscal-printer program's code (PAF-ECF) registered in each state.
create table GER_DADOS_PAF_ECF (
    UF varchar(2) not null,
    CODIGO_MD5 varchar(32),
    primary key (UF)
);
