-- Finance: titles and their payments.

create table FIN_TITULO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TITULO bigint not null,
    DUPLICATA varchar(2) not null,
    CLIENTE integer not null,
    TIPO varchar(2) not null,
    OPERACAO integer,
    VAL_TITULO numeric(15,4),
    PAGAR_RECEBER varchar(1),
    STATUS varchar(2),
    TIPO_COBRANCA varchar(1),
    AUTORIZACAO varchar(1),
    DEPARTAMENTO integer,
    CAIXA integer,
    BANCO integer,
    USUARIO integer,
    ORIGEM integer,
    CONDICAO integer,
    FATOPERACAO integer,
    OPERACAO_ANT integer,
    DTA_EMISSAO date,
    DTA_VENCIMENTO date,
    DTA_CONTABIL date,
    DTA_ULTIMA_ALTERACAO date,
    HISTORICO varchar(2000),
    BASE_PCC numeric(15,2),
    CONTATO_SERVIU_BASE_PCC integer,
    EXCLUI_TITULO_NA_DEVOLUCAO varchar(1),
    REVENDA_REFCRUZADA integer,
    REFCRUZADA integer,
    ENVIADO_EMAIL_AUTOMATICO varchar(1),
    DTA_ENVIO_EMAIL_AUTOMATICO timestamp,
    RG_GARANTIA varchar(20),
    REVENDA_COMPROMISSO integer,
    IMPRESSAO varchar(1),
    VAL_PIS numeric(15,2),
    VAL_COFINS numeric(15,2),
    VAL_CSLL numeric(15,2),
    TAXA_COBRANCA numeric(15,2),
    CONTRA_APRESENTACAO varchar(1),
    IDENTIFICACAO varchar(30),
    NRO_PAC varchar(30),
    DES_PAGAMENTO varchar(100),
    TAXA_ADMINISTRADORA numeric(9,4),
    CONTADOR_OPERACAO_CONDICAO integer,
    VAL_BASE_PISCOFINS_ST numeric(15,2),
    VAL_PIS_ST numeric(15,2),
    VAL_COFINS_ST numeric(15,2),
    VAL_BASE_CSLL numeric(15,2),
    VAL_PECAS numeric(15,2),
    VAL_SERVICOS numeric(15,2),
    TIPO_ITEM varchar(1),
    SOLICITACAO_SERVICO varchar(30),
    CATEGORIA integer,
    DTA_VENCIMENTO_REAGENDADO date,
    SIGLA_IDENTIFICADORA varchar(10),
    PREVISAO varchar(1),
    ENVIADO_CUSTODIA integer,
    PROPRIETARIO_CHEQUE integer,
    BANCO_FAVORECIDO integer,
    AGENCIA_FAVORECIDO integer,
    CONTA_FAVORECIDO varchar(20),
    CODIGO_CMC7_CHEQUE varchar(40),
    UF_COMPENSACAO varchar(2),
    PRACA_COMPENSACAO varchar(10),
    NUMERO_LOTE_CARTAO varchar(20),
    NSU varchar(20),
    NUMERO_AUTORIZACAO_CARTAO varchar(20),
    VAL_TAXA_ADMINISTRATIVA numeric(15,2),
    CONDICAO_PAGAMENTO integer,
    GRUPO integer,
    TRANSACAO varchar(3),
    NUMERO_CHEQUE bigint,
    ORIGEM_FORMULA_CUSTEIO varchar(1),
    PROPOSTA integer,
    DTA_CANCELAMENTO date,
    USUARIO_OPERACAO integer,
    primary key (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO)
);
create index FIN_TITULO_OPERACAO on FIN_TITULO (EMPRESA, REVENDA, OPERACAO);

