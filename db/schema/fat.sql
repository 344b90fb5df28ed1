-- Billing: customers, sellers, notes and their lines.

create table FAT_CLIENTE (
    CLIENTE integer not null,
    NOME varchar(70),
    TIPO_COBRANCA varchar(1),
    FISJUR varchar(1),
    SEPARA_TITULO varchar(1),
    TITULO_UNICO_OS_GARANTIA varchar(1),
    COBRA_TAXA varchar(1),
    TITULO_PREVISAO varchar(1),
    VAL_PRIMEIRA_FATURA numeric(15,4),
    DTA_PRIMEIRA_FATURA date,
    VAL_MAIOR_FATURA numeric(15,2),
    DTA_MAIOR_FATURA date,
    VAL_ULTIMA_FATURA numeric(15,2),
    DTA_ULTIMA_FATURA date,
    VAL_ULTIMA_COMPRA numeric(15,2),
    DTA_ULTIMO_MOVIMENTO date,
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
    CLIENTE_FATURAMENTO integer,
    USUARIO integer,
    DTA_DOCUMENTO date,
    DTA_CANCELAMENTO_NOTA date,
    MODALIDADE varchar(1),
    PREVISAO varchar(1),
    ORIGEM integer,
    VALDESCONTO numeric(15,2),
    VALDESCONTO_MO numeric(15,2),
    VAL_BASE_PCC numeric(15,2),
    VAL_CSLL numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    VAL_BASE_PIS_SUBTRIBUTA numeric(15,2),
    VAL_PIS_SUBST_TRIBUTARIA numeric(15,2),
    VAL_IMPOSTO_RENDA numeric(15,2),
    VAL_BASE_COFINS_SUBTRIBUTA numeric(15,2),
    VAL_COFINS_SUBST_TRIBUTA numeric(15,2),
    VAL_ICMS_PARTIL_UF_REM numeric(15,2),
    VAL_ICMS_PARTIL_UF_DEST numeric(15,2),
    VAL_FCP_ST numeric(15,2),
    VAL_FCP_ST_ARECOLHER numeric(15,2),
    USADO_CR_EMPRESA integer,
    USADO_CR_REVENDA integer,
    USADO_CR_TITULO bigint,
    USADO_CR_DUPLICATA varchar(2),
    USADO_CR_CLIENTE integer,
    USADO_CR_TIPO varchar(2),
    REVENDA_COMPROMISSO integer,
    VEIPAGTO_EMPRESA integer,
    VEIPAGTO_REVENDA integer,
    VEIPAGTO_PROPOSTA integer,
    VEIPAGTO_NEGOCIACAO integer,
    VEIPAGTO_NUMERO_PAGAMENTO integer,
    NUMERO_DAV integer,
    SINISTRO varchar(20),
    PLACA_SINISTRO varchar(10),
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
    TIPO_PEDIDO_RENAULT integer,
    CODTRIBUTACAO_ITEM integer,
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

-- Whether a legal entity's payments are withheld PIS, COFINS and CSLL ("S").
create table FAT_PESSOA_JURIDICA (
    CLIENTE integer not null,
    INCIDE_PIS_ST varchar(1),
    INCIDE_COFINS_ST varchar(1),
    INCIDE_CSLL varchar(1),
    primary key (CLIENTE)
);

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

create table FAT_DADO_ADICIONAL (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    SOLICITACAO_SERVICO varchar(70)
);
create index FAT_DADO_ADICIONAL_CONTATO on FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO);

create table FAT_MOVIMENTO_DESC_LIVRE (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(3),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    DESCRICAO varchar(250),
    HISTORICO_FATURA varchar(250)
);
create index FAT_MOVIMENTO_DESC_LIVRE_NOTA
    on FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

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
