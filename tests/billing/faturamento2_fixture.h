#pragma once

// What the tests of the second billing module share: one note of every business line, one row of each register its
// queries read, and the module on a test database.

#include "billing/faturamento/faturamento2.h"
#include "core/support/test_context.h"

#include <gtest/gtest.h>

// Note 100/1/P21 of operation 500: vehicle V1 (bought on note 90 for 30000 less 500), a part of 200.00 (2 units,
// average cost 10.50), a free-text line of 100.00 on a note of 1000.00 with 50.00 of financial charges, and a
// service of 300.00. Work order 30: a service of 2 x 80.00 less 5.00, and a part of 3 x 40.00 with 1 returned.
inline const char* const Documentos = R"(
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, FATOPERACAO, CONTATO, TOT_NOTA_FISCAL, TOT_SERVICOS, VAL_ENCARGOS_FINANCEIROS, MODELO, SERIE_CFE_SAT,
    NUMERO_CFE_SAT, DTA_DOCUMENTO, INTEGRA_SPED_PIS_COFINS)
    values (1, 1, 100, '1', 'P21', 1, 'F', 500, 10, 1000, 300, 50, '59', '1', 7, '2026-03-10', 'S');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('P21', 'S', 'N');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E11', 'E', 'N');
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO, VAL_TOTAL, VAL_DESCONTO, VAL_CUSTO, VAL_OPCIONAIS, VAL_DEVERIA, VAL_FRETE, VAL_SEGURO, VAL_ICMS,
    VAL_PIS, VAL_COFINS, VAL_ENCARGOS_FINANCEIROS)
    values (1, 1, 100, '1', 'P21', 1, 1, 'V1', 40000, 1000, 31000, 1500, 38000, 200, 100, 4800, 260, 1200, 300);
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO, VAL_TOTAL, VAL_DESCONTO) values (1, 1, 90, '1', 'E11', 1, 1, 'V1', 30000, 500);
insert into VEI_VEICULO (EMPRESA, VEICULO, NOVO_USADO, EMPRESA_NFENTRADA, REVENDA_NFENTRADA, NUMERO_NOTA_NFENTRADA,
    SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA, CONTADOR_NFENTRADA) values (1, 'V1', 'N', 1, 1, 90, '1', 'E11', 1);
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, COMISSAO) values (1, 1, 1, '+');
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, COMISSAO) values (1, 1, 2, '-');
insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA) values (1, 1, 3);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_PRESENTE) values (1, 'V1', 1, 1, 700);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_PRESENTE) values (1, 'V1', 1, 2, 150);
insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_PRESENTE) values (1, 'V1', 1, 3, 99);
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_REAL_ITEM, VAL_CUSTO_MEDIO, VAL_CUSTO_REPOSICAO, VAL_DESCONTO,
    VAL_DESCONTO_FRANQUIA, VAL_DEVERIA, VAL_FRETE, VAL_SEGURO, VAL_ICMS, VAL_PIS, VAL_COFINS, VAL_ENCARGOS_FINANCEIROS)
    values (1, 1, 100, '1', 'P21', 1, 1, 7, 2, 200, 21, 24, 8, 3, 210, 4, 2, 36, 3.3, 15.2, 1);
insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
    CONTADOR, ORDEM, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO) values (1, 1, 100, '1', 'P21', 1, 1, 100, 0);
insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    SERVICO, ORDEM, QUANTIDADE, VAL_REAL_TOTAL, VAL_DEVERIA, VAL_DESCONTO, VAL_DESCONTO_FRANQUIA, VAL_ICMS)
    values (1, 1, 100, '1', 'P21', 1, 3, 1, 1, 300, 320, 20, 0, 0);
insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 30, 10);
insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO, QUANTIDADE, VAL_SERVICO, VAL_DESCONTO,
    VAL_DESCONTO_FRANQUIA) values (1, 1, 30, 10, 3, 2, 80, 5, 0);
insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, QUANTIDADE, QTD_DEVOLVIDA,
    VAL_UNITARIO, VAL_DESCONTO, VAL_DESCONTO_FRANQUIA, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL, VENDEDOR)
    values (1, 1, 30, 10, 1, 7, 3, 1, 40, 2, 6, 1, 1, 7)
)";

// One row for each register that the module's queries read.
inline const char* const Cadastros = R"(
insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, OBSERVACAO_PADRAO, TRANSPORTADOR,
    OBSERVACAO_CAPA_NOTA, FRETE_POR_CONTA) values (1, 1, 10, 'F', 1, 20, 'Entrega urgente', '1');