create table FIN_TITULO_PAGAMENTO (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    DTA_PAGAMENTO date,
    VAL_PAGAMENTO numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    NRO_PAGAMENTO integer,
    OPERACAO integer,
    USUARIO integer,
    HISTORICO varchar(2000),
    DTA_ULTIMA_ALTERACAO date,
    REVENDA_REFCRUZADA integer,
    REFCRUZADA integer,
    TIPO_COBRANCA varchar(1),
    DEPARTAMENTO integer,
    DTA_CONTABIL date,
    VAL_ACRESCIMO numeric(15,2),
    VAL_MULTA numeric(15,2),
    VAL_HOLD_BACK numeric(15,2),
    VAL_CONTRIBUICAO numeric(15,2),
    VAL_FLOOR_PLAN numeric(15,2),
    VAL_BONUS numeric(15,2),
    REVENDA_PAGAMENTO integer,
    EMPRESA_PGTO integer,
    REVENDA_PGTO integer,
    TITULO_PGTO bigint,
    DUPLICATA_PGTO varchar(2),
    CLIENTE_PGTO integer,
    TIPO_PGTO varchar(2),
    NRO_PAGAMENTO_PGTO integer
);
create index FIN_TITULO_PAGAMENTO_TITULO on FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO);

-- The financial origins to which a user is restricted.
create table FIN_USUARIO_ORIGEM (
    USUARIO integer not null,
    ORIGEM integer not null,
    primary key (USUARIO, ORIGEM)
);

-- A title given back: numbered by NRO_DEVOLUCAO within the title.
create table FIN_DEVOLUCAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TITULO bigint not null,
    DUPLICATA varchar(2) not null,
    CLIENTE integer not null,
    TIPO varchar(2) not null,
    NRO_DEVOLUCAO integer not null,
    DTA_DEVOLUCAO date,
    VAL_DEVOLUCAO numeric(15,2),
    OPERACAO integer,
    NOTA_DEVOLUCAO integer,
    USUARIO integer,
    HISTORICO varchar(2000),
    DTA_ULTIMA_ALTERACAO date,
    REVENDA_REFCRUZADA integer,
    REFCRUZADA integer,
    primary key (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO)
);

-- Per dealership. "S"/"N" flags; INT_CONTABIL_DEV "T" posts returns to accounting; TIPO_DEVOLUCAO_AUTOMATICA 2
-- returns as advances.
create table FIN_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    DESCONTAR_TAXA_ADMIN_PAGTO varchar(1),
    DESCONTAR_TAXA_ADMIN_PAGTO_TR varchar(1),
    INT_CONTABIL_DEV varchar(1),
    DESCONTA_ISS_1A_PARCELA varchar(1),
    TITULO_PECA_SERVICO_SEPARADO varchar(1),
    TITULO_UNICO_OS_GARANTIA varchar(1),
    TIPO_DEVOLUCAO_AUTOMATICA integer,
    EMAIL_TITULOS_ASSUNTO varchar(100),
    EMAIL_TITULOS_CONTEUDO blob sub_type text,
    NAOGERAR_TITPAGAR_MENOR_DTPROC varchar(1),
    TITPAGAR_CONSIDERA_CALENDARIO varchar(1),
    LEVAR_DES_NF_DESPESA_TITULO varchar(1),
    DUPLICATA_PREVISAO varchar(2),
    -- What makes the vehicle date steps and the tax titles of a note apply.
    INDICE integer,
    TIPO_INDICE varchar(1),
    DIAS_VENCIMENTO_VEICULO integer,
    POLITICA_COMERCIALIZACAO integer,
    DIAS_VENCTO_VEICULO_GARANTIA integer,
    CALCGERA_TIT_ICMSST_NAO_DESTAC varchar(1),
    GERA_TITULO_PAGAR_DIFAL varchar(1),
    GERA_TITULO_PAGAR_FCP varchar(1),
    GERA_TITULO_PAGAR_ICMS_ANTEC varchar(1),
    GERA_TITULO_PAGAR_ICMS_RAR varchar(1),
    GERA_TITULO_PAGAR_FUNRURAL varchar(1),
    DEVOLUCAO_AUTOMATICA varchar(1),
    -- Users alerted of a client's credit from a return, comma-separated.
    USU_ALERTA_DEVOLUCAO varchar(200),
    -- The origins of the payables and advances that an automatic return creates.
    ORIGEM_CP integer,
    ORIGEM_AD integer,
    primary key (EMPRESA, REVENDA)
);

