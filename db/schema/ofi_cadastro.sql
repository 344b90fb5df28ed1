-- Workshop: mechanics, services and their kinds, parameters, fleets, maintenance contracts and service cycles.

create table OFI_MECANICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    MECANICO integer not null,
    USUARIO integer,
    primary key (EMPRESA, REVENDA, MECANICO)
);

create table OFI_CATEGORIA_OS (
    EMPRESA integer not null,
    REVENDA integer not null,
    CATEGORIA_OS integer not null,
    DES_CATEGORIA varchar(70),
    primary key (EMPRESA, REVENDA, CATEGORIA_OS)
);

create table OFI_CATEGORIA_SERVICO (
    EMPRESA integer not null,
    CATEGORIA_SERVICO integer not null,
    DES_CATEGORIA varchar(70),
    primary key (EMPRESA, CATEGORIA_SERVICO)
);

create table OFI_REVISAO_SERVICO (
    TIPO_REVISAO_SERVICO integer not null,
    DES_REVISAO_SERVICO varchar(70),
    primary key (TIPO_REVISAO_SERVICO)
);

create table OFI_SERVICO (
    EMPRESA integer not null,
    SERVICO integer not null,
    CATEGORIA_SERVICO integer,
    primary key (EMPRESA, SERVICO)
);

-- TIPO_SERVICO is the dealership's code of a kind of service, a text such as "GF" for factory warranty;
-- TIPO_SERVICO_OS: "E" external, "I" internal, "G" warranty, "R" service review.
create table OFI_TIPO_SERVICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_SERVICO varchar(5) not null,
    TIPO_SERVICO_OS varchar(1),
    primary key (EMPRESA, REVENDA, TIPO_SERVICO)
);

create table OFI_FICHA_SEGUIMENTO (
    CHASSI varchar(30) not null,
    ANO_FABRICACAO integer,
    ANO_MODELO integer,
    EMPRESA integer,
    MODELO varchar(20),
    EDICAO varchar(20),
    PROG_REVISAO_SERIE varchar(1),
    DTA_PRIMEIRA_VENDA date,
    DTA_VENDA date,
    IDENTIFICACAO varchar(30),
    COMBUSTIVEL integer,
    primary key (CHASSI)
);

create table OFI_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    UTILIZA_GAR_RECALL varchar(1),
    OS_GARANTIA_FABRICA varchar(1),
    FABRICANTE integer,
    AGENDA_DIAS_LEMBRAR integer,
    AGENDA_DIAS_PREAGENDA integer,
    AGENDA_DIAS_TOLER_PRE integer,
    AGENDA_DIAS_TOLER_LEM integer,
    FORMA_CONTATO integer,
    primary key (EMPRESA, REVENDA)
);

alter table OFI_PARAMETRO
    add ENCERRAR_OS_POR_SOLICITACAO varchar(1);

alter table OFI_FICHA_SEGUIMENTO
    add PACOTE varchar(20),
    add PORTAS integer;

alter table OFI_PARAMETRO
    add TIPO_CONTATO integer,
    add SUB_TIPO_CONTATO integer,
    add ORIGEM_TRAFEGO integer,
    add BLOQUEAR_CLIENTE_SEM_CREDITO varchar(1),
    add BLOQUEAR_SEM_ORCAMENTO varchar(1),
    add BLOQUEAR_PF_SEM_PASSAGEM integer,
    add BLOQUEAR_PJ_SEM_PASSAGEM integer,
    add BLOQUEAR_OS_ZERADA varchar(1);

alter table OFI_PARAMETRO
    add ATUALIZAR_ITEM_PENDENTE varchar(1);

create table OFI_TIPO_FROTA (
    TIPO_FROTA integer not null,
    DESCRICAO varchar(60),
    primary key (TIPO_FROTA)
);

alter table OFI_PARAMETRO add CUSTO_MAODEOBRA numeric(15,2);

-- Maintenance contracts and the chassis they cover; a contract without a final date is in force from its start on.
create table OFI_CONTRATO_MANUTENCAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTRATO integer not null,
    DTA_INICIAL date,
    DTA_FINAL date,
    primary key (EMPRESA, REVENDA, CONTRATO)
);

