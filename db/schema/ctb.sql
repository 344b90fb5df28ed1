-- Accounting integration: what the financial side hands to accounting.

-- The cross reference of a kind of movement. A null key column matches any value; the row with most columns set wins.
create table CTB_REFCRUZADA_INTEGRACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CAIXA integer,
    BANCO integer,
    ORIGEM integer,
    TIPO_TITULO varchar(2),
    TIPO_MOVIMENTO varchar(2),
    TIPO_COBRANCA varchar(1),
    PAGAR_RECEBER varchar(1),
    REVENDA_REFCRUZADA integer not null,
    REFCRUZADA integer not null
);
create index CTB_REFCRUZADA_INTEGRACAO_REV on CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA);

-- Postings waiting for the accounting module. SITUACAO "P" pending.
create table CTB_LANCAMENTO_INTEGRACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO varchar(2) not null,
    DOCUMENTO integer,
    OPERACAO integer,
    USUARIO integer,
    DTA_LANCAMENTO date,
    TITULO varchar(20),
    DUPLICATA varchar(2),
    REFCRUZADA integer,
    SITUACAO varchar(1)
);
create index CTB_LANCAMENTO_INTEGRACAO_OPER on CTB_LANCAMENTO_INTEGRACAO (EMPRESA, REVENDA, OPERACAO);

-- Accounting entries, by month; an entry names the operation it came from.
create table CTB_LANCAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    ANO_MES integer not null,
    LANCAMENTO integer not null,
    REVENDA_OPERACAO integer,
    OPERACAO integer,
    HIS_COMPLEMENTAR varchar(250),
    primary key (EMPRESA, REVENDA, ANO_MES, LANCAMENTO)
);
create index CTB_LANCAMENTO_OPERACAO on CTB_LANCAMENTO (EMPRESA, REVENDA_OPERACAO, OPERACAO);

create table CTB_CENTRO_CUSTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CENTRO_CUSTO integer not null,
    DES_CENTRO_CUSTO varchar(70),
    INATIVO_CONSULTAS varchar(1),
    primary key (EMPRESA, REVENDA, CENTRO_CUSTO)
);

create table CTB_REL_CCUSTO_DEPTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    CENTRO_CUSTO integer not null,
    primary key (EMPRESA, REVENDA, DEPARTAMENTO, CENTRO_CUSTO)
);
