-- Billing: customers, sellers, notes and their lines.

create table FAT_CLIENTE (
    CLIENTE integer not null,
    NOME varchar(70),
    TIPO_COBRANCA varchar(1),
    FISJUR varchar(1),
    SEPARA_TITULO varchar(1),
    TITULO_UNICO_OS_GARANTIA varchar(1),
    COBRA_TAXA varchar(1),
    TITULO_PREVISAO varchar(1),
    -- ENDERECO_MALA: 1 the delivery address, 2 the billing one. INDICADOR_IE 9: not a taxpayer.
    UF_ENTREGA varchar(2),
    UF_COBRANCA varchar(2),
    ENDERECO_MALA integer,
    CATEGORIA integer,
    INDICADOR_IE integer,
    PRODUTOR_RURAL varchar(1),
    EH_ZONA_FRANCA_MANAUS varchar(1),
    RETER_IR varchar(1),
    PCT_IR_ACESSORIO numeric(9,4),
    PCT_IR_COMBUSTIVEL numeric(9,4),
    PCT_IR_LUBRIFICANTES numeric(9,4),
    PCT_IR_OUTROS numeric(9,4),
    PCT_IR_PECA numeric(9,4),
    PCT_IR_SERVICO numeric(9,4),
    PCT_IR_VEICULO numeric(9,4),
    BLOQUEADO_PARA_DESCONTO varchar(1),
    E_MAIL_TRABALHO varchar(100),
    E_MAIL_CASA varchar(100),
    VAL_PRIMEIRA_FATURA numeric(15,4),
    DTA_PRIMEIRA_FATURA date,
    VAL_MAIOR_FATURA numeric(15,2),
    DTA_MAIOR_FATURA date,
    VAL_ULTIMA_FATURA numeric(15,2),
    DTA_ULTIMA_FATURA date,
    VAL_ULTIMA_COMPRA numeric(15,2),
    DTA_ULTIMO_MOVIMENTO date,
    GRUPO_CLIENTE integer,
    SITUACAO_CREDITO varchar(1),
    BLOQUEIO_CREDITO varchar(1),
    LIMITE_CREDITO numeric(15,2),
    TIPO_DEPENDENTE varchar(1),
    DDD_TELEFONE integer,
    TELEFONE bigint,
    DDD_CELULAR integer,
    CELULAR bigint,
    COD_CLIENTE_SAP varchar(20),
    COMO_ABATER_TITULOS_DEVOLUCAO varchar(1),
    primary key (CLIENTE)
);

create table FAT_VENDEDOR (
    EMPRESA integer not null,
    REVENDA integer not null,
    VENDEDOR integer not null,
    USUARIO integer,
    NOME varchar(70),
    DEPARTAMENTO integer,
    EXTERNO varchar(1),
    CPF varchar(14),
    NRO_CONTATOS integer,
    ATIVO varchar(1),
    FUNCAO varchar(1),
    primary key (EMPRESA, REVENDA, VENDEDOR)
);

create table FAT_TIPO_TRANSACAO (
    TIPO_TRANSACAO varchar(3) not null,
    DES_TIPO_TRANSACAO varchar(70),
    TIPO varchar(1),
    SUBTIPO_TRANSACAO varchar(1),
    ORDEM_TRANSACAO integer,
    CALCULA_PIS_COFINS varchar(1),
    ISENTO_CALCULA_PIS_COFINS_ZFM varchar(1),
    primary key (TIPO_TRANSACAO)
);

create table FAT_CONDICAO_PAGAMENTO (
    EMPRESA integer not null,
    CONDICAO integer not null,
    DES_CONDICAO varchar(70),
    TIPO_PAGTO varchar(2),
    CONSIDERAR_NA_COMISSAO varchar(1),
    TIPO_CARTAO varchar(1),
    REVENDA_ORIGEM integer,
    ORIGEM integer,
    CONTRA_APRESENTACAO varchar(1),
    DEVOLUCAO_AUTOMATICA varchar(1),
    DEVOLUCAO_AUTOMATICA_CARTAO varchar(1),
    DTA_BASE_PAGAMENTO varchar(1),
    UTILIZA_TAXA_ACESSORIOS varchar(1),
    FINAME varchar(1),
    NRO_DIAS_CONDICAO_FINAME integer,
    CONDICAO_ESPECIAL varchar(1),
    QTDE_PARCELAS_ESPECIAL integer,
    DIA_ESPECIFICO_ESPEC integer,
    INTERV_DIAS_ESPECIAL integer,
    DIA_SEMANA_ESPECIAL integer,
    CARENCIA_ESPECIAL integer,
    DESCONSIDERA_VENCTO_FERFIMSEM varchar(1),
    BLOQUEIA_CREDITO varchar(1),
    primary key (EMPRESA, CONDICAO)
);

create table FAT_OPERACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OPERACAO integer not null,
    DTA_OPERACAO timestamp,
    primary key (EMPRESA, REVENDA, OPERACAO)
);
create index FAT_OPERACAO_DATA on FAT_OPERACAO (EMPRESA, REVENDA, DTA_OPERACAO);

create table FAT_OPERACAO_CONDICAO (
    EMPRESA integer,
    REVENDA integer,
    OPERACAO integer,
    CONDICAO integer,
    FAT_NUMCONDICAO integer,
    CONTADOR integer,
    TIPO_OPERACAO varchar(1),
    VAL_OPERACAO_CONDICAO numeric(15,2),
    VAL_ISS_RETIDO numeric(15,2),
    BANCO integer,
    CAIXA integer,
    NUMERO_PARCELAS_CARTAO integer,
    DTA_VENCIMENTO_CHEQUE date,
    NUMERO_CHEQUE varchar(20),
    NRO_BANCO_CHEQUE integer,
    AGENCIA_CHEQUE varchar(10),
    PROPRIETARIO_CHEQUE varchar(70),
    CONTA_CORRENTE_CHEQUE varchar(20),
    CODIGO_CMC7_CHEQUE varchar(40),
    IDENTIFICACAO varchar(20),
    DES_PAGAMENTO varchar(70),
    TAXA_ADMINISTRADORA numeric(9,4),
    UF_COMPENSACAO varchar(2),
    PRACA_COMPENSACAO varchar(10),
    NUMERO_PAGAMENTO integer,
    NRO_PAC integer,
    CLIENTE_TITULO integer,
    SIGLA_IDENTIFICADORA varchar(10),
    NUMERO_LOTE_CARTAO varchar(20),
    NUMERO_NSU varchar(20),
    NUMERO_AUTORIZACAO_CARTAO varchar(20)
);
create index FAT_OPERACAO_CONDICAO_OPERACAO on FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO);

-- FATOPERACAO is the billing operation, which a return names in FATOPERACAO_ORIGINAL; OPERACAO is the financial one.
create table FAT_MOVIMENTO_CAPA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    STATUS varchar(1),
    DTA_ENTRADA_SAIDA date,
    DTA_LIBERACAO_PORTARIA timestamp,
    DEPARTAMENTO integer,
    CLIENTE integer,
    CONTATO integer,
    FATOPERACAO integer,
    FATOPERACAO_ORIGINAL integer,
    OPERACAO integer,
    NRO_OS integer,
    TIPO_OS varchar(5),
    NOTA_REFERENTE_CUPOM varchar(1),
    TOT_MERCADORIA numeric(15,4),
    TOT_SERVICOS numeric(15,4),
    TOT_NOTA_FISCAL numeric(15,4),
    CLIENTE_FATURAMENTO integer,
    USUARIO integer,
    DTA_DOCUMENTO date,
    DTA_CANCELAMENTO_NOTA date,
    MODALIDADE varchar(1),
    PREVISAO varchar(1),
    ORIGEM integer,
    VALDESCONTO numeric(15,2),
    VALDESCONTO_MO numeric(15,2),
    VAL_BASE_PCC numeric(15,2),
    VAL_CSLL numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    VAL_BASE_PIS_SUBTRIBUTA numeric(15,2),
    VAL_PIS_SUBST_TRIBUTARIA numeric(15,2),
    VAL_IMPOSTO_RENDA numeric(15,2),
    VAL_BASE_COFINS_SUBTRIBUTA numeric(15,2),
    VAL_COFINS_SUBST_TRIBUTA numeric(15,2),
    VAL_ICMS_PARTIL_UF_REM numeric(15,2),
    VAL_ICMS_PARTIL_UF_DEST numeric(15,2),
    VAL_FCP_ST numeric(15,2),
    VAL_FCP_ST_ARECOLHER numeric(15,2),
    USADO_CR_EMPRESA integer,
    USADO_CR_REVENDA integer,
    USADO_CR_TITULO bigint,
    USADO_CR_DUPLICATA varchar(2),
    USADO_CR_CLIENTE integer,
    USADO_CR_TIPO varchar(2),
    REVENDA_COMPROMISSO integer,
    VEIPAGTO_EMPRESA integer,
    VEIPAGTO_REVENDA integer,
    VEIPAGTO_PROPOSTA integer,
    VEIPAGTO_NEGOCIACAO integer,
    VEIPAGTO_NUMERO_PAGAMENTO integer,
    NUMERO_DAV integer,
    SINISTRO varchar(20),
    PLACA_SINISTRO varchar(10),
    -- "C": a note of the engine maker's parts-order process.
    PROCESSO_CUMMINS varchar(1),
    OPERACAO_ORIGINAL integer,
    FATOPERACAO_ORIGINAL_PT integer,
    INTEGRACAO_LIVRO_FISCAL varchar(1),
    DTA_PROCESSAMENTO timestamp,
    VALORST_NAO_DESTACADO numeric(15,2),
    VAL_ICMS_COMB_POBREZA numeric(15,2),
    VAL_ICMS_ANTECIPADO numeric(15,2),
    VALOR_ICMSRET_ARECOLHER numeric(15,2),
    VAL_INSS_FUNRURAL numeric(15,2),
    VAL_RAT_FUNRURAL numeric(15,2),
    VAL_SENAR_FUNRURAL numeric(15,2),
    VAL_FUNDO_RESERVA numeric(15,2),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
);
create index FAT_CAPA_DATA on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_ENTRADA_SAIDA);
create index FAT_CAPA_LIBERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, DTA_LIBERACAO_PORTARIA);
create index FAT_CAPA_FATOPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO);
create index FAT_CAPA_FATOPERACAO_ORIGINAL on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, FATOPERACAO_ORIGINAL);
create index FAT_CAPA_CONTATO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, CONTATO);
create index FAT_CAPA_OS on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NRO_OS);

