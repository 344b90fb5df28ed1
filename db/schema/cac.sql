-- Customer contacts.

-- FERIADO_NACIONAL: "S" when only national holidays count.
create table CAC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    FERIADO_NACIONAL varchar(1),
    UTILIZAR_NRO_CONTATOS varchar(1),
    MOSTRAR_CAMPANHAS varchar(1),
    HORA_ALERTA_INI integer,
    HORA_ALERTA_FIM integer,
    INTEGRACAO_CENTRAL_TELEFONICA varchar(1),
    ENVIAR_MENSAGEM_SMS varchar(1),
    FORMA_CONTATO_CON integer,
    TIPO_CONTATO_CON integer,
    SUB_TIPO_CONTATO_CON integer,
    ORIGEM_TRAFEGO_CON integer,
    FORMA_CONTATO_SEG integer,
    TIPO_CONTATO_SEG integer,
    SUB_TIPO_CONTATO_SEG integer,
    ORIGEM_TRAFEGO_SEG integer,
    primary key (EMPRESA, REVENDA)
);

create table CAC_TIPO_CONTATO (
    EMPRESA integer not null,
    TIPO_CONTATO integer not null,
    DES_TIPO_CONTATO varchar(70),
    primary key (EMPRESA, TIPO_CONTATO)
);

create table CAC_CONTATO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CLIENTE integer,
    TIPO_CONTATO integer,
    TIPO_REVISAO_SERVICO integer,
    USUARIO_ABRIU integer,
    ORIGEM varchar(1),
    ATIVO_PASSIVO varchar(1),
    DTA_CONTATO timestamp,
    DEPARTAMENTO integer,
    FORMA_CONTATO integer,
    NRO_OS integer,
    SITUACAO varchar(1),
    DES_CONTATO varchar(250),
    SUB_TIPO_CONTATO integer,
    USUARIO_ENCAMINHADO_ORIGINAL integer,
    USUARIO_ENCAMINHADO integer,
    FORMA_CADASTRO varchar(1),
    ANO_AGENDAMENTO integer,
    MES_AGENDAMENTO integer,
    ORIGEM_TRAFEGO integer,
    CHASSI varchar(30),
    CAMPANHA integer,
    CONTATO_REPARO_PEND integer,
    EMPRESA_REPARO_PEND integer,
    REVENDA_REPARO_PEND integer,
    DTA_NOVO_CONTATO timestamp,
    DTA_FECHAMENTO timestamp,
    CONTATO_POSVENDA integer,
    AGENDA_PESQUISA integer,
    RETORNO_CAMPANHA integer,
    DDD_1 integer,
    TELEFONE_1 bigint,
    ORDER_ID_AUTO_BUSCA integer,
    primary key (EMPRESA, REVENDA, CONTATO)
);
create index CAC_CONTATO_DATA on CAC_CONTATO (EMPRESA, REVENDA, DTA_CONTATO);

create table CAC_FORMA_CONTATO (
    EMPRESA integer not null,
    FORMA_CONTATO integer not null,
    INDICADOR_PRESENCA integer,
    primary key (EMPRESA, FORMA_CONTATO)
);

create table CAC_CAMPANHA (
    EMPRESA integer not null,
    CAMPANHA integer not null,
    DES_CAMPANHA varchar(250),
    TIPO varchar(1),
    DESTINO varchar(1),
    DTA_VALIDADE_INI date,
    DTA_VALIDADE_FIM date,
    primary key (EMPRESA, CAMPANHA)
);

-- A customer's answers to questionnaires.
create table CAC_RESPOSTA (
    EMPRESA integer,
    REVENDA integer,
    CLIENTE integer,
    QUESTIONARIO integer,
    RESPOSTA integer,
    DTA_RESPOSTA timestamp,
    MOTIVO integer
);
create index CAC_RESPOSTA_CLIENTE on CAC_RESPOSTA (CLIENTE, QUESTIONARIO);

-- The follow-ups of a contact.
create table CAC_PROVIDENCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    PROVIDENCIA integer not null,
    USUARIO integer,
    FORMA_CONTATO integer,
    TIPO_PROVIDENCIA varchar(1),
    SUB_TIPO_PROVIDENCIA varchar(1),
    DTA_PROVIDENCIA timestamp,
    DES_PROVIDENCIA varchar(250),
    ATIVO_PASSIVO varchar(1),
    USUARIO_ENCAMINHADO integer,
    primary key (EMPRESA, REVENDA, CONTATO, PROVIDENCIA)
);

create table CAC_AGENDA_PESQUISA (
    EMPRESA integer not null,
    REVENDA integer not null,
    AGENDA_PESQUISA integer not null,
    TIPO_PESQUISA integer,
    primary key (EMPRESA, REVENDA, AGENDA_PESQUISA)
);
create index CAC_CONTATO_CLIENTE on CAC_CONTATO (CLIENTE);

-- What the parts stock movement reads and writes besides.
alter table CAC_CONTATO
    add RESULTADO varchar(1);

-- 'S': the customer is told by SMS when a part asked for arrives.
alter table CAC_PARAMETRO
    add SMS_PECA_REQ varchar(1);
