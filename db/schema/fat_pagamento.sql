-- Billing: payment conditions, the financial operations of a sale and their payments, and the sharing of expenses.

create table FAT_CONDICAO_PAGAMENTO (
    EMPRESA integer not null,
    CONDICAO integer not null,
    DES_CONDICAO varchar(70),
    TIPO_PAGTO varchar(2),
    CONSIDERAR_NA_COMISSAO varchar(1),
    TIPO_CARTAO varchar(1),
    REVENDA_ORIGEM integer,
    ORIGEM integer,
    CONTRA_APRESENTACAO varchar(1),
    DEVOLUCAO_AUTOMATICA varchar(1),
    DEVOLUCAO_AUTOMATICA_CARTAO varchar(1),
    DTA_BASE_PAGAMENTO varchar(1),
    UTILIZA_TAXA_ACESSORIOS varchar(1),
    FINAME varchar(1),
    NRO_DIAS_CONDICAO_FINAME integer,
    CONDICAO_ESPECIAL varchar(1),
    QTDE_PARCELAS_ESPECIAL integer,
    DIA_ESPECIFICO_ESPEC integer,
    INTERV_DIAS_ESPECIAL integer,
    DIA_SEMANA_ESPECIAL integer,
    CARENCIA_ESPECIAL integer,
    DESCONSIDERA_VENCTO_FERFIMSEM varchar(1),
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
    CONDICAO integer,
    FAT_NUMCONDICAO integer,
    CONTADOR integer,
    TIPO_OPERACAO varchar(1),
    VAL_OPERACAO_CONDICAO numeric(15,2),
    VAL_ISS_RETIDO numeric(15,2),
    BANCO integer,
    CAIXA integer,
    NUMERO_PARCELAS_CARTAO integer,
    DTA_VENCIMENTO_CHEQUE date,
    NUMERO_CHEQUE varchar(20),
    NRO_BANCO_CHEQUE integer,
    AGENCIA_CHEQUE varchar(10),
    PROPRIETARIO_CHEQUE varchar(70),
    CONTA_CORRENTE_CHEQUE varchar(20),
    CODIGO_CMC7_CHEQUE varchar(40),
    IDENTIFICACAO varchar(20),
    DES_PAGAMENTO varchar(70),
    TAXA_ADMINISTRADORA numeric(9,4),
    UF_COMPENSACAO varchar(2),
    PRACA_COMPENSACAO varchar(10),
    NUMERO_PAGAMENTO integer,
    NRO_PAC integer,
    CLIENTE_TITULO integer,
    SIGLA_IDENTIFICADORA varchar(10),
    NUMERO_LOTE_CARTAO varchar(20),
    NUMERO_NSU varchar(20),
    NUMERO_AUTORIZACAO_CARTAO varchar(20)
);
create index FAT_OPERACAO_CONDICAO_OPERACAO on FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO);

-- The instalments of a payment condition: days after the base date and the percentage of the value.
create table FAT_CONDICAO_DIAS (
    EMPRESA integer not null,
    CONDICAO integer not null,
    QUANTIDADE_DIAS integer not null,
    PERAMORTIZA numeric(9,4),
    primary key (EMPRESA, CONDICAO, QUANTIDADE_DIAS)
);

-- Special payment conditions granted to a client, and their instalments.
create table FAT_CLIENTE_PAGTO_ESPECIAL (
    EMPRESA integer not null,
    CLIENTE integer not null,
    CONDICAO integer not null,
    primary key (EMPRESA, CLIENTE, CONDICAO)
);

create table FAT_PARCELAS_PAGTO_ESPECIAL (
    EMPRESA integer not null,
    CONDICAO integer not null,
    PARCELA integer not null,
    PER_AMORT_ESPECIAL numeric(9,4),
    primary key (EMPRESA, CONDICAO, PARCELA)
);

-- The integrator's identifiers of a payment on SAT/MFE equipment.
alter table FAT_OPERACAO_CONDICAO
    add ID_REFERENCIA_CLIENT_SAT integer,
    add ID_PAGAMENTO_SEFAZ_SAT integer,
    add ID_FILA_SEFAZ_SAT integer,
    add ID_RETORNO_SEFAZ_SAT integer;

-- The items of a payment made through the QR payment service: bank, condition and fee (percent) of each value.
create table FAT_PAGTO_QRZAVOR_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    VALOR numeric(15,2) not null,
    BANCO integer,
    CONDICAO integer,
    TAXA_ADMINISTRADORA numeric(9,4)
);
create index FAT_PAGTO_QRZAVOR_ITEM_CONTATO on FAT_PAGTO_QRZAVOR_ITEM (EMPRESA, REVENDA, CONTATO);

-- The bank of a payment condition, per dealership.
create table FAT_REF_CONDICAO_BANCO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONDICAO integer not null,
    BANCO integer,
    primary key (EMPRESA, REVENDA, CONDICAO)
);

create table FAT_FRENTE_CAIXA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CLIENTE_EMISSAO_NF integer,
    END_CLIENTE_EMISSAO_NF_PEC integer,
    END_CLIENTE_EMISSAO_NF_SER integer,
    primary key (EMPRESA, REVENDA, CONTATO)
);

-- The second billing module's registers.

create table FAT_RATEIO_DESPESA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    ORIGEM varchar(3),
    CENTRO_CUSTO integer not null,
    SEQUENCIA integer not null,
    PCT_RATEIO numeric(9,4),
    VAL_RATEIO numeric(15,2),
    primary key (EMPRESA, REVENDA, CONTATO, CENTRO_CUSTO, SEQUENCIA)
);

create table FAT_PROCESSO_DESPESA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_PROCESSO integer not null,
    DES_PROCESSO varchar(60),
    primary key (EMPRESA, REVENDA, NRO_PROCESSO)
);

create table FAT_POLITICA_CONDICAO (
    EMPRESA integer not null,
    POLITICA integer not null,
    CONDICAO integer not null,
    primary key (EMPRESA, POLITICA, CONDICAO)
);

alter table FAT_CONDICAO_PAGAMENTO
    add NROPAGAMENTOS integer,
    add PERACRESCIMO numeric(9,4),
    add PERDESCONTO numeric(9,4);

-- STATUS 3 and 5: the online payment is done.
alter table FAT_PAGTO_QRZAVOR_ITEM
    add SEQUENCIA integer,
    add STATUS integer;

-- Links a payment condition of a counter contact (the *_FORMPAG columns) or of a work order (*_FORMPAG_OS) to the
-- online payment item that settles it.
create table FAT_MEIOSPAGAMENTO_TITULO (
    EMP_FORMPAG integer,
    REV_FORMPAG integer,
    CONTATO_FORMPAG integer,
    CONTADOR_FORMPAG integer,
    CONDICAO_FORMPAG integer,
    NRO_DIAS_FORMPAG integer,
    EMP_FORMPAG_OS integer,
    REV_FORMPAG_OS integer,
    NRO_OS integer,
    TIPO_SERVICO_OS varchar(5),
    CONDICAO_FORMPAG_OS integer,
    ORIGEM_OS varchar(1),
    NRO_DIAS_FORMPAG_OS integer,
    EMP_QRZAVOR integer,
    REV_QRZAVOR integer,
    CONTATO_QRZAVOR integer,
    SEQUENCIA_QRZAVOR integer
);

alter table FAT_FRENTE_CAIXA add CAIXA integer;