create table FAT_NOTAS_VENDEDOR (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    VENDEDOR integer,
    TIPO_VENDEDOR varchar(1)
);
create index FAT_NOTAS_VENDEDOR_NOTA
    on FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_MOVIMENTO_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    ITEM_ESTOQUE integer,
    QUANTIDADE numeric(15,4),
    VAL_UNITARIO_ITEM_4CASAS numeric(15,4),
    VAL_TOTAL_REAL_ITEM numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_FRETE numeric(15,4),
    VAL_FRETE_PF numeric(15,4),
    VAL_CUSTO_MEDIO numeric(15,4),
    VAL_CUSTO_REPOSICAO numeric(15,4),
    VAL_PIS numeric(15,4),
    VAL_COFINS numeric(15,4),
    VAL_ICMS numeric(15,4),
    VAL_IPI numeric(15,4),
    TIPO_PEDIDO_RENAULT integer,
    CODTRIBUTACAO_ITEM integer,
    -- The withheld ICMS as billed, as collected later, or as of the last purchase, each with its base.
    VAL_ICMS_RETIDO numeric(15,4),
    VAL_BASE_ICM_RETIDO numeric(15,4),
    VALOR_ICMSRET_ARECOLHER numeric(15,4),
    BASE_ICMSRET_ARECOLHER numeric(15,4),
    VAL_ICMS_RET_ULT_COMPRA numeric(15,4),
    BASE_ICMS_RET_ULT_COMPRA numeric(15,4),
    VAL_FCP_ST numeric(15,4),
    VALOR_ICMS_AUX_OUTROS numeric(15,4),
    VAL_ICMS_ULT_COMPRA numeric(15,4),
    PEDIDO integer,
    VAL_TOTAL_NOTA_ITEM numeric(15,2),
    CODFISCAL_OPERACAO integer,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

create table FAT_MOVIMENTO_SERVICO (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    SERVICO integer,
    MECANICO integer,
    VAL_PIS numeric(15,4),
    VAL_COFINS numeric(15,4),
    VAL_ICMS numeric(15,4),
    VAL_ISSQN numeric(15,4),
    VAL_CSLL numeric(15,4),
    VAL_DESCONTO_IRRF numeric(15,4),
    VAL_DESCONTO_FRANQUIA numeric(15,4)
);
create index FAT_MOVIMENTO_SERVICO_NOTA
    on FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_MOVIMENTO_VEICULO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    VEICULO varchar(20),
    VAL_TOTAL numeric(15,4),
    VAL_DESCONTO numeric(15,4),
    VAL_CUSTO numeric(15,4),
    VAL_OPCIONAIS numeric(15,4),
    VAL_DEVERIA numeric(15,4),
    CODFISCAL_OPERACAO integer,
    CODTRIBUTACAO_VEICULO integer,
    VAL_BASE_ICMS_RETIDO numeric(15,2),
    VAL_ICMS_RETIDO numeric(15,2),
    BC_OPER_PROPRIA numeric(15,2),
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
);

-- The ICMS rate of a dealership under Simples Nacional, by month.
create table FAT_ICMS_SIMPLES_NACIONAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    ANO integer not null,
    MES integer not null,
    PCT_ICMS numeric(15,4),
    primary key (EMPRESA, REVENDA, ANO, MES)
);

create table FAT_PESSOA_FISICA (
    CLIENTE integer not null,
    DDD_COMERCIAL varchar(4),
    TELEFONE_COMERCIAL varchar(15),
    INSCRICAO_ESTADUAL varchar(20),
    CPF numeric(11,0),
    primary key (CLIENTE)
);

-- Whether a legal entity's payments are withheld PIS, COFINS and CSLL ("S").
create table FAT_PESSOA_JURIDICA (
    CLIENTE integer not null,
    INCIDE_PIS_ST varchar(1),
    INCIDE_COFINS_ST varchar(1),
    INCIDE_CSLL varchar(1),
    INSCRICAO_ESTADUAL varchar(20),
    EH_ORGAO_PUBLICO varchar(1),
    DDD_LOCADOR varchar(4),
    TELEFONE_LOCADOR varchar(15),
    CGC numeric(14,0),
    primary key (CLIENTE)
);

-- The instalments of a payment condition: days after the base date and the percentage of the value.
create table FAT_CONDICAO_DIAS (
    EMPRESA integer not null,
    CONDICAO integer not null,
    QUANTIDADE_DIAS integer not null,
    PERAMORTIZA numeric(9,4),
    primary key (EMPRESA, CONDICAO, QUANTIDADE_DIAS)
);

-- Special payment conditions granted to a client, and their instalments.
create table FAT_CLIENTE_PAGTO_ESPECIAL (
    EMPRESA integer not null,
    CLIENTE integer not null,
    CONDICAO integer not null,
    primary key (EMPRESA, CLIENTE, CONDICAO)
);

create table FAT_PARCELAS_PAGTO_ESPECIAL (
    EMPRESA integer not null,
    CONDICAO integer not null,
    PARCELA integer not null,
    PER_AMORT_ESPECIAL numeric(9,4),
    primary key (EMPRESA, CONDICAO, PARCELA)
);

create table FAT_DADO_ADICIONAL (
    EMPRESA integer,
    REVENDA integer,
    CONTATO integer,
    SOLICITACAO_SERVICO varchar(70),
    -- How the sale of the contact in the module ORIGEM is to be declared; COD_LOCAL_ENTREGA is the customer code
    -- of a separate delivery place.
    ORIGEM varchar(1),
    COD_LOCAL_ENTREGA integer,
    UF_ENTREGA varchar(2),
    CONSUMIDOR_FINAL varchar(1),
    INDICADOR_PRESENCA integer
);
create index FAT_DADO_ADICIONAL_CONTATO on FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO);

create table FAT_MOVIMENTO_DESC_LIVRE (
    EMPRESA integer,
    REVENDA integer,
    NUMERO_NOTA_FISCAL integer,
    SERIE_NOTA_FISCAL varchar(5),
    TIPO_TRANSACAO varchar(3),
    CONTADOR integer,
    DESCRICAO varchar(250),
    HISTORICO_FATURA varchar(250),
    VAL_DESCONTO numeric(15,2),
    CODIGO_ITEM varchar(40),
    QUANTIDADE numeric(15,4),
    VAL_TOTAL_NOTA_ITEM numeric(15,2),
    CODFISCAL_OPERACAO integer
);
create index FAT_MOVIMENTO_DESC_LIVRE_NOTA
    on FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR);

create table FAT_CATEGORIA_CLIENTE (
    CATEGORIA integer not null,
    CONSUMIDOR_FINAL varchar(1),
    primary key (CATEGORIA)
);

-- INDTOT 1 (or null): the item's value adds to the note's total.
create table FAT_CODFISCAL_OPERACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    ALIQUOTA_ICMS numeric(9,4),
    CALC_ICMS_DIFER_NT201305 varchar(1),
    ALIQ_DIFERIMENTO_ICMS numeric(9,4),
    ANTECIPACAO varchar(1),
    ICMS_RETIDO_SUBST varchar(1),
    INDTOT integer,
    SIMPLES_REMESSA_FCA varchar(1),
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO)
);

create table FAT_CFOP_UF (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    UF varchar(2) not null,
    ALIQ_FCP_ST numeric(9,4),
    ALIQ_ICMS_UF_DESTINO numeric(9,4),
    ALIQ_ICMS_UF_ENVOLVI numeric(9,4),
    ALIQ_ICMS_COMB_POBRE numeric(9,4),
    PCT_BASE numeric(9,4),
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF)
);

-- The operation code and benefit codes of a tax code, by customer category, transaction and state.
create table FAT_REF_CODIGO_FISCAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    CATEGORIA integer not null,
    CODIGO_TRIBUTACAO integer not null,
    TIPO_TRANSACAO varchar(3) not null,
    UF varchar(2) not null,
    CODFISCAL_OPERACAO integer,
    COD_BENEF_FISCAL_RBC varchar(10),
    COD_BENEF_CREDPRESUMIDO varchar(10),
    PCT_ACRES_CARGATRIB numeric(9,4),
    primary key (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF)
);

-- The same by a range of NCM, which turns the tax code COD_TRIBUTACAO_ORI into COD_TRIBUTACAO_DEST.
create table FAT_REF_NCM_COD_TRIB (
    EMPRESA integer,
    REVENDA integer,
    NCM_INICIAL integer,
    NCM_FINAL integer,
    TIPO_TRANSACAO varchar(3),
    UF varchar(2),
    CATEGORIA integer,
    COD_TRIBUTACAO_ORI integer,
    COD_TRIBUTACAO_DEST integer,
    CODFISCAL_OPERACAO integer,
    PCT_PIS numeric(9,4),
    PCT_COFINS numeric(9,4),
    PCT_BASE_PIS numeric(9,4),
    PCT_BASE_COFINS numeric(9,4),
    COD_BENEF_FISCAL_RBC varchar(10),
    COD_BENEF_CREDPRESUMIDO varchar(10)
);
create index FAT_REF_NCM_COD_TRIB_UF on FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, TIPO_TRANSACAO, UF);