insert into GER_OBSERVACAO_PADRAO (EMPRESA, REVENDA, OBSERVACAO_PADRAO, OBSERVACAO) values (1, 1, 1, 'Padrão');
insert into FAT_CLIENTE (CLIENTE, NOME) values (20, 'TRANSPORTES SUL');
insert into FAT_DADOS_ADIC_EMBALAGEM (EMPRESA, REVENDA, CONTATO, ORIGEM, ID_EMBALAGEM) values (1, 1, 10, 'F', 1);
insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO) values (1, 1, 5102);
insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO, NRO_DIAS)
    values (-1, -1, -1, -1, -1, -1);
insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, CONDICAO, NRO_DIAS, TIPO_SERVICO_OS, ORIGEM)
    values (-1, -1, -1, -1, -1, '', '');
insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, NOME) values (1, 1, 7, 'CARLOS');
insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    VENDEDOR, TIPO_VENDEDOR) values (1, 1, 100, '1', 'P21', 1, 7, 'V');
insert into GER_FORMULARIO_CAPA (EMPRESA, FORMULARIO, TIPO_FORMULARIO, SERIE) values (1, 1, 'NF', '1');
insert into FAT_SINTEGRA_GNRE (EMPRESA, REVENDA, DTA_GNRE, NUMERO_GNRE) values (1, 1, '2026-03-05', 'G1');
insert into FAT_IMPRESSORA_FISCAL (EMPRESA, REVENDA, IMPRESSORA, NUMERO_SERIE) values (1, 1, 1, 'BE0001');
insert into FAT_IMP_FISCAL_REFERENCIA (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA) values (1, 1, 1, 'T01');
insert into FAT_IMP_FISCAL_ALIQUOTA (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, CODIGO_TRIBUTACAO, ALIQUOTA)
    values (1, 1, 1, 'T01', 0, 18);
insert into FAT_IMP_FISCAL_REDUCAOZ (EMPRESA, REVENDA, IMPRESSORA, DTA_REDUCAO, NUM_COO) values (1, 1, 1, '2026-03-10', 5);
insert into FAT_IMP_FISCAL_BASE (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO, VAL_BASE)
    values (1, 1, 1, 'T01', '2026-03-10', 100);
insert into FAT_IMP_FISCAL_REDZ_ST (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO,
    CODFISCAL_OPERACAO_ST) values (1, 1, 1, 'T01', '2026-03-10', 5405);
insert into FAT_FORMULA_COMISSAO (EMPRESA, REVENDA, FORMULA, DES_FORMULA) values (1, 1, 1, 'Peças');
insert into FAT_LINHA_FORMULA_COMIS (EMPRESA, REVENDA, FORMULA, SEQUENCIA, OPERADOR, REFERENCIA, CAMPO)
    values (1, 1, 1, 1, '+', 'C', 'VLB');
insert into FAT_COMISSAO_VENDAS (EMPRESA, REVENDA, CODFISCAL_OPERACAO, GRUPO_DESCONTO, TIPO_TRANSACAO, CATEGORIA,
    DEPARTAMENTO, SECAO, MODALIDADE, TIPO_ITEM, CATEGORIA_ITEM, VEI_NOVO_USADO, VENDEDOR)
    values (-1, -1, -1, -1, '', -1, -1, -1, '', '', -1, '', -1);
insert into FAT_COMISSAO_VENDAS (EMPRESA, REVENDA, CODFISCAL_OPERACAO, GRUPO_DESCONTO, TIPO_TRANSACAO, CATEGORIA,
    DEPARTAMENTO, SECAO, MODALIDADE, TIPO_ITEM, CATEGORIA_ITEM, VEI_NOVO_USADO, VENDEDOR)
    values (1, 1, 5102, 0, 'P21', 0, 0, 0, 'V', 'P', 0, 'N', 7);
insert into FAT_COMISSAO_MECANICO (EMPRESA, REVENDA, TIPO_OS, CATEGORIA_OS, CATEGORIA_SERVICO, MECANICO)
    values (-1, -1, '', -1, -1, -1);
insert into FAT_COMISSAO_MECANICO (EMPRESA, REVENDA, TIPO_OS, CATEGORIA_OS, CATEGORIA_SERVICO, MECANICO)
    values (1, 1, 'C', 1, 1, 4);
insert into FAT_COMISSAO_CHEFIA (EMPRESA, REVENDA, TIPO_FUNCIONARIO, DEPARTAMENTO, SECAO, TIPO_ITEM, CATEGORIA_ITEM,
    VEI_NOVO_USADO) values (-1, -1, '', -1, -1, '', -1, '');
insert into FAT_COMISSAO_CHEFIA (EMPRESA, REVENDA, TIPO_FUNCIONARIO, DEPARTAMENTO, SECAO, TIPO_ITEM, CATEGORIA_ITEM,
    VEI_NOVO_USADO) values (1, 1, 'G', 1, 1, 'V', 0, 'N');