-- Banks and card administrators. TIPO_ARREDONDAMENTO is a rounding mode; fees are percentages.
create table FIN_BANCO (
    EMPRESA integer not null,
    REVENDA integer not null,
    BANCO integer not null,
    TAXA_ADMINISTRADORA numeric(9,4),
    TAXA_ADMINISTRADORA_TR numeric(9,4),
    NUMERO_DIAS_CARTAO integer,
    VENCIMENTO_FIXO varchar(1),
    AREDONDAR_NA_PRIMEIRA_PARCELA varchar(1),
    TIPO_ARREDONDAMENTO varchar(1),
    TAXA_COBRANCA numeric(15,2),
    LINKBOLETO_NOMEBANCO varchar(70),
    LINKBOLETO_URLBANCO varchar(250),
    LINKBOLETO_INSTRUCAO varchar(2000),
    primary key (EMPRESA, REVENDA, BANCO)
);

-- OPERACIONAL "N": a cash box whose closed days a user of function 270 may still post to.
create table FIN_CAIXA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CAIXA integer not null,
    CAIXA_INATIVO varchar(1),
    OPERACIONAL varchar(1),
    primary key (EMPRESA, REVENDA, CAIXA)
);

-- A cash box's balance at the end of each day it was open.
create table FIN_SALDO_CAIXA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CAIXA integer not null,
    DTA_SALDO date not null,
    VAL_SALDO numeric(15,2),
    DIA_ENCERRADO varchar(1),
    primary key (EMPRESA, REVENDA, CAIXA, DTA_SALDO)
);

-- What a title comes from; it drives the title's accounting.
create table FIN_ORIGEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    ORIGEM integer not null,
    GERAR_PREVISAO_PAGAR varchar(1),
    CONSIDERAR_VAL_FLOOR_PLAN varchar(1),
    CONSIDERAR_VAL_HOLD_BACK varchar(1),
    CONSIDERAR_VAL_CONTRIBUICAO varchar(1),
    primary key (EMPRESA, REVENDA, ORIGEM)
);

-- Payable titles kept when they were replaced.
create table FIN_TITULO_ORIGEM (
    EMPRESA integer,
    REVENDA integer,
    FATOPERACAO integer,
    OPERACAO integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    VAL_TITULO numeric(15,2)
);
create index FIN_TITULO_ORIGEM_NOTA on FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO);

-- The fiscal printer of a cash box, and the folder of its control files.
alter table FIN_CAIXA
    add IMPRESSORA integer,
    add PASTA_ARQ_CRIPTOGRF_ECF varchar(250);

-- PROCESSO_AUTOMATICO_SALDO "S": requests of this origin use up their budget as soon as they are approved.
alter table FIN_ORIGEM add PROCESSO_AUTOMATICO_SALDO varchar(1);

-- Purchase budgets: STATUS "P" open.
create table GMA_ORCAMENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    ORCAMENTO integer not null,
    STATUS varchar(1),
    primary key (EMPRESA, REVENDA, ORCAMENTO)
);

-- What a budget holds for an origin and a department, for any supplier or one.
create table GMA_ORCAMENTO_VALORES (
    EMPRESA integer not null,
    REVENDA integer not null,
    ORCAMENTO integer not null,
    ORIGEM integer not null,
    DEPARTAMENTO integer not null,
    FORNECEDOR integer,
    VALOR numeric(15,2)
);
create index GMA_ORCAMENTO_VALORES_ORC on GMA_ORCAMENTO_VALORES (EMPRESA, REVENDA, ORCAMENTO);

-- Postings to a budget: NATUREZA "+" adds, "-" takes.
create table GMA_ORCAMENTO_LCTOS (
    EMPRESA integer not null,
    REVENDA integer not null,
    ORCAMENTO integer not null,
    LANCAMENTO integer not null,
    ORIGEM integer,
    DEPARTAMENTO integer,
    NATUREZA varchar(1),
    VALOR numeric(15,2),
    primary key (EMPRESA, REVENDA, ORCAMENTO, LANCAMENTO)
);

