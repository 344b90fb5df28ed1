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

-- Visits planned for fleet customers, the contacts that SMS messages record, and the special-customer tiers.
alter table CAC_CONTATO
    add TIPO_FROTA integer,
    add TIPO_SISTEMATICA varchar(10),
    add PAIS_CELULAR_SMS integer,
    add DDD_CELULAR_SMS integer,
    add CELULAR_SMS bigint,
    add TIPO_SMS varchar(10),
    add CAMPANHA_RECALL varchar(30),
    add CONTATO_ORIGEM_SMS integer;

alter table CAC_PROVIDENCIA
    add TIPO_FROTA integer,
    add PROVIDENCIA_ENCERRADA varchar(1);

alter table CAC_PARAMETRO
    add CLASSIFICA_CLIENTE_ESPECIAL varchar(1),
    add NRO_VEICULO_C1 integer,
    add NRO_VEICULO_C2 integer,
    add NRO_VEICULO_C3 integer,
    add PERIODO_AQUISICAO_C1 integer,
    add PERIODO_AQUISICAO_C2 integer,
    add PERIODO_AQUISICAO_C3 integer,
    add CONDICAO_C1 integer,
    add CONDICAO_C2 integer,
    add CONDICAO_C3 integer,
    add MARCA_C1 varchar(500),
    add MARCA_C2 varchar(500),
    add MARCA_C3 varchar(500),
    add MODELO_C1 varchar(1000),
    add MODELO_C2 varchar(1000),
    add MODELO_C3 varchar(1000),
    add LOCAL_COMPRA_C1 varchar(500),
    add LOCAL_COMPRA_C2 varchar(500),
    add LOCAL_COMPRA_C3 varchar(500),
    add TIPO_VEICULO_C1 varchar(10),
    add TIPO_VEICULO_C2 varchar(10),
    add TIPO_VEICULO_C3 varchar(10),
    add REVISAO_C1 varchar(1),
    add REVISAO_C2 varchar(1),
    add REVISAO_C3 varchar(1);

create table CAC_INTERESSE (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    INTERESSE integer not null,
    POSSIBILIDADE_FECHAR integer,
    primary key (EMPRESA, REVENDA, CONTATO, INTERESSE)
);

create table CAC_CONTATO_LEAD (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    primary key (EMPRESA, REVENDA, CONTATO)
);

-- Days between visits by fleet-size class and buying propensity.
create table CAC_FREQUENCIA_VISITA (
    TAMANHO_FROTA integer not null,
    PROPENSAO_COMPRA integer not null,
    FREQUENCIA integer,
    primary key (TAMANHO_FROTA, PROPENSAO_COMPRA)
);

create table CAC_FREQUENCIA_VISITA_REGIAO (
    REGIAO integer not null,
    TAMANHO_FROTA integer not null,
    PROPENSAO_COMPRA integer not null,
    FREQUENCIA integer,
    primary key (REGIAO, TAMANHO_FROTA, PROPENSAO_COMPRA)
);

-- The SMS messages: which kinds each dealership sends, with which letter, and the messages waiting for the gateway.
alter table CAC_PARAMETRO
    add SMS_ABERTURA_OS varchar(1),
    add SMS_ABERTURA_OS_CARTA integer,
    add SMS_INICIO_OS varchar(1),
    add SMS_INICIO_OS_CARTA integer,
    add SMS_CONCLUSAO_OS varchar(1),
    add SMS_CONCLUSAO_OS_CARTA integer,
    add SMS_PECA_REQ_CARTA integer,
    add SMS_ORCAMENTO varchar(1),
    add SMS_ORCAMENTO_CARTA integer,
    add SMS_SEGURO varchar(1),
    add SMS_SEGURO_CARTA integer,
    add SMS_REVISAO varchar(1),
    add SMS_REVISAO_CARTA integer,
    add SMS_ANIVER varchar(1),
    add SMS_ANIVER_CARTA integer,
    add SMS_RECALL varchar(1),
    add SMS_RECALL_CARTA integer,
    add SMS_AGENDA varchar(1),
    add SMS_AGENDA_CARTA integer,
    add SMS_ENTREGA_VEI varchar(1),
    add SMS_ENTREGA_VEI_CARTA integer,
    add SMS_OS_EXTERNA varchar(1),
    add SMS_OS_INTERNA varchar(1),
    add SMS_OS_GARANTIA varchar(1),
    add SMS_OS_REVISAO varchar(1),
    add TIPO_CONTATO_SMS integer,
    add SUB_TIPO_CONTATO_SMS integer,
    add ORIGEM_TRAFEGO_SMS integer,
    add FORMA_CONTATO_SMS integer,
    add PAIS_CELULAR_PADRAO integer,
    -- Hours before a workshop appointment that its reminder goes.
    add SMS_AGENDA_TEMPO integer,
    add SMS_ENTREGA_HORA time;

alter table CAC_CONTATO
    add SMS varchar(1),
    add STATUS_SMS varchar(10);

alter table CAC_PROVIDENCIA
    add POSSIBILIDADE_FECHAR integer,
    add AGENDA_TIPO_PROV varchar(1),
    add SMS varchar(1),
    add PAIS_CELULAR_SMS integer,
    add DDD_CELULAR_SMS integer,
    add CELULAR_SMS bigint,
    add STATUS_SMS varchar(10),
    add TIPO_SMS varchar(10);

create table CAC_TEXTO_CARTA (
    EMPRESA integer not null,
    TEXTO_CARTA integer not null,
    TEXTO varchar(2000),
    primary key (EMPRESA, TEXTO_CARTA)
);

alter table CAC_CONTATO
    add CONTATO_FORD varchar(30);
