-- Parameters of single makers' integrations.

create table FOR_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_FORDSEIS varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table REN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_AGENDA_ONLINE varchar(1),
    primary key (EMPRESA, REVENDA)
);