create table FAT_ALIQ_EFETIVA (
    CODFISCAL_OPERACAO integer not null,
    ALIQ_ICMS_EF numeric(9,4),
    primary key (CODFISCAL_OPERACAO)
);

create table FAT_CST_IPI (
    EMPRESA integer,
    REVENDA integer,
    TIPO_TRANSACAO varchar(3),
    CODFISCAL_OPERACAO integer,
    PESSOA_FISICA_JURIDICA varchar(1),
    COM_SEM_VALOR_IPI varchar(1),
    COM_SEM_BASE_IPI varchar(1),
    POSICAO_FISCAL1 integer,
    POSICAO_FISCAL2 integer,
    CST_IPI varchar(3)
);
create index FAT_CST_IPI_CFOP on FAT_CST_IPI (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO);

create table FAT_CST_PIS_COFINS (
    EMPRESA integer,
    REVENDA integer,
    TIPO_TRANSACAO varchar(3),
    CODFISCAL_OPERACAO integer,
    PESSOA_FISICA_JURIDICA varchar(1),
    COM_SEM_VALOR_PIS_COFINS varchar(1),
    COM_SEM_BASE_PIS_COFINS varchar(1),
    POSICAO_FISCAL1 integer,
    POSICAO_FISCAL2 integer,
    CST_PIS_COFINS varchar(3),
    NAT_REC varchar(3),
    NAT_BC_CRED varchar(2)
);
create index FAT_CST_PIS_COFINS_CFOP on FAT_CST_PIS_COFINS (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO);

-- CLIENTE 0 or less: the framing holds for every customer.
create table FAT_ENQUADRAMENTO_IPI (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_TRANSACAO varchar(3) not null,
    CODIGO_TRIBUTACAO integer not null,
    CLIENTE integer,
    CST_IPI varchar(3),
    ENQUADRAMENTO_IPI varchar(3),
    primary key (EMPRESA, REVENDA, TIPO_TRANSACAO, CODIGO_TRIBUTACAO)
);

-- A customer's addresses, and which automatic mails each receives ("S").
create table FAT_CLIENTE_EMAIL (
    CLIENTE integer not null,
    E_MAIL varchar(100) not null,
    RECEBE_EMAIL_TITULOS_RECEBER varchar(1),
    RECEBE_EMAIL_TITULOS_PAGAR varchar(1),
    primary key (CLIENTE, E_MAIL)
);

-- The integrator's identifiers of a payment on SAT/MFE equipment.
alter table FAT_OPERACAO_CONDICAO
    add ID_REFERENCIA_CLIENT_SAT integer,
    add ID_PAGAMENTO_SEFAZ_SAT integer,
    add ID_FILA_SEFAZ_SAT integer,
    add ID_RETORNO_SEFAZ_SAT integer;

-- The fiscal documents that the distribution service handed the dealership. NFE_DOWNLOAD "S": the whole document is in
-- FAT_XMLNFE_RECEBIDO; a summary alone leaves it empty.
create table FAT_NFE_DOWNLOAD (
    EMPRESA integer not null,
    REVENDA integer not null,
    CHAVE_NFE varchar(44) not null,
    NRO_DOCUMENTO integer,
    SERIE_DOCUMENTO integer,
    VAL_DOCUMENTO numeric(15,2),
    DT_EMISSAO timestamp,
    STATUS_DOCTO varchar(1),
    COD_MODELO_NF_USOFISCAL varchar(2),
    CNPJ_EMITENTE varchar(14),
    IE_EMITENTE varchar(20),
    RAZAO_SOCIAL varchar(70),
    NSU bigint,
    NFE_DOWNLOAD varchar(1),
    primary key (EMPRESA, REVENDA, CHAVE_NFE)
);

-- One row per document, whatever the dealership.
create table FAT_XMLNFE_RECEBIDO (
    SEQUENCIA integer not null,
    CHAVE_NFE varchar(44),
    CNPJ_EMISSOR varchar(14),
    NUMERO_NOTA_FISCAL varchar(9),
    SERIE_NOTA_FISCAL varchar(5),
    DTA_EMISSAO timestamp,
    CNPJ_DESTINATARIO varchar(14),
    VAL_NOTA numeric(15,2),
    XML_NOTA blob sub_type text,
    primary key (SEQUENCIA)
);
create unique index FAT_XMLNFE_RECEBIDO_CHAVE on FAT_XMLNFE_RECEBIDO (CHAVE_NFE);

-- A fiscal printer and its counters: VAL_GRANDE_TOTAL_ECF is its grand total (GT), CREDUCOES_Z counts Z reductions,
-- NUM_CRO restarts.
create table FAT_IMPRESSORA_FISCAL (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    NUMERO_SERIE varchar(30),
    VAL_GRANDE_TOTAL_ECF numeric(18,2),
    CREDUCOES_Z integer,
    NUM_CRO integer,
    VENDA_BRUTA numeric(18,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA)
);

create table FAT_IMP_FISCAL_REDUCAOZ (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    DTA_REDUCAO date not null,
    NUM_COO integer,
    CREDUCOES_Z integer,
    NUM_CRO integer,
    VENDA_BRUTA numeric(18,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA, DTA_REDUCAO)
);

alter table FAT_CLIENTE
    add PCT_DESCONTO numeric(9,4),
    add SEGMENTO_PADRAO integer,
    -- 'S': the customer takes SMS messages on the mobile number.
    add ACEITA_SMS varchar(1);

-- VALORIZACAO "M": valued at the average cost.
alter table FAT_TIPO_TRANSACAO
    add PCT_ACRESC_CUSTO_MED numeric(9,4),
    add USA_PCT_ACRESC_DESC_TRAN varchar(1),
    add VALORIZACAO varchar(1),
    add APLICA_PCT_ACRESC_CUSTOMED varchar(1),
    add PCT_ACRE_CUSMED_PISCOF numeric(9,4),
    add APLICA_ACRESC_CUSTMED_PISCOF varchar(1),
    add BLOQUEAR_TRAN_OS_INT_ABERTA varchar(1),
    add UTILIZA_OFICINA varchar(1);

-- ICMS_RETIDO: the ICMS-ST rate.
alter table FAT_CODFISCAL_OPERACAO
    add IDENT_DESTINO varchar(1),
    add SOMA_ICMS_RETIDO_NOTA varchar(1),
    add SOMA_ICMS_RETIDO_NOTA_DE varchar(1),
    add SOMA_ICMS_RETIDO_NOTA_PF varchar(1),
    add ICMS_RETIDO numeric(9,4),
    add CALCULAR_ICMS_ST_BRUTO varchar(1),
    add PCT_FECOP numeric(9,4);

alter table FAT_CFOP_UF
    add PER_ACRESCIMO_PARTILHA numeric(9,4);

alter table FAT_REF_CODIGO_FISCAL
    add PCT_MARGEM_LUCRO_CFOP numeric(9,4);

alter table FAT_REF_NCM_COD_TRIB
    add PCT_MARGEM_LUCRO_NCM numeric(9,4),
    add PCT_MARGEM_LUCRO_NCM_PARALELO numeric(9,4);

create table FAT_SEGMENTO (
    SEGMENTO integer not null,
    PCTO_DESC_PERMITIDO numeric(9,4),
    primary key (SEGMENTO)
);

-- TABELA_NCM_NBS 0: an NCM.
create table FAT_IMPOSTO_NCM_NBS (
    UF varchar(2) not null,
    TABELA_NCM_NBS integer not null,
    CODIGO_NCM_NBS varchar(10) not null,
    PCT_MARGEM_LUCRO_NCM numeric(9,4),
    primary key (UF, TABELA_NCM_NBS, CODIGO_NCM_NBS)
);

-- The entry line that a line of an exit note consumes.
create table FAT_MOVIMENTO_ITEM_REFERENCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer not null,
    REF_EMPRESA integer not null,
    REF_REVENDA integer not null,
    REF_NUMERO_NOTA_FISCAL integer not null,
    REF_SERIE_NOTA_FISCAL varchar(5) not null,
    REF_TIPO_TRANSACAO varchar(3) not null,
    REF_CONTADOR integer not null,
    REF_ORDEM integer not null,
    REF_ITEM_NF integer,
    primary key (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM,
                 REF_EMPRESA, REF_REVENDA, REF_NUMERO_NOTA_FISCAL, REF_SERIE_NOTA_FISCAL, REF_TIPO_TRANSACAO,
                 REF_CONTADOR, REF_ORDEM)
);

-- The items of a payment made through the QR payment service: bank, condition and fee (percent) of each value.
create table FAT_PAGTO_QRZAVOR_ITEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    VALOR numeric(15,2) not null,
    BANCO integer,
    CONDICAO integer,
    TAXA_ADMINISTRADORA numeric(9,4)
);
create index FAT_PAGTO_QRZAVOR_ITEM_CONTATO on FAT_PAGTO_QRZAVOR_ITEM (EMPRESA, REVENDA, CONTATO);

alter table FAT_MOVIMENTO_CAPA
    add UF_CLIENTE varchar(2);

-- The bank of a payment condition, per dealership.
create table FAT_REF_CONDICAO_BANCO (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONDICAO integer not null,
    BANCO integer,
    primary key (EMPRESA, REVENDA, CONDICAO)
);

-- A group of customers billed against one credit limit.
create table FAT_GRUPO_CLIENTE (
    GRUPO_CLIENTE integer not null,
    DES_GRUPO_CLIENTE varchar(70),
    SITUACAO_CREDITO varchar(1),
    BLOQUEIO_CREDITO varchar(1),
    LIMITE_CREDITO numeric(15,2),
    primary key (GRUPO_CLIENTE)
);
create index FAT_CAPA_OPERACAO on FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, OPERACAO);

