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
    ENVIADO_EMAIL_AUTOMATICO varchar(1),
    DTA_ENVIO_EMAIL_AUTOMATICO timestamp,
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

-- The dealership's texts for the mail of receivable titles: the body holds <NOME_CLIENTE> and <RELACAO_TITULOS>.
create table FIN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    EMAIL_TITULOS_ASSUNTO varchar(100),
    EMAIL_TITULOS_CONTEUDO blob sub_type text,
    primary key (EMPRESA, REVENDA)
);

-- Where a bank publishes its boletos, shown in the mail of receivable titles.
create table FIN_BANCO (
    EMPRESA integer not null,
    REVENDA integer not null,
    BANCO integer not null,
    LINKBOLETO_NOMEBANCO varchar(70),
    LINKBOLETO_URLBANCO varchar(250),
    LINKBOLETO_INSTRUCAO varchar(2000),
    primary key (EMPRESA, REVENDA, BANCO)
);
