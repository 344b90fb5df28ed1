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
    PAGAR_RECEBER varchar(1),
    STATUS varchar(2),
    DTA_VENCIMENTO date,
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

-- The dealership's credit settings: which sales and title types weigh against a customer's limit, and when overdue
-- titles block a sale.
create table FIN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    SOMAR_VENDAS_BALCAO varchar(1),
    SOMAR_VENDAS_OFICINA varchar(1),
    SOMAR_VENDAS_ORCAMENTOS varchar(1),
    SOMAR_TODO_ATENDIMENTO varchar(1),
    SOMAR_VENDAS_NAOREALIZADAS varchar(1),
    UTILIZAR_LIMITE_GRUPO varchar(1),
    LIMITE_CREDITO_MENSAL varchar(1),
    CONS_LIMITECRED_CARTAO varchar(1),
    CONS_LIMITECRED_CHEQUE varchar(1),
    CONS_LIMITECRED_CTARECEBER varchar(1),
    CONS_AD_RECEB_COMPRA_PRAZO varchar(1),
    DIAS_BLOQUEIO_CREDITO integer,
    DIAS_BLOQUEIO_CREDITO_OFICINA varchar(1),
    DIAS_BLOQUEIO_CREDITO_BALCAO varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- Returns against a title, and returned cheques.
create table FIN_DEVOLUCAO (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    VAL_DEVOLUCAO numeric(15,2)
);
create index FIN_DEVOLUCAO_CLIENTE on FIN_DEVOLUCAO (CLIENTE);

create table FIN_DEVOLUCAO_CHEQUE (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    VAL_DEVOLUCAO numeric(15,2)
);
create index FIN_DEVOLUCAO_CHEQUE_CLIENTE on FIN_DEVOLUCAO_CHEQUE (CLIENTE);
