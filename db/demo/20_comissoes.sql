-- The commissions of the Ipê Dourado head office: eight sellers and four mechanics, a month of notes over every
-- business line, and three formulas. Dates follow the day of installation: period 1 is the month before last and is
-- paid, period 2 is last month, which holds the notes, and period 3 is the current month.

create table DEMO_N (N integer);
insert into DEMO_N select first 60 row_number() over () from RDB$TYPES;
create table DEMO_MES (INICIO date);
insert into DEMO_MES values (dateadd(-1 month to current_date - extract(day from current_date) + 1));

insert into MCC_PERIODO select 1, dateadd(-1 month to INICIO), INICIO - 1 from DEMO_MES;
insert into MCC_PERIODO select 2, INICIO, dateadd(1 month to INICIO) - 1 from DEMO_MES;
insert into MCC_PERIODO select 3, dateadd(1 month to INICIO), dateadd(2 month to INICIO) - 1 from DEMO_MES;

insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME) values (1, 1, 100, 'Veículos Novos');
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME) values (1, 1, 200, 'Veículos Usados');
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME) values (1, 1, 300, 'Peças Balcão');
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME) values (1, 1, 400, 'Oficina');
-- Sundays are rest days, Saturdays half days.
insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA)
select 1, 1, DIA, decode(extract(weekday from DIA), 0, 'F', 6, '1', 'N')
  from (select dateadd(-1 month to INICIO) + N - 1 DIA from DEMO_MES, DEMO_N);
update PEC_PARAMETRO set VALOR_MEIO_TURNO = 0.5 where EMPRESA = 1 and REVENDA = 1;
insert into VEI_PARAMETRO (EMPRESA, REVENDA) values (1, 1);

-- Sellers are users 101 to 108 (seller codes 1 to 8); mechanics users 151 to 154.
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (101, 'LARISSA', 'Larissa Menezes Duarte', 1, '31428576090', '0001000101');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (102, 'BRUNO', 'Bruno Cavalcanti Reis', 1, '52763918045', '0001000102');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (103, 'PATRICIA', 'Patrícia Lobo Sampaio', 1, '64815237002', '0001000103');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (104, 'DIEGO', 'Diego Falcão Moreira', 1, '70359148611', '0001000104');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (105, 'CAMILA', 'Camila Torres Azevedo', 1, '81946273520', '0001000105');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (106, 'RENATO', 'Renato Queiroz Lima', 1, '93027481635', '0001000106');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (107, 'SIMONE', 'Simone Prado Carvalho', 1, '15682394708', '0001000107');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (108, 'TIAGO', 'Tiago Nogueira Barros', 1, '26739105814', '0001000108');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (151, 'JOSUE', 'Josué Pereira Machado', 1, '37840216953', '0001000151');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (152, 'WAGNER', 'Wagner Siqueira Costa', 1, '48951327064', '0001000152');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (153, 'EDSON', 'Edson Ribeiro Fontes', 1, '59062438175', '0001000153');
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, CPF, CODIGO_FUNCIONAL) values (154, 'ROSANA', 'Rosana Teixeira Vidal', 1, '60173549286', '0001000154');
update GER_USUARIO set ATIVO = 'S', BLOQUEADO = 'N', STATUS = 'A', UTILIZAR_SESSAO_UNICA = 'N' where USUARIO > 100;
insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO) select USUARIO, 1, 1, 'S' from GER_USUARIO where USUARIO > 100;
insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME, DEPARTAMENTO)
select 1, 1, USUARIO - 100, USUARIO, upper(NOME), iif(USUARIO <= 104, 100, 300) from GER_USUARIO where USUARIO between 101 and 108;
insert into OFI_MECANICO (EMPRESA, REVENDA, MECANICO, USUARIO) select 1, 1, USUARIO - 150, USUARIO from GER_USUARIO where USUARIO > 150;

