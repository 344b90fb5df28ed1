-- Vehicles: stock, proposals and costing.

create table VEI_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DTA_CALCULO_ESTOQUE varchar(1),
    UTILIZA_PRECO_PACOTE varchar(1),
    UTILIZA_PRECO_EDICAO varchar(1),
    DIR_PASTA_ANEXOS varchar(250),
    DIR_PASTA_DOC_VINCULADO varchar(250),
    FATURAMENTO_CDC varchar(1),
    FATURAMENTO_LEASING varchar(1),
    CONDICAO_FINANCIAMENTO integer,
    FORMA_CONTATO integer,
    USA_INTEGRACAO_AVONALE varchar(1),
    URL_AVONALE varchar(250),
    SN_UTILIZA_SERVICO_CONECTADO varchar(1),
    -- Which date of a work order counts for the stock inventory: "E" its issue, "N" its closing.
    DTA_INVENTARIO_VEICULO varchar(1),
    UTILIZA_WEBMOTORS varchar(1),
    TIPO_CONTATO integer,
    SUB_TIPO_CONTATO integer,
    ORIGEM_TRAFEGO integer,
    primary key (EMPRESA, REVENDA)
);

create table VEI_FAMILIA (
    EMPRESA integer not null,
    FAMILIA integer not null,
    MARCA varchar(10),
    TIPO_FAMILIA varchar(10),
    primary key (EMPRESA, FAMILIA)
);

create table VEI_MODELO (
    EMPRESA integer not null,
    MODELO varchar(20) not null,
    DES_MODELO varchar(70),
    FAMILIA integer,
    primary key (EMPRESA, MODELO)
);

create table VEI_MODELO_EDICAO (
    EMPRESA integer,
    MODELO varchar(20),
    ANO_MODELO integer,
    EDICAO varchar(20),
    PROG_REVISAO_SERIE varchar(1)
);

-- A direct sale (TIPO_VENDA "F" or "D") is billed by the manufacturer; its seller and note are kept here.
create table VEI_VEICULO (
    EMPRESA integer not null,
    VEICULO varchar(20) not null,
    REVENDA_ORIGEM integer,
    DEPARTAMENTO integer,
    CHASSI varchar(30),
    MODELO varchar(20),
    NOVO_USADO varchar(1),
    TIPO_VENDA varchar(1),
    SITUACAO varchar(2),
    CATEGORIA_VEICULO integer,
    DTA_ENTRADA date,
    DTA_FAT_FABRICA date,
    DTA_INICIO_CORRECAO date,
    DTA_VENDA date,
    PRECO_CONCESSIONARIA numeric(15,4),
    PRECO_MINIMO_COMERCIALIZACAO numeric(15,4),
    VAL_PRESENTE_VENDA numeric(15,4),
    VAL_COMISSAO_VENDEDOR numeric(15,4),
    VAL_COMISSAO_CONCESSIONARIA numeric(15,4),
    EMPRESA_VENDEDOR_VD integer,
    REVENDA_VENDEDOR_VD integer,
    VENDEDOR_VD integer,
    DTA_NOTIFICACAO_CREDITO date,
    NUMERO_NOTA_VENDA_DIRETA integer,
    SERIE_NOTA_FISCAL_VENDA_DIRETA varchar(3),
    TRIBUTA_VEICULO integer,
    PCT_BASE_PIS numeric(9,4),
    PCT_BASE_COFINS numeric(9,4),
    -- The book cost, the fiscal classification and the note that brought the vehicle in.
    FORMULA integer,
    POSICAO_FISCAL varchar(10),
    COD_SEGMENTO_NCM integer,
    CEST varchar(10),
    VAL_CUSTO_CONTABIL numeric(15,2),
    EMPRESA_NFENTRADA integer,
    REVENDA_NFENTRADA integer,
    NUMERO_NOTA_NFENTRADA integer,
    SERIE_NOTA_NFENTRADA varchar(3),
    TIPO_TRANSACAO_NFENTRADA varchar(3),
    CONTADOR_NFENTRADA integer,
    primary key (EMPRESA, VEICULO)
);
create index VEI_VEICULO_CREDITO on VEI_VEICULO (EMPRESA, REVENDA_ORIGEM, DTA_NOTIFICACAO_CREDITO);

