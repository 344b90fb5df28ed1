-- Parts: parameters, items and their prices, promotions and kits.

-- Each PRECO_ column holds the number of the price table that replaces the items' price of that name.
create table PEC_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    VALOR_MEIO_TURNO double precision,
    DATA_ENCERRAMENTO date,
    PECA_MAIS_DE_UMA_TRIBUTACAO varchar(1),
    PCT_POLITICA_1 double precision,
    PCT_POLITICA1_GAR double precision,
    DES_POLITICA_1 varchar(70),
    PCT_POLITICA_2 double precision,
    PCT_POLITICA2_GAR double precision,
    DES_POLITICA_2 varchar(70),
    PCT_POLITICA_3 double precision,
    PCT_POLITICA3_GAR double precision,
    DES_POLITICA_3 varchar(70),
    PCT_POLITICA_4 double precision,
    PCT_POLITICA4_GAR double precision,
    DES_POLITICA_4 varchar(70),
    PRECO_PUBLICO_ATUAL integer,
    PRECO_GARANTIA integer,
    PRECO_ALTERNATIVO integer,
    PRECO_A_VISTA integer,
    FORMA_CONTATO integer,
    -- Transaction types that do not move stock, separated by blanks.
    TRANSACOES_NAO_MOVIMENTA varchar(250),
    CLIENTE_PGTO_ZAVORIO integer,
    USA_PRECO_MARKUP varchar(1),
    TIPO_CONTATO integer,
    SUB_TIPO_CONTATO integer,
    ORIGEM_TRAFEGO integer,
    primary key (EMPRESA, REVENDA)
);

create table PEC_GRUPO (
    EMPRESA integer not null,
    MARCA varchar(10) not null,
    GRUPO integer not null,
    DES_GRUPO varchar(70),
    primary key (MARCA, GRUPO, EMPRESA)
);

create table PEC_CATEGORIA (
    EMPRESA integer not null,
    CATEGORIA integer not null,
    DES_CATEGORIA varchar(70),
    IDENTIFICACAO varchar(1),
    primary key (EMPRESA, CATEGORIA)
);

create table PEC_ITEM_ESTOQUE (
    EMPRESA integer not null,
    ITEM_ESTOQUE integer not null,
    ITEM_EDICAO varchar(40),
    MARCA varchar(10),
    GRUPO integer,
    CATEGORIA integer,
    PRECO_PUBLICO_ATUAL double precision,
    PRECO_GARANTIA double precision,
    PRECO_ALTERNATIVO double precision,
    PRECO_A_VISTA double precision,
    ITEM_ESTOQUE_PUB varchar(40),
    IPI_VENDA varchar(1),
    CODIGO_TRIBUTACAO_E integer,
    CODIGO_TRIBUTACAO_S integer,
    BASE_PIS numeric(9,4),
    BASE_COFINS numeric(9,4),
    -- The NCM, digits only.
    POSICAO_FISCAL varchar(10),
    COD_SEGMENTO_NCM integer,
    DES_ITEM_ESTOQUE varchar(70),
    UNIDADE_MEDIDA varchar(6),
    COD_EAN_GTIN varchar(14),
    COD_EAN_TRIB_GTIN varchar(14),
    CEST varchar(10),
    primary key (EMPRESA, ITEM_ESTOQUE)
);

create table PEC_TABELA_PRECO_ITEM (
    EMPRESA integer not null,
    TABELA integer not null,
    ITEM_ESTOQUE integer not null,
    PRECO double precision,
    primary key (EMPRESA, ITEM_ESTOQUE, TABELA)
);

create table PEC_PROMOCAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    PROMOCAO integer not null,
    DTA_INICIO date,
    DTA_FIM date,
    DEPARTAMENTOS_VALIDADE varchar(500),
    primary key (EMPRESA, REVENDA, PROMOCAO)
);

create table PEC_ITEM_PROMOCAO (
    EMPRESA integer,
    REVENDA integer,
    PROMOCAO integer,
    ITEM_ESTOQUE integer
);
create index PEC_ITEM_PROMOCAO_ITEM on PEC_ITEM_PROMOCAO (EMPRESA, REVENDA, ITEM_ESTOQUE);

