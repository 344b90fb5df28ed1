-- General: users, groups, menus and their rights, approvals, sessions, messages and saved layouts.

create table GER_GRUPO (
    GRUPO integer not null,
    DES_GRUPO varchar(70),
    TRANSACOES_EMITIR_NOTA varchar(1000),
    primary key (GRUPO)
);

-- SENHA is enciphered. IP marks the workstation of a user who may have only one session.
create table GER_USUARIO (
    USUARIO integer not null,
    LOGIN varchar(15),
    NOME varchar(70),
    SENHA varchar(400),
    EMAIL varchar(150),
    CPF varchar(14),
    CODIGO_FUNCIONAL varchar(20),
    ATIVO varchar(1),
    BLOQUEADO varchar(1),
    STATUS varchar(10),
    GRUPO integer,
    GERENTE integer,
    RAMAL_TELEFONICO varchar(20),
    SKIN varchar(50),
    TEMPO_MAXIMO integer,
    IP varchar(45),
    IP_BLOQUEIO varchar(45),
    UTILIZAR_SESSAO_UNICA varchar(1),
    RECEBE_ACAO_CORRETIVA varchar(1),
    ALTERA_SENHA_PRIMEIRO_ACESSO varchar(1),
    DTA_ULT_TROCA_SENHA date,
    DTA_DIGITACAO_SENHA_ERRADA date,
    NRO_DIGITACAO_SENHA_ERRADA integer,
    PCTDESC_PERMITIDO double precision,
    PCTDESC_PERMITIDO_MO double precision,
    LIMITE_CREDITO double precision,
    POLITICA_VENDAPC varchar(1),
    PER_MARGEM_MIN_RENT_ATACADO double precision,
    PER_MARGEM_MIN_RENT_VAREJO double precision,
    TRANSACOES_EMITIR_NOTA varchar(1000),
    INTERVALO_MSG integer,
    -- "M": the user is not told of approvals.
    TIPO_TELA_AUTORIZACAO varchar(1),
    primary key (USUARIO)
);
create index GER_USUARIO_LOGIN on GER_USUARIO (LOGIN);

create table GER_USUARIO_REVENDA (
    USUARIO integer not null,
    EMPRESA integer not null,
    REVENDA integer not null,
    PADRAO varchar(1),
    CAIXA integer,
    IMPRESSORA integer,
    VISUALIZAR_VENDEDORES varchar(1),
    primary key (USUARIO, EMPRESA, REVENDA)
);

create table GER_USUARIO_HISTORICO (
    USUARIO integer,
    DTA_SENHA timestamp,
    SENHA varchar(400)
);
create index GER_USUARIO_HISTORICO_USUARIO on GER_USUARIO_HISTORICO (USUARIO);

create table GER_FUNCAO_USUARIO (
    USUARIO integer not null,
    FUNCAO integer not null,
    primary key (USUARIO, FUNCAO)
);

create table GER_MENU (
    MENU integer not null,
    MENU_PAI integer,
    ATIVO varchar(1),
    TIPO_TELA varchar(1),
    primary key (MENU)
);

create table GER_GRUPO_MENU (
    GRUPO integer not null,
    MENU integer not null,
    primary key (GRUPO, MENU)
);

create table GER_USUARIO_MENU (
    USUARIO integer not null,
    MENU integer not null,
    EMPRESA integer not null,
    REVENDA integer not null,
    -- 'L': the menu opens on the web.
    PRIVILEGIO varchar(1),
    primary key (USUARIO, MENU, EMPRESA, REVENDA)
);

-- The menus, and so the systems, that a dealership runs on the web.
create table GER_CONTROLE_MENU (
    MENU integer not null,
    EMPRESA integer not null,
    REVENDA integer not null,
    primary key (MENU, EMPRESA, REVENDA)
);

create table GER_APROVACAO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    FUNCAO integer,
    APROVACAO integer,
    USUARIO_APROV integer,
    APROVADO varchar(1),
    USUARIO_SOLIC integer,
    ITEM_TOLMIR integer,
    ITEM_DRAVEL integer
);

-- ACERTA_ESTOQUE: "S" while the session runs the stock count.
create table GER_SESSAO_USUARIO (
    ID bigint not null,
    USUARIO integer,
    DTA_VALIDADE timestamp,
    NOME_APLICATIVO varchar(100),
    EMPRESA integer,
    REVENDA integer,
    ID_BANCO bigint,
    ACERTA_ESTOQUE varchar(1),
    primary key (ID)
);

