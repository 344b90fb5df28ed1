-- Parameters of single makers' integrations.

create table FOR_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_FORDSEIS varchar(1),
    PERC_FIDELIDADE numeric(9,4),
    FAT_AJUSTE_BA numeric(15,6),
    FAT_AJUSTE_SP numeric(15,6),
    OPC_CALC_REPOS varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table REN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_AGENDA_ONLINE varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- A brand's repurchase of parts, by the sale note that it was linked to.
create table GMC_RECOMPRA (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(5),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index GMC_RECOMPRA_SAIDA on GMC_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

create table MBB_RECOMPRA (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(5),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index MBB_RECOMPRA_SAIDA on MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

create table CUM_KIRDANE (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(5),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index CUM_KIRDANE_SAIDA on CUM_KIRDANE (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

create table CUM_DRAVEL_PEDIDO_ITENS (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(5),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer
);
create index CUM_DRAVEL_PEDIDO_ITENS_SAIDA on CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA);

alter table FOR_PARAMETRO
    add INTEGRA_AUTO_BUSCA varchar(1);

alter table REN_PARAMETRO
    add UTILIZA_PLR_API varchar(1),
    -- 'S': warranty orders follow the workshop requests they serve.
    add NOVA_GARANTIA varchar(1);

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

-- The transaction type of a maker's recall shipments.
create table FCA_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_TRANSACAO_RECALL varchar(3),
    primary key (EMPRESA, REVENDA)
);

-- The dates of the maker's sales weeks, and each item's weekly demand.
create table TOY_DATA_SEMANA (
    DATA date not null,
    SEMANA integer,
    primary key (DATA)
);

create table TOY_DEMANDA_SEMANA (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    ANO_SEMANA integer not null,
    DEMANDA numeric(15,2),
    FREQUENCIA integer,
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE, ANO_SEMANA)
);

-- The engine maker's order lines billed by a note of the order process.
create table CUM_NF_ORDEM_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    ORDEM integer not null,
    ITEM_ESTOQUE integer,
    STATUS varchar(1),
    primary key (EMPRESA, REVENDA, CONTATO, ORDEM)
);

-- The engine maker's orders received through its ordering service.
create table CUM_DRAVEL_ORDER (
    EMPRESA integer not null,
    REVENDA integer not null,
    ID varchar(60) not null,
    DTA_ATUALIZACAO_ERP timestamp,
    primary key (EMPRESA, REVENDA, ID)
);

-- The engine maker's parts orders of its dealer portal, by the sale note that served them.
create table CUM_PARTNET (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_SAIDA integer,
    SERIE_NOTA_SAIDA varchar(5),
    TIPO_TRANSACAO_SAIDA varchar(3),
    CONTADOR_SAIDA integer,
    ORDEM_NOTA_SAIDA integer,
    ITEM_ESTOQUE_CUMMINS integer,
    ITEM_SUBSTITUTO_CUMMINS integer,
    QUANTIDADE_BO numeric(15,4),
    QTD_ATENDIDA numeric(15,4),
    QTD_SELECAO numeric(15,4),
    SITUACAO_ITEM varchar(1),
    PEDIDO varchar(60),
    ROMANEIO_AUTO_GERADO varchar(1),
    CONTATO_ROMANEIO integer,
    ROMANEIO integer
);

-- 1 in a control column: the order integration commits the quantities it bills instead of checking them.
create table CUM_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    QTD_CONTROLE_SALDO_ITENS integer,
    QTD_CTRL_SALDO_ITENS_DRAVEL integer,
    primary key (EMPRESA, REVENDA)
);

-- The tolerance of a GM parts entry's value against the expected price, and who hears of a difference.
create table GMC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TOLERANCIA_NP numeric(15,2),
    USU_EMAIL_NP integer,
    primary key (EMPRESA, REVENDA)
);

-- What the parts stock movement reads and writes besides.
alter table FOR_PARAMETRO
    add TOLERANCIA_FP9 numeric(15,2),
    add USU_EMAIL_FP9 integer;

alter table GMC_RECOMPRA
    add ORDEM_NOTA_SAIDA integer,
    add SITUACAO_ITEM varchar(1);

alter table MBB_RECOMPRA
    add ORDEM_NOTA_SAIDA integer,
    add SITUACAO_ITEM varchar(1);

alter table CUM_DRAVEL_PEDIDO_ITENS
    add ORDEM_NOTA_SAIDA integer,
    add ITEM_ESTOQUE_CUMMINS integer,
    add ITEM_SUBSTITUTO_CUMMINS integer,
    add QUANTIDADE_BO numeric(15,4),
    add QTD_ATENDIDA numeric(15,4),
    add QTD_SELECAO numeric(15,4),
    add SITUACAO_ITEM varchar(1),
    add PEDIDO varchar(60),
    add ROMANEIO_AUTO_GERADO varchar(1),
    add CONTATO_ROMANEIO integer,
    add ROMANEIO integer;