alter table FAT_CLIENTE
    add ENQUADRADO_NO_SIMPLES varchar(1),
    add CEP_ENTREGA varchar(9),
    add CEP_COBRANCA varchar(9),
    add DTA_CADASTRO date,
    add ENDERECO_COBRANCA integer,
    add LOGRADOURO_ENTREGA varchar(100),
    add MUNICIPIO_ENTREGA varchar(70),
    add LOGRADOURO_COBRANCA varchar(100),
    add MUNICIPIO_COBRANCA varchar(70);

alter table FAT_MOVIMENTO_CAPA
    add NFE_CHAVE_ACESSO varchar(44),
    add BASE_CBSIBS numeric(15,2),
    add VAL_IBS_MUNICIPAL numeric(15,2),
    add VAL_IBS_ESTADUAL numeric(15,2),
    add VAL_CBS numeric(15,2),
    add VAL_IBS_ISENTO numeric(15,2),
    add VAL_CBS_ISENTO numeric(15,2),
    add BASE_IS numeric(15,2),
    add VAL_IS numeric(15,2),
    add VDIFCBS numeric(15,2),
    add VDIFIBSUF numeric(15,2),
    add VDIFIBSMUN numeric(15,2),
    add VAL_TRIBIBSUF_REG numeric(15,2),
    add VAL_TRIBIBSMUN_REG numeric(15,2),
    add VAL_TRIBCBS_REG numeric(15,2),
    add VAL_TRIBIBSMUN_GOV numeric(15,2),
    add VAL_TRIBIBSUF_GOV numeric(15,2),
    add VAL_TRIBCBS_GOV numeric(15,2),
    add VAL_VNFTOT_REF_TRIB numeric(15,2),
    add VAL_IBS numeric(15,2),
    add BASE_CRED_PRESUMIDO numeric(15,2),
    add VALOR_CRED_PRES_IBS numeric(15,2),
    add VALOR_CRED_PRES_CBS numeric(15,2),
    add VAL_CBSESTCRED numeric(15,2),
    add VAL_IBSESTCRED numeric(15,2),
    add TIPO_ENTIDADE_GOVERNO integer,
    add EH_SUFRAMA varchar(1),
    add EH_ZONA_FRANCA varchar(1),
    add EH_ORGAO_PUBLICO varchar(1),
    add TIPO_OPERACAO_GOVERNO integer,
    add PCT_REDUCAO_GOVERNO numeric(15,4),
    add SERVIDOR_PUBLICO integer,
    add IND_BEM_MOVEL_USADO integer;

alter table FAT_MOVIMENTO_SERVICO
    add ORDEM integer,
    add QUANTIDADE numeric(15,4);

alter table FAT_PESSOA_FISICA
    add DTA_NASC date;

alter table FAT_PESSOA_JURIDICA
    add DTA_FUNDACAO date;

alter table FAT_DADO_ADICIONAL
    add NRO_ENDERECO_CLI_ENTREGA integer;

alter table FAT_MOVIMENTO_DESC_LIVRE
    add ORDEM integer;

create table FAT_REF_CST (
    ID_REFERENCIA_CST varchar(20) not null,
    primary key (ID_REFERENCIA_CST)
);

create table FAT_REF_CST_TIPO_TRANSACAO (
    ID_REFERENCIA_CST varchar(20) not null,
    TIPO_TRANSACAO varchar(3) not null,
    primary key (ID_REFERENCIA_CST, TIPO_TRANSACAO)
);

create table FAT_REF_CST_CATEGORIA (
    ID_REFERENCIA_CST varchar(20) not null,
    CATEGORIA integer not null,
    primary key (ID_REFERENCIA_CST, CATEGORIA)
);

create table FAT_REF_CST_UF (
    ID_REFERENCIA_CST varchar(20) not null,
    UF varchar(2) not null,
    primary key (ID_REFERENCIA_CST, UF)
);

create table FAT_MOVIMENTO_IMPOSTOS (
    ID_MOV_IMP integer not null,
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORIGEM_DA_TABELA_IMPOSTOS varchar(1),
    ORDEM_ITEM integer,
    ORDEM_SERVICO integer,
    ORDEM_DESC_LIVRE integer,
    ORDEM_VEICULO integer,
    ENTRADA_SAIDA varchar(1),
    SUBTIPO_TRANSACAO varchar(1),
    CST_CBSIBS integer,
    CST_IS integer,
    COD_CLASSIF_CBSIBS integer,
    COD_CLASSIF_IS integer,
    BASE_CBSIBS numeric(15,2),
    ALIQ_IBS_MUNICIPAL numeric(15,3),
    VAL_IBS_MUNICIPAL numeric(15,2),
    ALIQ_IBS_ESTADUAL numeric(15,2),
    VAL_IBS_ESTADUAL numeric(15,2),
    ALIQ_CBS numeric(15,2),
    VAL_CBS numeric(15,2),
    VAL_IBS_ISENTO numeric(15,2),
    VAL_CBS_ISENTO numeric(15,2),
    BASE_IS numeric(15,2),
    ALIQ_IS numeric(15,2),
    VAL_IS numeric(15,2),
    REDALIQ_CBS numeric(15,2),
    REDALIQ_IBS_MUN numeric(15,2),
    REDALIQ_IBS_EST numeric(15,2),
    PDIFCBS numeric(15,2),
    VDIFCBS numeric(15,2),
    PDIFIBSUF numeric(15,2),
    VDIFIBSUF numeric(15,2),
    PDIFIBSMUN numeric(15,2),
    VDIFIBSMUN numeric(15,2),
    PALIQEFET_CBS numeric(15,4),
    PALIQEFET_IBS_UF numeric(15,4),
    PALIQEFET_IBS_MUN numeric(15,4),
    CST_REG integer,
    CLASSTRIB_REG integer,
    ALIQIBSUF_REG numeric(15,2),
    VAL_TRIBIBSUF_REG numeric(15,2),
    ALIQIBSMUN_REG numeric(15,2),
    VAL_TRIBIBSMUN_REG numeric(15,2),
    ALIQCBS_REG numeric(15,2),
    VAL_TRIBCBS_REG numeric(15,2),
    ALIQIBSUF_GOV numeric(15,2),
    VAL_TRIBIBSUF_GOV numeric(15,2),
    ALIQIBSMUN_GOV numeric(15,2),
    VAL_TRIBIBSMUN_GOV numeric(15,2),
    ALIQCBS_GOV numeric(15,2),
    VAL_TRIBCBS_GOV numeric(15,2),
    ID_CST_IS integer,
    ID_CST_IBSCBS integer,
    ID_CST_REGULAR integer,
    ID_REFERENCIA_CST varchar(20),
    VAL_IBS numeric(15,2),
    VAL_VITEM_REF_TRIB numeric(15,2),
    COD_CLASSIF_PRESUMIDO integer,
    BASE_CRED_PRESUMIDO numeric(15,2),
    PERC_CRED_PRES_IBS numeric(15,2),
    VALOR_CRED_PRES_IBS numeric(15,2),
    PERC_CRED_PRES_CBS numeric(15,2),
    VALOR_CRED_PRES_CBS numeric(15,2),
    VAL_CBSESTCRED numeric(15,2),
    VAL_IBSESTCRED numeric(15,2),
    NF_ENTRADA_ESTORNO varchar(44),
    IND_DOACAO varchar(1),
    primary key (ID_MOV_IMP)
);

create table FAT_CLIENTE_ENDERECO (
    CLIENTE integer not null,
    NRO_ENDERECO integer not null,
    CEP varchar(9),
    UF varchar(2),
    primary key (CLIENTE, NRO_ENDERECO)
);

create table FAT_CEP (
    CEP varchar(9) not null,
    COD_MUNICIPIO varchar(7),
    UF varchar(2),
    primary key (CEP)
);

create table FAT_FRENTE_CAIXA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    CLIENTE_EMISSAO_NF integer,
    END_CLIENTE_EMISSAO_NF_PEC integer,
    END_CLIENTE_EMISSAO_NF_SER integer,
    primary key (EMPRESA, REVENDA, CONTATO)
);

create index FAT_CAPA_CHAVE_NFE on FAT_MOVIMENTO_CAPA (NFE_CHAVE_ACESSO);

alter table FAT_TIPO_TRANSACAO
    add NOTA_ORDEM varchar(1),
    add ATUALIZA_DEMANDA varchar(1),
    add ATUALIZA_DEMANDA_TRANSF varchar(1);

alter table FAT_MOVIMENTO_CAPA
    add ENCOMENDA_ENTREGA_FUTURA varchar(1),
    add ENCOMENDA_VENDA_FUTURA varchar(1),
    add EMPRESA_ORIGINAL_TRANS integer,
    add REVENDA_ORIGINAL_TRANS integer,
    add OPERACAO_ORIGINAL_TRANS integer,
    add NF_FECHA_MOV_INT varchar(1),
    add TOT_CUSTO_MEDIO numeric(15,2),
    add TOT_CUSTO_MEDIO_SEM_ICMSRET numeric(15,2),
    add USUARIO_CANCELAMENTO integer,
    add NF_ORIGINAL_TRANS integer;