-- Internal mail, a row per recipient. SITUACAO: "N" new, "L" read, "E" in the trash, "D" deleted from it.
-- SITUACAO_ORIGEM: "E" once removed from the sender's box.
create table GER_MENSAGEM (
    DTA_MENSAGEM timestamp,
    USUARIO_ORIGEM integer,
    USUARIO_DESTINO integer,
    ASSUNTO varchar(100),
    MENSAGEM varchar(2000),
    SITUACAO varchar(1),
    SITUACAO_ORIGEM varchar(1)
);
create index GER_MENSAGEM_DESTINO on GER_MENSAGEM (USUARIO_DESTINO, DTA_MENSAGEM);

-- The values that a user last left in a window.
create table GER_DEFAULT (
    EMPRESA integer not null,
    REVENDA integer not null,
    FORMULARIO varchar(100) not null,
    USUARIO integer not null,
    CONTADOR integer not null,
    CONFIGURACAO blob sub_type text,
    -- The name of a saved query.
    TITULO varchar(100),
    primary key (EMPRESA, REVENDA, FORMULARIO, USUARIO, CONTADOR)
);

-- The last four are comma lists; an empty one passes everybody. SITUACAO: "H" in homologation, "L" released.
create table GER_PROJETOS (
    PROJETO varchar(10),
    DESCRICAO varchar(250),
    ATIVO varchar(1),
    TIPO varchar(1),
    SITUACAO varchar(1),
    USUARIO varchar(1000),
    EMPRESA_REVENDA varchar(1000),
    TIPO_MARCA varchar(50),
    MARCA varchar(250)
);

-- A user's layouts of one grid view; CONTADOR 0 is the one restored when the view first shows.
create table GER_GRID_USUARIO (
    USUARIO integer not null,
    NOME_UNIT varchar(100) not null,
    NOME_GRID varchar(100) not null,
    CONTADOR integer not null,
    DES_CONFIGURACAO varchar(60),
    OBSERVACAO blob sub_type text,
    CONFIGURACAO blob,
    primary key (USUARIO, NOME_UNIT, NOME_GRID, CONTADOR)
);

-- A user's columns of one plain grid. FIXO: "S" for a frozen column.
create table GER_USUARIO_GRID (
    USUARIO integer not null,
    NOME_UNIT varchar(100) not null,
    NOME_GRID varchar(100) not null,
    NOME_CAMPO varchar(60) not null,
    POSICAO integer,
    LARGURA integer,
    FIXO varchar(1),
    TITULO_CAMPO varchar(200),
    primary key (USUARIO, NOME_UNIT, NOME_GRID, NOME_CAMPO)
);

-- TRATAMENTO 'A': whoever asked for an approval of the function is told of the answer.
create table GER_FUNCAO (
    FUNCAO integer not null,
    TRATAMENTO varchar(1),
    DES_FUNCAO varchar(100),
    primary key (FUNCAO)
);

alter table GER_APROVACAO
    add CONDICAO integer,
    add VAL_SOLICITADO numeric(15,2);

alter table GER_USUARIO_REVENDA
    add NOTIFICACAO_PECA varchar(1);

-- The salespeople's daily visit quota and the month's closing day of the calendar.
alter table GER_USUARIO
    add QTD_VISITAS_DIA integer;

-- The printer of packing lists of each user.
create table GER_USUARIO_ROMANEIO (
    EMPRESA integer not null,
    REVENDA integer not null,
    USUARIO integer not null,
    IMPRESSORA integer,
    primary key (EMPRESA, REVENDA, USUARIO)
);

alter table GER_APROVACAO
    add DTA_INCLUSAO timestamp;

-- An approval request: the values asked for parts and labour, and the value approved.
alter table GER_APROVACAO
    add VAL_SOLICITADO_MO numeric(15,2),
    add PER_SOLICITADO numeric(9,4),
    add PER_SOLICITADO_MO numeric(9,4),
    add VAL_APROVADO numeric(15,2);

-- "L" when the user asks for approvals on the request screen.
alter table GER_USUARIO add TIPO_TELA_SOLICITACAO varchar(1);
