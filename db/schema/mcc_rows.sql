-- The rows that no window can add.

-- One for each column of a seller-and-rule row. TIPO: "N" digits, "S" text, "D" amount. Those selected are among the
-- columns that a paid formula still has.
insert into MCC_LAYOUT_ARQUIVO values (1, 'CPF', 'CPF', 'S', 1, 11, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (2, 'COD_FUNCIONAL', 'Matrícula', 'S', 2, 10, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (3, 'NOME', 'Nome do Vendedor', 'S', 3, 40, 'S', 0);
insert into MCC_LAYOUT_ARQUIVO values (4, 'VERBA', 'Verba (RH)', 'S', 4, 5, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (5, 'TOTAL_SALARIO', 'Total Comissão', 'S', 5, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (6, 'COD_PERIODO', 'Período', 'N', 6, 5, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (7, 'EMPRESA', 'Empresa', 'N', 7, 3, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (8, 'REVENDA', 'Revenda', 'N', 8, 4, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (9, 'COD_COMISSAO', 'Fórmula', 'N', 9, 5, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (10, 'VENDEDOR', 'Vendedor', 'N', 10, 9, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (11, 'COD_REGRA', 'Regra', 'N', 11, 5, 'N', 0);
insert into MCC_LAYOUT_ARQUIVO values (12, 'DES_REGRA', 'Descrição da Regra', 'N', 12, 40, 'S', 0);
insert into MCC_LAYOUT_ARQUIVO values (13, 'TIPO_REGRA', 'Tipo da Regra (Letra)', 'N', 13, 1, 'S', 0);
insert into MCC_LAYOUT_ARQUIVO values (14, 'DES_TIPO_REGRA', 'Tipo da Regra', 'N', 14, 12, 'S', 0);
insert into MCC_LAYOUT_ARQUIVO values (15, 'TOTAL_VENDAS', 'Valor Venda', 'N', 15, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (16, 'TOTAL_LUCRO', 'Total Lucro', 'N', 16, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (17, 'PER_LUCRO', '% Lucro', 'N', 17, 8, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (18, 'TOTAL_QTDE', 'Quantidade', 'N', 18, 6, 'D', 0);
insert into MCC_LAYOUT_ARQUIVO values (19, 'PER_COMISSAO', '% Comissão', 'N', 19, 8, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (20, 'TOTAL_COMISSAO', 'Comissão Vendas', 'N', 20, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (21, 'VAL_COMISSAO', 'Valor p/ Unidade', 'N', 21, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (22, 'TOTAL_EXTRA', 'Comissão Extra', 'N', 22, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (23, 'TOTAL_PECAS', 'Valor Peças', 'N', 23, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (24, 'TOTAL_SERVICOS', 'Valor Serviços', 'N', 24, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (25, 'TOTAL_FRANQUIA', 'Valor Franquia', 'N', 25, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (26, 'TOTAL_LUCRO_NORMAL', 'Lucro Venda Normal', 'N', 26, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (27, 'TOTAL_LUCRO_DIRETA', 'Lucro Venda Direta', 'N', 27, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (28, 'TOTAL_VENDA_NORMAL', 'Valor Venda Normal', 'N', 28, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (29, 'TOTAL_VENDA_DIRETA', 'Valor Venda Direta', 'N', 29, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (30, 'TOTAL_COMPRA_USADOS', 'Valor Compra Usados', 'N', 30, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (31, 'TOTAL_VENDA_USADOS', 'Valor Venda Usados', 'N', 31, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (32, 'TOTAL_LUCRO_USADOS', 'Lucro Usados', 'N', 32, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (33, 'TOTAL_COMISSAO_DIRETA', 'Comissão Venda Direta', 'N', 33, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (34, 'TOTAL_COMISSAO_CUSTEIO', 'Comissão Fórmula Custeio', 'N', 34, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (35, 'TOTAL_QTDE_CONTATOS', 'Contatos', 'N', 35, 6, 'D', 0);
insert into MCC_LAYOUT_ARQUIVO values (36, 'VAL_POR_CONTATO', 'Valor p/ Contato', 'N', 36, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (37, 'TOTAL_DSR', 'Valor DSR', 'N', 37, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (38, 'TOTAL_DESCONTOS', 'Total Descontos', 'N', 38, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (39, 'PER_DESCONTOS', '% Desconto', 'N', 39, 8, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (40, 'QUANTIDADE', 'Quantidade de Peças', 'N', 40, 12, 'D', 2);
insert into MCC_LAYOUT_ARQUIVO values (41, 'TOTAL_PAGAMENTO', 'Valor Pago', 'N', 41, 12, 'D', 2);

insert into MCC_TIPO values ('V', 'Veículos');
insert into MCC_TIPO values ('P', 'Peças');
insert into MCC_TIPO values ('O', 'Oficina');
insert into MCC_TIPO values ('B', 'Boqueta');
insert into MCC_TIPO values ('A', 'Agendamento');
