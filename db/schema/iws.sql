-- The queue of requests to the integration service, and its answers.

create table IWS_COMANDO (
    ID integer not null,
    PROCESSO varchar(30),
    COMPLEMENTO_SQL varchar(250),
    STATUS varchar(20),
    primary key (ID)
);

create table IWS_SAP_RETORNO (
    ID_REGISTRO varchar(30) not null,
    MESSAGE_V1 varchar(50),
    MESSAGE_V2 varchar(50),
    MESSAGE_V3 varchar(50),
    MESSAGE_V4 varchar(50),
    primary key (ID_REGISTRO)
);