create table VEI_PROPOSTA (
    EMPRESA integer not null,
    REVENDA integer not null,
    PROPOSTA integer not null,
    CONTATO integer,
    EMPRESA_VEICULO integer,
    VEICULO varchar(20),
    NEGOCIACAO_FINAL integer,
    SITUACAO varchar(1),
    DTA_LIBERACAO_PORTARIA timestamp,
    DTA_CALCULO_CUSTEIO date,
    VAL_PRESENTE_VENDA numeric(15,2),
    primary key (EMPRESA, REVENDA, PROPOSTA)
);
create index VEI_PROPOSTA_CONTATO on VEI_PROPOSTA (EMPRESA, REVENDA, CONTATO);
create index VEI_PROPOSTA_VEICULO on VEI_PROPOSTA (EMPRESA_VEICULO, VEICULO);

create table VEI_NEGOCIACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    PROPOSTA integer not null,
    NEGOCIACAO integer not null,
    VAL_DESCONTO numeric(15,4),
    FINANCEIRA integer,
    ALIENACAO varchar(1),
    primary key (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO)
);

create table VEI_PAGAMENTO (
    EMPRESA integer,
    REVENDA integer,
    PROPOSTA integer,
    NEGOCIACAO integer,
    NUMERO_PAGAMENTO integer,
    CONDICAO integer,
    VAL_PAGAMENTO numeric(15,4),
    USADO_CP_EMPRESA integer,
    USADO_CP_REVENDA integer,
    USADO_CP_TITULO bigint,
    USADO_CP_DUPLICATA varchar(2),
    USADO_CP_CLIENTE integer,
    USADO_CP_TIPO varchar(2),
    DTA_VENCIMENTO date,
    DESCONTO_AGREGADO varchar(1),
    DES_PAGAMENTO varchar(100),
    IDENTIFICACAO varchar(30),
    AVALIACAO integer,
    REVENDA_TITULO integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2)
);
create index VEI_PAGAMENTO_PROPOSTA on VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA);

create table VEI_FORMULA_LINHA (
    EMPRESA integer not null,
    FORMULA integer not null,
    LINHA_FORMULA integer not null,
    DES_LINHA_FORMULA varchar(70),
    LUCRO_BRUTO varchar(1),
    MARGEM_CONTRIBUICAO varchar(1),
    CUSTO_TOTAL varchar(1),
    PRECO_VISTA varchar(1),
    INCIDENCIA varchar(1),
    STATUS varchar(1),
    TIPO varchar(1),
    VALOR_FIXO numeric(15,4),
    CUSTO_CONTABIL varchar(1),
    -- "P" a payable, "R" a receivable title for the line's value on a vehicle's note.
    GERAR_TITULO varchar(1),
    primary key (EMPRESA, FORMULA, LINHA_FORMULA)
);

create table VEI_VEICULO_CUSTEIO (
    EMPRESA integer,
    VEICULO varchar(20),
    FORMULA integer,
    LINHA_FORMULA integer,
    VAL_HISTORICO numeric(15,4),
    VAL_PRESENTE numeric(15,4)
);
create index VEI_CUSTEIO_VEICULO on VEI_VEICULO_CUSTEIO (VEICULO);

create table VEI_VEICULO_CUSTEIO_HISTORICO (
    EMPRESA integer,
    VEICULO varchar(20),
    FORMULA integer,
    LINHA_FORMULA integer,
    REVENDA integer,
    PROPOSTA integer,
    VAL_HISTORICO numeric(15,4),
    VAL_PRESENTE numeric(15,4)
);
create index VEI_CUSTEIO_HISTORICO_VEICULO on VEI_VEICULO_CUSTEIO_HISTORICO (VEICULO);

-- Freight of a vehicle's purchase, and the expenses that may compose its book cost (SINAL "-" adds, "+" subtracts).
create table VEI_NOTA_FRETE (
    EMPRESA integer not null,
    VEICULO varchar(20) not null,
    NRO_NOTA integer not null,
    DTA_NOTA date,
    VAL_FRETE numeric(15,2),
    primary key (EMPRESA, VEICULO, NRO_NOTA)
);

create table VEI_DESPESA (
    EMPRESA integer not null,
    DESPESA integer not null,
    DES_DESPESA varchar(70),
    SINAL varchar(1),
    primary key (EMPRESA, DESPESA)
);

