-- Parts: stock and its movements: counter sales, requisitions of work orders, orders, counts and storage.

-- TIPO: "V" issued to the order, "D" handed back.
create table PEC_ROMANEIO (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONTATO integer,
    NRO_LANCAMENTO integer,
    ITEM_ESTOQUE integer,
    TIPO varchar(1),
    SOLICITANTE integer
);
create index PEC_ROMANEIO_OS on PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE);

-- The accounting stock of an item at the opening of a month.
create table PEC_ESTOQUEINICIAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    ANO integer not null,
    MES integer not null,
    QTD_CONTABIL numeric(15,4),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, ANO, MES)
);

-- The parts of a counter sale.
create table PEC_PECA_BALCAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    ATENDE_BALCAO integer not null,
    ORDEM integer not null,
    ITEM_ESTOQUE integer,
    VAL_TOTAL numeric(15,4),
    VAL_IPI numeric(15,4),
    VAL_FRETE numeric(15,4),
    VAL_SEGURO numeric(15,4),
    VAL_EMBALAGEM numeric(15,4),
    VAL_ENCARGO_FINANCEIRO numeric(15,4),
    VAL_ICMS_DESCONTO numeric(15,4),
    VALOR_ICMS_RETIDO numeric(15,4),
    CLIENTE_ATENDIMENTO integer,
    primary key (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM)
);

-- Outside customers' goods kept in the dealership's warehouse, by month.
create table PEC_ITEM_ARMAZEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    CLIENTE_ARMAZEM integer not null,
    ANO integer not null,
    MES integer not null,
    QUANTIDADE numeric(15,4),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, CLIENTE_ARMAZEM, ANO, MES)
);

-- The closing entries of an item's stock movement from a date on; ENCERRAMENTO "S" closes, "N" reopens.
create table PEC_ENCERRAMENTO_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    DTA_INICIAL_MOVIMENTO timestamp not null,
    ENCERRAMENTO varchar(1),
    DTA_LANCAMENTO timestamp,
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_INICIAL_MOVIMENTO)
);

create table PEC_LOTE_ECONOMICO (
    EMPRESA integer not null,
    COD_LOTE integer not null,
    DESCONTO_MAXIMO numeric(9,4),
    primary key (EMPRESA, COD_LOTE)
);

create table PEC_MODELO_REPOSICAO (
    EMPRESA integer not null,
    CLASS_ABC varchar(1) not null,
    CLASS_XYZ varchar(1) not null,
    GIRO_IDEAL numeric(9,2),
    PRAZO_ENTREGA integer,
    primary key (EMPRESA, CLASS_ABC, CLASS_XYZ)
);

-- Each entry note of a part stocked under two tax treatments, with the quantity still to be consumed (QTDE_SALDO).
-- OPERACAO_ENTRADA_SAIDA "E" entry; STATUS "F" billed.
create table PEC_PECA_DUAS_TRIBUTACOES (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(3) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ITEM_ESTOQUE integer not null,
    ORDEM_ITEM_NF integer not null,
    DATA_HORA_ENTRADA_SAIDA timestamp,
    OPERACAO_ENTRADA_SAIDA varchar(1),
    TIPO_OPERACAO varchar(1),
    DATA_HORA_DOCUMENTO timestamp,
    CODIGO_FCI varchar(36),
    NFE_CHAVE_ACESSO varchar(44),
    ALIQUOTA_ICMS numeric(9,4),
    ALIQUOTA_ICMS_RET numeric(9,4),
    CODTRIBUTACAO_ITEM integer,
    CODFISCAL_OPERACAO integer,
    QTDE_NOTA numeric(15,4),
    QTDE_SALDO numeric(15,4),
    STATUS varchar(1),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE,
                 ORDEM_ITEM_NF)
);

-- The sales channel of an order placed on line.
create table PEC_PEDIDO_ECOMMERCE (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CANAL varchar(20),
    primary key (EMPRESA, REVENDA, CONTATO)
);

-- The payment conditions of the on-line sales platform and the suite's conditions they stand for.
create table PEC_PAGTO_ZAVORIO (
    CONDICAO_ZAVORIO varchar(30) not null,
    CONDICAO integer,
    primary key (CONDICAO_ZAVORIO)
);

-- The lines of a parts purchase order: what was ordered and what arrived. SITUACAO '0' open, '2' partly received,
-- '3' received, '9' left out of the sums.
create table PEC_ITEM_PEDIDO (
    EMPRESA integer not null,
    REVENDA integer not null,
    PEDIDO integer not null,
    ITEM_ESTOQUE integer not null,
    ORDEM integer not null,
    QTDE_PEDIDA numeric(15,4),
    QTDE_BAIXADA numeric(15,4),
    SITUACAO varchar(1),
    DTA_BAIXA date,
    PERC_DESC_LOTE_ECONOMICO numeric(9,4),
    primary key (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM)
);