alter table FAT_MOVIMENTO_ITEM
    add ATUALIZA_DEMANDA varchar(1),
    add BASE_ICMS_RETIDO_UNITARIO_AUX numeric(15,4),
    add VAL_ICMS_RETIDO_UNITARIO_AUX numeric(15,4),
    add CONFERENCIA varchar(1),
    add ITEM_ESTOQUE_RECEB_TRANSF integer,
    add REVENDA_PEDIDO integer,
    add VAL_CUSTO_MEDIO_SEM_ICMSRET numeric(15,4),
    add CLIENTE_ARMAZEM integer,
    add CODIGO_FCI varchar(40),
    add PRC_IMPORTACAO_CI varchar(250),
    add QTDE_CADA_FCI varchar(250),
    add CALCULADO varchar(1),
    add ORDEM_TRANSACAO integer,
    add QTD_DISPONIVEL numeric(15,4),
    -- 'S': the line's warranty request books the part without stock.
    add SEM_ESTOQUE varchar(1);

create table FAT_NFE_EVENTO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

alter table FAT_MOVIMENTO_IMPOSTOS
    add ORDEM integer;

create table FAT_MOVIMENTO_ITEM_DEVOLUCAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

create table FAT_PARAMETROS_IMPORTACAO_XML (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

create table FAT_MOVIMENTO_NFE (
    EMPRESA integer not null,
    REVENDA integer not null,
    NUMERO_NOTA_FISCAL integer not null,
    SERIE_NOTA_FISCAL varchar(5) not null,
    TIPO_TRANSACAO varchar(3) not null,
    CONTADOR integer not null,
    ORDEM integer
);

-- An inbound invoice as keyed or imported, and what its consolidation computes for it and its items.
alter table FAT_MOVIMENTO_ITEM
    add VAL_DESCONTO_IRRF numeric(15,4),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,4),
    add VAL_COFINS_SUBST_TRIBUTARIA numeric(15,4),
    add VAL_CSLL numeric(15,4),
    add ALIQ_ICMS_AUX_OUTROS numeric(15,4),
    add ALIQUOTA_ICMS numeric(15,4),
    add ALIQUOTA_DIFERENCA_ICMS numeric(15,4),
    add ALIQ_ICMS_COMB_POBRE numeric(15,4),
    add PCT_BASE_REDUZIDA_XML numeric(15,4),
    add PCT_BASE_REDUZIDA_ST_XML numeric(15,4),
    add VAL_ICMS_COMB_POBREZA numeric(15,4),
    add VAL_BC_FCP numeric(15,4),
    add VAL_BCFCP_ST numeric(15,4),
    add ALIQ_FCP_ST numeric(15,4),
    add VAL_BC_FCP_OUTROS numeric(15,4),
    add VAL_FCP_OUTROS numeric(15,4),
    add VAL_BCFCP_ST_ARECOLHER numeric(15,4),
    add VAL_FCP_ST_ARECOLHER numeric(15,4),
    add ALIQ_FCP_ST_ARECOLHER numeric(15,4),
    add BASE_ICMS_ANTECIPADO numeric(15,4),
    add VAL_ICMS_ANTECIPADO numeric(15,4),
    add IMPOSTO_IMPORTACAO numeric(15,4),
    add VAL_PESO_LIQUIDO numeric(15,4),
    add VAL_TXSISCOMEX numeric(15,4),
    add VAL_DESP_ADUANEIRA numeric(15,4),
    add VAL_AFRMM numeric(15,4),
    add VAL_MAJORACAO_COFINS numeric(15,4),
    add PER_DESCONTO numeric(15,4),
    add BASE_ICMS_AUX_OUTROS numeric(15,4),
    add VAL_CREDITO_ICMS_SIMPLES_NAC numeric(15,4),
    add DIFER_ICMS_REDUZ_FSEE numeric(15,4),
    add VAL_ICMS_DIFERIDO_FSEE numeric(15,4),
    add BASE_ICMS numeric(15,4),
    add VAL_ICMS_DIFERIDO numeric(15,4),
    add VAL_ICMS_COMO_DESCONTO numeric(15,4),
    add ALIQ_ICMS_RETIDO numeric(15,4),
    add PCT_MARGEM_LUCRO_ITEM numeric(15,4),
    add VAL_EMBALAGEM numeric(15,4),
    add VAL_ICMS_FRETE_PF numeric(15,4),
    add PCT_PIS numeric(15,4),
    add PCT_COFINS numeric(15,4),
    add BASE_PIS numeric(15,4),
    add BASE_COFINS numeric(15,4),
    add VAL_BASE_PIS_ST numeric(15,4),
    add VAL_BASE_COFINS_ST numeric(15,4),
    add BASE_ICMS_RETIDO_PF numeric(15,4),
    add VAL_ICMS_RETIDO_PF numeric(15,4),
    add VAL_REBATE numeric(15,4),
    add VAL_BASE_REBATE numeric(15,4),
    add VAL_PER_REBATE numeric(15,4),
    add INDTOT integer,
    add NFE_NUMERO_ADICAO integer,
    add CALCULA_ICMS_ANTECIPADO varchar(1),
    add TEM_ICMSRET_ARECOLHER varchar(1),
    add SOMA_ICMSRET_TOTALNOTA varchar(1);

alter table FAT_MOVIMENTO_CAPA
    add VAL_BASE_IPI numeric(15,2),
    add TOT_IPI numeric(15,2),
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_FRETE_PF numeric(15,2),
    add VAL_ICMS_FRETE_PF numeric(15,2),
    add VAL_EMBALAGEM numeric(15,2),
    add VAL_BASE_ICM_RETIDO numeric(15,2),
    add VAL_ICMS numeric(15,2),
    add VAL_ICMS_COMO_DESCONTO numeric(15,2),
    add BASE_ICMSRET_ARECOLHER numeric(15,2),
    add VAL_ICMS_FRETE numeric(15,2),
    add VAL_ICMS_SEGURO numeric(15,2),
    add VAL_ICMS_ENC_FINANCEIRO numeric(15,2),
    add VAL_ICMS_EMBALAGEM numeric(15,2),
    add BASE_ICMS_FRETE numeric(15,2),
    add VAL_ICMS_OUTROS_FRETE numeric(15,2),
    add VAL_BASE_ICMS numeric(15,2),
    add BASE_ICMS_FSEE numeric(15,2),
    add VAL_ICM_FRETE_SEGURO numeric(15,2),
    add BASE_ICMS_AUX_OUTROS numeric(15,2),
    add VALOR_ICMS_AUX_OUTROS numeric(15,2),
    add VAL_CREDITO_ICMS_SIMPLES_NAC numeric(15,2),
    add VAL_ICMS_DIFERIDO numeric(15,2),
    add VAL_ICMS_DIFERIDO_FSEE numeric(15,2),
    add DIFERENCA_ICMS_REDUZIDO numeric(15,2),
    add BASE_ICMS_RETIDO_PF numeric(15,2),
    add VAL_ICMS_RETIDO_PF numeric(15,2),
    add VAL_ISENTO numeric(15,2),
    add VAL_OUTROS_ICMS numeric(15,2),
    add VAL_BASE_PIS numeric(15,2),
    add VAL_PIS numeric(15,2),
    add VAL_BASE_COFINS numeric(15,2),
    add VAL_COFINS numeric(15,2),
    add ALIQ_ICMS_FRETE numeric(15,4),
    add ALIQ_ICMS_SEGURO numeric(15,4),
    add ALIQ_ICMS_EMBALAGEM numeric(15,4),
    add ALIQ_ICMS_ENC_FINANCEIRO numeric(15,4),
    add BASE_CALCULO_REDUZIDA varchar(1),
    add FRETE_USA_CODTRBUT_ITEM varchar(1),
    add SOMA_ICMS_RETIDO varchar(1),
    add SOMA_ICMRET_CUSTO varchar(1),
    add CALCULAR_IPI varchar(1),
    add SOMA_IPI_BASE_ICMS varchar(1),
    add CALC_BASE_ICMS_LEI_MG varchar(1),
    add CONSIDERA_ICMS_ST_XML varchar(1),
    add CONSIDERAR_PISCOFINS_XML varchar(1),
    add BASE_ICMS_RETIDO_BRUTO varchar(1),
    add REGIME_ESPECIAL_ST varchar(1),
    add DEDUZ_ICMS_FPF_CUSTO_PECA varchar(1),
    add SOMA_ICMS_NORMAL_CUSTO varchar(1),
    add SOMA_ICMS_ANTECIPADO_CUSTO varchar(1),
    add ICMSDESONERADO_DESCONTADONOTA varchar(1),
    add NOTA_PRODUTO_IMPORTADO varchar(1),
    add RATEIO_PIS_COFINS_FPF_TUDO varchar(1),
    add SOMAR_ICMSST_BASE_PISCOFINS varchar(1),
    add CALCULAR_ICMS_ST_BRUTO varchar(1),
    add TOT_QUANTIDADES numeric(15,4);

-- How far an inbound invoice's informed values may differ from those calculated.
create table FAT_TOLERANCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    TOLERA_ENTRADA numeric(15,2),
    primary key (EMPRESA, REVENDA)
);

alter table FAT_TIPO_TRANSACAO
    add CALCULA_RETENCAO_PIS_COFINS varchar(1),
    add ENTRADA_INDUSTRIALIZACAO varchar(1),
    add EXCLUIR_FCP_BASE_PIS_COFINS varchar(1),
    add EXCLUIR_ICMS_BASE_PIS_COFINS varchar(1),
    add EXCL_ICM_DIFER_BASE_PISCOFINS varchar(1),
    add CALCULA_PIS_COFINS_FPF varchar(1),
    add MARCAR_ITENS_CONFERE varchar(1);

alter table FAT_CODFISCAL_OPERACAO
    add ARREDONDA_ICMS varchar(1),
    add SOMA_ICMS_RETIDO varchar(1),
    add CALCULAICMS_NAOGRAVA_NANF varchar(1),
    add GRAVAR_ICMS_OPER_PROP varchar(1),
    add CALCULA_ICMS_ANTECIPADO varchar(1),
    add CALC_BC_ICMS_CARGATRIB varchar(1),
    add CALCULA_ST_CARGATRIB varchar(1);

