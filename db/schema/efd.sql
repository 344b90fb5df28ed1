-- Fiscal bookkeeping.

-- The weighted moving average of an item's unit stock taxes after each day of movement.
create table EFD_MEDIA_MOVEL_PONDERADA (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    DTA_OPERACAO date not null,
    VL_UNIT_ICMS_OP_ESTOQUE numeric(15,2),
    VL_UNIT_ICMS_ST_ESTOQUE numeric(15,2),
    VL_BASE_ICMS_ST_ESTOQUE numeric(15,2),
    VL_UNIT_FCP_ICMS_ST_ESTOQUE numeric(15,2),
    HISTORICO varchar(400),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_OPERACAO)
);

create table EFD_TABELA_511 (
    UF varchar(2) not null,
    CODIGO_TAB_511 varchar(10) not null,
    CODIGO_LIVROFISCAL varchar(10) not null,
    DTA_VALIDADE_INI date not null,
    DTA_VALIDADE_FIM date,
    DESCRICAO varchar(255),
    primary key (UF, CODIGO_TAB_511, CODIGO_LIVROFISCAL, DTA_VALIDADE_INI)
);