-- TIPO_CATEGORIA: the IR category of its items ("A", "C", "L", "O", "P", "S", "V").
create table PEC_CLASS_FISCAL (
    CLASSIFICACAO varchar(10) not null,
    COD_SEGMENTO_NCM integer not null,
    PCT_RETENCAO_PIS numeric(9,4),
    PCT_RETENCAO_COFINS numeric(9,4),
    TIPO_CATEGORIA varchar(1),
    CEST varchar(10),
    primary key (CLASSIFICACAO, COD_SEGMENTO_NCM)
);

-- An item in a dealership, with its withheld ICMS and its stock value.
create table PEC_ITEM_REVENDA (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    BASE_ICMS_RETIDO numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    VAL_ESTOQUE numeric(15,2),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE)
);

-- DEPTOS_USAM_PRECO_MARCKUP: department numbers separated by commas.
alter table PEC_PARAMETRO
    add CONSISTE_DESC_LOTE varchar(1),
    add DEPTOS_USAM_PRECO_MARCKUP varchar(200),
    add UTILIZA_POLT_DEPTO_ABC varchar(1);

alter table PEC_CATEGORIA
    add PCT_MARGEM_LUCRO numeric(9,4);

-- ACRESCIMO_DESCONTO: "N" neither discount nor surcharge, "D" discount only, "A" surcharge only, empty both;
-- ORIGEM_PECA "I" imported, "N" national.
alter table PEC_ITEM_ESTOQUE
    add PRECO_MARKUP double precision,
    add GRUPO_DESCONTO varchar(10),
    add LOTE_ECONOMICO integer,
    add ACRESCIMO_DESCONTO varchar(1),
    add ALIQUOTA_IPI numeric(9,4),
    add PRECO_CUSTO double precision,
    add CODIGO_TRIBUTACAO_BONIF integer,
    add FORNECEDOR integer,
    add ITEM_DE_FABRICA varchar(1),
    add PCT_PIS_IMPORTA numeric(9,4),
    add ORIGEM_PECA varchar(1),
    add ITEM_ESTOQUE_SUBSTITUTO integer;

alter table PEC_ITEM_PROMOCAO
    add PRECO_PROMOCAO double precision;

-- The QTD_ columns are the quantities that the stock movement keeps; what is available is the accounting and
-- ordered quantity less every quantity held for something else.
alter table PEC_ITEM_REVENDA
    add QTD_CONTABIL numeric(15,4),
    add QTD_PEDIDA numeric(15,4),
    add DEMANDA_MEDIA numeric(15,4),
    add VAL_ESTOQUE_SEM_ICMSRET numeric(15,2),
    add CLASS_ABC varchar(1),
    add CLASS_XYZ varchar(1),
    add PCT_MARGEM_LUCRO numeric(9,4),
    add QTD_NEGOCIACAO numeric(15,4),
    add QTD_BOUTIQUE numeric(15,4),
    add QTD_RES_OFICINA numeric(15,4),
    add QTD_ALOCADA numeric(15,4),
    add QTD_ORCADA numeric(15,4),
    add QTD_LITIGIO numeric(15,4),
    add QTD_TERCEIROS numeric(15,4),
    add QTD_CONFERENCIA numeric(15,4),
    add QTD_FULFILLMENT numeric(15,4),
    add QTD_NEGOCIACAO_FULFILLMEN numeric(15,4),
    add QTD_COMPROMETIDA numeric(15,4),
    add QTD_PERTENCE_TERCEIROS numeric(15,4),
    add QTD_ENTREGA_FUTURA numeric(15,4),
    add QTD_VENDA_FUTURA numeric(15,4),
    add LOCACAO_ZONA varchar(10),
    add LOCACAO_RUA varchar(10),
    add LOCACAO_ESTANTE varchar(10),
    add LOCACAO_PRATELEIRA varchar(10),
    add LOCACAO_NUMERO varchar(10),
    add ORDEM_TRANSACAO integer;

create table PEC_GRUPO_DESCONTO (
    EMPRESA integer not null,
    GRUPO_DESCONTO varchar(10) not null,
    PCT_DESCONTO_VENDA numeric(9,4),
    PCT_DESCONTO numeric(9,4),
    PCT_DESC_MONOFASICAS numeric(9,4),
    primary key (EMPRESA, GRUPO_DESCONTO)
);

