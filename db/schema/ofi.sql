-- Workshop: attendances, work orders and their lines.

create table OFI_ATENDIMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    DEPARTAMENTO integer,
    VENDEDOR integer,
    STATUS varchar(2),
    DTA_AGENDAMENTO timestamp,
    CLIENTE_FATURAMENTO integer,
    primary key (EMPRESA, REVENDA, CONTATO)
);
create index OFI_ATENDIMENTO_AGENDAMENTO on OFI_ATENDIMENTO (EMPRESA, REVENDA, DTA_AGENDAMENTO);

create table OFI_VENDEDOR_AGREGADO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    VENDEDOR integer
);
create index OFI_VENDEDOR_AGREGADO_CONTATO on OFI_VENDEDOR_AGREGADO (EMPRESA, REVENDA, CONTATO);

-- Each kind of service closes by itself: state 9 with its own end date. SITUACAO_OS 7 is a cancelled order.
create table OFI_ORDEM_SERVICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_OS integer not null,
    CONTATO integer,
    CATEGORIA_OS integer,
    SITUACAO_OS integer,
    DTA_ENCERRAMENTO date,
    SERVICO_EXTERNO integer,
    DTA_FIM_EXTERNO date,
    SERVICO_INTERNO integer,
    DTA_FIM_INTERNO date,
    SERVICO_GARANTIA integer,
    DTA_FIM_GARANTIA date,
    SERVICO_REVISAO integer,
    DTA_FIM_REVISAO date,
    SITUACAO_FRANQUIA integer,
    DTA_FIM_FRANQUIA date,
    VAL_FRANQUIA numeric(15,4),
    VAL_FRANQUIA_PECAS numeric(15,4),
    VAL_FRANQUIA_SERVICOS numeric(15,4),
    DESCONTO_FRANQUIA numeric(15,4),
    CHASSI varchar(30),
    DTA_EMISSAO date,
    RG_GARANTIA varchar(20),
    primary key (EMPRESA, REVENDA, NRO_OS)
);
create index OFI_OS_CONTATO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, CONTATO);
create index OFI_OS_ENCERRAMENTO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_ENCERRAMENTO);
create index OFI_OS_FIM_EXTERNO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_EXTERNO);
create index OFI_OS_FIM_INTERNO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_INTERNO);
create index OFI_OS_FIM_GARANTIA on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_GARANTIA);
create index OFI_OS_FIM_REVISAO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_REVISAO);
create index OFI_OS_FIM_FRANQUIA on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_FRANQUIA);

create table OFI_FORMA_PAGAMENTO_OS (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONDICAO integer,
    TIPO_SERVICO_OS varchar(1),
    NRO_DIAS integer,
    ORIGEM varchar(1),
    VALOR numeric(15,2),
    TITULO bigint,
    DUPLICATA varchar(2),
    REVENDA_TITULO integer,
    CLIENTE_TITULO integer
);
create index OFI_FORMA_PAGAMENTO_OS_OS on OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS);

create table OFI_SERVICO_OS (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONTATO integer,
    SERVICO integer,
    MECANICO integer,
    TIPO_SERVICO varchar(5),
    SITUACAO varchar(1),
    QUANTIDADE numeric(15,4),
    VAL_SERVICO numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4),
    TIPO_REQUISICAO integer
);
create index OFI_SERVICO_OS_OS on OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS);

create table OFI_PECA_OS (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONTATO integer,
    NRO_LANCAMENTO integer,
    ITEM_ESTOQUE integer,
    TIPO_SERVICO varchar(5),
    SITUACAO varchar(1),
    QUANTIDADE numeric(15,4),
    QTD_DEVOLVIDA numeric(15,4),
    VAL_UNITARIO numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4),
    NRO_SOLICITACAO integer,
    VAL_FRETE numeric(15,4),
    VAL_SEGURO numeric(15,4),
    VAL_EMBALAGEM numeric(15,4),
    VAL_ENCARGO_FINANCEIRO numeric(15,4),
    VAL_IPI numeric(15,4),
    VAL_ICMS_DESCONTO numeric(15,4),
    VALOR_ICMS_RETIDO numeric(15,4),
    -- The contacts of the notes that sent the part out and brought it back.
    CONTATO_NF_REMESSA integer,
    CONTATO_NF_RETORNO integer
);
create index OFI_PECA_OS_OS on OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS);