create table GMA_SOLICITACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_SOLICITACAO integer not null,
    ORCAMENTO integer,
    ORIGEM integer,
    DEPARTAMENTO integer,
    primary key (EMPRESA, REVENDA, NRO_SOLICITACAO)
);

-- The materials of a purchase request; ORCAMENTO_EMP the budget a material is charged to, when not the request's.
create table GMA_SOLICITACAO_MATERIAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_SOLICITACAO integer not null,
    MATERIAL integer not null,
    ORCAMENTO_EMP integer,
    SITUACAO integer,
    VALOR_UNITARIO numeric(15,4),
    QTD_SOLICITADA numeric(15,4),
    FORNECEDOR integer,
    primary key (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL)
);

create table GMA_SOLICITACAO_MATERIAL_APROV (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_SOLICITACAO integer not null,
    MATERIAL integer not null,
    LANCAMENTO integer not null,
    primary key (EMPRESA, REVENDA, NRO_SOLICITACAO, MATERIAL, LANCAMENTO)
);

-- The cash-basis withholding figures of one instalment of a workshop order, by the condition that pays it.
-- TITULOS_SOMADOS lists the titles whose figures were summed into it.
create table FIN_REF_REGIME_CAIXA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CLIENTE integer not null,
    NRO_OS integer,
    TIPO varchar(1),
    COND_PAGTO integer,
    PARCELA integer,
    VAL_BASE_PISCOFINS_ST numeric(15,2),
    VAL_PIS_ST numeric(15,2),
    VAL_COFINS_ST numeric(15,2),
    VAL_BASE_CSLL numeric(15,2),
    VAL_CSLL numeric(15,2),
    VAL_PECAS numeric(15,2),
    VAL_SERVICOS numeric(15,2),
    TITULOS_SOMADOS varchar(2000)
);
create index FIN_REF_REGIME_CAIXA_CONTATO on FIN_REF_REGIME_CAIXA (EMPRESA, REVENDA, CONTATO);

-- The payable titles of a note's state taxes: the condition and origin of entry ("DF") and exit ("ND") notes, and
-- per tax its origin, bank, transaction and group (each null for the condition's or the note's).
alter table FIN_PARAMETRO
    add COND_PAGTO_ICMSST_DF_GNRE integer,
    add ORIGEM_ICMSST_DF_GNRE integer,
    add COND_PAGTO_ICMSST_ND_GNRE integer,
    add ORIGEM_PAGTO_ICMSST_ND_GNRE integer,
    add GERA_TITULO_TRANSF_ICMS_ST varchar(1),
    add GERA_TITULO_TRANSF_FCP varchar(1),
    add GERA_TIT_PAGAR_FCPST_ARECOLHER varchar(1),
    add ORIGEM_DIFAL integer,
    add BANCO_DIFAL integer,
    add TRANSACAO_DIFAL varchar(3),
    add GRUPO_DIFAL integer,
    add ORIGEM_FCP integer,
    add BANCO_FCP integer,
    add TRANSACAO_FCP varchar(3),
    add GRUPO_FCP integer,
    add ORIGEM_ICMS_ANTEC integer,
    add BANCO_ICMS_ANTEC integer,
    add TRANSACAO_ICMS_ANTEC varchar(3),
    add GRUPO_ICMS_ANTEC integer,
    add ORIGEM_FUNRURAL integer,
    add BANCO_FUNRURAL integer,
    add TRANSACAO_FUNRURAL varchar(3),
    add GRUPO_FUNRURAL integer;

-- How the purchase titles of a sold new vehicle fall due: TIPO_DIAS_VENCIMENTO "U" business days, "P" by
-- commercialization policy, any other calendar days; never before the purchase document date plus DIAS_CARENCIA.
alter table FIN_PARAMETRO
    add TIPO_DIAS_VENCIMENTO varchar(1),
    add DIAS_CARENCIA integer;

-- The financial index that corrects a payable title.
alter table FIN_TITULO
    add INDICE integer,
    add TIPO_INDICE varchar(1);

