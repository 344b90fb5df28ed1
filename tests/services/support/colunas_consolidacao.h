#pragma once

// The columns of the note header and lines that the inbound consolidation's schema brings, added to a test's
// database where it lacks them.

#include "support/test_database.h"

inline void ColunasDaConsolidacao(TestDatabase& db)
{
    struct Coluna
    {
        const char* tabela;
        const char* nome;
        const char* tipo;
    };
    const Coluna colunas[] = {{"FAT_MOVIMENTO_ITEM", "BASE_ICMS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "ALIQUOTA_ICMS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "ALIQ_ICMS_RETIDO", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "BASE_PIS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "PCT_PIS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "BASE_COFINS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "PCT_COFINS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "BASE_ICMS_AUX_OUTROS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_ITEM", "ALIQ_ICMS_AUX_OUTROS", "numeric(15,4)"},
                              {"FAT_MOVIMENTO_VEICULO", "VAL_ICMS", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_VEICULO", "VAL_PIS", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_VEICULO", "VAL_COFINS", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_CAPA", "VAL_BASE_ICMS", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_CAPA", "VAL_ICMS", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_CAPA", "VAL_BASE_ICM_RETIDO", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_CAPA", "TOT_IPI", "numeric(15,2)"},
                              {"FAT_MOVIMENTO_CAPA", "CALCULAR_IPI", "varchar(1)"}};
    for (const Coluna& coluna : colunas)
        if (db->Scalar("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? and RDB$FIELD_NAME = ?",
                       {coluna.tabela, coluna.nome})
                .AsInteger()
            == 0)
            db->Execute(QString("alter table %1 add %2 %3").arg(coluna.tabela, coluna.nome, coluna.tipo));
}