-- The price policy of a department for an ABC class and a valuation, in per cent.
create table PEC_POLT_DEPTO_ABC (
    EMPRESA integer not null,
    REVENDA integer not null,
    DEPTO integer not null,
    CURVA varchar(1) not null,
    VALORIZACAO varchar(1) not null,
    POLITICA numeric(9,4),
    primary key (EMPRESA, REVENDA, DEPTO, CURVA, VALORIZACAO)
);

-- A public item and the stock item that supersedes it.
create table PEC_ITEM_RELACAO (
    EMPRESA integer not null,
    ITEM_PUBLICO integer not null,
    ITEM_ESTOQUE integer,
    primary key (EMPRESA, ITEM_PUBLICO)
);

create table PEC_ITEM_ALTERNATIVO (
    EMPRESA integer not null,
    ITEM_ESTOQUE integer not null,
    ITEM_ESTOQUE_REFERENCIADO integer not null,
    COD_REFERENCIA_MBB varchar(30),
    primary key (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_REFERENCIADO)
);

create table PEC_PECAS_KIT (
    EMPRESA integer not null,
    KIT integer not null,
    ITEM_ESTOQUE integer not null,
    QUANTIDADE numeric(15,4),
    primary key (EMPRESA, KIT, ITEM_ESTOQUE)
);

create table PEC_PRECO_HISTORICO (
    EMPRESA integer not null,
    ITEM_ESTOQUE integer not null,
    DTA_PRECO date not null,
    PRECO_PUBLICO double precision,
    primary key (EMPRESA, ITEM_ESTOQUE, DTA_PRECO)
);

-- The price tables that a dealership keeps apart from the item master.
create table PEC_TABELA_PRECO (
    EMPRESA integer not null,
    TABELA integer not null,
    DESCRICAO varchar(70),
    primary key (EMPRESA, TABELA)
);

-- What the parts stock movement reads and writes besides.
alter table PEC_PARAMETRO
    add COMPROMETE_ITEM_PENDENTE varchar(1),
    add CON_TEL_CON_VAL_ULT_AQUISICAO varchar(1),
    add CON_ICMS_RET_REC_ULT_AQUISICAO varchar(1),
    add CON_FRET_POR_FOR_ULT_AQUISICAO varchar(1),
    add UTILIZA_POLITICA_ORIGEM_PC_IT varchar(1),
    add PER_ORIGEM_NACIONAL_PC_IT numeric(9,4),
    add PER_ORIGEM_IMPORTADO_PC_IT numeric(9,4),
    add TIPO_AVISO_RECEBIMENTO varchar(1),
    add CONTROLE_RECEBIMENTO_COMPRA varchar(1),
    add NOTIFICACAO_SEM_PEDIDO varchar(1),
    add USUARIO_NOTIFICACAO_SEM_PEDIDO integer,
    add CANCEL_NF_RET_PECAS_E_CONTATO varchar(1);

alter table PEC_GRUPO
    add PRECO_AUTOMATICO varchar(1),
    add CALCULO_PRECO_AUTOMATICO varchar(1),
    add PCT_LUCRO numeric(9,4),
    add PRECO_REVENDA varchar(1);

alter table PEC_ITEM_ESTOQUE
    add PCT_LUCRO_ITEM numeric(9,4),
    add DTA_PRECO_ANTER date,
    add PRECO_PUBLICO_ANTER double precision,
    add DTA_PRECO_ATUAL date;

alter table PEC_TABELA_PRECO_ITEM
    add DTA_PRECO_ATUAL date;

alter table PEC_ITEM_REVENDA
    add QTD_FABRICACAO numeric(15,4),
    add QTD_MOV_INTERNA numeric(15,4),
    add QTD_ORDEM numeric(15,4),
    add QTD_TRANSITO numeric(15,4),
    add DTA_ULT_ENTRADA date,
    add QTD_ULT_ENTRADA numeric(15,4),
    add DTA_ESTOQUE_ALTERADO timestamp,
    add CUS_ULT_ENTRADA numeric(15,4),
    add DTA_PRIM_ENTRADA date,
    add DTA_SAIDA date,
    add DEMANDA_BALCAO numeric(15,4),
    add DEMANDA_OFICINA numeric(15,4),
    add DEMANDA_TELEMARK numeric(15,4),
    add OCORRENCIA_VENDAS numeric(15,4),
    add DEMANDA_MES numeric(15,4),
    add COD_ITEM_TRANSFERENCIA varchar(40),
    add DSM_ENVIO_CORRECAO varchar(1),
    add QTD_NEGOCIACAO_BOUTIQUE numeric(15,4),
    add DTA_ULT_COMPRA date,
    add QTD_ULT_COMPRA numeric(15,4),
    add CUS_ULT_COMPRA numeric(15,4);

