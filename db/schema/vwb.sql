-- The parts orders of the makers' web ordering system, by the invoice that served them.

create table VWB_PEDIDO_RECEBIDO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    PEDIDO integer
);

create table VWB_PEDIDO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    PEDIDO integer
);

create table VWB_PEDIDO_TERCEIRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    PEDIDO integer
);

create table VWB_VENDA_NORMAL_NF (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    PEDIDO integer
);

-- "S": the Selvodra parts feature is released for the dealership.
create table VWB_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    SELVODRA varchar(1),
    primary key (EMPRESA, REVENDA)
);
