-- General: numbering, logs, export periods and scheduled reports.

-- Other modules insert into it by position.
create table GER_NUMERADOR (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERADOR varchar(50) not null,
    TABELA varchar(50) not null,
    PROXIMO_NUMERO integer,
    primary key (EMPRESA, REVENDA, NUMERADOR, TABELA)
);

create table GER_LOG_ERRO (
    USUARIO integer,
    DTA_ERRO timestamp,
    FORMULARIO varchar(250),
    EMESSAGE varchar(4000),
    SQL varchar(4000),
    MENSAGEM varchar(4000),
    EMPRESA integer,
    REVENDA integer,
    ZAVOR_GVX varchar(1)
);

create table GER_LOG_ACESSO_MENU (
    USUARIO integer,
    EMPRESA integer,
    REVENDA integer,
    MENU integer,
    DATAHORA_ACESSO timestamp
);

-- TIPO_ALTERACAO: "I" insert, "A" change, "E" deletion.
create table GER_LOG_CADASTROS (
    LOG_CADASTROS integer not null,
    EMPRESA integer,
    REVENDA integer,
    USUARIO integer,
    DTA_ALTERACAO timestamp,
    TIPO_ALTERACAO varchar(1),
    TABELA varchar(50),
    primary key (LOG_CADASTROS)
);

create table GER_LOG_CADASTROS_ITENS (
    LOG_CADASTROS integer not null,
    CAMPO varchar(50) not null,
    VALOR_ANTERIOR varchar(400),
    VALOR_ATUAL varchar(400),
    CONTEUDO_CHAVE varchar(400),
    primary key (LOG_CADASTROS, CAMPO)
);

-- The system audit log, written by the database's own triggers. TIPO: "E" deletion, "I" insertion, "A" change;
-- USUARIO is the operating system's user, USUARIO_KORVAN the suite's.
create table GER_LOG_SISTEMA (
    LOG_NUM integer not null,
    TABELA varchar(50),
    DATA_HORA timestamp,
    TIPO varchar(1),
    COMPUTADOR varchar(100),
    USUARIO varchar(100),
    PROGRAMA varchar(100),
    USUARIO_KORVAN integer,
    primary key (LOG_NUM)
);
create index GER_LOG_SISTEMA_DATA on GER_LOG_SISTEMA (DATA_HORA);

-- The changed fields of an entry.
create table GER_LOG_SISTEMA_CLOB (
    LOG_NUM integer not null,
    CAMPO varchar(50) not null,
    VAL_ANTERIOR varchar(4000),
    VAL_POSTERIOR varchar(4000)
);
create index GER_LOG_SISTEMA_CLOB_LOG on GER_LOG_SISTEMA_CLOB (LOG_NUM);

-- The key values of an entry, by type.
create table GER_LOG_CHAVE_NUMBER (
    LOG_NUM integer not null,
    CAMPO varchar(50) not null,
    VALOR double precision
);
create index GER_LOG_CHAVE_NUMBER_LOG on GER_LOG_CHAVE_NUMBER (LOG_NUM);

create table GER_LOG_CHAVE_VARCHAR (
    LOG_NUM integer not null,
    CAMPO varchar(50) not null,
    VALOR varchar(400)
);
create index GER_LOG_CHAVE_VARCHAR_LOG on GER_LOG_CHAVE_VARCHAR (LOG_NUM);

create table GER_LOG_CHAVE_DATE (
    LOG_NUM integer not null,
    CAMPO varchar(50) not null,
    VALOR timestamp
);
create index GER_LOG_CHAVE_DATE_LOG on GER_LOG_CHAVE_DATE (LOG_NUM);

-- SUBSTITUICAO: "S" for the tax codes of tax substitution. BASE_ICM: share of the value that forms the ICMS base.
-- OPERACAO_FISCAL "1" taxed, "3" other, else exempt.
-- Export periods: one per company, dealership, menu and date range, with a movement per status change, the file that
-- finishing it produced and the last screen saved for it. TIPO of a screen row: 'T' the controls' state text, 'C' one
-- dataset's rows as JSON, under its name in CAMPO.
create table GER_PERIODO (
    ID integer not null,
    EMPRESA integer,
    REVENDA integer,
    MENU integer,
    DATA_INICIO date,
    DATA_FIM date,
    STATUS varchar(1),
    DATA_INCLUSAO timestamp,
    primary key (ID)
);

create table GER_PERIODO_MOVIMENTACAO (
    ID integer not null,
    ID_PERIODO integer,
    STATUS varchar(1),
    USUARIO integer,
    DATA_INCLUSAO timestamp,
    primary key (ID)
);

create index GER_PERIODO_MOVIMENTACAO_PER on GER_PERIODO_MOVIMENTACAO (ID_PERIODO);

create table GER_PERIODO_MOV_ARQ (
    ID integer not null,
    ID_PERIODO_MOVIMENTACAO integer,
    NOME_ARQUIVO varchar(250),
    ARQUIVO blob,
    primary key (ID)
);

create table GER_PERIODO_MOV_CONFTELA (
    ID integer not null,
    ID_PERIODO_MOVIMENTACAO integer,
    TIPO varchar(1),
    CAMPO varchar(100),
    CONFIGURACAO blob sub_type text,
    primary key (ID)
);

create index GER_PERIODO_MOV_CONFTELA_MOV on GER_PERIODO_MOV_CONFTELA (ID_PERIODO_MOVIMENTACAO);

create table GER_PERIODO_MOV_LOG (
    ID integer not null,
    ID_PERIODO_MOVIMENTACAO integer,
    TIPO varchar(1),
    CAMPO varchar(250),
    VALOR_ANTERIOR blob sub_type text,
    VALOR_ATUAL blob sub_type text,
    primary key (ID)
);

-- A scheduled report of a menu and process: its mail body, and whether the body is also the subject ("S"). A report
-- window saves its filters as the schedule of a menu and counter; the process is the scheduler's run.
create table GER_AGENDAMENTO (
    MENU integer not null,
    PROCESSO integer,
    CORPO_MENSAGEM varchar(4000),
    CORPO_NO_ASSUNTO varchar(1),
    CONFIGURACAO blob sub_type text,
    CONTADOR integer,
    FORMULARIO varchar(100),
    PANEL varchar(100),
    BOTAO varchar(100),
    EMPRESA integer,
    REVENDA integer,
    USUARIO integer,
    SITUACAO varchar(1),
    PROGRAMA varchar(100),
    -- "M" monthly. PERIODO: how the saved dates follow the day of the run ("AU", "ME", "MD", "AM", "AD", "AC").
    FREQUENCIA varchar(1),
    DIA_GERACAO varchar(2),
    HORA_GERACAO time,
    DIRETORIO varchar(250),
    PERIODO varchar(2),
    unique (MENU, CONTADOR)
);
