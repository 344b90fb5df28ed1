-- Billing: customers, sellers, notes and their lines.

create table FAT_CLIENTE (
    CLIENTE integer not null,
    NOME varchar(70),
    E_MAIL_TRABALHO varchar(100),
    E_MAIL_CASA varchar(100),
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
    -- "C" consignment.
    MODALIDADE varchar(1),
    OPERACAO_ORIGINAL integer,
    FATOPERACAO_ORIGINAL_PT integer,
    INTEGRACAO_LIVRO_FISCAL varchar(1),
    DTA_DOCUMENTO date,
    DTA_PROCESSAMENTO timestamp,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
);
create index FAT_CAPA_DATA on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_ENTRADA_SAIDA);
create index FAT_CAPA_LIBERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_LIBERACAO_PORTARIA);
create index FAT_CAPA_FATOPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO);
create index FAT_CAPA_FATOPERACAO_ORIGINAL on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO_ORIGINAL);
create index FAT_CAPA_CONTATO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, CONTATO);
create index FAT_CAPA_OS on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NRO_OS);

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
    PEDIDO integer,
    VAL_TOTAL_NOTA_ITEM numeric(15,2),
    CODFISCAL_OPERACAO integer,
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
    CODFISCAL_OPERACAO integer,
    CODTRIBUTACAO_VEICULO integer,
    VAL_BASE_ICMS_RETIDO numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    BC_OPER_PROPRIA numeric(15,2),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

-- A customer's addresses, and which automatic mails each receives ("S").
create table FAT_CLIENTE_EMAIL (
    CLIENTE integer not null,
    E_MAIL varchar(100) not null,
    RECEBE_EMAIL_TITULOS_RECEBER varchar(1),
    RECEBE_EMAIL_TITULOS_PAGAR varchar(1),
    primary key (CLIENTE, E_MAIL)
);

-- The customer's CPF or CNPJ, as a number.
create table FAT_PESSOA_FISICA (
    CLIENTE integer not null,
    INSCRICAO_ESTADUAL varchar(20),
    CPF numeric(11,0),
    primary key (CLIENTE)
);
create table FAT_PESSOA_JURIDICA (
    CLIENTE integer not null,
    INSCRICAO_ESTADUAL varchar(20),
    EH_ORGAO_PUBLICO varchar(1),
    CGC numeric(14,0),
    primary key (CLIENTE)
);

-- The free-description lines of a note: items of a counter sale by their public code.
create table FAT_MOVIMENTO_DESC_LIVRE (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(3),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    VAL_DESCONTO numeric(15,2),
    CODIGO_ITEM varchar(40),
    QUANTIDADE numeric(15,4),
    VAL_TOTAL_NOTA_ITEM numeric(15,2),
    CODFISCAL_OPERACAO integer
);

-- SIMPLES_REMESSA_FCA "S": a plain remittance of goods of others.
create table FAT_CODFISCAL_OPERACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    SIMPLES_REMESSA_FCA varchar(1),
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO)
);