-- Days after the sale that a bank's guarantee of a vehicle purchase grants.
alter table FIN_BANCO
    add DIAS_VENCTO_APOS_VENDA integer;

-- The payment condition of a policy for a vehicle kept in stock from DIAS_INICIO to DIAS_FIM days.
create table FIN_POLITICA_DIAS (
    EMPRESA integer not null,
    REVENDA integer not null,
    POLITICA_COMERCIALIZACAO integer not null,
    DIAS_INICIO integer not null,
    DIAS_FIM integer not null,
    CONDICAO_PAGAMENTO integer not null,
    primary key (EMPRESA, REVENDA, POLITICA_COMERCIALIZACAO, DIAS_INICIO)
);

-- The title origins that belong to a policy.
create table FIN_POLITICA_ORIGEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    ORIGEM integer not null,
    POLITICA_COMERCIALIZACAO integer not null,
    primary key (EMPRESA, REVENDA, ORIGEM, POLITICA_COMERCIALIZACAO)
);

-- A title replaced by a policy's instalments keeps its own columns here.
alter table FIN_TITULO_ORIGEM
    add TIPO_COBRANCA varchar(1),
    add DEPARTAMENTO integer,
    add BANCO integer,
    add USUARIO integer,
    add ORIGEM integer,
    add DTA_EMISSAO date,
    add DTA_VENCIMENTO date,
    add DTA_CONTABIL date,
    add PAGAR_RECEBER varchar(1),
    add AUTORIZACAO varchar(1),
    add HISTORICO varchar(200),
    add STATUS varchar(2),
    add USUARIO_PREVISAO integer,
    add REVENDA_COMPROMISSO integer;

-- A payable title paid by a tax guide, and the archive of a replaced title, carry the guide's data.
alter table FIN_TITULO
    add DIG_AGENCIA_FAVORECIDO varchar(2),
    add CODIGO_RECEITA_TRIBUTO varchar(10),
    add MES_ANO_COMPETENCIA integer,
    add VAL_PREVISTO_PAGTO_INSS numeric(15,2),
    add VAL_OUTRAS_ENTIDADES numeric(15,2),
    add ATUALIZACAO_MONETARIA numeric(15,2),
    add PERIODO_APURACAO date,
    add NUMERO_REFERENCIA varchar(30),
    add VAL_RECEITA_BRUTA_ACUM numeric(15,2),
    add PERC_RECEITA_BRUTA_ACUM numeric(15,4),
    add ANO_BASE integer,
    add RENAVAM bigint,
    add UF_PLACA varchar(2),
    add CODIGO_MUNICIPIO integer,
    add PLACA_VEICULO varchar(10),
    add OPCAO_PAGAMENTO varchar(1),
    add OPCAO_RETIRADA_CRVL varchar(1);
alter table FIN_TITULO_ORIGEM
    add DIG_AGENCIA_FAVORECIDO varchar(2),
    add CODIGO_RECEITA_TRIBUTO varchar(10),
    add MES_ANO_COMPETENCIA integer,
    add VAL_PREVISTO_PAGTO_INSS numeric(15,2),
    add VAL_OUTRAS_ENTIDADES numeric(15,2),
    add ATUALIZACAO_MONETARIA numeric(15,2),
    add PERIODO_APURACAO date,
    add NUMERO_REFERENCIA varchar(30),
    add VAL_RECEITA_BRUTA_ACUM numeric(15,2),
    add PERC_RECEITA_BRUTA_ACUM numeric(15,4),
    add ANO_BASE integer,
    add RENAVAM bigint,
    add UF_PLACA varchar(2),
    add CODIGO_MUNICIPIO integer,
    add PLACA_VEICULO varchar(10),
    add OPCAO_PAGAMENTO varchar(1),
    add OPCAO_RETIRADA_CRVL varchar(1);

-- The factory's invoices that hang on a payable title.
create table VWB_NOTAS_FA3 (
    EMPRESA integer not null,
    REVENDA integer not null,
    TITULO bigint not null,
    DUPLICATA varchar(2) not null,
    CLIENTE integer not null,
    TIPO varchar(2) not null,
    NOTA integer
);