insert into FAT_CLIENTE (CLIENTE, NOME)
select N, decode(mod(N, 12), 0, 'Marina', 1, 'Rafael', 2, 'Beatriz', 3, 'Gustavo', 4, 'Luíza', 5, 'Henrique', 6, 'Fernanda',
                 7, 'Eduardo', 8, 'Juliana', 9, 'Marcelo', 10, 'Aline', 'Rodrigo')
          || ' ' || decode(mod(N * 5, 11), 0, 'Albuquerque', 1, 'Batista', 2, 'Cardoso', 3, 'Damasceno', 4, 'Esteves',
                           5, 'Figueira', 6, 'Guimarães', 7, 'Hollanda', 8, 'Junqueira', 9, 'Leme', 'Magalhães')
  from DEMO_N;
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V21', 'VENDA DE VEÍCULO', 'S', 'N');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('P21', 'VENDA DE PEÇAS', 'S', 'N');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('O21', 'VENDA DE SERVIÇOS', 'S', 'N');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('U01', 'COMPRA DE VEÍCULO USADO', 'E', 'N');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, CONSIDERAR_NA_COMISSAO) values (1, 1, 'À VISTA', 'D', 'S');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, CONSIDERAR_NA_COMISSAO) values (1, 2, '30 DIAS', 'F', 'S');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, CONSIDERAR_NA_COMISSAO) values (1, 3, 'CARTÃO 3X', 'T', 'S');
insert into CAC_TIPO_CONTATO (EMPRESA, TIPO_CONTATO, DES_TIPO_CONTATO) values (1, 1, 'Atendimento');
insert into VEI_FAMILIA (EMPRESA, FAMILIA) values (1, 1);
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'AR1', 'Aruanã 1.0 Flex', 1);
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'AR2', 'Aruanã 1.6 Flex Automático', 1);
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'TP1', 'Tapajós SUV 2.0 Turbo', 1);
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'CA1', 'Cambará Picape Cabine Dupla', 1);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, LUCRO_BRUTO, MARGEM_CONTRIBUICAO, CUSTO_TOTAL, STATUS)
select 1, 1, N, '+', '+', '+', 'A' from DEMO_N where N <= 2;
insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'MA', 1, 'Filtros');
insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'MA', 2, 'Freios');
insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'MA', 3, 'Suspensão');
insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, DES_CATEGORIA) values (1, 1, 'Reposição');
insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, DES_CATEGORIA) values (1, 2, 'Acessórios');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_EDICAO, MARCA, GRUPO, CATEGORIA)
select 1, N, 'MA-' || (4100 + N * 13), 'MA', 1 + mod(N, 3), 1 + mod(N, 2) from DEMO_N where N <= 20;
insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, DES_CATEGORIA) values (1, 1, 'Revisão Programada');
insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, DES_CATEGORIA) values (1, 2, 'Freios e Suspensão');
insert into OFI_SERVICO (EMPRESA, SERVICO, CATEGORIA_SERVICO) values (1, 1, 1);
insert into OFI_SERVICO (EMPRESA, SERVICO, CATEGORIA_SERVICO) values (1, 2, 2);
insert into OFI_CATEGORIA_OS (EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA) values (1, 1, 1, 'Mecânica');
insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS)
select 1, 1, N, substring('EIGR' from N for 1) from DEMO_N where N <= 4;

-- One note a number: 20 % vehicles, 50 % parts at the counter, 30 % work orders, all of last month.
-- A used car is bought in by one of the vehicle sellers, whom the purchase rule pays.
create table DEMO_NOTA (
    N integer, LINHA varchar(1), VARIANTE integer, TRANSACAO varchar(3), DEPARTAMENTO integer, DIA date,
    VENDEDOR integer, VALOR numeric(15,2), SERVICO varchar(1)
);
insert into DEMO_NOTA
select N, LINHA, VARIANTE, iif(LINHA = 'V' and VARIANTE = 2, 'U01', LINHA || '21'),
       decode(LINHA, 'V', iif(VARIANTE >= 5, 200, 100), 'P', 300, 400), INICIO + mod(N * 7, 27),
       iif(LINHA = 'V' and VARIANTE = 2, 1 + mod(N, 4), 1 + mod(N, 8)),
       iif(LINHA = 'V', 58000 + mod(N * 7919, 80000), 180 + mod(N * 7919, 1400)),
       substring('EIGR' from 1 + mod(N, 4) for 1)
  from (select N, substring('VVPPPPPOOO' from 1 + mod(N, 10) for 1) LINHA, mod(N / 10, 7) VARIANTE, INICIO
          from DEMO_N, DEMO_MES);
