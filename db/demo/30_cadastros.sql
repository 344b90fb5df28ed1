-- The records that the commission rules and formulas pick from: departments, transactions, models, vehicles, parts
-- and service categories, payment conditions, costing lines and the dealerships' sellers; and a few periods,
-- absences, permissions and extra movements. Each row goes in only where its key is still free.

insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 1, 100, 'VEÍCULOS NOVOS' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 1 and DEPARTAMENTO = 100);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 1, 200, 'VEÍCULOS USADOS' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 1 and DEPARTAMENTO = 200);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 1, 300, 'PEÇAS BALCÃO' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 1 and DEPARTAMENTO = 300);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 1, 400, 'OFICINA' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 1 and DEPARTAMENTO = 400);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 2, 100, 'VEÍCULOS NOVOS' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 2 and DEPARTAMENTO = 100);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 2, 200, 'VEÍCULOS USADOS' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 2 and DEPARTAMENTO = 200);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 2, 300, 'PEÇAS BALCÃO' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 2 and DEPARTAMENTO = 300);
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME)
    select 1, 2, 400, 'OFICINA' from RDB$DATABASE where not exists (select 1 from GER_DEPARTAMENTO where EMPRESA = 1 and REVENDA = 2 and DEPARTAMENTO = 400);
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO)
    select 'V21', 'VENDA DE VEÍCULO NOVO', 'S' from RDB$DATABASE where not exists (select 1 from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = 'V21');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO)
    select 'V22', 'VENDA DE VEÍCULO USADO', 'S' from RDB$DATABASE where not exists (select 1 from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = 'V22');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO)
    select 'P21', 'VENDA DE PEÇAS', 'S' from RDB$DATABASE where not exists (select 1 from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = 'P21');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO)
    select 'O21', 'VENDA DE SERVIÇOS', 'S' from RDB$DATABASE where not exists (select 1 from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = 'O21');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO)
    select 'D07', 'DEVOLUÇÃO DE VENDA', 'E' from RDB$DATABASE where not exists (select 1 from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = 'D07');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO)
    select 'U01', 'COMPRA DE USADO', 'E' from RDB$DATABASE where not exists (select 1 from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = 'U01');
insert into VEI_FAMILIA (EMPRESA, FAMILIA)
    select 1, 1 from RDB$DATABASE where not exists (select 1 from VEI_FAMILIA where EMPRESA = 1 and FAMILIA = 1);
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA)
    select 1, 'SED14', 'SEDÃ 1.4 FLEX', 1 from RDB$DATABASE where not exists (select 1 from VEI_MODELO where EMPRESA = 1 and MODELO = 'SED14');
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA)
    select 1, 'HAT10', 'HATCH 1.0', 1 from RDB$DATABASE where not exists (select 1 from VEI_MODELO where EMPRESA = 1 and MODELO = 'HAT10');
insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA)
    select 1, 'SUV20', 'UTILITÁRIO 2.0 TURBO', 1 from RDB$DATABASE where not exists (select 1 from VEI_MODELO where EMPRESA = 1 and MODELO = 'SUV20');
insert into VEI_VEICULO (EMPRESA, VEICULO, REVENDA_ORIGEM, DEPARTAMENTO, MODELO, NOVO_USADO, SITUACAO)
    select 1, '9BWZZZ01', 1, 100, 'SED14', 'N', 'E' from RDB$DATABASE where not exists (select 1 from VEI_VEICULO where EMPRESA = 1 and VEICULO = '9BWZZZ01');
insert into VEI_VEICULO (EMPRESA, VEICULO, REVENDA_ORIGEM, DEPARTAMENTO, MODELO, NOVO_USADO, SITUACAO)
    select 1, '9BWZZZ02', 1, 100, 'HAT10', 'N', 'E' from RDB$DATABASE where not exists (select 1 from VEI_VEICULO where EMPRESA = 1 and VEICULO = '9BWZZZ02');
insert into VEI_VEICULO (EMPRESA, VEICULO, REVENDA_ORIGEM, DEPARTAMENTO, MODELO, NOVO_USADO, SITUACAO)
    select 1, '9BWZZZ03', 2, 200, 'SUV20', 'U', 'V' from RDB$DATABASE where not exists (select 1 from VEI_VEICULO where EMPRESA = 1 and VEICULO = '9BWZZZ03');
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, DES_LINHA_FORMULA, STATUS)
    select 1, 1, 1, 'BÔNUS DA MONTADORA', 'A' from RDB$DATABASE where not exists (select 1 from VEI_FORMULA_LINHA where EMPRESA = 1 and FORMULA = 1 and LINHA_FORMULA = 1);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, DES_LINHA_FORMULA, STATUS)
    select 1, 1, 2, 'FRETE', 'A' from RDB$DATABASE where not exists (select 1 from VEI_FORMULA_LINHA where EMPRESA = 1 and FORMULA = 1 and LINHA_FORMULA = 2);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, DES_LINHA_FORMULA, STATUS)
    select 1, 1, 3, 'EMPLACAMENTO', 'A' from RDB$DATABASE where not exists (select 1 from VEI_FORMULA_LINHA where EMPRESA = 1 and FORMULA = 1 and LINHA_FORMULA = 3);
insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO)
    select 1, 'MA', 1, 'MOTOR' from RDB$DATABASE where not exists (select 1 from PEC_GRUPO where EMPRESA = 1 and MARCA = 'MA' and GRUPO = 1);
insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO)
    select 1, 'MA', 2, 'SUSPENSÃO' from RDB$DATABASE where not exists (select 1 from PEC_GRUPO where EMPRESA = 1 and MARCA = 'MA' and GRUPO = 2);
insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO)
    select 1, 'MB', 1, 'ACESSÓRIOS' from RDB$DATABASE where not exists (select 1 from PEC_GRUPO where EMPRESA = 1 and MARCA = 'MB' and GRUPO = 1);
insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, DES_CATEGORIA)
    select 1, 1, 'ORIGINAIS' from RDB$DATABASE where not exists (select 1 from PEC_CATEGORIA where EMPRESA = 1 and CATEGORIA = 1);
insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, DES_CATEGORIA)
    select 1, 2, 'PARALELAS' from RDB$DATABASE where not exists (select 1 from PEC_CATEGORIA where EMPRESA = 1 and CATEGORIA = 2);
insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, DES_CATEGORIA)
    select 1, 3, 'LUBRIFICANTES' from RDB$DATABASE where not exists (select 1 from PEC_CATEGORIA where EMPRESA = 1 and CATEGORIA = 3);
insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, DES_CATEGORIA)
    select 1, 1, 'MECÂNICA' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_SERVICO where EMPRESA = 1 and CATEGORIA_SERVICO = 1);
insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, DES_CATEGORIA)
    select 1, 2, 'ELÉTRICA' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_SERVICO where EMPRESA = 1 and CATEGORIA_SERVICO = 2);
insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, DES_CATEGORIA)
    select 1, 3, 'FUNILARIA E PINTURA' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_SERVICO where EMPRESA = 1 and CATEGORIA_SERVICO = 3);
insert into OFI_CATEGORIA_OS (EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA)
    select 1, 1, 1, 'REVISÃO PROGRAMADA' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_OS where EMPRESA = 1 and REVENDA = 1 and CATEGORIA_OS = 1);
insert into OFI_CATEGORIA_OS (EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA)
    select 1, 1, 2, 'REPARO GERAL' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_OS where EMPRESA = 1 and REVENDA = 1 and CATEGORIA_OS = 2);
insert into OFI_CATEGORIA_OS (EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA)
    select 1, 2, 1, 'REVISÃO PROGRAMADA' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_OS where EMPRESA = 1 and REVENDA = 2 and CATEGORIA_OS = 1);
insert into OFI_CATEGORIA_OS (EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA)
    select 1, 2, 2, 'REPARO GERAL' from RDB$DATABASE where not exists (select 1 from OFI_CATEGORIA_OS where EMPRESA = 1 and REVENDA = 2 and CATEGORIA_OS = 2);
insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO)
    select 1, 'REVISÃO 10.000 KM' from RDB$DATABASE where not exists (select 1 from OFI_REVISAO_SERVICO where TIPO_REVISAO_SERVICO = 1);
insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO)
    select 2, 'REVISÃO 20.000 KM' from RDB$DATABASE where not exists (select 1 from OFI_REVISAO_SERVICO where TIPO_REVISAO_SERVICO = 2);
insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO)
    select 3, 'TROCA DE ÓLEO' from RDB$DATABASE where not exists (select 1 from OFI_REVISAO_SERVICO where TIPO_REVISAO_SERVICO = 3);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO)
    select 1, 1, 'À VISTA', 'D' from RDB$DATABASE where not exists (select 1 from FAT_CONDICAO_PAGAMENTO where EMPRESA = 1 and CONDICAO = 1);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO)
    select 1, 2, '30 DIAS', 'F' from RDB$DATABASE where not exists (select 1 from FAT_CONDICAO_PAGAMENTO where EMPRESA = 1 and CONDICAO = 2);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO)
    select 1, 3, 'CARTÃO 3X', 'T' from RDB$DATABASE where not exists (select 1 from FAT_CONDICAO_PAGAMENTO where EMPRESA = 1 and CONDICAO = 3);
insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME, DEPARTAMENTO)
    select 1, 1, 1, 1, 'HELENA VASCONCELOS', 100 from RDB$DATABASE where not exists (select 1 from FAT_VENDEDOR where EMPRESA = 1 and REVENDA = 1 and VENDEDOR = 1);
insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME, DEPARTAMENTO)
    select 1, 1, 2, 2, 'OTÁVIO BRANDÃO', 300 from RDB$DATABASE where not exists (select 1 from FAT_VENDEDOR where EMPRESA = 1 and REVENDA = 1 and VENDEDOR = 2);
insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME, DEPARTAMENTO)
    select 1, 2, 1, 1, 'HELENA VASCONCELOS', 100 from RDB$DATABASE where not exists (select 1 from FAT_VENDEDOR where EMPRESA = 1 and REVENDA = 2 and VENDEDOR = 1);

