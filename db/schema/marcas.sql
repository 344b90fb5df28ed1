-- Parameters of single makers' integrations.

create table FOR_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_FORDSEIS varchar(1),
    INTEGRA_AUTO_BUSCA varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table REN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_AGENDA_ONLINE varchar(1),
    UTILIZA_PLR_API varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- Customers whose credit limit waits to go to the car maker: a null date is still to be sent.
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
