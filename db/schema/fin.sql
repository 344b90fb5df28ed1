-- Finance: titles and their payments.

create table FIN_TITULO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TITULO bigint not null,
    DUPLICATA varchar(2) not null,
    CLIENTE integer not null,
    TIPO varchar(2) not null,
    OPERACAO integer,
    VAL_TITULO numeric(15,4),
    primary key (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO)
);
create index FIN_TITULO_OPERACAO on FIN_TITULO (EMPRESA, REVENDA, OPERACAO);

create table FIN_TITULO_PAGAMENTO (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    DTA_PAGAMENTO date,
    VAL_PAGAMENTO numeric(15,4),
    VAL_DESCONTO numeric(15,4)
);
create index FIN_TITULO_PAGAMENTO_TITULO on FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO);

-- The financial origins to which a user is restricted.
create table FIN_USUARIO_ORIGEM (
    USUARIO integer not null,
    ORIGEM integer not null,
    primary key (USUARIO, ORIGEM)
);
