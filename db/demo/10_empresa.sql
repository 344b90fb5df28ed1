-- An invented company with two dealerships, and those who log in. The installer gives its password to every user who
-- has none, and keeps the parts stock closed up to last month.

insert into GER_DBVERSAO (VERSAO, ATUALIZADO) values ('5.19', 'S');

insert into GER_EMPRESA (EMPRESA, AUTENTICACAO_FEDERADA) values (1, 'N');

insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ)
    values (1, 1, 'Ipê Dourado Veículos Ltda', 'Ipê Dourado Matriz', '11222333000181');
insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ)
    values (1, 2, 'Ipê Dourado Veículos Ltda - Litoral', 'Ipê Dourado Litoral', '11222333000262');
update GER_REVENDA
    set UF = 'SP', MARCA = 'MULTI', TIPO_MARCA = 'A', USA_NOME_FANTASIA_RODAPE = 'S', QDT_HORAS_DIF_SERVIDOR = 0,
        CRITERIO_SEGURANCA_SENHA = 0, TROCA_SENHA_PERIODICA = 'N', TROCA_SENHA_USR_NOVO = 'N';

insert into PEC_PARAMETRO (EMPRESA, REVENDA, PECA_MAIS_DE_UMA_TRIBUTACAO)
    select EMPRESA, REVENDA, 'N' from GER_REVENDA;

insert into GER_GRUPO (GRUPO, DES_GRUPO) values (0, 'Administração');
insert into GER_GRUPO (GRUPO, DES_GRUPO) values (1, 'Departamento Pessoal');

insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO) values (0, 'ADMIN', 'Administrador', 0);
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO) values (1, 'DEMO', 'Helena Vasconcelos', 0);
insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO) values (2, 'CONSULTA', 'Otávio Brandão', 1);
update GER_USUARIO set ATIVO = 'S', BLOQUEADO = 'N', STATUS = 'A', UTILIZAR_SESSAO_UNICA = 'N';

insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO) select USUARIO, 1, 1, 'S' from GER_USUARIO;
insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO) values (1, 1, 2, 'N');

-- DEMO maintains commissions (197), works on other dates (247), exports (269, 339) and prints (340). CONSULTA has no
-- right, and ADMIN, being user 0, needs none.
insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (1, 197);
insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (1, 247);
insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (1, 269);
insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (1, 339);
insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (1, 340);