alter table PEC_GRUPO
    add PER_REBATE numeric(15,4);

alter table PEC_ITEM_ESTOQUE
    add BLOQUEAR_COMPRA varchar(1),
    add PCT_COFINS_IMPORTA numeric(15,4);

alter table PEC_PARAMETRO
    add BLOQ_ENT_S_ICMS_OU_ICMSRETIDO varchar(1),
    add DIFERENCA_INFORMADO_CALCULADO varchar(1),
    add BLOQ_ITENS_INVENTARIADOS varchar(1),
    add IMPORTAR_SOMENTE_VALOR_XML varchar(1);

create table PEC_KIT (
    EMPRESA integer not null,
    KIT integer not null,
    DES_KIT varchar(70),
    VERSAO_CHECKLIST varchar(20),
    primary key (EMPRESA, KIT)
);

-- TIPO: "0" internal inspection, "1" external, "2" vehicle raised, "3" on the ground, "4" road test.
create table PEC_CHECKLIST (
    EMPRESA integer not null,
    CHECKLIST integer not null,
    TIPO varchar(1),
    DES_CHECKLIST varchar(250),
    primary key (EMPRESA, CHECKLIST)
);

create table PEC_KIT_CHECKLIST (
    EMPRESA integer not null,
    KIT integer not null,
    ORDEM integer not null,
    CHECKLIST integer not null,
    primary key (EMPRESA, KIT, ORDEM)
);

-- ENVIADO_DATALAKE "S": the product, or its stock position, has reached the data lake.
alter table PEC_ITEM_ESTOQUE
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

alter table PEC_ITEM_REVENDA
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

alter table PEC_ITEM_ESTOQUE
    add DES_ITEM_ESTOQUE_ANP varchar(120);

-- What the e-commerce integration re-reads once the dealership's prices change.
alter table PEC_ITEM_ESTOQUE
    add INDICE_ZAVORCOMMERCE integer,
    add DTA_ALTER_PRECO_ECOMMERCE timestamp;

create table PEC_ITENS_INTEGRADOS (
    EMPRESA integer not null,
    REVENDA integer not null,
    ITEM_ESTOQUE integer not null,
    INTEGRADO varchar(1),
    primary key (EMPRESA, REVENDA, ITEM_ESTOQUE)
);

alter table PEC_KIT
    add KIT_ATIVO varchar(1),
    add DTA_ULTIMA_ALTERACAO timestamp;

create table PEC_KITS_INTEGRADOS (
    EMPRESA integer not null,
    KIT integer not null,
    INTEGRADO varchar(1),
    primary key (EMPRESA, KIT)
);

create table PEC_GRUPOS_INTEGRADOS (
    EMPRESA integer not null,
    REVENDA integer not null,
    GRUPO integer not null,
    DTA_ALTERACAO timestamp,
    primary key (EMPRESA, REVENDA, GRUPO)
);

alter table PEC_PARAMETRO
    add DIASFAT_RECON integer,
    add DIASAVISO_RECON integer;

-- The transaction type of the dealership's fulfilment invoices.
alter table PEC_PARAMETRO add TIPO_TRANSACAO_NFFULFILL varchar(3);

-- Figures of a part's stock at the dealership that the parts look-up shows beside it.
alter table PEC_ITEM_REVENDA
    add NRO_DIAS integer,
    add QTD_CLIENTE_CWS numeric(15,4),
    add QTD_ESTOQUE_PADRAO numeric(15,4);

-- What the parts look-up shows of the makers' own codes: the codes that superseded a part in two makers' numbering,
-- the dealer's code of the part at one maker, and the part's DRT mark ("S").
alter table PEC_ITEM_ESTOQUE
    add SUBSTITUIDO_VNR_FIAT varchar(30),
    add SUBSTITUIDO_CITROEN_PEUGEOT varchar(30),
    add DRT_MBB varchar(1);

alter table PEC_ITEM_REVENDA
    add CODIGO_ITEM_PELGANO varchar(30);