insert into FAT_MOVIMENTO_CAPA (
    EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA,
    DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS,
    TOT_NOTA_FISCAL)
select 1, 1, 18000 + N, '1', TRANSACAO, 1, 'F', DIA, DEPARTAMENTO, N, N, N, N, iif(LINHA = 'O', N, null),
       iif(LINHA = 'O', SERVICO, null), VALOR, iif(LINHA = 'O', VALOR, 0), VALOR
  from DEMO_NOTA;
insert into FAT_NOTAS_VENDEDOR (
    EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, VENDEDOR, TIPO_VENDEDOR)
select 1, 1, 18000 + N, '1', TRANSACAO, 1, VENDEDOR, 'N' from DEMO_NOTA;
insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, TIPO_CONTATO, USUARIO_ABRIU, ORIGEM, ATIVO_PASSIVO, DTA_CONTATO)
select 1, 1, N, N, 1, 100 + VENDEDOR, LINHA, 'A', DIA from DEMO_NOTA where LINHA <> 'P';
insert into FAT_OPERACAO (EMPRESA, REVENDA, OPERACAO, DTA_OPERACAO) select 1, 1, N, DIA from DEMO_NOTA;
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO) select 1, 1, N, 1 + mod(N, 3) from DEMO_NOTA;

-- Parts: two items a note, also on work orders.
insert into FAT_MOVIMENTO_ITEM (
    EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE,
    VAL_UNITARIO_ITEM_4CASAS, VAL_TOTAL_REAL_ITEM, VAL_DESCONTO, VAL_CUSTO_MEDIO, VAL_PIS, VAL_COFINS, VAL_ICMS)
select 1, 1, 18000 + D.N, '1', TRANSACAO, 1, I.N, 1 + mod(D.N + I.N, 20), I.N, VALOR, VALOR * I.N, mod(D.N, 9) * 2,
       VALOR * I.N * 0.62, 1.65, 7.60, 17
  from DEMO_NOTA D, DEMO_N I where LINHA <> 'V' and I.N <= 2;

-- Vehicles: variant 3 is a direct sale, variants 5 and 6 are used cars, variant 2 a used car bought in.
insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO)
select '9BWDEMO' || N, extract(year from DIA) - iif(VARIANTE >= 5, 3, 0), extract(year from DIA) - iif(VARIANTE >= 5, 2, -1)
  from DEMO_NOTA where LINHA = 'V';
insert into VEI_VEICULO (
    EMPRESA, VEICULO, REVENDA_ORIGEM, DEPARTAMENTO, CHASSI, MODELO, NOVO_USADO, TIPO_VENDA, VAL_COMISSAO_VENDEDOR,
    EMPRESA_VENDEDOR_VD, REVENDA_VENDEDOR_VD, VENDEDOR_VD, DTA_NOTIFICACAO_CREDITO)
select 1, 'V' || N, 1, DEPARTAMENTO, '9BWDEMO' || N, substring('AR1AR2TP1CA1' from 1 + 3 * mod(N, 4) for 3),
       iif(VARIANTE >= 5, 'U', 'N'), iif(VARIANTE = 3, 'D', 'N'), 650, 1, 1, VENDEDOR, iif(VARIANTE = 3, DIA, null)
  from DEMO_NOTA where LINHA = 'V';
insert into FAT_MOVIMENTO_VEICULO (
    EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO, VAL_TOTAL,
    VAL_DESCONTO)
