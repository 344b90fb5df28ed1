-- Billing: customers and sellers, and billing's own commission formulas.

create table FAT_CLIENTE (
    CLIENTE integer not null,
    NOME varchar(70),
    TIPO_COBRANCA varchar(1),
    FISJUR varchar(1),
    SEPARA_TITULO varchar(1),
    TITULO_UNICO_OS_GARANTIA varchar(1),
    COBRA_TAXA varchar(1),
    TITULO_PREVISAO varchar(1),
    -- ENDERECO_MALA: 1 the delivery address, 2 the billing one. INDICADOR_IE 9: not a taxpayer.
    UF_ENTREGA varchar(2),
    UF_COBRANCA varchar(2),
    ENDERECO_MALA integer,
    CATEGORIA integer,
    INDICADOR_IE integer,
    PRODUTOR_RURAL varchar(1),
    EH_ZONA_FRANCA_MANAUS varchar(1),
    RETER_IR varchar(1),
    PCT_IR_ACESSORIO numeric(9,4),
    PCT_IR_COMBUSTIVEL numeric(9,4),
    PCT_IR_LUBRIFICANTES numeric(9,4),
    PCT_IR_OUTROS numeric(9,4),
    PCT_IR_PECA numeric(9,4),
    PCT_IR_SERVICO numeric(9,4),
    PCT_IR_VEICULO numeric(9,4),
    BLOQUEADO_PARA_DESCONTO varchar(1),
    E_MAIL_TRABALHO varchar(100),
    E_MAIL_CASA varchar(100),
    VAL_PRIMEIRA_FATURA numeric(15,4),
    DTA_PRIMEIRA_FATURA date,
    VAL_MAIOR_FATURA numeric(15,2),
    DTA_MAIOR_FATURA date,
    VAL_ULTIMA_FATURA numeric(15,2),
    DTA_ULTIMA_FATURA date,
    VAL_ULTIMA_COMPRA numeric(15,2),
    DTA_ULTIMO_MOVIMENTO date,
    GRUPO_CLIENTE integer,
    SITUACAO_CREDITO varchar(1),
    BLOQUEIO_CREDITO varchar(1),
    LIMITE_CREDITO numeric(15,2),
    TIPO_DEPENDENTE varchar(1),
    DDD_TELEFONE integer,
    TELEFONE bigint,
    DDD_CELULAR integer,
    CELULAR bigint,
    COD_CLIENTE_SAP varchar(20),
    COMO_ABATER_TITULOS_DEVOLUCAO varchar(1),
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

create table FAT_PESSOA_FISICA (
    CLIENTE integer not null,
    DDD_COMERCIAL varchar(4),
    TELEFONE_COMERCIAL varchar(15),
    INSCRICAO_ESTADUAL varchar(20),
    CPF numeric(11,0),
    primary key (CLIENTE)
);

-- Whether a legal entity's payments are withheld PIS, COFINS and CSLL ("S").
create table FAT_PESSOA_JURIDICA (
    CLIENTE integer not null,
    INCIDE_PIS_ST varchar(1),
    INCIDE_COFINS_ST varchar(1),
    INCIDE_CSLL varchar(1),
    INSCRICAO_ESTADUAL varchar(20),
    EH_ORGAO_PUBLICO varchar(1),
    DDD_LOCADOR varchar(4),
    TELEFONE_LOCADOR varchar(15),
    CGC numeric(14,0),
    primary key (CLIENTE)
);

create table FAT_CATEGORIA_CLIENTE (
    CATEGORIA integer not null,
    CONSUMIDOR_FINAL varchar(1),
    primary key (CATEGORIA)
);

-- A customer's addresses, and which automatic mails each receives ("S").
create table FAT_CLIENTE_EMAIL (
    CLIENTE integer not null,
    E_MAIL varchar(100) not null,
    RECEBE_EMAIL_TITULOS_RECEBER varchar(1),
    RECEBE_EMAIL_TITULOS_PAGAR varchar(1),
    primary key (CLIENTE, E_MAIL)
);

alter table FAT_CLIENTE
    add PCT_DESCONTO numeric(9,4),
    add SEGMENTO_PADRAO integer,
    -- 'S': the customer takes SMS messages on the mobile number.
    add ACEITA_SMS varchar(1);

create table FAT_SEGMENTO (
    SEGMENTO integer not null,
    PCTO_DESC_PERMITIDO numeric(9,4),
    primary key (SEGMENTO)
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

alter table FAT_CLIENTE
    add ENQUADRADO_NO_SIMPLES varchar(1),
    add CEP_ENTREGA varchar(9),
    add CEP_COBRANCA varchar(9),
    add DTA_CADASTRO date,
    add ENDERECO_COBRANCA integer,
    add LOGRADOURO_ENTREGA varchar(100),
    add MUNICIPIO_ENTREGA varchar(70),
    add LOGRADOURO_COBRANCA varchar(100),
    add MUNICIPIO_COBRANCA varchar(70);

alter table FAT_PESSOA_FISICA
    add DTA_NASC date;

alter table FAT_PESSOA_JURIDICA
    add DTA_FUNDACAO date;

create table FAT_CLIENTE_ENDERECO (
    CLIENTE integer not null,
    NRO_ENDERECO integer not null,
    CEP varchar(9),
    UF varchar(2),
    primary key (CLIENTE, NRO_ENDERECO)
);

create table FAT_CEP (
    CEP varchar(9) not null,
    COD_MUNICIPIO varchar(7),
    UF varchar(2),
    primary key (CEP)
);

-- The second billing module's registers.

-- Billing's own commission formulas, folded line by line in the order of SEQUENCIA. OPERADOR "+", "-", "*", "/"
-- or "%"; REFERENCIA "C" the field code CAMPO, "F" the formula OUTRA_FORMULA.
create table FAT_FORMULA_COMISSAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    FORMULA integer not null,
    DES_FORMULA varchar(60),
    primary key (EMPRESA, REVENDA, FORMULA)
);

create table FAT_LINHA_FORMULA_COMIS (
    EMPRESA integer not null,
    REVENDA integer not null,
    FORMULA integer not null,
    SEQUENCIA integer not null,
    OPERADOR varchar(1),
    REFERENCIA varchar(1),
    CAMPO varchar(3),
    VALOR_PERCENTUAL numeric(15,4),
    OUTRA_FORMULA integer,
    primary key (EMPRESA, REVENDA, FORMULA, SEQUENCIA)
);

create table FAT_COMISSAO_VENDAS (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    GRUPO_DESCONTO integer not null,
    TIPO_TRANSACAO varchar(3) not null,
    CATEGORIA integer not null,
    DEPARTAMENTO integer not null,
    SECAO integer not null,
    MODALIDADE varchar(1) not null,
    TIPO_ITEM varchar(1) not null,
    CATEGORIA_ITEM integer not null,
    VEI_NOVO_USADO varchar(1) not null,
    VENDEDOR integer not null,
    FORMULA integer,
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO, GRUPO_DESCONTO, TIPO_TRANSACAO, CATEGORIA, DEPARTAMENTO, SECAO,
        MODALIDADE, TIPO_ITEM, CATEGORIA_ITEM, VEI_NOVO_USADO, VENDEDOR)
);

