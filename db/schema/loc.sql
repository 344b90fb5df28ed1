-- Vehicle rental.

-- The print models of the rental note and of its bank collection document.
create table LOC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    MODELO_NFLOCACAO integer,
    MODELO_BLOQUETO integer,
    primary key (EMPRESA, REVENDA)
);