select 1, 1, 18000 + N, '1', TRANSACAO, 1, 1, 'V' || N, VALOR + 1200, 1200 from DEMO_NOTA where LINHA = 'V';
insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, EMPRESA_VEICULO, VEICULO, NEGOCIACAO_FINAL, SITUACAO)
select 1, 1, 5000 + N, N, 1, 'V' || N, 1, '9' from DEMO_NOTA where LINHA = 'V';
insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, VAL_DESCONTO)
select 1, 1, 5000 + N, 1, 1200 from DEMO_NOTA where LINHA = 'V';
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO, VAL_PAGAMENTO)
select 1, 1, 5000 + D.N, 1, I.N, I.N, VALOR / 2 from DEMO_NOTA D, DEMO_N I where LINHA = 'V' and I.N <= 2;
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO)
select 1, 'V' || D.N, 1, I.N, VALOR * 0.46 from DEMO_NOTA D, DEMO_N I where LINHA = 'V' and I.N <= 2;

-- Work orders: one kind of service, two parts and one labour line each.
insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, VENDEDOR, STATUS, DTA_AGENDAMENTO)
select 1, 1, N, 400, VENDEDOR, 'AE', DIA from DEMO_NOTA where LINHA = 'O';
insert into OFI_ORDEM_SERVICO (
    EMPRESA, REVENDA, NRO_OS, CONTATO, CATEGORIA_OS, SITUACAO_OS, DTA_ENCERRAMENTO, SERVICO_EXTERNO, SERVICO_INTERNO,
    SERVICO_GARANTIA, SERVICO_REVISAO, SITUACAO_FRANQUIA, DTA_FIM_EXTERNO, DTA_FIM_INTERNO, DTA_FIM_GARANTIA,
    DTA_FIM_REVISAO)
select 1, 1, N, N, 1, 9, DIA, 9, 9, 9, 9, 9, iif(SERVICO = 'E', DIA, null), iif(SERVICO = 'I', DIA, null),
       iif(SERVICO = 'G', DIA, null), iif(SERVICO = 'R', DIA, null)
  from DEMO_NOTA where LINHA = 'O';
insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, CONDICAO) select 1, 1, N, 1 from DEMO_NOTA where LINHA = 'O';
insert into OFI_SERVICO_OS (
    EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO, MECANICO, TIPO_SERVICO, SITUACAO, QUANTIDADE, VAL_SERVICO)
select 1, 1, N, N, 1 + mod(N, 2), 1 + mod(N, 4), position(SERVICO in 'EIGR'), 'N', 1.5, VALOR
  from DEMO_NOTA where LINHA = 'O';
insert into FAT_MOVIMENTO_SERVICO (
    EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, SERVICO, MECANICO, VAL_PIS,
    VAL_ISSQN, VAL_DESCONTO_FRANQUIA)
select 1, 1, 18000 + N, '1', TRANSACAO, 1, 1 + mod(N, 2), 1 + mod(N, 4), 3.30, 10, 0 from DEMO_NOTA where LINHA = 'O';
insert into OFI_PECA_OS (
    EMPRESA, REVENDA, NRO_OS, CONTATO, ITEM_ESTOQUE, TIPO_SERVICO, SITUACAO, QUANTIDADE, QTD_DEVOLVIDA, VAL_UNITARIO)
select 1, 1, D.N, D.N, 1 + mod(D.N + I.N, 20), position(SERVICO in 'EIGR'), 'N', I.N, 0, VALOR / 3
  from DEMO_NOTA D, DEMO_N I where LINHA = 'O' and I.N <= 2;
insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
select 1, 1, NRO_OS, ITEM_ESTOQUE, 'V', 105 + mod(NRO_OS, 4) from OFI_PECA_OS;

