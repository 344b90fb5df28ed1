-- Vehicle rental.

-- The print models of the rental note and of its bank collection document.
create table LOC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    MODELO_NFLOCACAO integer,
    MODELO_BLOQUETO integer,
    primary key (EMPRESA, REVENDA)
);

-- How the rental consistency check reports: "A", "E", "L" or "N"; "D" or null, not at all.
alter table LOC_PARAMETRO add METODO_CONSISTE_MOV varchar(1);

-- NATUREZA 'C' credit, otherwise debit; FATURAR 'S' when the movement is billed.
create table LOC_TIPO_LANCAMENTO (
    EMPRESA integer not null,
    TIPO_LANCAMENTO integer not null,
    DES_TIPO_LANCAMENTO varchar(60),
    NATUREZA varchar(1),
    FATURAR varchar(1),
    primary key (EMPRESA, TIPO_LANCAMENTO)
);

create table LOC_CONTRATO_MOVIMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTRATO integer not null,
    LANCAMENTO integer not null,
    TIPO_LANCAMENTO integer,
    VAL_LANCAMENTO numeric(15,2),
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(3),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    primary key (EMPRESA, REVENDA, CONTRATO, LANCAMENTO)
);
create index LOC_CONTRATO_MOVIMENTO_NOTA on LOC_CONTRATO_MOVIMENTO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL);