create table FAT_COMISSAO_MECANICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_OS varchar(3) not null,
    CATEGORIA_OS integer not null,
    CATEGORIA_SERVICO integer not null,
    MECANICO integer not null,
    FORMULA integer,
    primary key (EMPRESA, REVENDA, TIPO_OS, CATEGORIA_OS, CATEGORIA_SERVICO, MECANICO)
);

create table FAT_COMISSAO_CHEFIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_FUNCIONARIO varchar(1) not null,
    DEPARTAMENTO integer not null,
    SECAO integer not null,
    TIPO_ITEM varchar(1) not null,
    CATEGORIA_ITEM integer not null,
    VEI_NOVO_USADO varchar(1) not null,
    FORMULA integer,
    primary key (EMPRESA, REVENDA, TIPO_FUNCIONARIO, DEPARTAMENTO, SECAO, TIPO_ITEM, CATEGORIA_ITEM, VEI_NOVO_USADO)
);

create table FAT_COMISSAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    COD_COMISSAO integer not null,
    DES_COMISSAO varchar(60),
    primary key (EMPRESA, REVENDA, COD_COMISSAO)
);

-- The billing's formulas of differentiated commission, one kind of formula each.
create table FAT_COMISSAO_DIFERENCIADA (
    EMPRESA integer not null,
    REVENDA integer not null,
    COD_COMISSAO integer not null,
    TIPO varchar(1),
    DES_COMISSAO varchar(60),
    primary key (EMPRESA, REVENDA, COD_COMISSAO)
);