-- Formulas and their rules, over all five business lines.
insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR, PERMISSAO, CALC_DSR)
values (1, 1, 1, 'Vendedores de Veículos', '101,102,103,104', 'N', 'S');
insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR, PERMISSAO, CALC_DSR)
values (1, 1, 2, 'Peças, Boqueta e Agendamento', '105,106,107,108', 'N', 'N');
insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR, PERMISSAO, CALC_DSR)
values (1, 1, 3, 'Mecânicos da Oficina', '151,152,153,154', 'N', 'N');

insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (1, 'Novos - faixas sobre o lucro', 'V', 'S', '1101');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (2, 'Usados - valor da venda', 'V', 'S', '1102');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (3, 'Compra de usados', 'V', 'S', '1103');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (4, 'Peças balcão', 'P', 'S', '1201');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (5, 'Peças - à vista e a prazo', 'P', 'S', '1202');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (6, 'Consultores - ordens de serviço', 'O', 'S', '1301');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (7, 'Mecânicos - mão de obra', 'O', 'S', '1302');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (8, 'Requisições da boqueta', 'B', 'S', '1401');
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (9, 'Agendamentos da oficina', 'A', 'S', '1501');
insert into MCC_COMISSAO_REGRA select 1, 1, 1, COD_REGRA from MCC_REGRA where COD_REGRA <= 3;
insert into MCC_COMISSAO_REGRA select 1, 1, 2, COD_REGRA from MCC_REGRA where COD_REGRA in (4, 5, 6, 8, 9);
insert into MCC_COMISSAO_REGRA values (1, 1, 3, 7);

-- Every rule holds a value in each of its option groups (seller type, date, incidence, sale type, what it applies on),
-- the one the calculation takes, so that the rule window shows it.
-- Rule 1 pays on new vehicles alone and rule 2 on used ones ("Tipo Veículo": new, then used), on their sale value.
insert into MCC_REGRA_VEICULO (
    COD_REGRA, EMPRESA_REVENDA, TIPO_COMISSAO, TIPO_DATA_SELECAO, INCIDENCIA, TIPO_VENDA, TIPO_CALCULO, TIPO_FAIXA,
    APLICAR_SOBRE, LUCRO_APLICAR_SOBRE, COMISSAO_VENDA_DIRETA, FAIXA1_INI, FAIXA1_FIM, PER_FAIXA1, FAIXA2_INI,
    FAIXA2_FIM, PER_FAIXA2, NOVO_USADO)
values (1, '1.1', 'N', 'V', 'I', '11', 'V', 'P', 'L', 'G', 'P', 0, 8, 3, 8.01, 100, 4, '10');
insert into MCC_REGRA_VEICULO (
    COD_REGRA, EMPRESA_REVENDA, TIPO_COMISSAO, TIPO_DATA_SELECAO, INCIDENCIA, TIPO_VENDA, APLICAR_SOBRE, PER_COMISSAO,
    NOVO_USADO)
values (2, '1.1', 'N', 'V', 'I', '11', 'V', 0.4, '01');
insert into MCC_REGRA_VEICULO (
    COD_REGRA, EMPRESA_REVENDA, TIPO_COMISSAO, TIPO_DATA_SELECAO, INCIDENCIA, TIPO_VENDA, APLICAR_SOBRE,
    TRANSACAO_COMPRA, VAL_COMISSAO)
values (3, '1.1', 'N', 'V', 'I', '11', 'V', '''U01''', 180);
insert into MCC_REGRA_PECA (
    COD_REGRA, EMPRESA_REVENDA, TRANSACAO_VENDA, TIPO_COMISSAO, TIPO_VENDA, INCIDENCIA, APLICAR_SOBRE, TIPO_CALCULO,
    IMPOSTOS_PECAS, PER_COMISSAO)
values (4, '1.1', '''P21''', 'N', 'T', 'I', 'V', 'T', '11100', 1.5);
insert into MCC_REGRA_PECA (
    COD_REGRA, EMPRESA_REVENDA, TIPO_COMISSAO, TIPO_VENDA, INCIDENCIA, APLICAR_SOBRE, TIPO_CALCULO, TIPO_FAIXA,
    CONDICAO_AVISTA, CONDICAO_APRAZO, FAIXA1_FIM, PER_FAIXA1, PER_FAIXA1_AVISTA, PER_FAIXA1_APRAZO)