alter table FAT_PARAMETROS_IMPORTACAO_XML
    add TOTAL_BASE_ICMS_XML numeric(15,2),
    add TOTAL_VALOR_ICMS_XML numeric(15,2),
    add TEM_BASE_ICMS_REDUZIDO varchar(1),
    add IMPORTA_MVA varchar(1),
    add IMPORTA_CST varchar(1);

-- The second billing module's registers.

create table FAT_DADOS_ADIC_EMBALAGEM (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    ORIGEM varchar(3) not null,
    ID_EMBALAGEM integer not null,
    QUANTIDADE numeric(15,4),
    ESPECIE varchar(60),
    MARCA varchar(60),
    PESO_BRUTO numeric(15,4),
    PESO_LIQUIDO numeric(15,4),
    primary key (EMPRESA, REVENDA, CONTATO, ORIGEM, ID_EMBALAGEM)
);

create table FAT_SINTEGRA_GNRE (
    EMPRESA integer not null,
    REVENDA integer not null,
    DTA_GNRE date not null,
    NUMERO_GNRE varchar(30) not null,
    UF varchar(2),
    VAL_GNRE numeric(15,2),
    primary key (EMPRESA, REVENDA, DTA_GNRE, NUMERO_GNRE)
);

create table FAT_IMP_FISCAL_REFERENCIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    CODIGO_TRIBUTACAO integer,
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA)
);

create table FAT_IMP_FISCAL_ALIQUOTA (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    CODIGO_TRIBUTACAO integer not null,
    ALIQUOTA numeric(9,4),
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, CODIGO_TRIBUTACAO)
);

create table FAT_IMP_FISCAL_BASE (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    DTA_REDUCAO date not null,
    VAL_BASE numeric(15,2),
    VAL_IMPOSTO numeric(15,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO)
);

create table FAT_IMP_FISCAL_REDZ_ST (
    EMPRESA integer not null,
    REVENDA integer not null,
    IMPRESSORA integer not null,
    POSICAO_IMPRESSORA varchar(4) not null,
    DTA_REDUCAO date not null,
    CODFISCAL_OPERACAO_ST integer not null,
    VAL_BASE numeric(15,2),
    primary key (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO, CODFISCAL_OPERACAO_ST)
);

-- Billing's own commission formulas, folded line by line in the order of SEQUENCIA. OPERADOR "+", "-", "*", "/"
-- or "%"; REFERENCIA "C" the field code CAMPO, "F" the formula OUTRA_FORMULA.
create table FAT_FORMULA_COMISSAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    FORMULA integer not null,
    DES_FORMULA varchar(60),
    primary key (EMPRESA, REVENDA, FORMULA)
);

create table FAT_LINHA_FORMULA_COMIS (
    EMPRESA integer not null,
    REVENDA integer not null,
    FORMULA integer not null,
    SEQUENCIA integer not null,
    OPERADOR varchar(1),
    REFERENCIA varchar(1),
    CAMPO varchar(3),
    VALOR_PERCENTUAL numeric(15,4),
    OUTRA_FORMULA integer,
    primary key (EMPRESA, REVENDA, FORMULA, SEQUENCIA)
);

create table FAT_COMISSAO_VENDAS (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODFISCAL_OPERACAO integer not null,
    GRUPO_DESCONTO integer not null,
    TIPO_TRANSACAO varchar(3) not null,
    CATEGORIA integer not null,
    DEPARTAMENTO integer not null,
    SECAO integer not null,
    MODALIDADE varchar(1) not null,
    TIPO_ITEM varchar(1) not null,
    CATEGORIA_ITEM integer not null,
    VEI_NOVO_USADO varchar(1) not null,
    VENDEDOR integer not null,
    FORMULA integer,
    primary key (EMPRESA, REVENDA, CODFISCAL_OPERACAO, GRUPO_DESCONTO, TIPO_TRANSACAO, CATEGORIA, DEPARTAMENTO, SECAO,
        MODALIDADE, TIPO_ITEM, CATEGORIA_ITEM, VEI_NOVO_USADO, VENDEDOR)
);

create table FAT_COMISSAO_MECANICO (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_OS varchar(3) not null,
    CATEGORIA_OS integer not null,
    CATEGORIA_SERVICO integer not null,
    MECANICO integer not null,
    FORMULA integer,
    primary key (EMPRESA, REVENDA, TIPO_OS, CATEGORIA_OS, CATEGORIA_SERVICO, MECANICO)
);

create table FAT_COMISSAO_CHEFIA (
    EMPRESA integer not null,
    REVENDA integer not null,
    TIPO_FUNCIONARIO varchar(1) not null,
    DEPARTAMENTO integer not null,
    SECAO integer not null,
    TIPO_ITEM varchar(1) not null,
    CATEGORIA_ITEM integer not null,
    VEI_NOVO_USADO varchar(1) not null,
    FORMULA integer,
    primary key (EMPRESA, REVENDA, TIPO_FUNCIONARIO, DEPARTAMENTO, SECAO, TIPO_ITEM, CATEGORIA_ITEM, VEI_NOVO_USADO)
);

create table FAT_COMISSAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    COD_COMISSAO integer not null,
    DES_COMISSAO varchar(60),
    primary key (EMPRESA, REVENDA, COD_COMISSAO)
);

create table FAT_COMISSAO_VARIAVEL (
    EMPRESA integer not null,
    REVENDA integer not null,
    COD_COMISSAO integer not null,
    SEQUENCIA integer not null,
    VAL_INICIAL numeric(15,2),
    VAL_FINAL numeric(15,2),
    PCT_COMISSAO numeric(9,4),
    primary key (EMPRESA, REVENDA, COD_COMISSAO, SEQUENCIA)
);

create table FAT_RATEIO_DESPESA (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTATO integer not null,
    ORIGEM varchar(3),
    CENTRO_CUSTO integer not null,
    SEQUENCIA integer not null,
    PCT_RATEIO numeric(9,4),
    VAL_RATEIO numeric(15,2),
    primary key (EMPRESA, REVENDA, CONTATO, CENTRO_CUSTO, SEQUENCIA)
);

create table FAT_PROCESSO_DESPESA (
    EMPRESA integer not null,
    REVENDA integer not null,
    NRO_PROCESSO integer not null,
    DES_PROCESSO varchar(60),
    primary key (EMPRESA, REVENDA, NRO_PROCESSO)
);

create table FAT_POLITICA_CONDICAO (
    EMPRESA integer not null,
    POLITICA integer not null,
    CONDICAO integer not null,
    primary key (EMPRESA, POLITICA, CONDICAO)
);

create table FAT_REG_VEN_TIPO_FROTA (
    EMPRESA integer not null,
    REVENDA integer not null,
    VENDEDOR integer not null,
    REGIAO integer not null,
    TIPO_FROTA integer not null,
    primary key (EMPRESA, REVENDA, VENDEDOR, REGIAO, TIPO_FROTA)
);

create table FAT_INUTILIZA_NUMEROS_NFE (
    EMPRESA integer not null,
    REVENDA integer not null,
    ANO integer not null,
    MODELO varchar(2) not null,
    SERIE varchar(3) not null,
    NRO_INICIAL integer not null,
    NRO_FINAL integer not null,
    JUSTIFICATIVA varchar(255),
    PROTOCOLO varchar(20),
    primary key (EMPRESA, REVENDA, ANO, MODELO, SERIE, NRO_INICIAL, NRO_FINAL)
);

create table FAT_CODIGO_CONTABIL (
    EMPRESA integer not null,
    REVENDA integer not null,
    CODIGO_CONTABIL integer not null,
    DES_CODIGO_CONTABIL varchar(60),
    primary key (EMPRESA, REVENDA, CODIGO_CONTABIL)
);

create table FAT_MODELO_NF_USOFISCAL (
    COD_MODELO_NF_USOFISCAL varchar(2) not null,
    DESCRICAO varchar(60),
    primary key (COD_MODELO_NF_USOFISCAL)
);

create table FAT_CAMPOS_OBRIGATORIOS (
    TABELA varchar(31) not null,
    CAMPO varchar(31) not null,
    DESCRICAO varchar(60),
    primary key (TABELA, CAMPO)
);

-- OBRIGA_CAMPOS_CLI_*: "S" when the mandatory client fields apply to customers of that kind.
create table FAT_PARAMETRO (
    EMPRESA integer not null,
    REVENDA integer not null,
    OBRIGA_CAMPOS_CLI_ESPECIAL varchar(1),
    OBRIGA_CAMPOS_CLI_NORMAL varchar(1),
    OBRIGA_CAMPOS_CLI_PROSPECCAO varchar(1),
    OBRIGA_CAMPOS_CLI_LISTA_NEGRA varchar(1),
    OBRIGA_CAMPOS_CLI_OURO varchar(1),
    OBRIGA_CAMPOS_CLI_PRATA varchar(1),
    OBRIGA_CAMPOS_CLI_BRONZE varchar(1),
    primary key (EMPRESA, REVENDA)
);

create table FAT_CST_PISCOF_CTB (
    EMPRESA integer not null,
    REVENDA integer not null,
    CONTA varchar(30) not null,
    NATUREZA varchar(2) not null,
    CST_PIS_COFINS varchar(2),
    primary key (EMPRESA, REVENDA, CONTA, NATUREZA)
);

alter table FAT_DADO_ADICIONAL
    add OBSERVACAO_PADRAO integer,
    add OBSERVACAO_CAPA_NOTA varchar(4000),
    add OBSERVACAO_ALTERADA varchar(1),
    add OBSERVACAO_DANFE varchar(4000),
    add TRANSPORTADOR integer,
    add FRETE_POR_CONTA varchar(1);

