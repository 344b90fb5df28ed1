-- The inbox of the outside payroll system, which owns it. VDB is the payroll code.

create table MET_COMISSAO (
    CPF varchar(11) not null,
    VDB integer not null,
    TIPOLANCAMENTO varchar(1) not null,
    DATAVENCIMENTO timestamp not null,
    DATALANCAMENTO timestamp not null,
    CONTRATO integer,
    UNIDADE varchar(4),
    ORIGEMLANCAMENTO varchar(1),
    TIPOINFOLANCAMENTO varchar(1),
    QUANTIDADEVALOR double precision,
    LANCAMENTOFIXO varchar(1),
    SITUACAOLANCAMENTO varchar(1),
    NROPRESTACAO integer,
    NROTOTALPRESTACOES integer,
    DESCRICAO250 varchar(250),
    MSGERRO varchar(250),
    OPERADOR varchar(20),
    DATAHORAALTERACAO timestamp,
    primary key (CPF, VDB, TIPOLANCAMENTO, DATAVENCIMENTO, DATALANCAMENTO)
);
create index MET_COMISSAO_VENCIMENTO on MET_COMISSAO (DATAVENCIMENTO);