-- The stock of imported parts by import content sheet (FCI) and entry.
create table PEC_ITEM_REVENDA_FCI (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    DTA_ENTRADA timestamp not null,
    CODIGO_FCI varchar(40) not null,
    QTD_ENTRADA numeric(15,4),
    QTD_SAIDA numeric(15,4),
    PRC_IMPORTACAO_CI numeric(15,4),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_ENTRADA, CODIGO_FCI)
);

-- Stock adjustments of an item as of a date, asked for by the movements of invoices, for the second parts library
-- to carry out.
create table PEC_ACERTO_ESTOQUE (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    DTA_ACERTO timestamp not null,
    SITUACAO varchar(1),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_ACERTO)
);

-- A parts purchase order and who placed it.
create table PEC_PEDIDO (
    EMPRESA integer not null,
    REVENDA integer not null,
    PEDIDO integer not null,
    USUARIO integer,
    primary key (EMPRESA, REVENDA, PEDIDO)
);

-- The items of a contact's counter purchase order, which its pending requests can be tied to.
create table PEC_PECA_ORDEM_COMPRA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    ITEM_ESTOQUE integer not null,
    primary key (EMPRESA, REVENDA, CONTATO, ITEM_ESTOQUE)
);

-- The counter attendances' lines once their invoice was issued, column for column as they stood.
create table PEC_PECA_BALCAO_NFEMITIDA (
    EMPRESA integer,
    REVENDA integer,
    ATENDE_BALCAO integer,
    ORDEM integer,
    ITEM_ESTOQUE integer,
    VAL_TOTAL numeric(15,4),
    VAL_IPI numeric(15,4),
    VAL_FRETE numeric(15,4),
    VAL_SEGURO numeric(15,4),
    VAL_EMBALAGEM numeric(15,4),
    VAL_ENCARGO_FINANCEIRO numeric(15,4),
    VAL_ICMS_DESCONTO numeric(15,4),
    VALOR_ICMS_RETIDO numeric(15,4),
    CLIENTE_ATENDIMENTO integer,
    COMPROMETIDO varchar(1),
    CONTATO_BOUTIQUE varchar(1),
    DEMANDA_CRIADA varchar(1),
    QUANTIDADE numeric(15,4),
    QTDE_COMPROMETIDA numeric(15,4),
    QTDE_DISPONIVEL numeric(15,4),
    VAL_UNITARIO numeric(15,4)
);

-- The boutique's stock documents: each invoice of a boutique contact writes one, a line per invoice line.
create table PEC_BOUTIQUE_CAPA (
    EMPRESA integer not null,
    REVENDA integer not null,
    DOCUMENTO integer not null,
    DATA_EMISSAO timestamp,
    USUARIO integer,
    TIPO varchar(1),
    ENTRADA_SAIDA varchar(1),
    OBSERVACAO varchar(250),
    primary key (EMPRESA, REVENDA, DOCUMENTO)
);

create table PEC_BOUTIQUE_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    DOCUMENTO integer not null,
    SEQUENCIA integer not null,
    ITEM_ESTOQUE integer,
    QUANTIDADE numeric(15,4),
    primary key (EMPRESA, REVENDA, DOCUMENTO, SEQUENCIA)
);

alter table PEC_ROMANEIO
    add QUANTIDADE numeric(15,4);

alter table PEC_PECA_BALCAO
    add COMPROMETIDO varchar(1),
    add CONTATO_BOUTIQUE varchar(1),
    add DEMANDA_CRIADA varchar(1),
    add QUANTIDADE numeric(15,4),
    add QTDE_COMPROMETIDA numeric(15,4),
    add QTDE_DISPONIVEL numeric(15,4),
    add VAL_UNITARIO numeric(15,4);

-- An inventory count of a stock item: open until its situation is "F" (finished) or "X" (cancelled).
create table PEC_ITEM_INVENTARIO (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    INVENTARIO integer not null,
    SITUACAO varchar(1),
    QTDE_AJUSTE numeric(15,4),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, INVENTARIO)
);

-- Disposal management: the brands and groups of parts whose sales are recorded for it, per active set.
create table PEC_PAR_GEST_DESCARTE (
    ID integer not null,
    EMPRESA integer,
    REVENDA integer,
    ATIVO varchar(1),
    primary key (ID)
);