create table VEI_DESPESA_VEICULO (
    EMPRESA integer not null,
    VEICULO varchar(20) not null,
    SEQUENCIA integer not null,
    DESPESA integer,
    DTA_DESPESA date,
    VAL_DESPESA numeric(15,2),
    COMPOE_CUSTO_CONTABIL varchar(1),
    primary key (EMPRESA, VEICULO, SEQUENCIA)
);

alter table VEI_VEICULO
    add TIPO_COMERCIALIZACAO integer;

-- A commercialization type's own due-date rule and index, over the financial parameters'. ORIGEM: the title origins
-- the rule applies to, separated by commas.
create table VEI_TIPO_COMERCIALIZACAO (
    EMPRESA integer not null,
    TIPO_COMERCIALIZACAO integer not null,
    DIAS_VENCIMENTO_VEICULO integer,
    TIPO_DIAS_VENCIMENTO varchar(1),
    POLITICA_COMERCIALIZACAO integer,
    DIAS_CARENCIA integer,
    INDICE integer,
    TIPO_INDICE varchar(1),
    ORIGEM varchar(250),
    primary key (EMPRESA, TIPO_COMERCIALIZACAO)
);

-- A bank's guarantee of a vehicle's purchase operation.
create table VEI_GARANTIA_BANCARIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    OPERACAO integer not null,
    VEICULO varchar(20) not null,
    BANCO integer,
    primary key (EMPRESA, REVENDA, OPERACAO, VEICULO)
);

-- How a formula line's title is written: GRUPO_BONUS the factory bonus group; TIPO_VECTO and DIAS_VECTO its due
-- date ("R" from the vehicle's reference date); TIPO_VALOR "H" the historical value, else the present one;
-- TITULO_INDIVIDUAL_BONUS "S" with INCIDENCIA "U" one title per bonus group; TIPO_TRANSACAO the note kind it applies to.
alter table VEI_FORMULA_LINHA
    add GRUPO_BONUS integer,
    add PREVISAO varchar(1),
    add TIPO_VECTO varchar(1),
    add DIAS_VECTO integer,
    add CLIENTE integer,
    add ORIGEM integer,
    add TIPO_VALOR varchar(1),
    add TITULO_INDIVIDUAL_BONUS varchar(1),
    add EXCLUI_TITULO_NA_DEVOLUCAO varchar(1),
    add REFERENCIA integer,
    add GERAR_TITULO_VALOR_NEGATIVO varchar(1),
    add TIPO_TRANSACAO varchar(1);

-- The client a costing line's title is written to, over the line's own.
alter table VEI_VEICULO_CUSTEIO
    add CLIENTE_FI integer;

-- COMISSAO: "+" a costing line that adds to billing's commission base, "-" one that subtracts.
alter table VEI_FORMULA_LINHA add COMISSAO varchar(1);

-- The payment conditions (as text) of the aggregated discount on new and on used vehicles.
alter table VEI_PARAMETRO
    add DESC_AGREGADO_CON_PAG_NOVOS varchar(20),
    add DESC_AGREGADO_CON_PAG_USADOS varchar(20);

-- The scheduled delivery of a proposal's vehicle.
create table VEI_AGENDA_ENTREGA (
    EMPRESA integer not null,
    REVENDA integer not null,
    PROPOSTA integer not null,
    DTA_ENTREGA_PREVISTA date,
    primary key (EMPRESA, REVENDA, PROPOSTA)
);

-- The seller who hands the vehicle over.
alter table VEI_AGENDA_ENTREGA
    add USUARIO integer,
    add EMPRESA_VEICULO integer,
    add VEICULO varchar(20);

alter table VEI_PROPOSTA
    add PEDIDO_FORD varchar(30);

alter table VEI_VEICULO
    add COD_EAN_GTIN varchar(14);


-- What makes two vehicles of a model alike, and when the factory sold each to the dealership.
alter table VEI_VEICULO
    add COR varchar(10),
    add OPCIONAIS varchar(60),
    add DTA_COMPRA_FABRICA date;

-- The colours of a company's vehicles, by the code that VEI_VEICULO.COR holds.
create table VEI_COR (
    EMPRESA integer not null,
    COR varchar(10) not null,
    DES_COR varchar(60),
    primary key (EMPRESA, COR)
);

-- LOCALIZACAO 'E' for a vehicle in stock.
create table VEI_SITUACAO (
    SITUACAO varchar(2) not null,
    DES_SITUACAO varchar(60),
    LOCALIZACAO varchar(1),
    primary key (SITUACAO)
);
