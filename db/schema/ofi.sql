-- Workshop: attendances, work orders and their lines.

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

-- TIPO_SERVICO_OS: "E" external, "I" internal, "G" warranty, "R" service review.
create table OFI_TIPO_SERVICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_SERVICO integer not null,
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

create table OFI_ATENDIMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    DEPARTAMENTO integer,
    VENDEDOR integer,
    STATUS varchar(2),
    DTA_AGENDAMENTO timestamp,
    CLIENTE_FATURAMENTO integer,
    primary key (EMPRESA, REVENDA, CONTATO)
);
create index OFI_ATENDIMENTO_AGENDAMENTO on OFI_ATENDIMENTO (EMPRESA, REVENDA, DTA_AGENDAMENTO);

create table OFI_VENDEDOR_AGREGADO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    VENDEDOR integer
);
create index OFI_VENDEDOR_AGREGADO_CONTATO on OFI_VENDEDOR_AGREGADO (EMPRESA, REVENDA, CONTATO);

-- Each kind of service closes by itself: state 9 with its own end date. SITUACAO_OS 7 is a cancelled order.
create table OFI_ORDEM_SERVICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_OS integer not null,
    CONTATO integer,
    CATEGORIA_OS integer,
    SITUACAO_OS integer,
    DTA_ENCERRAMENTO date,
    SERVICO_EXTERNO integer,
    DTA_FIM_EXTERNO date,
    SERVICO_INTERNO integer,
    DTA_FIM_INTERNO date,
    SERVICO_GARANTIA integer,
    DTA_FIM_GARANTIA date,
    SERVICO_REVISAO integer,
    DTA_FIM_REVISAO date,
    SITUACAO_FRANQUIA integer,
    DTA_FIM_FRANQUIA date,
    VAL_FRANQUIA numeric(15,4),
    VAL_FRANQUIA_PECAS numeric(15,4),
    VAL_FRANQUIA_SERVICOS numeric(15,4),
    DESCONTO_FRANQUIA numeric(15,4),
    CHASSI varchar(30),
    DTA_EMISSAO date,
    RG_GARANTIA varchar(20),
    primary key (EMPRESA, REVENDA, NRO_OS)
);
create index OFI_OS_CONTATO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, CONTATO);
create index OFI_OS_ENCERRAMENTO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_ENCERRAMENTO);
create index OFI_OS_FIM_EXTERNO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_EXTERNO);
create index OFI_OS_FIM_INTERNO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_INTERNO);
create index OFI_OS_FIM_GARANTIA on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_GARANTIA);
create index OFI_OS_FIM_REVISAO on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_REVISAO);
create index OFI_OS_FIM_FRANQUIA on OFI_ORDEM_SERVICO (EMPRESA, REVENDA, DTA_FIM_FRANQUIA);

create table OFI_FORMA_PAGAMENTO_OS (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONDICAO integer,
    TIPO_SERVICO_OS varchar(1),
    NRO_DIAS integer,
    ORIGEM varchar(1),
    VALOR numeric(15,2),
    TITULO bigint,
    DUPLICATA varchar(2),
    REVENDA_TITULO integer,
    CLIENTE_TITULO integer
);
create index OFI_FORMA_PAGAMENTO_OS_OS on OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS);

create table OFI_SERVICO_OS (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONTATO integer,
    SERVICO integer,
    MECANICO integer,
    TIPO_SERVICO integer,
    SITUACAO varchar(1),
    QUANTIDADE numeric(15,4),
    VAL_SERVICO numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4),
    TIPO_REQUISICAO integer
);
create index OFI_SERVICO_OS_OS on OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS);

create table OFI_PECA_OS (
    EMPRESA integer,
    REVENDA integer,
    NRO_OS integer,
    CONTATO integer,
    NRO_LANCAMENTO integer,
    ITEM_ESTOQUE integer,
    TIPO_SERVICO integer,
    SITUACAO varchar(1),
    QUANTIDADE numeric(15,4),
    QTD_DEVOLVIDA numeric(15,4),
    VAL_UNITARIO numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4),
    NRO_SOLICITACAO integer,
    VAL_FRETE numeric(15,4),
    VAL_SEGURO numeric(15,4),
    VAL_EMBALAGEM numeric(15,4),
    VAL_ENCARGO_FINANCEIRO numeric(15,4),
    VAL_IPI numeric(15,4),
    VAL_ICMS_DESCONTO numeric(15,4),
    VALOR_ICMS_RETIDO numeric(15,4),
    -- The contacts of the notes that sent the part out and brought it back.
    CONTATO_NF_REMESSA integer,
    CONTATO_NF_RETORNO integer
);
create index OFI_PECA_OS_OS on OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS);

