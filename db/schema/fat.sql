-- Billing: customers, sellers, notes and their lines.

create table FAT_CLIENTE (
    CLIENTE integer not null,
    NOME varchar(70),
    GRUPO_CLIENTE integer,
    FISJUR varchar(1),
    SITUACAO_CREDITO varchar(1),
    BLOQUEIO_CREDITO varchar(1),
    LIMITE_CREDITO numeric(15,2),
    DTA_ULTIMO_MOVIMENTO date,
    TIPO_DEPENDENTE varchar(1),
    E_MAIL_CASA varchar(100),
    E_MAIL_TRABALHO varchar(100),
    DDD_TELEFONE integer,
    TELEFONE bigint,
    DDD_CELULAR integer,
    CELULAR bigint,
    COD_CLIENTE_SAP varchar(20),
    primary key (CLIENTE)
);

create table FAT_VENDEDOR (
    EMPRESA integer not null,
    REVENDA integer not null,
    VENDEDOR integer not null,
    USUARIO integer,
    NOME varchar(70),
    DEPARTAMENTO integer,
    EXTERNO varchar(1),
    CPF varchar(14),
    NRO_CONTATOS integer,
    ATIVO varchar(1),
    FUNCAO varchar(1),
    primary key (EMPRESA, REVENDA, VENDEDOR)
);

create table FAT_TIPO_TRANSACAO (
    TIPO_TRANSACAO varchar(3) not null,
    DES_TIPO_TRANSACAO varchar(70),
    TIPO varchar(1),
    SUBTIPO_TRANSACAO varchar(1),
    primary key (TIPO_TRANSACAO)
);

create table FAT_CONDICAO_PAGAMENTO (
    EMPRESA integer not null,
    CONDICAO integer not null,
    DES_CONDICAO varchar(70),
    TIPO_PAGTO varchar(1),
    CONSIDERAR_NA_COMISSAO varchar(1),
    BLOQUEIA_CREDITO varchar(1),
    primary key (EMPRESA, CONDICAO)
);

create table FAT_OPERACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OPERACAO integer not null,
    DTA_OPERACAO timestamp,
    primary key (EMPRESA, REVENDA, OPERACAO)
);
create index FAT_OPERACAO_DATA on FAT_OPERACAO (EMPRESA, REVENDA, DTA_OPERACAO);

create table FAT_OPERACAO_CONDICAO (
    EMPRESA integer,
    REVENDA integer,
    OPERACAO integer,
    CONDICAO integer
);
create index FAT_OPERACAO_CONDICAO_OPERACAO on FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO);

-- FATOPERACAO is the billing operation, which a return names in FATOPERACAO_ORIGINAL; OPERACAO is the financial one.
create table FAT_MOVIMENTO_CAPA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(3) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    STATUS varchar(1),
    DTA_ENTRADA_SAIDA date,
    DTA_LIBERACAO_PORTARIA timestamp,
    DEPARTAMENTO integer,
    CLIENTE integer,
    CONTATO integer,
    FATOPERACAO integer,
    FATOPERACAO_ORIGINAL integer,
    OPERACAO integer,
    NRO_OS integer,
    TIPO_OS varchar(1),
    NOTA_REFERENTE_CUPOM varchar(1),
    TOT_MERCADORIA numeric(15,4),
    TOT_SERVICOS numeric(15,4),
    TOT_NOTA_FISCAL numeric(15,4),
    VALDESCONTO numeric(15,4),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
);
create index FAT_CAPA_DATA on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_ENTRADA_SAIDA);
create index FAT_CAPA_LIBERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_LIBERACAO_PORTARIA);
create index FAT_CAPA_FATOPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO);
create index FAT_CAPA_FATOPERACAO_ORIGINAL on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO_ORIGINAL);
create index FAT_CAPA_CONTATO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, CONTATO);
create index FAT_CAPA_OS on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NRO_OS);
create index FAT_CAPA_OPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, OPERACAO);

create table FAT_NOTAS_VENDEDOR (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(3),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    VENDEDOR integer,
    TIPO_VENDEDOR varchar(1)
);
create index FAT_NOTAS_VENDEDOR_NOTA
    on FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_MOVIMENTO_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(3) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    ITEM_ESTOQUE integer,
    QUANTIDADE numeric(15,4),
    VAL_UNITARIO_ITEM_4CASAS numeric(15,4),
    VAL_TOTAL_REAL_ITEM numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_FRETE numeric(15,4),
    VAL_FRETE_PF numeric(15,4),
    VAL_CUSTO_MEDIO numeric(15,4),
    VAL_CUSTO_REPOSICAO numeric(15,4),
    VAL_PIS numeric(15,4),
    VAL_COFINS numeric(15,4),
    VAL_ICMS numeric(15,4),
    VAL_IPI numeric(15,4),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

create table FAT_MOVIMENTO_SERVICO (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(3),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    SERVICO integer,
    MECANICO integer,
    VAL_PIS numeric(15,4),
    VAL_COFINS numeric(15,4),
    VAL_ICMS numeric(15,4),
    VAL_ISSQN numeric(15,4),
    VAL_CSLL numeric(15,4),
    VAL_DESCONTO_IRRF numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4)
);
create index FAT_MOVIMENTO_SERVICO_NOTA
    on FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_MOVIMENTO_VEICULO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(3) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    VEICULO varchar(20),
    VAL_TOTAL numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_CUSTO numeric(15,4),
    VAL_OPCIONAIS numeric(15,4),
    VAL_DEVERIA numeric(15,4),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

-- A group of customers billed against one credit limit.
create table FAT_GRUPO_CLIENTE (
    GRUPO_CLIENTE integer not null,
    DES_GRUPO_CLIENTE varchar(70),
    SITUACAO_CREDITO varchar(1),
    BLOQUEIO_CREDITO varchar(1),
    LIMITE_CREDITO numeric(15,2),
    primary key (GRUPO_CLIENTE)
);
