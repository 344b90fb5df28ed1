-- Workshop: requests for parts and services, budgets, approvals and parts pending arrival.

create table OFI_SOLICITACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    NRO_SOLICITACAO integer not null,
    DES_SOLICITACAO varchar(250),
    TIPO_SERVICO_OS varchar(3),
    primary key (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO)
);

-- Workshop approvals, and the users who approve those of a department.
create table OFI_APROVACAO (
    EMPRESA integer,
    REVENDA integer,
    DEPARTAMENTO integer,
    USUARIO_APROV integer,
    APROVADO varchar(1)
);

create table OFI_DEPARTAMENTO_USUARIO_APROV (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    USUARIO integer not null,
    primary key (EMPRESA, REVENDA, DEPARTAMENTO, USUARIO)
);

-- The advance titles with which a workshop contact pays.
create table OFI_FORMA_PAGAMENTO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    REVENDA_TITULO integer,
    CONDICAO integer,
    CONTADOR integer,
    NRO_DIAS integer,
    CLIENTE_TITULO integer,
    VALOR numeric(15,2)
);
create index OFI_FORMA_PAGAMENTO_CONTATO on OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO);

-- The parts asked for by a request of a work order's contact.
create table OFI_PECA_SOLICITADA (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    NRO_SOLICITACAO integer,
    ITEM_ESTOQUE integer,
    QUANTIDADE numeric(15,4),
    VAL_UNITARIO numeric(15,4)
);
create index OFI_PECA_SOLICITADA_PEDIDO on OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO);

alter table OFI_SOLICITACAO
    add TIPO_SERVICO varchar(5);

alter table OFI_PECA_SOLICITADA
    add KIT integer,
    add NRO_LANCAMENTO integer,
    add VAL_DESCONTO numeric(15,4),
    add PER_DESCONTO numeric(9,4),
    add TIPO_DESCONTO varchar(1),
    add INDTOT integer,
    add QTD_ALOCADA numeric(15,4),
    add SITUACAO integer;

-- The same for a part of a workshop budget.
create table OFI_ORCAMENTO_MAISTRIB (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_ORCAMENTO integer not null,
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
    primary key (EMPRESA, REVENDA, NRO_ORCAMENTO, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO)
);

alter table OFI_SOLICITACAO
    add NRO_ORCAMENTO integer;

alter table OFI_FORMA_PAGAMENTO
    add ORIGEM varchar(1);

create table OFI_SERVICO_SOLICITADO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    NRO_SOLICITACAO integer,
    VAL_UNITARIO numeric(15,4),
    QUANTIDADE numeric(15,4),
    VAL_DESCONTO numeric(15,2)
);

create table OFI_ORCAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_ORCAMENTO integer not null,
    CONTATO integer,
    DTA_VALIDADE date,
    primary key (EMPRESA, REVENDA, NRO_ORCAMENTO)
);

create index OFI_SERVICO_SOLICITADO_SOLIC on OFI_SERVICO_SOLICITADO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO);

-- Parts that a customer asked for and that wait for an order to arrive. STATUS_PROVIDENCIA '0', '2', '3' and '6'
-- wait for goods ('6' after a partial arrival), '1' waits at another dealership, '5' arrived.
create table OFI_PECA_PENDENTE (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CONTADOR integer not null,
    ITEM_ESTOQUE integer,
    PEDIDO integer,
    REVENDA_PEDIDO integer,
    QUANTIDADE numeric(15,4),
    STATUS_PROVIDENCIA varchar(1),
    DTA_ULT_ALT timestamp,
    OBSERVACAO varchar(250),
    USUARIO_SOLICITANTE integer,
    NRO_OS integer,
    NRO_SOLICITACAO integer,
    NRO_LANCAMENTO integer,
    DTA_CONCLUSAO timestamp,
    DTA_INCLUSAO timestamp,
    primary key (EMPRESA, REVENDA, CONTATO, CONTADOR)
);

-- What one parts entry gave each pending request it served (`PARCIAL` 'S' when it added to a request line that
-- already had some), so that excluding the entry takes back exactly that and nothing another entry gave.
create table OFI_PECA_PENDENTE_ALOCACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    REVENDA_PENDENTE integer not null,
    CONTATO integer not null,
    CONTADOR_PENDENTE integer not null,
    QUANTIDADE numeric(15,4) not null,
    PARCIAL varchar(1) not null,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
        REVENDA_PENDENTE, CONTATO, CONTADOR_PENDENTE)
);

alter table OFI_SOLICITACAO
    add GAR_RECALL_FCA varchar(1);

alter table OFI_PECA_SOLICITADA
    add SEM_ESTOQUE varchar(1);

alter table OFI_ORCAMENTO
    add SITUACAO integer;

alter table OFI_FORMA_PAGAMENTO
    add ORDEM integer;
