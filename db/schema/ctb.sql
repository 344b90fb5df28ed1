-- Accounting: cost centres and the departments that charge them.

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