alter table FIN_PARAMETRO
    add SOMAR_VENDAS_BALCAO varchar(1),
    add SOMAR_VENDAS_OFICINA varchar(1),
    add SOMAR_VENDAS_ORCAMENTOS varchar(1),
    add SOMAR_TODO_ATENDIMENTO varchar(1),
    add SOMAR_VENDAS_NAOREALIZADAS varchar(1),
    add UTILIZAR_LIMITE_GRUPO varchar(1),
    add LIMITE_CREDITO_MENSAL varchar(1),
    add CONS_LIMITECRED_CARTAO varchar(1),
    add CONS_LIMITECRED_CHEQUE varchar(1),
    add CONS_LIMITECRED_CTARECEBER varchar(1),
    add CONS_AD_RECEB_COMPRA_PRAZO varchar(1),
    add DIAS_BLOQUEIO_CREDITO integer,
    add DIAS_BLOQUEIO_CREDITO_OFICINA varchar(1),
    add DIAS_BLOQUEIO_CREDITO_BALCAO varchar(1);

-- What hangs on a title and goes with it when a cancelled note deletes it.
create table FIN_HISTORICO_TITULO (
    EMPRESA_HISTORICO integer,
    REVENDA_HISTORICO integer,
    TITULO_HISTORICO bigint,
    DUPLICATA_HISTORICO varchar(2),
    CLIENTE_HISTORICO integer,
    TIPO_HISTORICO varchar(2),
    HISTORICO varchar(2000)
);

create table FIN_RECIBO (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    NRO_PAGAMENTO integer
);

create table FIN_DEVOLUCAO_CHEQUE (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2),
    VAL_DEVOLUCAO numeric(15,2)
);

create index FIN_DEVOLUCAO_CHEQUE_CLIENTE on FIN_DEVOLUCAO_CHEQUE (CLIENTE);

create index FIN_DEVOLUCAO_CLIENTE on FIN_DEVOLUCAO (CLIENTE);

create table FIN_TITULO_APROVACAO (
    EMPRESA integer,
    REVENDA integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    CLIENTE integer,
    TIPO varchar(2)
);

alter table FIN_TITULO
    add NOSSONUMERO numeric(18,0),
    add DV_NOSSO_NUMERO varchar(2);

-- "A" while a factory-billing title is still open.
alter table FIN_TITULO
    add SITUACAO_FAT_FABRICA varchar(1);

-- "S": the automatic return leaves the receivables of advances open when the dealership returns as advances.
alter table FIN_PARAMETRO
    add DEVOLUCAO_AUTOMATICA_ABERTOS varchar(1);

-- A reversing payment: its transaction kind ("EN") and the reversal mark (1).
alter table FIN_TITULO_PAGAMENTO
    add TIPO_TRANSACAO varchar(2),
    add LCTO_ESTORNO integer;

alter table FIN_PARAMETRO
    add FREQUENCIA_AGENDA integer;

-- The payment conditions settled by a card reference.
create table FIN_REF_PAGTO_CARTAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONDICAO integer not null,
    primary key (EMPRESA, REVENDA, CONDICAO)
);

-- Cash and bank movements that the financial library was asked to record, waiting for the cash module to take them.
-- A movement names the payment it comes from; SITUACAO "P" pending.
create table FIN_LANCAMENTO_CAIXA_BANCOS (
    EMPRESA integer not null,
    REVENDA integer not null,
    REVENDA_TITULO integer,
    OPERACAO integer,
    OPERACAO_PAGAMENTO integer,
    NRO_PAGAMENTO integer,
    TIPO_INTEGRACAO varchar(2),
    DTA_LANCAMENTO date,
    USUARIO integer,
    TITULO bigint,
    DUPLICATA varchar(2),
    TIPO varchar(2),
    SITUACAO varchar(1)
);
create index FIN_LANCAMENTO_CAIXA_BANCOS_OP on FIN_LANCAMENTO_CAIXA_BANCOS (EMPRESA, REVENDA, OPERACAO);