-- The notes that billed a work order.
create table OFI_FICHA_MOVIMENTO (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    NRO_OS integer
);
create index OFI_FICHA_MOVIMENTO_OS on OFI_FICHA_MOVIMENTO (EMPRESA, REVENDA, NRO_OS);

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

create table OFI_SOLICITACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    NRO_SOLICITACAO integer not null,
    DES_SOLICITACAO varchar(250),
    TIPO_SERVICO_OS varchar(3),
    primary key (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO)
);

-- Workshop approvals, and the users who approve those of a department.
create table OFI_APROVACAO (
    EMPRESA integer,
    REVENDA integer,
    DEPARTAMENTO integer,
    USUARIO_APROV integer,
    APROVADO varchar(1)
);

create table OFI_DEPARTAMENTO_USUARIO_APROV (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPARTAMENTO integer not null,
    USUARIO integer not null,
    primary key (EMPRESA, REVENDA, DEPARTAMENTO, USUARIO)
);

-- The advance titles with which a workshop contact pays.
create table OFI_FORMA_PAGAMENTO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    REVENDA_TITULO integer,
    CONDICAO integer,
    CONTADOR integer,
    NRO_DIAS integer,
    CLIENTE_TITULO integer,
    VALOR numeric(15,2)
);
create index OFI_FORMA_PAGAMENTO_CONTATO on OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO);

-- The parts asked for by a request of a work order's contact.
create table OFI_PECA_SOLICITADA (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    NRO_SOLICITACAO integer,
    ITEM_ESTOQUE integer,
    QUANTIDADE numeric(15,4),
    VAL_UNITARIO numeric(15,4)
);
create index OFI_PECA_SOLICITADA_PEDIDO on OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO);

alter table OFI_ATENDIMENTO
    add ORIGEM varchar(1),
    add SITUACAO integer,
    add CLIENTE_EMISSAO_NF integer,
    add DTA_VALIDADE date,
    add CHASSI varchar(30);

alter table OFI_PECA_OS
    add NRO_LANCAMENTO_SOL integer,
    add KIT integer,
    add VENDEDOR integer,
    add PER_DESCONTO numeric(9,4),
    add TIPO_LANCAMENTO integer,
    add TIPO_ATENDIMENTO varchar(1),
    add TIPO_DESCONTO varchar(1),
    add INDTOT integer;

alter table OFI_PARAMETRO
    add ENCERRAR_OS_POR_SOLICITACAO varchar(1);

alter table OFI_SOLICITACAO
    add TIPO_SERVICO integer;

alter table OFI_PECA_SOLICITADA
    add KIT integer,
    add NRO_LANCAMENTO integer,
    add VAL_DESCONTO numeric(15,4),
    add PER_DESCONTO numeric(9,4),
    add TIPO_DESCONTO varchar(1),
    add INDTOT integer,
    add QTD_ALOCADA numeric(15,4),
    add SITUACAO integer;

-- The entry-note line that a part issued to a work order consumes.
create table OFI_PECA_OS_MAISTRIB (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_OS integer not null,
    NRO_LANCAMENTO integer not null,
    CONTATO integer not null,
    NRO_SOLICITACAO integer not null,
    EMPRESA_NOTA_FISCAL_E integer,
    REVENDA_NOTA_FISCAL_E integer,
    NUMERO_NOTA_FISCAL_E integer,
    SERIE_NOTA_FISCAL_E varchar(5),
    TIPO_TRANSACAO_E varchar(3),
    CONTADOR_E integer,
    ORDEM_ITEM_NF_E integer,
    NFE_CHAVE_ACESSO_E varchar(44),
    CODTRIBUTACAO_ITEM_E integer,
    CODFISCAL_OPERACAO_E integer,
    primary key (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO)
);

-- The same for a part of a workshop budget.
create table OFI_ORCAMENTO_MAISTRIB (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_ORCAMENTO integer not null,
    NRO_LANCAMENTO integer not null,
    CONTATO integer not null,
    NRO_SOLICITACAO integer not null,
    EMPRESA_NOTA_FISCAL_E integer,
    REVENDA_NOTA_FISCAL_E integer,
    NUMERO_NOTA_FISCAL_E integer,
    SERIE_NOTA_FISCAL_E varchar(5),
    TIPO_TRANSACAO_E varchar(3),
    CONTADOR_E integer,
    ORDEM_ITEM_NF_E integer,
    NFE_CHAVE_ACESSO_E varchar(44),
    CODTRIBUTACAO_ITEM_E integer,
    CODFISCAL_OPERACAO_E integer,
    primary key (EMPRESA, REVENDA, NRO_ORCAMENTO, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO)
);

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

alter table OFI_SOLICITACAO
    add NRO_ORCAMENTO integer;

alter table OFI_FORMA_PAGAMENTO
    add ORIGEM varchar(1);