alter table FAT_CONDICAO_PAGAMENTO
    add NROPAGAMENTOS integer,
    add PERACRESCIMO numeric(9,4),
    add PERDESCONTO numeric(9,4);

alter table FAT_IMP_FISCAL_REDUCAOZ
    add NRO_MAPA integer,
    add VAL_GRANDE_TOTAL numeric(18,2),
    add VENDA_LIQUIDA numeric(15,2),
    add VAL_CANCELAMENTOS numeric(15,2),
    add VAL_DESCONTOS numeric(15,2),
    add VAL_SUBSTITUICAO numeric(15,2),
    add VAL_ISENTO numeric(15,2),
    add VAL_NAO_INCIDENCIA numeric(15,2);

-- MODELO "59": a CF-e SAT, numbered NUMERO_CFE_SAT within SERIE_CFE_SAT.
alter table FAT_MOVIMENTO_CAPA
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add MODELO varchar(2),
    add SERIE_CFE_SAT varchar(10),
    add NUMERO_CFE_SAT integer,
    add PROTOCOLO_CANCELAMENTO varchar(20),
    add INTEGRA_SPED_PIS_COFINS varchar(1);

alter table FAT_MOVIMENTO_VEICULO
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ICMS numeric(15,2),
    add VAL_PIS numeric(15,2),
    add VAL_COFINS numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2);

-- VAL_CUSTO_TEL and VAL_LUCRO_TEL: the telesales cost and profit of the line's whole item, or service.
alter table FAT_MOVIMENTO_ITEM
    add VAL_DESCONTO_FRANQUIA numeric(15,2),
    add VAL_DEVERIA numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add VAL_CUSTO_TEL numeric(15,4),
    add VAL_LUCRO_TEL numeric(15,4);

alter table FAT_MOVIMENTO_DESC_LIVRE
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ICMS numeric(15,2),
    add VAL_PIS numeric(15,2),
    add VAL_COFINS numeric(15,2);

alter table FAT_MOVIMENTO_SERVICO
    add VAL_REAL_TOTAL numeric(15,2),
    add VAL_DEVERIA numeric(15,2),
    add VAL_DESCONTO numeric(15,2),
    add VAL_CUSTO_TEL numeric(15,4),
    add VAL_LUCRO_TEL numeric(15,4);

alter table FAT_MOVIMENTO_NFE
    add NFCE_DANFE blob sub_type text,
    add XML_NFE blob;

-- The note's additional values, spread over its items.
alter table FAT_DADO_ADICIONAL
    add VAL_FRETE numeric(15,2),
    add VAL_SEGURO numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add VAL_EMBALAGEM numeric(15,2);

-- The transaction types a vehicle's last note must have for a note of TIPO_TRANSACAO to be issued.
create table FAT_TIPO_TRANSACAO_VINCULADA (
    TIPO_TRANSACAO varchar(3) not null,
    TIPO_TRANSACAO_VINCULADA varchar(3) not null,
    primary key (TIPO_TRANSACAO, TIPO_TRANSACAO_VINCULADA)
);

-- The note's NF-e situation ("A" authorised) and whether it is an entry ("E") or exit note.
alter table FAT_MOVIMENTO_CAPA
    add NFE_SITUACAO varchar(1),
    add TIPO_NF varchar(1);

-- What the last purchase of a part or vehicle paid in ICMS and retained ICMS, carried on with each entry line.
alter table FAT_MOVIMENTO_ITEM
    add BASE_ICMS_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_RET_ULT_COMPRA numeric(15,4);

alter table FAT_MOVIMENTO_VEICULO
    add VAL_BASE_ICMS numeric(15,2),
    add ALIQUOTA_ICMS numeric(15,4),
    add ALIQ_ICMS_RETIDO numeric(15,4),
    add VAL_BASE_PIS numeric(15,2),
    add PCT_PIS numeric(15,4),
    add VAL_BASE_COFINS numeric(15,2),
    add PCT_COFINS numeric(15,4),
    add BASE_ICMS_ULT_COMPRA numeric(15,4),
    add VAL_ICMS_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_ULT_COMPRA numeric(15,4),
    add BASE_ICMS_RET_ULT_COMPRA numeric(15,4),
    add VAL_ICMS_RET_ULT_COMPRA numeric(15,4),
    add ALIQ_ICMS_RET_ULT_COMPRA numeric(15,4),
    add BASE_ICMSRET_ARECOLHER numeric(15,2),
    add VALOR_ICMSRET_ARECOLHER numeric(15,2),
    add BASE_ICMS_AUX_OUTROS numeric(15,2),
    add VALOR_ICMS_AUX_OUTROS numeric(15,2),
    add ALIQ_ICMS_AUX_OUTROS numeric(15,4);

-- The special-customer tier ("1" to "3", "N" none) and since when.
alter table FAT_CLIENTE
    add TIPOCLI varchar(1),
    add DTA_INCLUSAO_ESPECIAL date;

alter table FAT_CLIENTE
    add PAIS_CELULAR integer;

-- The customer's pool mark.
alter table FAT_CLIENTE
    add BOLSAO varchar(20);

-- What the reform's taxes read of a note's lines in one layout, whatever the kind of line.
alter table FAT_MOVIMENTO_ITEM
    add ORDEM_DEVOLUCAO integer;

alter table FAT_MOVIMENTO_DESC_LIVRE
    add VAL_EMBALAGEM numeric(15,2),
    add VAL_ENCARGOS_FINANCEIROS numeric(15,2),
    add VAL_ICM_FRETE_SEGURO numeric(15,2),
    add VAL_ISSQN numeric(15,2),
    add VAL_ISS_RETIDO numeric(15,2),
    add VAL_ICMS_COMB_POBREZA numeric(15,2),
    add VAL_FCP_OUTROS numeric(15,2),
    add POSICAO_FISCAL varchar(10),
    add VAL_IPI numeric(15,2),
    add COD_NBS integer,
    add CATEGORIA_SERVICO integer,
    add VAL_ICMS_RETIDO numeric(15,2),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,2),
    add VAL_COFINS_SUBTRIBUTARIA numeric(15,2),
    add VAL_ICMS_COMO_DESCONTO numeric(15,2),
    add VAL_FCP_ST numeric(15,2),
    add VALOR_ICMS_AUX_OUTROS numeric(15,2),
    add INDTOT integer;

alter table FAT_MOVIMENTO_SERVICO
    add VAL_ISS_RETIDO numeric(15,2),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,2),
    add VAL_COFINS_SUBTRIBUTARIA numeric(15,2),
    add INDTOT integer;

alter table FAT_MOVIMENTO_VEICULO
    add VAL_ICM_FRETE_SEGURO numeric(15,2),
    add VAL_PIS_OUTROS numeric(15,2),
    add VAL_COFINS_OUTROS numeric(15,2),
    add VAL_ICMS_COMB_POBREZA numeric(15,2),
    add VAL_FCP_OUTROS numeric(15,2),
    add VAL_IPI numeric(15,2),
    add VAL_PIS_SUBTRIBUTARIA numeric(15,2),
    add VAL_COFINS_SUBTRIBUTARIA numeric(15,2),
    add VAL_FCP_ST numeric(15,2),
    add IMPOSTO_IMPORTACAO numeric(15,2),
    add VAL_DESP_ADUANEIRA numeric(15,2),
    add VAL_AFRMM numeric(15,2),
    add INDTOT integer;

-- NF_AJUSTE_ESTORNO: "S" or "N".
alter table FAT_MOVIMENTO_CAPA
    add NFE_REFERENCIAL_CHAVE_ACESSO varchar(44),
    add NF_AJUSTE_ESTORNO varchar(1);

alter table FAT_TIPO_TRANSACAO
    add UTILIZA_VEICULOS varchar(1),
    add UTILIZA_VEICULOS_USADOS varchar(1);
-- ENVIADO_DATALAKE "S": the customer, or the note, has reached the data lake.
alter table FAT_CLIENTE
    add DDD_FAX varchar(4),
    add FAX varchar(15),
    add CODIGO_PAIS integer,
    add NOME_PAIS varchar(60),
    add CLIENTE_ESTRANGEIRO varchar(1),
    add TIPOVIA_ENTREGA integer,
    add COMPLEMENTO_ENTREGA varchar(60),
    add BAIRRO_ENTREGA varchar(60),
    add NUMERO_ENTREGA varchar(10),
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

-- FORMACAO_ACADEMICA 1 elementary school to 9; ESTADO_CIVIL 0 single to 8.
alter table FAT_PESSOA_FISICA
    add IDENTIDADE varchar(20),
    add CARTEIRA_HABILITACAO numeric(15,0),
    add SEXO varchar(1),
    add FORMACAO_ACADEMICA integer,
    add CARGO varchar(60),
    add ESTADO_CIVIL integer;

alter table FAT_PESSOA_JURIDICA
    add INSCRICAO_MUNICIPAL varchar(20),
    add BC_REDUZ varchar(1);

-- CANCELAR "C" on a note that stands, as the data-lake sends read it.
alter table FAT_MOVIMENTO_CAPA
    add CANCELAR varchar(1),
    add TIPO_NF_OS varchar(1),
    add SOLICITACOES_OS varchar(200),
    add COD_MODELO_NF_USOFISCAL varchar(2),
    add ENVIADO_DATALAKE varchar(1) default 'N',
    add DTA_ENVIADO_DATALAKE timestamp;

alter table FAT_MOVIMENTO_SERVICO
    add DESCRICAO varchar(200),
    add VAL_NOTA_UNITARIO numeric(15,4),
    add VAL_NOTA_TOTAL numeric(15,2),
    add CODFISCAL_OPERACAO integer,
    add CODTRIBUTACAO_SERVICO integer;

