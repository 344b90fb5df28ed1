#pragma once

// The inbound note that the consolidation's tests start from.

#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/mensagens_capturadas.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

/// Inbound note 700/"1"/"E01"/1 of dealership 1.1: merchandise 300.00, discount 30.00, a natural-person freight of
/// 10.01 with 1.21 of ICMS, two items of part 500 (keyed as its public code 900) at 100.00 and 200.00, taxed at 18 %
/// by operation code 1102 and tax code 10.
struct InboundInvoice : testing::Test, TestServices, MensagensCapturadas
{
    InboundInvoice()
    {
        LogIn();
        db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, CALCULA_PIS_COFINS)"
               " values ('E01', 'E', 'P', 'N');"
               "insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS,"
               " ARREDONDA_ICMS) values (1, 1, 1102, 18, 'S');"
               "insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL,"
               " SUBSTITUICAO, BCRED_ISEN_OUT) values (1, 10, 100, '1', 'N', 'I');"
               "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, CODIGO_TRIBUTACAO_E)"
               " values (1, 500, 'ABC-1', 10);"
               "insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 900, 500);"
               "insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 500, 500);"
               "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
               " TIPO_TRANSACAO, CONTADOR, TOT_MERCADORIA, VALDESCONTO, VAL_FRETE_PF, VAL_ICMS_FRETE_PF,"
               " TOT_QUANTIDADES) values (1, 1, 700, '1', 'E01', 1, 300, 30, 10.01, 1.21, 3);"
               "insert into FAT_TOLERANCIA (EMPRESA, REVENDA, TOLERA_ENTRADA) values (1, 1, 0.05);"
               "insert into FAT_PARAMETROS_IMPORTACAO_XML (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
               " TIPO_TRANSACAO, CONTADOR, IMPORTA_MVA, IMPORTA_CST) values (1, 1, 700, '1', 'E01', 1, 'R', 'T');"
               "insert into FAT_MOVIMENTO_IMPOSTOS (ID_MOV_IMP, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL,"
               " SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM_ITEM, VAL_CBS, VAL_VITEM_REF_TRIB)"
               " values (1, 1, 1, 700, '1', 'E01', 1, 2, 1.8, 200)");
        Item(1, 1, 100);
        Item(2, 2, 200);
        opcoes.poNota = {{"EMPRESA", 1},
                         {"REVENDA", 1},
                         {"NUMERO_NOTA_FISCAL", 700},
                         {"SERIE_NOTA_FISCAL", "1"},
                         {"TIPO_TRANSACAO", "E01"},
                         {"CONTADOR", 1}};
        opcoes.cbPfMensagem = &callback;
        opcoes.PAjustarDiferencas = true;
    }

    void Item(int ordem, double quantidade, double valor)
    {
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM,"
                    " CODFISCAL_OPERACAO, CODTRIBUTACAO_ITEM, INDTOT) values (1, 1, 700, '1', 'E01', 1, ?, 900, ?, ?,"
                    " 1102, 10, 1)",
                    {ordem, quantidade, valor});
    }

    /// The note parameters and the gathering, as the consolidation runs them.
    bool Reune() { return LeParametrosNotaEntrada(estado, recursos) && ReuneItensNotaEntrada(estado, recursos); }

    TOpcoesNotaEntrada opcoes;
    TEstadoNotaEntrada estado{.opcoes = opcoes};
    TRecursosNotaEntrada recursos{.geral = geral, .conexao = conexao, .datasets = geral.Notas()};
};