-- Last month and this one, unless other periods already hold one of their days.
insert into MCC_PERIODO (COD_PERIODO, DTA_INICIO, DTA_FIM)
    select coalesce(max(COD_PERIODO), 0) + 1, dateadd(-1 month to current_date - extract(day from current_date) + 1),
           current_date - extract(day from current_date)
      from MCC_PERIODO
    having count(case when DTA_FIM >= dateadd(-1 month to current_date - extract(day from current_date) + 1)
                       and DTA_INICIO <= current_date - extract(day from current_date) then 1 end) = 0;
insert into MCC_PERIODO (COD_PERIODO, DTA_INICIO, DTA_FIM)
    select coalesce(max(COD_PERIODO), 0) + 1, current_date - extract(day from current_date) + 1,
           dateadd(-1 day to dateadd(1 month to current_date - extract(day from current_date) + 1))
      from MCC_PERIODO
    having count(case when DTA_FIM >= current_date - extract(day from current_date) + 1
                       and DTA_INICIO <= dateadd(-1 day to dateadd(1 month to current_date - extract(day from current_date) + 1))
                      then 1 end) = 0;

-- Bruno's vacation in the middle of last month, when he has none: his sales of those days earn him nothing.
insert into MCC_FERIAS (USUARIO, DTA_FERIAS_INI, DTA_FERIAS_FIM)
    select 102, dateadd(-1 month to current_date - extract(day from current_date) + 10),
           dateadd(-1 month to current_date - extract(day from current_date) + 19)
      from RDB$DATABASE where not exists (select 1 from MCC_FERIAS where USUARIO = 102);
insert into MCC_PERMISSAO (USUARIO, TIPO_FORMULA, TIPO_PERMISSAO)
    select 1, 'V', '111' from RDB$DATABASE where not exists (select 1 from MCC_PERMISSAO where USUARIO = 1 and TIPO_FORMULA = 'V');
insert into MCC_MOVIMENTO_EXTRA (NRO_OPERACAO, COD_PERIODO, TIPO_OPERACAO, EMPRESA, REVENDA, USUARIO, VAL_COMISSAO,
                                 DESCRICAO, NOTA_SMD_INDIVIDUAL, NOTA_SMD_EQUIPE)
    select coalesce((select max(NRO_OPERACAO) from MCC_MOVIMENTO_EXTRA), 0) + 1, min(COD_PERIODO), 'SMD', 1, 1, 1, 150,
           'Nota SMD do trimestre', 9.5, 8.75
      from MCC_PERIODO having count(*) > 0 and (select count(*) from MCC_MOVIMENTO_EXTRA) = 0;

-- Where no other demonstration rows made them, one rule of each type and a formula of Helena's that uses them.
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA)
    select 1, 'VEÍCULOS NOVOS', 'V', 'S', '101' from RDB$DATABASE where not exists (select 1 from MCC_REGRA);
insert into MCC_REGRA_VEICULO (COD_REGRA, EMPRESA_REVENDA, NOVO_USADO, TIPO_VENDA, TIPO_CALCULO, APLICAR_SOBRE,
                               LUCRO_APLICAR_SOBRE, INCIDENCIA, VAL_COMISSAO)
    select 1, '1.1', '10', '10', 'V', 'V', 'G', 'I', 150 from RDB$DATABASE
     where (select count(*) from MCC_REGRA) = 1 and not exists (select 1 from MCC_REGRA_VEICULO);
insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA)
    select 2, 'PEÇAS BALCÃO', 'P', 'S', '102' from RDB$DATABASE
     where (select count(*) from MCC_REGRA) = 1 and exists (select 1 from MCC_REGRA_VEICULO where COD_REGRA = 1);
insert into MCC_REGRA_PECA (COD_REGRA, EMPRESA_REVENDA, TIPO_CALCULO, IMPOSTOS_PECAS, PER_COMISSAO)
    select 2, '1.1,1.2', 'T', '11000', 1.5 from RDB$DATABASE
     where exists (select 1 from MCC_REGRA where COD_REGRA = 2 and DES_REGRA = 'PEÇAS BALCÃO')
       and not exists (select 1 from MCC_REGRA_PECA where COD_REGRA = 2);
insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR, PERMISSAO, CALC_DSR, DSR_EMBUTIDO)
    select 1, 1, 1, 'VENDAS MATRIZ', '1', 'N', 'N', 'N' from RDB$DATABASE where not exists (select 1 from MCC_COMISSAO);
insert into MCC_COMISSAO_REGRA (EMPRESA, REVENDA, COD_COMISSAO, COD_REGRA)
    select 1, 1, 1, COD_REGRA from MCC_REGRA
     where DES_REGRA in ('VEÍCULOS NOVOS', 'PEÇAS BALCÃO')
       and exists (select 1 from MCC_COMISSAO where COD_COMISSAO = 1 and DES_COMISSAO = 'VENDAS MATRIZ')
       and not exists (select 1 from MCC_COMISSAO_REGRA where EMPRESA = 1 and REVENDA = 1 and COD_COMISSAO = 1);