insert into FAT_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO) values (1, 1, 1);
insert into FAT_COMISSAO_VARIAVEL (EMPRESA, REVENDA, COD_COMISSAO, SEQUENCIA) values (1, 1, 1, 1);
insert into FAT_RATEIO_DESPESA (EMPRESA, REVENDA, CONTATO, ORIGEM, CENTRO_CUSTO, SEQUENCIA) values (1, 1, 10, 'F', 3, 1);
insert into FAT_PROCESSO_DESPESA (EMPRESA, REVENDA, NRO_PROCESSO) values (1, 1, 1);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, NROPAGAMENTOS) values (1, 2, 'A PRAZO', 3);
insert into FAT_POLITICA_CONDICAO (EMPRESA, POLITICA, CONDICAO) values (1, 1, 2);
insert into OFI_TIPO_FROTA (TIPO_FROTA, DESCRICAO) values (1, 'LEVE');
insert into OFI_TIPO_FROTA (TIPO_FROTA, DESCRICAO) values (2, 'PESADA');
insert into FAT_REG_VEN_TIPO_FROTA (EMPRESA, REVENDA, VENDEDOR, REGIAO, TIPO_FROTA) values (1, 1, 7, 1, 1);
insert into FAT_INUTILIZA_NUMEROS_NFE (EMPRESA, REVENDA, ANO, MODELO, SERIE, NRO_INICIAL, NRO_FINAL)
    values (1, 1, 2026, '55', '1', 10, 12);
insert into FAT_CODIGO_CONTABIL (EMPRESA, REVENDA, CODIGO_CONTABIL) values (1, 1, 1);
insert into GER_INSCR_ESTADUAL_ST (EMPRESA, REVENDA, UF) values (1, 1, 'SP');
insert into FAT_MODELO_NF_USOFISCAL (COD_MODELO_NF_USOFISCAL, DESCRICAO) values ('55', 'NF-e');
insert into FAT_CAMPOS_OBRIGATORIOS (TABELA, CAMPO) values ('FAT_CLIENTE', 'NOME');
insert into FAT_PARAMETRO (EMPRESA, REVENDA, OBRIGA_CAMPOS_CLI_OURO) values (1, 1, 'S');
insert into FAT_CST_PIS_COFINS (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO) values (1, 1, 'P21', 5102);
insert into FAT_CST_PISCOF_CTB (EMPRESA, REVENDA, CONTA, NATUREZA) values (1, 1, '3.1.1', '01');
insert into FAT_IMPOSTO_NCM_NBS (UF, TABELA_NCM_NBS, CODIGO_NCM_NBS) values ('SP', 0, '87032100');
insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, TIPO_TRANSACAO, NCM_INICIAL) values (1, 1, 'P21', 87000000);
insert into EFD_TABELA_511 (UF, CODIGO_TAB_511, CODIGO_LIVROFISCAL, DTA_VALIDADE_INI) values ('SP', '1', '1', '2020-01-01');
insert into FAT_MOVIMENTO_IMPOSTOS (ID_MOV_IMP, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
    CONTADOR)
    values (1, 1, 1, 100, '1', 'P21', 1)
)";

inline Parameters Valores()
{
    return Parameters::Named({{"Empresa", 1},
                              {"Revenda", 1},
                              {"Contato", 10},
                              {"Origem", "F"},
                              {"CODIGO_FISCAL", 5102},
                              {"NOTA", 100},
                              {"SERIE", "1"},
                              {"TRANSACAO", "P21"},
                              {"CONTADOR", 1},
                              {"FORMULARIO", 1},
                              {"DATAINI", QDate(2026, 3, 1)},
                              {"DATAFIM", QDate(2026, 3, 31)},
                              {"IMPRESSORA", 1},
                              {"DTA_REDUCAO", QDate(2026, 3, 10)},
                              {"ENPRESA", 1},
                              {"DATA", QDate(2026, 3, 10)},
                              {"Formula", 1},
                              {"OPERACAO", 500},
                              {"ORDEM", 1},
                              {"NROOS", 30},
                              {"VENDEDOR", 7},
                              {"NROLANCAMENTO", 1},
                              {"NROSOLICITACAO", 1},
                              {"CodComissao", 1},
                              {"NroProcesso", 1},
                              {"Veiculo", "V1"},
                              {"POLITICA", 1},
                              {"REGIAO", 1},
                              {"TABELA", "FAT_CLIENTE"},
                              {"NumeroNota", 100},
                              {"SerieNota", "1"},
                              {"TipoTransacao", "P21"},
                              {"Contador", 1}});
}

struct Faturamento2 : ::testing::Test
{
    Faturamento2()
    {
        contexto.db.Run(Documentos);
        contexto.db.Run(Cadastros);
    }

    TestContext contexto;
    TdmFaturamento2 modulo{contexto.conexao};
};