-- The makers' export queues of billed and cancelled notes, read and sent by outside programs. TIPO_NOTA "V"
-- vehicle, "P" parts, "S" services; STATUS_ENVIO "P" pending; STATUS_NOTA "E" billed or the note's own status.
create table CHR_XML (
    ID_CHR_XML integer not null,
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL bigint,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    TIPO_NOTA varchar(1),
    STATUS_ENVIO varchar(1),
    STATUS_NOTA varchar(1),
    primary key (ID_CHR_XML)
);

create table FIA_XML (
    ID_FIA_XML integer not null,
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL bigint,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    TIPO_NOTA varchar(1),
    STATUS_ENVIO varchar(1),
    STATUS_NOTA varchar(1),
    primary key (ID_FIA_XML)
);

create table YAM_XML (
    ID_YAM_XML integer not null,
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL bigint,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    TIPO_NOTA varchar(1),
    STATUS_ENVIO varchar(1),
    STATUS_NOTA varchar(1),
    primary key (ID_YAM_XML)
);

-- The importers' integration queue. TIPO "N" a billed note, "C" a cancelled one.
create table ITC_NF (
    ID_NF integer not null,
    NRO_NF bigint,
    SERIE_NF varchar(5),
    COD_EMPRESA integer,
    COD_REVENDA integer,
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    STATUS varchar(1),
    TIPO varchar(1),
    MODULO varchar(60),
    DESCRICAO varchar(100),
    primary key (ID_NF)
);

create table MIT_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    INTEGRA_SUGAR varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table SUZ_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    INTEGRA_NOVRATI varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- The car maker's sales orders, sent back with their status (STATUS_ENVIO "A" waiting to be sent).
create table FOR_SALES_PEDIDO (
    NUMERO_PEDIDO_GVX integer not null,
    NUMERO_DN varchar(10) not null,
    STATUS varchar(30),
    STATUS_ENVIO varchar(1),
    DATA_ENTREGA date,
    primary key (NUMERO_PEDIDO_GVX, NUMERO_DN)
);

alter table FOR_PARAMETRO
    add NUMERO_DN varchar(10),
    add UTILIZA_SALES_FORCE varchar(1);

-- The car makers' dealer programmes: how often their jobs run, and the queue of the Ford lead programme.
alter table FOR_PARAMETRO
    add FREQUENCIA_LEADS integer,
    add FREQUENCIA_SEIS integer,
    add FREQUENCIA_AGENDA integer;

alter table CUM_PARAMETRO
    add FREQUENCIA_IMP integer,
    add FREQUENCIA_ENV integer;

alter table FCA_PARAMETRO
    add UTILIZA_AGENDAMENTO_ONLINE_FCA varchar(1);

create table TRO_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    FREQUENCIA_AGENDA integer,
    primary key (EMPRESA, REVENDA)
);

-- TIPO_REMESSA: "AP" proposal, "NF" invoiced, "CA" cancelled, "FL" lead, "RB" vehicle received. SITUACAO 0: queued.
create table FOR_FORD_FACIL (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    PROVIDENCIA integer not null,
    INTERESSE integer,
    PROPOSTA integer,
    VEICULO varchar(20),
    TIPO_REMESSA varchar(2),
    SITUACAO integer,
    primary key (EMPRESA, REVENDA, CONTATO, PROVIDENCIA)
);

-- USA_INTEGRACAO "S": the dealership works with the Quendra integration.
create table QDR_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    USA_INTEGRACAO varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- The item repurchased and the substitute delivered in its place.
alter table GMC_RECOMPRA
    add ITEM_ESTOQUE integer,
    add ITEM_SUBSTITUTO integer;

-- The entry note by which GM's repurchased item came back in.
alter table GMC_RECOMPRA
    add NUMERO_NOTA_ENTRADA integer,
    add SERIE_NOTA_ENTRADA varchar(5),
    add TIPO_TRANSACAO_ENTRADA varchar(3),
    add CONTADOR_ENTRADA integer;

alter table MBB_RECOMPRA
    add ITEM_ESTOQUE integer,
    add ITEM_SUBSTITUTO integer;

alter table CUM_KIRDANE
    add ORDEM_NOTA_SAIDA integer,
    add ITEM_ESTOQUE_CUMMINS integer,
    add ITEM_SUBSTITUTO_CUMMINS integer,
    add SITUACAO_ITEM varchar(1);

alter table CUM_KIRDANE
    add PEDIDO integer,
    add ITEM_RECON varchar(1);
alter table CUM_DRAVEL_PEDIDO_ITENS add ITEM_RECON varchar(1);