create table OFI_SERVICO_SOLICITADO (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    NRO_SOLICITACAO integer,
    VAL_UNITARIO numeric(15,4),
    QUANTIDADE numeric(15,4),
    VAL_DESCONTO numeric(15,2)
);

create table OFI_ORCAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_ORCAMENTO integer not null,
    CONTATO integer,
    DTA_VALIDADE date,
    primary key (EMPRESA, REVENDA, NRO_ORCAMENTO)
);

create index OFI_SERVICO_SOLICITADO_SOLIC on OFI_SERVICO_SOLICITADO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO);

-- Parts that a customer asked for and that wait for an order to arrive. STATUS_PROVIDENCIA '0', '2', '3' and '6'
-- wait for goods ('6' after a partial arrival), '1' waits at another dealership, '5' arrived.
create table OFI_PECA_PENDENTE (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CONTADOR integer not null,
    ITEM_ESTOQUE integer,
    PEDIDO integer,
    REVENDA_PEDIDO integer,
    QUANTIDADE numeric(15,4),
    STATUS_PROVIDENCIA varchar(1),
    DTA_ULT_ALT timestamp,
    OBSERVACAO varchar(250),
    USUARIO_SOLICITANTE integer,
    NRO_OS integer,
    NRO_SOLICITACAO integer,
    NRO_LANCAMENTO integer,
    DTA_CONCLUSAO timestamp,
    DTA_INCLUSAO timestamp,
    primary key (EMPRESA, REVENDA, CONTATO, CONTADOR)
);

-- What one parts entry gave each pending request it served (`PARCIAL` 'S' when it added to a request line that
-- already had some), so that excluding the entry takes back exactly that and nothing another entry gave.
create table OFI_PECA_PENDENTE_ALOCACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    REVENDA_PENDENTE integer not null,
    CONTATO integer not null,
    CONTADOR_PENDENTE integer not null,
    QUANTIDADE numeric(15,4) not null,
    PARCIAL varchar(1) not null,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
        REVENDA_PENDENTE, CONTATO, CONTADOR_PENDENTE)
);

-- What the parts stock movement reads and writes besides.
alter table OFI_ATENDIMENTO
    -- The field attendance whose parts a note sent out or brought back.
    add NRO_ATENDIMENTO_EXTERNO integer,
    add CONTATO_BOUTIQUE varchar(1),
    add PEDIDO_PARTNET varchar(60),
    add PEDIDO_DRAVEL varchar(60);

alter table OFI_ORDEM_SERVICO
    add CONTATO_NFREVISAO_HONDA integer,
    add SERVICO_PMS_SCANIA integer;

alter table OFI_FICHA_MOVIMENTO
    add CHASSI varchar(30);

alter table OFI_PARAMETRO
    add ATUALIZAR_ITEM_PENDENTE varchar(1);

alter table OFI_SOLICITACAO
    add GAR_RECALL_FCA varchar(1);

alter table OFI_PECA_SOLICITADA
    add SEM_ESTOQUE varchar(1);

alter table OFI_ORCAMENTO
    add SITUACAO integer;

-- Whether a contact's attendance is a return of parts ("R"), which the recording of its inbound note books back.
alter table OFI_ATENDIMENTO
    add TIPO_ATENDIMENTO varchar(1);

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

alter table OFI_ORDEM_SERVICO
    add KILOMETRAGEM integer,
    add NRO_VIRADA integer;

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

alter table OFI_ATENDIMENTO
    add VENDEDOR_AGENDADO integer;

alter table OFI_SERVICO_OS
    add KIT integer;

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

alter table OFI_FORMA_PAGAMENTO
    add ORDEM integer;

-- The least share of a warranty service's standard time that must be recorded before it closes.
create table OFI_PARAMETRO_CDT (
    EMPRESA integer not null,
    REVENDA integer not null,
    PERC_MIN_TRAB_OS_GAR numeric(9,4),
    primary key (EMPRESA, REVENDA)
);

-- The hours recorded on each service of a work order.
create table OFI_CDT (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_OS integer not null,
    SERVICO integer not null,
    APONTAMENTO integer not null,
    MECANICO integer,
    HORA_REAL numeric(15,4),
    primary key (EMPRESA, REVENDA, NRO_OS, SERVICO, APONTAMENTO)
);

-- A reconditioned part, whose core the customer returns.
alter table OFI_PECA_OS add ITEM_RECON varchar(1);

alter table OFI_PECA_OS
    add EMPRESA_REFERENCIAL_ARMAZ integer,
    add REVENDA_REFERENCIAL_ARMAZ integer,
    add NOTA_FISCAL_REFERENCIAL_ARMAZ integer,
    add SERIE_REFERENCIAL_ARMAZ varchar(5),
    add TRANSACAO_REFERENCIAL_ARMAZ varchar(3),
    add CONTADOR_REFERENCIAL_ARMAZ integer;