create table PEC_PAR_GEST_DESCARTE_GRUPO (
    PEC_PAR_GEST_DESCARTE integer not null,
    MARCA varchar(10) not null,
    GRUPO integer not null,
    primary key (PEC_PAR_GEST_DESCARTE, MARCA, GRUPO)
);

create table PEC_MOV_GEST_DESCARTE (
    ID integer not null,
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL bigint,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    ORDEM integer,
    ITEM_ESTOQUE integer,
    primary key (ID)
);

-- The maker's warranty orders: the order's kind ('G' warranty) and, per line, the workshop request it serves.
alter table PEC_PEDIDO
    add TIPO_PEDIDO varchar(1);

alter table PEC_ITEM_PEDIDO
    add CONTATO integer,
    add NRO_OS integer,
    add TIPO_PEDIDO_RENAULT integer;

-- The printer of the picking lists of the parts stored within a zone of the dealership's store (bounds inclusive;
-- zones and shelves compared as texts). Zones are taken in the order of SEQUENCIA.
create table PEC_IMPRESSORA_ZONA (
    EMPRESA integer not null,
    REVENDA integer not null,
    SEQUENCIA integer not null,
    IMPRESSORA integer,
    ZONA_INI varchar(10),
    ZONA_FIM varchar(10),
    PRATELEIRA_INI varchar(10),
    PRATELEIRA_FIM varchar(10),
    RUA_INI integer,
    RUA_FIM integer,
    NUMERO_INI integer,
    NUMERO_FIM integer,
    ESTANTE_INI integer,
    ESTANTE_FIM integer,
    primary key (EMPRESA, REVENDA, SEQUENCIA)
);

-- The discounts of an economic batch by level, and the inspection checklists of the kits.
alter table PEC_LOTE_ECONOMICO
    add DESCONTO_1 numeric(9,4),
    add DESCONTO_2 numeric(9,4),
    add DESCONTO_3 numeric(9,4),
    add DESCONTO_4 numeric(9,4),
    add DESCONTO_5 numeric(9,4);

-- A counter sale still 'N' at the cash closing was never sent to the cash register; the entry note that supplied it
-- (the _E columns) gets its quantity back on the balance of parts under two taxations.
alter table PEC_PECA_BALCAO
    add SITUACAO varchar(1),
    add EMPRESA_NOTA_FISCAL_E integer,
    add REVENDA_NOTA_FISCAL_E integer,
    add NUMERO_NOTA_FISCAL_E integer,
    add SERIE_NOTA_FISCAL_E varchar(3),
    add TIPO_TRANSACAO_E varchar(3),
    add CONTADOR_E integer,
    add ORDEM_ITEM_NF_E integer;

-- Reconditioned parts: the days a customer has to return their cores, and when to warn.
alter table PEC_PECA_BALCAO add ITEM_RECON varchar(1);

-- Parts sold and kept at the dealership for the customer: what each storage note sold. Counter returns, invoices and
-- work orders that take parts back point to it through their _REFERENCIAL_ARMAZ columns.
create table PEC_ARMAZENAGEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(3) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ITEM_ESTOQUE integer not null,
    CLIENTE integer,
    DTA_VENDA date,
    QTDE_VENDIDA numeric(15,4),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE)
);

alter table PEC_PECA_BALCAO
    add EMPRESA_REFERENCIAL_ARMAZ integer,
    add REVENDA_REFERENCIAL_ARMAZ integer,
    add NOTA_FISCAL_REFERENCIAL_ARMAZ integer,
    add SERIE_REFERENCIAL_ARMAZ varchar(3),
    add TRANSACAO_REFERENCIAL_ARMAZ varchar(3),
    add CONTADOR_REFERENCIAL_ARMAZ integer;

-- Column for column as PEC_PECA_BALCAO.
alter table PEC_PECA_BALCAO_NFEMITIDA
    add SITUACAO varchar(1),
    add EMPRESA_NOTA_FISCAL_E integer,
    add REVENDA_NOTA_FISCAL_E integer,
    add NUMERO_NOTA_FISCAL_E integer,
    add SERIE_NOTA_FISCAL_E varchar(3),
    add TIPO_TRANSACAO_E varchar(3),
    add CONTADOR_E integer,
    add ORDEM_ITEM_NF_E integer,
    add ITEM_RECON varchar(1),
    add EMPRESA_REFERENCIAL_ARMAZ integer,
    add REVENDA_REFERENCIAL_ARMAZ integer,
    add NOTA_FISCAL_REFERENCIAL_ARMAZ integer,
    add SERIE_REFERENCIAL_ARMAZ varchar(3),
    add TRANSACAO_REFERENCIAL_ARMAZ varchar(3),
    add CONTADOR_REFERENCIAL_ARMAZ integer;