values (5, '1.1', 'N', 'P', 'I', 'V', 'I', 'V', '1.1', '1.2', 99999, 1, 2.5, 1.5);
insert into MCC_REGRA_OFICINA (
    COD_REGRA, EMPRESA_REVENDA, TIPO_OS, TIPO_COMISSAO, INCIDENCIA, CONSIDERAR_PECA_SERVICO, APLICAR_SOBRE,
    IMPOSTOS_PECAS, IMPOSTOS_SERVICOS, PER_COMISSAO_TOTAL)
values (6, '1.1', '11111', 'C', 'I', '11', 'T', '11100', '101000', 2);
insert into MCC_REGRA_OFICINA (
    COD_REGRA, EMPRESA_REVENDA, TIPO_OS, TIPO_COMISSAO, INCIDENCIA, CONSIDERAR_PECA_SERVICO, APLICAR_SOBRE,
    NAO_SUBTRAIR_FRANQUIA, PER_COMISSAO_SERVICO)
values (7, '1.1', '11111', 'M', 'I', '01', 'S', 'S', 8);
insert into MCC_REGRA_BOQUETA (COD_REGRA, EMPRESA_REVENDA, TIPO_OS, INCIDENCIA, PER_COMISSAO_TOTAL)
values (8, '1.1', '1111', 'I', 0.5);
insert into MCC_REGRA_AGENDAMENTO (COD_REGRA, EMPRESA_REVENDA, TIPO_DATA_SELECAO, INCIDENCIA, PER_COMISSAO)
values (9, '1.1', 'T', 'I', 0.3);

-- The month before last, as it was paid for the vehicle sellers.
insert into MCC_COMISSAO_PERIODO select 1, 1, 1, 1, 'Vendedores de Veículos', INICIO + 2 from DEMO_MES;
insert into MCC_REGRA_COMISSAO_PERIODO (
    COD_PERIODO, EMPRESA, REVENDA, COD_COMISSAO, VENDEDOR, COD_REGRA, TIPO_REGRA, DES_REGRA, DES_TIPO_REGRA, VERBA,
    TOTAL_VENDAS, TOTAL_LUCRO, TOTAL_DESCONTOS, PER_LUCRO, TOTAL_QTDE, PER_COMISSAO, TOTAL_COMISSAO, TOTAL_SALARIO)
select 1, 1, 1, 1, USUARIO, 1, 'V', 'Novos - faixas sobre o lucro', 'VEÍCULOS', '1101', 98000 + USUARIO * 310,
       7800 + USUARIO * 12, 1200, 7.96, 1 + mod(USUARIO, 3), 3, round((7800 + USUARIO * 12) * 0.03, 2),
       round((7800 + USUARIO * 12) * 0.03, 2)
  from GER_USUARIO where USUARIO between 101 and 104;
insert into MCC_RESUMO_PERIODO (
    COD_PERIODO, EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR, EMPRESA_USUARIO, REVENDA_USUARIO, CPF,
    COD_FUNCIONAL, NOME, TOTAL_PECAS, TOTAL_COMISSAO, TOTAL_SALARIO)
select 1, 1, 1, 1, 'Vendedores de Veículos', USU.USUARIO, 1, 1, substring(USU.CPF from 1 for 3) || '.' || substring(USU.CPF from 4 for 3) || '.'
       || substring(USU.CPF from 7 for 3) || '-' || substring(USU.CPF from 10 for 2),
       USU.CODIGO_FUNCIONAL, USU.NOME, 0, MRC.TOTAL_COMISSAO, MRC.TOTAL_SALARIO
  from GER_USUARIO USU join MCC_REGRA_COMISSAO_PERIODO MRC on (MRC.VENDEDOR = USU.USUARIO and MRC.COD_PERIODO = 1);

drop table DEMO_NOTA;
drop table DEMO_MES;
drop table DEMO_N;
