#pragma once

// The return note that the tests of the automatic return give back, loaded in a run of its own.

#include "finance/devolucao_automatica.h"
#include "finance/nota.h"
#include "fixture.h"

#include <gtest/gtest.h>

// Return note 1001 (billing operation 500, operation 900) of returned note 400 (operation 800), whose receivable 60
// was already given back once, and whose card title 61 is open.
inline const char* const Devolucao = R"(
update FAT_MOVIMENTO_CAPA set FATOPERACAO_ORIGINAL = 400;
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL, USUARIO)
    values (1, 1, 990, '1', 'V21', 1, '2024-02-01', 5, 10, 77, 400, 800, 500, 3);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 60, '01', 10, 'CR', 800, 200, 'PP');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 61, '01', 10, 'CT', 800, 90, 'EM');
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)
    values (1, 1, 60, '01', 10, 'CR', 1, 20);
insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)
    values (1, 1, 500, 800, 60, '01', 10, 'CR', 200);
insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 1, 55)
)";

struct DevolucaoAutomatica : TNotaCarregada
{
    TContextoFinanceiro contexto{.empresa = 1, .revenda = 1, .usuario = 4};
    TExecucaoIntegracao execucao{db, contexto, mensagens.callback, nota};
    TNotaFiscalDevolucao plano{execucao};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run(Devolucao);
        ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
        execucao.dataAtual = QDate(2024, 3, 15);
        execucao.devolucao.dataDevolucao = QDate(2024, 3, 11);
        execucao.devolucao.notaDevolucao = 1001;
    }
    static TTituloOrigem Titulo(qint64 numero, const char* tipo)
    {
        return {.empresa = 1,
                .revenda = 1,
                .operacao = 800,
                .titulo = numero,
                .duplicata = "01",
                .cliente = 10,
                .tipo = tipo,
                .devolucaoAutomatica = true,
                .historicoDevolucao = "Devolução efetuada no processo de devolução automática."};
    }
};