-- The notes that billed a work order.
create table OFI_FICHA_MOVIMENTO (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    NRO_OS integer
);
create index OFI_FICHA_MOVIMENTO_OS on OFI_FICHA_MOVIMENTO (EMPRESA, REVENDA, NRO_OS);

alter table OFI_ATENDIMENTO
    add ORIGEM varchar(1),
    add SITUACAO integer,
    add CLIENTE_EMISSAO_NF integer,
    add DTA_VALIDADE date,
    add CHASSI varchar(30);

alter table OFI_PECA_OS
    add NRO_LANCAMENTO_SOL integer,
    add KIT integer,
    add VENDEDOR integer,
    add PER_DESCONTO numeric(9,4),
    add TIPO_LANCAMENTO integer,
    add TIPO_ATENDIMENTO varchar(1),
    add TIPO_DESCONTO varchar(1),
    add INDTOT integer;

-- The entry-note line that a part issued to a work order consumes.
create table OFI_PECA_OS_MAISTRIB (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_OS integer not null,
    NRO_LANCAMENTO integer not null,
    CONTATO integer not null,
    NRO_SOLICITACAO integer not null,
    EMPRESA_NOTA_FISCAL_E integer,
    REVENDA_NOTA_FISCAL_E integer,
    NUMERO_NOTA_FISCAL_E integer,
    SERIE_NOTA_FISCAL_E varchar(5),
    TIPO_TRANSACAO_E varchar(3),
    CONTADOR_E integer,
    ORDEM_ITEM_NF_E integer,
    NFE_CHAVE_ACESSO_E varchar(44),
    CODTRIBUTACAO_ITEM_E integer,
    CODFISCAL_OPERACAO_E integer,
    primary key (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO)
);

-- What the parts stock movement reads and writes besides.
alter table OFI_ATENDIMENTO
    -- The field attendance whose parts a note sent out or brought back.
    add NRO_ATENDIMENTO_EXTERNO integer,
    add CONTATO_BOUTIQUE varchar(1),
    add PEDIDO_PARTNET varchar(60),
    add PEDIDO_DRAVEL varchar(60);

alter table OFI_ORDEM_SERVICO
    add CONTATO_NFREVISAO_HONDA integer,
    add SERVICO_PMS_SCANIA integer;

alter table OFI_FICHA_MOVIMENTO
    add CHASSI varchar(30);

-- Whether a contact's attendance is a return of parts ("R"), which the recording of its inbound note books back.
alter table OFI_ATENDIMENTO
    add TIPO_ATENDIMENTO varchar(1);

alter table OFI_ORDEM_SERVICO
    add KILOMETRAGEM integer,
    add NRO_VIRADA integer;

alter table OFI_ATENDIMENTO
    add VENDEDOR_AGENDADO integer;

alter table OFI_SERVICO_OS
    add KIT integer;

-- The hours recorded on each service of a work order.
create table OFI_CDT (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_OS integer not null,
    SERVICO integer not null,
    APONTAMENTO integer not null,
    MECANICO integer,
    HORA_REAL numeric(15,4),
    primary key (EMPRESA, REVENDA, NRO_OS, SERVICO, APONTAMENTO)
);

-- A reconditioned part, whose core the customer returns.
alter table OFI_PECA_OS add ITEM_RECON varchar(1);

alter table OFI_PECA_OS
    add EMPRESA_REFERENCIAL_ARMAZ integer,
    add REVENDA_REFERENCIAL_ARMAZ integer,
    add NOTA_FISCAL_REFERENCIAL_ARMAZ integer,
    add SERIE_REFERENCIAL_ARMAZ varchar(5),
    add TRANSACAO_REFERENCIAL_ARMAZ varchar(3),
    add CONTADOR_REFERENCIAL_ARMAZ integer;
