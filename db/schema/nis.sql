-- A maker's order terms for a part: the least quantity it takes in one order.
create table NIS_ITEM_ESTOQUE (
    EMPRESA integer not null,
    ITEM_ESTOQUE integer not null,
    QT_PEDIDO_MINIMO numeric(15,4),
    primary key (EMPRESA, ITEM_ESTOQUE)
);
