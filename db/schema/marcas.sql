-- Parameters of single makers' integrations.

create table FOR_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_FORDSEIS varchar(1),
    PERC_FIDELIDADE numeric(9,4),
    FAT_AJUSTE_BA numeric(15,6),
    FAT_AJUSTE_SP numeric(15,6),
    OPC_CALC_REPOS varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table REN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_AGENDA_ONLINE varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- A brand's repurchase of parts, by the sale note that it was linked to.
create table GMC_RECOMPRA (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(3),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index GMC_RECOMPRA_SAIDA on GMC_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

create table MBB_RECOMPRA (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(3),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index MBB_RECOMPRA_SAIDA on MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

create table CUM_KIRDANE (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(3),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index CUM_KIRDANE_SAIDA on CUM_KIRDANE (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

create table CUM_DRAVEL_PEDIDO_ITENS (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(3),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index CUM_DRAVEL_PEDIDO_ITENS_SAIDA on CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

alter table FOR_PARAMETRO
    add INTEGRA_AUTO_BUSCA varchar(1);

alter table REN_PARAMETRO
    add UTILIZA_PLR_API varchar(1);

create table REN_LIMITE_CREDITO (
    CLIENTE integer not null,
    DTA_ENVIO timestamp,
    primary key (CLIENTE)
);

create table FOR_AUTO_BUSCA_PEDIDO (
    EMPRESA integer not null,
    REVENDA integer not null,
    ORDER_ID integer not null,
    PAYMENT_CODE varchar(30),
    primary key (EMPRESA, REVENDA, ORDER_ID)
);
