-- General: companies, dealerships, users and their rights, sessions, numbering and logs.

-- One row. ATUALIZADO: "N" while the monthly converter has not run.
create table GER_DBVERSAO (
    VERSAO varchar(20),
    ATUALIZADO varchar(1)
);

-- The row of company 1 also holds what concerns the whole database.
create table GER_EMPRESA (
    EMPRESA integer not null,
    AUTENTICACAO_FEDERADA varchar(1),
    TENANT_ID varchar(100),
    APPLICATION_ID varchar(100),
    URL_CALLBACK_WEB varchar(250),
    URL_CALLBACK_DESKTOP varchar(250),
    ESCOPO_AUTH_FEDERADA varchar(250),
    BASE_PRODUCAO varchar(1000),
    ULTIMA_ATUALIZACAO_SESSAO timestamp,
    primary key (EMPRESA)
);

-- The password policy of dealership 1.1 holds for all.
create table GER_REVENDA (
    EMPRESA integer not null,
    REVENDA integer not null,
    RAZAO_SOCIAL varchar(70),
    NOME_FANTASIA varchar(70),
    USA_NOME_FANTASIA_RODAPE varchar(1),
    CNPJ varchar(18),
    UF varchar(2),
    CLIENTE integer,
    REVENDA_MONTADORA varchar(1),
    MARCA varchar(10),
    TIPO_MARCA varchar(1),
    REVENDA_VENDE_OUTRA_MARCA varchar(1),
    QDT_HORAS_DIF_SERVIDOR integer,
    DIR_ARQUIVOS varchar(250),
    DIR_ARQUIVOS_WEB varchar(250),
    DIR_ARQUIVOS_EXPORTACAO varchar(250),
    EXTENSAO_RELATORIO integer,
    URL_ZAVOR_GVX varchar(250),
    ESTPECAS_ST varchar(1),
    IPI_VENDA varchar(1),
    USAR_4DECIMAIS_PECAS varchar(1),
    LOGOMARCA blob,
    NFE_ENVIA_PDF varchar(1),
    NAO_USA_CONTABILIDADE varchar(1),
    HOMOLOGACAO varchar(1),
    ID_NO_ICARROS integer,
    USA_PAF_ECF varchar(1),
    USA_NFCE varchar(1),
    NFCE_ENDERECO varchar(250),
    SISTEMA_SAT integer,
    DOWNLOAD_DOC_CNPJ_REVENDA varchar(1),
    CRITERIO_SEGURANCA_SENHA integer,
    TROCA_SENHA_PERIODICA varchar(1),
    TROCA_SENHA_USR_NOVO varchar(1),
    QTDE_DIAS_TROCA_SENHA integer,
    QTDE_DIAS_AVISA_TROCA integer,
    USA_CONTROLE_SENHAS varchar(1),
    NRO_SENHAS_UTILIZADAS integer,
    LIMITE_SENHAS_DIGITADAS integer,
    TEMPOESPERA_SAP integer,
    primary key (EMPRESA, REVENDA)
);

create table GER_MARCA (
    MARCA varchar(10) not null,
    NOME_MARCA varchar(70),
    primary key (MARCA)
);

-- MODALIDADE: "A" wholesale.
create table GER_DEPARTAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    NOME varchar(70),
    MODALIDADE varchar(1),
    IDENTIFICACAO varchar(1),
    primary key (EMPRESA, REVENDA, DEPARTAMENTO)
);

-- TIPO_DA_DATA: "N" working day, "1" and "2" half days, "F" holiday. TIPO_FERIADO: "R" regional.
create table GER_CALENDARIO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DTA_CALENDARIO date not null,
    TIPO_DA_DATA varchar(1),
    TIPO_FERIADO varchar(1),
    primary key (EMPRESA, REVENDA, DTA_CALENDARIO)
);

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
    CONDICAO integer,
    VAL_SOLICITADO numeric(15,2)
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
    ASSUNTO varchar(40),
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
    primary key (EMPRESA, REVENDA, FORMULARIO, USUARIO, CONTADOR)
);

-- Other modules insert into it by position.
create table GER_NUMERADOR (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERADOR varchar(50) not null,
    TABELA varchar(50) not null,
    PROXIMO_NUMERO integer,
    primary key (EMPRESA, REVENDA, NUMERADOR, TABELA)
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

create table GER_PARAMETRO_PPS (
    EMPRESA integer not null,
    REVENDA integer not null,
    USA_PPSO_JSON varchar(1),
    primary key (EMPRESA, REVENDA)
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

-- The credit-analysis integration of a dealership: "P" production, "H" homologation.
create table GER_INTEGRA_JOLV (
    EMPRESA integer not null,
    REVENDA integer not null,
    ATIVO varchar(1),
    primary key (EMPRESA, REVENDA)
);
