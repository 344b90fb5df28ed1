-- Rentals: the dealership's settings, and the movements of each contract that its fiscal notes bill.

-- METODO_CONSISTE_MOV: how the rental consistency check reports, "A", "E", "L" or "N"; "D" or null, not at all.
create table LOC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    METODO_CONSISTE_MOV varchar(1),
    primary key (EMPRESA, REVENDA)
);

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