-- TIPO "I": the line is a stock item's, whose code it carries.
alter table FAT_MOVIMENTO_DESC_LIVRE
    add TIPO varchar(1),
    add UNIDADE_MEDIDA varchar(6),
    add PREF_COD_MUNICIPAL varchar(20);

alter table FAT_CODFISCAL_OPERACAO
    add CODIGO_LIVROFISCAL varchar(10);

alter table FAT_CLIENTE
    add PRODUTOR_RURAL_OPT_FOLHAPAG varchar(1),
    add PRODUTOR_RURAL_SEM_CONTRA_NOTA varchar(1),
    add EH_MEI varchar(1);
alter table FAT_MOVIMENTO_VEICULO
    add ICMS_DESONERADO numeric(15,2);

-- STATUS 3 and 5: the online payment is done.
alter table FAT_PAGTO_QRZAVOR_ITEM
    add SEQUENCIA integer,
    add STATUS integer;

-- Links a payment condition of a counter contact (the *_FORMPAG columns) or of a work order (*_FORMPAG_OS) to the
-- online payment item that settles it.
create table FAT_MEIOSPAGAMENTO_TITULO (
    EMP_FORMPAG integer,
    REV_FORMPAG integer,
    CONTATO_FORMPAG integer,
    CONTADOR_FORMPAG integer,
    CONDICAO_FORMPAG integer,
    NRO_DIAS_FORMPAG integer,
    EMP_FORMPAG_OS integer,
    REV_FORMPAG_OS integer,
    NRO_OS integer,
    TIPO_SERVICO_OS varchar(5),
    CONDICAO_FORMPAG_OS integer,
    ORIGEM_OS varchar(1),
    NRO_DIAS_FORMPAG_OS integer,
    EMP_QRZAVOR integer,
    REV_QRZAVOR integer,
    CONTATO_QRZAVOR integer,
    SEQUENCIA_QRZAVOR integer
);

alter table FAT_FRENTE_CAIXA add CAIXA integer;

-- '06' on a debit note of payment in advance.
alter table FAT_MOVIMENTO_CAPA add TIPO_NF_CREDDEB varchar(2);

-- The sources that supply parts.
create table FAT_FONTE (
    FONTE integer not null,
    DES_FONTE varchar(60),
    CNPJ varchar(14),
    primary key (FONTE)
);

alter table FAT_CLIENTE add DIASFAT_RECON integer;

-- 'S' when the operation goes to the fiscal books.
alter table FAT_CODFISCAL_OPERACAO add INTEGRACAO_LIVRO_FISCAL varchar(1);

-- 'S' for the transactions that keep parts in storage for the customer.
alter table FAT_TIPO_TRANSACAO add ARMAZENAGEM varchar(1);

alter table FAT_MOVIMENTO_ITEM
    add EMPRESA_REFERENCIAL_ARMAZ integer,
    add REVENDA_REFERENCIAL_ARMAZ integer,
    add NOTA_FISCAL_REFERENCIAL_ARMAZ integer,
    add SERIE_REFERENCIAL_ARMAZ varchar(5),
    add TRANSACAO_REFERENCIAL_ARMAZ varchar(3),
    add CONTADOR_REFERENCIAL_ARMAZ integer;

-- The transaction type that a transfer of a dealership's type takes in the receiving one.
create table FAT_MAPA_TIPO_TRANSACAO (
    EMPRESA integer not null,
    REVENDA integer not null,
    REVENDA_ORIGEM integer not null,
    TIPO_TRANSACAO_ORIGEM varchar(3) not null,
    TIPO_TRANSACAO_DESTINO varchar(3),
    primary key (EMPRESA, REVENDA, REVENDA_ORIGEM, TIPO_TRANSACAO_ORIGEM)
);

-- What the consolidation of an inbound invoice writes back to the note and its items besides.
alter table FAT_MOVIMENTO_ITEM
    add ALIQ_ICMS_ANTECIPADO_INTERNA numeric(15,4),
    add ALIQ_ICMS_ANTECIPADO_NF_ORIGEM numeric(15,4),
    add BASEST_NAO_DESTACADO numeric(15,4),
    add VALORST_NAO_DESTACADO numeric(15,4),
    add BASE_COFINS_FPF numeric(15,4),
    add BASE_COFINS_OUTROS numeric(15,4),
    add BASE_ICMSRET_ARESSARCIR numeric(15,4),
    add BASE_ICMS_FSEE numeric(15,4),
    add BASE_PIS_FPF numeric(15,4),
    add BASE_PIS_OUTROS numeric(15,4),
    add DESCONTO_ICMS_RETIDO numeric(15,4),
    add DIFERENCA_ICMS_REDUZIDO numeric(15,4),
    add VALOR_ICMSRET_ARESSARCIR numeric(15,4),
    add VAL_BASE_IPI numeric(15,4),
    add VAL_BASE_MAJORACAO_COFINS numeric(15,4),
    add VAL_BCICMS_UF_DEST numeric(15,4),
    add VAL_COFINS_FPF numeric(15,4),
    add VAL_COFINS_OUTROS numeric(15,4),
    add VAL_ICMS_FRETE_SEGURO numeric(15,4),
    add VAL_ISENTO numeric(15,4),
    add VAL_ISENTO_FSEE numeric(15,4),
    add VAL_OUTROS numeric(15,4),
    add VAL_OUTROS_FSEE numeric(15,4),
    add VAL_PIS_FPF numeric(15,4),
    add VAL_PIS_OUTROS numeric(15,4),
    add VAL_RETENCAO_COFINS numeric(15,4),
    add VAL_RETENCAO_PIS numeric(15,4),
    add VAL_SERVICO_COMANDER numeric(15,4),
    add VAL_SUFRAMA numeric(15,4),
    add VAL_ICMS_PARTIL_UF_REM numeric(15,4),
    add VAL_ICMS_PARTIL_UF_DEST numeric(15,4),
    add CST_NF_ENTRADA varchar(3);

alter table FAT_MOVIMENTO_CAPA
    add BASE_PIS_OUTROS numeric(15,2),
    add PIS_OUTROS numeric(15,2),
    add BASE_COFINS_OUTROS numeric(15,2),
    add COFINS_OUTROS numeric(15,2),
    add VAL_OUTROS_FSEE numeric(15,2),
    add VAL_ISENTO_FSEE numeric(15,2),
    add DIFER_ICMS_REDUZ_FSEE numeric(15,2),
    add CFOP_ICMS_FRETE integer,
    add IMPOSTO_IMPORTACAO numeric(15,2),
    add VAL_DESP_ADUANEIRA numeric(15,2),
    add VAL_PESO_LIQUIDO numeric(15,2),
    add VAL_MAJORACAO_COFINS numeric(15,2),
    add VAL_AFRMM numeric(15,2),
    add VAL_SERVICO_COMANDER numeric(15,2),
    add TOT_SUFRAMA numeric(15,2),
    add VAL_IPI_CUSTO varchar(1),
    add SUBST_PISCOFINS_PECA varchar(1),
    add SOMA_ICMS_NORMAL varchar(1),
    add VAL_BASE_MAJORACAO_COFINS numeric(15,2),
    add VAL_RETENCAO_PIS numeric(15,2),
    add VAL_RETENCAO_COFINS numeric(15,2),
    add VAL_BC_FCP numeric(15,2),
    add VAL_BCICMS_UF_DEST numeric(15,2),
    add VAL_BCFCP_ST numeric(15,2),
    add BASE_ICMS_ANTECIPADO numeric(15,2),
    add VAL_BC_FCP_OUTROS numeric(15,2),
    add VAL_FCP_OUTROS numeric(15,2),
    add BASE_PIS_FPF numeric(15,2),
    add VAL_PIS_FPF numeric(15,2),
    add BASE_COFINS_FPF numeric(15,2),
    add VAL_COFINS_FPF numeric(15,2),
    add VAL_BCFCP_ST_ARECOLHER numeric(15,2),
    add BASEST_NAO_DESTACADO numeric(15,2),
    add DESCONTO_ICMS_RETIDO numeric(15,2),
    add VAL_TXSISCOMEX numeric(15,2),
    add SOMAR_II_TOTAL_NF varchar(1),
    add PCT_MVA_ICMSRET_PF numeric(15,4),
    add PCT_ALIQICMS_ICMSRET_PF numeric(15,4),
    add SOMA_PIS_COFINS varchar(1),
    add BASE_ICMSRET_ARESSARCIR numeric(15,2),
    add VALOR_ICMSRET_ARESSARCIR numeric(15,2),
    add DIFERENCIAL_ICMS varchar(1),
    add TIPO_DIFER_ICMS_MG_SP varchar(1),
    add VAL_ICMS_ISENTO_FRETE numeric(15,2),
    add DIF_ICMS_RED_FRETE numeric(15,2),
    add BASE_ICMS_SEGURO numeric(15,2),
    add VAL_ICMS_OUTROS_SEGURO numeric(15,2),
    add VAL_ICMS_ISENTO_SEGURO numeric(15,2),
    add DIF_ICMS_RED_SEGURO numeric(15,2),
    add BASE_ICMS_EMBALAGEM numeric(15,2),
    add VAL_ICMS_OUTROS_EMBALAGEM numeric(15,2),
    add VAL_ICMS_ISENTO_EMBALAGEM numeric(15,2),
    add DIF_ICMS_RED_EMBALAGEM numeric(15,2),
    add BASE_ICMS_ENC_FINANCEIRO numeric(15,2),
    add VAL_ICMS_OUTROS_ENC_FINANCEIRO numeric(15,2),
    add VAL_ICMS_ISENTO_ENC_FINANCEIRO numeric(15,2),
    add DIF_ICMS_RED_ENC_FINANCEIRO numeric(15,2);