create table FAT_COMISSAO_VARIAVEL (
    EMPRESA integer not null,
    REVENDA integer not null,
    COD_COMISSAO integer not null,
    SEQUENCIA integer not null,
    VAL_INICIAL numeric(15,2),
    VAL_FINAL numeric(15,2),
    PCT_COMISSAO numeric(9,4),
    primary key (EMPRESA, REVENDA, COD_COMISSAO, SEQUENCIA)
);

create table FAT_REG_VEN_TIPO_FROTA (
    EMPRESA integer not null,
    REVENDA integer not null,
    VENDEDOR integer not null,
    REGIAO integer not null,
    TIPO_FROTA integer not null,
    primary key (EMPRESA, REVENDA, VENDEDOR, REGIAO, TIPO_FROTA)
);

create table FAT_CAMPOS_OBRIGATORIOS (
    TABELA varchar(31) not null,
    CAMPO varchar(31) not null,
    DESCRICAO varchar(60),
    primary key (TABELA, CAMPO)
);

-- OBRIGA_CAMPOS_CLI_*: "S" when the mandatory client fields apply to customers of that kind.
create table FAT_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OBRIGA_CAMPOS_CLI_ESPECIAL varchar(1),
    OBRIGA_CAMPOS_CLI_NORMAL varchar(1),
    OBRIGA_CAMPOS_CLI_PROSPECCAO varchar(1),
    OBRIGA_CAMPOS_CLI_LISTA_NEGRA varchar(1),
    OBRIGA_CAMPOS_CLI_OURO varchar(1),
    OBRIGA_CAMPOS_CLI_PRATA varchar(1),
    OBRIGA_CAMPOS_CLI_BRONZE varchar(1),
    primary key (EMPRESA, REVENDA)
);

-- The special-customer tier ("1" to "3", "N" none) and since when.
alter table FAT_CLIENTE
    add TIPOCLI varchar(1),
    add DTA_INCLUSAO_ESPECIAL date;

alter table FAT_CLIENTE
    add PAIS_CELULAR integer;

-- The customer's pool mark.
alter table FAT_CLIENTE
    add BOLSAO varchar(20);

-- ENVIADO_DATALAKE "S": the customer, or the note, has reached the data lake.
alter table FAT_CLIENTE
    add DDD_FAX varchar(4),
    add FAX varchar(15),
    add CODIGO_PAIS integer,
    add NOME_PAIS varchar(60),
    add CLIENTE_ESTRANGEIRO varchar(1),
    add TIPOVIA_ENTREGA integer,
    add COMPLEMENTO_ENTREGA varchar(60),
    add BAIRRO_ENTREGA varchar(60),
    add NUMERO_ENTREGA varchar(10),
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

-- FORMACAO_ACADEMICA 1 elementary school to 9; ESTADO_CIVIL 0 single to 8.
alter table FAT_PESSOA_FISICA
    add IDENTIDADE varchar(20),
    add CARTEIRA_HABILITACAO numeric(15,0),
    add SEXO varchar(1),
    add FORMACAO_ACADEMICA integer,
    add CARGO varchar(60),
    add ESTADO_CIVIL integer;

alter table FAT_PESSOA_JURIDICA
    add INSCRICAO_MUNICIPAL varchar(20),
    add BC_REDUZ varchar(1);

alter table FAT_CLIENTE
    add PRODUTOR_RURAL_OPT_FOLHAPAG varchar(1),
    add PRODUTOR_RURAL_SEM_CONTRA_NOTA varchar(1),
    add EH_MEI varchar(1);

-- The sources that supply parts.
create table FAT_FONTE (
    FONTE integer not null,
    DES_FONTE varchar(60),
    CNPJ varchar(14),
    primary key (FONTE)
);

alter table FAT_CLIENTE add DIASFAT_RECON integer;
