-- Telesales.

-- OPCAO_CUSTO: the cost of a part sold, "M" average, "U" last purchase, "R" repurchase.
create table TEL_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OPCAO_CUSTO varchar(1),
    primary key (EMPRESA, REVENDA)
);
