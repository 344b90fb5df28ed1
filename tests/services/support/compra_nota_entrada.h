#pragma once

#include "services/general/nota_entrada/consolidacao.h"
#include "utils/message_callback.h"

// An inbound invoice to consolidate, with the tables its consolidation reads, for dealership 1.1 (note
// 4510/"1"/"C01"/1, contact 77, billing operation 900, operation 901).

// A purchase of two parts, worked by hand:
// - part 1: 2 x 300.00 = 600.00, discount 18.00, IPI 60.00, taxed at 18 %;
// - part 2: 1 x 400.00, discount 12.00, IPI 40.00, under substitution (tax code of kind "other") with a margin of
//   50 % and a retained rate of 18 %.
// The note adds freight 50.00, insurance 20.00 and financial charges 10.00, spread 60/40 by the net values
// (582.00 and 388.00 of 970.00): 30.00/20.00, 12.00/8.00 and 6.00/4.00.
// Part 1: ICMS 18 % of 582.00 = 104.76; the freight group 48.00 pays 8.64.
// Part 2: its ICMS goes to "other ICMS": 18 % of 388.00 = 69.84 plus 18 % of the group 32.00 = 5.76, on 420.00.
//   Retained base (388.00 + 32.00 + IPI 40.00) x 1.5 = 690.00; retained ICMS 18 % of it = 124.20 less the other
//   ICMS 75.60 = 48.60.
// Average costs: 600.00 - 18.00 + IPI 60.00 + 30.00 + 12.00 + 6.00 = 690.00; 400.00 - 12.00 + 40.00 + 20.00 + 8.00
//   + 4.00 = 460.00, plus its retained ICMS = 508.60.
inline const char* const CompraNotaEntrada = R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, CALCULA_PIS_COFINS)
    values ('C01', 'COMPRA', 'E', 'N', 'N');
insert into FAT_TOLERANCIA (EMPRESA, REVENDA, TOLERA_ENTRADA) values (1, 1, 0.05);
insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL, SUBSTITUICAO)
    values (1, 10, 100, '1', 'N');
insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL, SUBSTITUICAO)
    values (1, 60, 100, '3', 'S');
insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS, ARREDONDA_ICMS, ICMS_RETIDO)
    values (1, 1, 1102, 18, 'S', 0);
insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS, ARREDONDA_ICMS, ICMS_RETIDO,
    ICMS_RETIDO_SUBST) values (1, 1, 1403, 18, 'S', 18, 'S');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 1, 'A1');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 2, 'B2');
insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 1, 1);
insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 2, 2);
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, DTA_ENTRADA_SAIDA, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_MERCADORIA, TOT_IPI, CALCULAR_IPI,
    VAL_FRETE, VAL_SEGURO, VAL_ENCARGOS_FINANCEIROS, VALDESCONTO, VAL_BASE_ICMS, VAL_ICMS, BASE_ICMS_FSEE,
    VAL_ICM_FRETE_SEGURO, VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO, SOMA_ICMS_RETIDO, SOMA_ICMRET_CUSTO,
    FRETE_USA_CODTRBUT_ITEM, TOT_QUANTIDADES)
    values (1, 1, 4510, '1', 'C01', 1, 'A', '2024-03-11', 10, 77, 900, 901, 1000, 100, 'S',
    50, 20, 10, 30, 582, 104.76, 48, 8.64, 690, 48.60, 'S', 'S', 'S', 3);
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, VAL_IPI, CODFISCAL_OPERACAO,
    CODTRIBUTACAO_ITEM, INDTOT) values (1, 1, 4510, '1', 'C01', 1, 1, 1, 2, 600, 18, 60, 1102, 10, 1);
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, VAL_IPI, CODFISCAL_OPERACAO,
    CODTRIBUTACAO_ITEM, INDTOT, PCT_MARGEM_LUCRO_ITEM) values (1, 1, 4510, '1', 'C01', 1, 2, 2, 1, 400, 12, 40, 1403,
    60, 1, 50)
)";

/// The options that consolidate and record the purchase above, with its messages sent to `mensagens`.
inline TOpcoesNotaEntrada OpcoesCompraNotaEntrada(TMessageCallback& mensagens)
{
    TOpcoesNotaEntrada opcoes;
    opcoes.poNota = {{"EMPRESA", 1},
                     {"REVENDA", 1},
                     {"NUMERO_NOTA_FISCAL", 4510},
                     {"SERIE_NOTA_FISCAL", "1"},
                     {"TIPO_TRANSACAO", "C01"},
                     {"CONTADOR", 1}};
    opcoes.GravarDados = true;
    opcoes.EstPecas_ST = true;
    opcoes.UsarEsteVlrFreteRateio = true;
    opcoes.PAjustarDiferencas = true;
    opcoes.cbPfMensagem = &mensagens;
    return opcoes;
}
