-- Customer contacts.

-- FERIADO_NACIONAL: "S" when only national holidays count.
create table CAC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    FERIADO_NACIONAL varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table CAC_TIPO_CONTATO (
    EMPRESA integer not null,
    TIPO_CONTATO integer not null,
    DES_TIPO_CONTATO varchar(70),
    primary key (EMPRESA, TIPO_CONTATO)
);

create table CAC_CONTATO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CLIENTE integer,
    TIPO_CONTATO integer,
    TIPO_REVISAO_SERVICO integer,
    USUARIO_ABRIU integer,
    ORIGEM varchar(1),
    ATIVO_PASSIVO varchar(1),
    DTA_CONTATO timestamp,
    DEPARTAMENTO integer,
    FORMA_CONTATO integer,
    NRO_OS integer,
    SITUACAO varchar(1),
    RESULTADO varchar(1),
    DTA_FECHAMENTO timestamp,
    primary key (EMPRESA, REVENDA, CONTATO)
);
create index CAC_CONTATO_DATA on CAC_CONTATO (EMPRESA, REVENDA, DTA_CONTATO);

create table CAC_FORMA_CONTATO (
    EMPRESA integer not null,
    FORMA_CONTATO integer not null,
    INDICADOR_PRESENCA integer,
    primary key (EMPRESA, FORMA_CONTATO)
);

-- The actions taken on a contact, numbered per contact.
create table CAC_PROVIDENCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    PROVIDENCIA integer not null,
    USUARIO integer,
    FORMA_CONTATO integer,
    TIPO_PROVIDENCIA varchar(1),
    SUB_TIPO_PROVIDENCIA varchar(1),
    DTA_PROVIDENCIA timestamp,
    DES_PROVIDENCIA varchar(250),
    ATIVO_PASSIVO varchar(1),
    USUARIO_ENCAMINHADO integer,
    primary key (EMPRESA, REVENDA, CONTATO, PROVIDENCIA)
);