create table OFI_CONTRATO_CHASSI (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTRATO integer not null,
    CHASSI varchar(30) not null,
    primary key (EMPRESA, REVENDA, CONTRATO, CHASSI)
);

-- The periodic-service plans: the cycles that the car makers prescribe and the plan of each followed vehicle.
alter table OFI_PARAMETRO
    add USAR_DTAENTREGA_CICLODEVIDA varchar(1);

alter table OFI_FICHA_SEGUIMENTO
    add REVENDA integer,
    add DTA_ENTREGA date,
    add GRUPO_MANUTENCAO integer,
    add KM_ATUAL integer,
    add KM_MEDIA integer,
    add DTA_ATUALIZACAO_KM timestamp,
    add DTA_ULTIMA_REVISAO date,
    add DIF_KM_REVISAO integer,
    add QTD_MESES_ULTIMA_REVISAO integer,
    -- "K": the next service falls due by mileage first; "T": by time.
    add TIPO_PERIODICO varchar(1),
    add TIPO_FROTA integer;

alter table OFI_REVISAO_SERVICO
    add CONSIDERA_CLASSIFICAO_VEICULO varchar(1);

alter table OFI_SERVICO
    add MAODEOBRA varchar(20);

create table OFI_CICLO_MODELO (
    ID integer not null,
    MARCA varchar(10),
    MODELO varchar(20),
    DES_FAMILIA varchar(70),
    primary key (ID)
);

create table OFI_CICLO_TAB_PERIODICOS (
    ID integer not null,
    DESCRICAO varchar(70),
    -- "S": a realised revision restarts the count of months and mileage.
    REVISAO_RESETA_DATA varchar(1),
    primary key (ID)
);

create table OFI_CICLO_MODELO_ANO (
    ID_CICLO_MODELO integer not null,
    ID_PERIODICO integer not null,
    ANO_INI integer not null,
    ANO_FIM integer,
    DTA_VENDA_INI date,
    DTA_VENDA_FIM date,
    primary key (ID_CICLO_MODELO, ID_PERIODICO, ANO_INI)
);

create table OFI_CICLO_TAB_PERIODICOS_ITENS (
    ID_CICLO_TAB_PERIODICO integer not null,
    TIPO_REVISAO_SERVICO integer not null,
    GRUPO_MANUTENCAO integer not null,
    KM integer,
    QTD_MESES integer,
    MAODEOBRA varchar(20),
    primary key (ID_CICLO_TAB_PERIODICO, TIPO_REVISAO_SERVICO, GRUPO_MANUTENCAO)
);

create table OFI_FICHA_PERIODICOS (
    CHASSI varchar(30) not null,
    TIPO_REVISAO integer not null,
    KILOMETRAGEM integer,
    QTD_MESES integer,
    -- "P" pending, "R" realised.
    STATUS varchar(1),
    DTA_PREVISTA date,
    DTA_REALIZACAO date,
    -- "A" automatic, "M" manual.
    TIPO_LCTO varchar(1),
    EMPRESA_CONTATO integer,
    REVENDA_CONTATO integer,
    CONTATO integer,
    primary key (CHASSI, TIPO_REVISAO)
);

create table OFI_FICHA_PROPRIETARIO (
    CHASSI varchar(30) not null,
    CLIENTE integer not null,
    PROPRIETARIO_ATUAL varchar(1),
    primary key (CHASSI, CLIENTE)
);

create table OFI_TAMANHO_FROTA (
    TAMANHO_FROTA integer not null,
    MINIMO integer,
    MAXIMO integer,
    primary key (TAMANHO_FROTA)
);

-- The NBS code of the services of a category.
alter table OFI_CATEGORIA_SERVICO
    add COD_NBS integer;

-- The labour operations of the workshop's price list.
create table OFI_MAODEOBRA (
    EMPRESA integer not null,
    MAODEOBRA varchar(20) not null,
    DES_RESUMIDA varchar(100),
    primary key (EMPRESA, MAODEOBRA)
);

alter table OFI_FICHA_SEGUIMENTO
    add PLACA varchar(10);

-- The least share of a warranty service's standard time that must be recorded before it closes.
create table OFI_PARAMETRO_CDT (
    EMPRESA integer not null,
    REVENDA integer not null,
    PERC_MIN_TRAB_OS_GAR numeric(9,4),
    primary key (EMPRESA, REVENDA)
);
