#pragma once

// Every operation that the client modules hand to their server twins, called through the client module, answers from
// the database: tables of operation, call and the answer worked out from the rows seeded below.

#include "platform/data/dataset.h"
#include "platform/files.h"
#include "services/functions/aftersales/consultas_diversas.h"
#include "services/functions/aftersales/mensagens_sms.h"
#include "services/functions/checagens_periodicas.h"
#include "services/functions/consultas_negocio.h"
#include "services/functions/customers/parametros_venda.h"
#include "services/functions/customers/vendedores_nota.h"
#include "services/functions/fiscal/consultas_nota.h"
#include "services/functions/integrations/datalake.h"
#include "services/functions/integrations/hub_pagamento.h"
#include "services/functions/parts/pecas.h"
#include "services/functions/taxes/aliquotas.h"
#include "services/functions/taxes/codigos_fiscais.h"
#include "services/functions/taxes/difal.h"
#include "services/functions/taxes/situacao_tributaria.h"
#include "services/functions/taxes/tributacao.h"
#include "services/functions/taxes/tributos.h"
#include "services/functions/verificacoes_gerais.h"
#include "services/general/calendario.h"
#include "services/general/contacts/contatos_campanha.h"
#include "services/general/contacts/distribuicao_contatos.h"
#include "services/general/contacts/ligacoes_telefonicas.h"
#include "services/general/customers/analise_credito.h"
#include "services/general/customers/checagens_cliente.h"
#include "services/general/customers/credito_cliente.h"
#include "services/general/email_revenda.h"
#include "services/general/formularios_nf/formularios_nf.h"
#include "services/general/menus_web.h"
#include "services/general/notas/notas_fiscais.h"
#include "services/general/usuarios.h"
#include "services/support/contas_email.h"
#include "services/support/test_services.h"
#include "suite/funcoes_gerais01.h"
#include "support/http_server.h"
#include "support/seams.h"

using namespace testing;
using namespace Impostos;

struct TEncaminhamento
{
    const char* operacao;
    std::function<QString()> chamada;
    /// "! " and its message for a refusal.
    QString esperado;
};

inline QString Texto(bool valor)
{
    return valor ? "true" : "false";
}

inline QString Texto(double valor)
{
    return QString::number(valor, 'f', 2);
}

struct Forwarders : Test, TestServices
{
    Forwarders()
    {
        LogIn();
        db.Run(R"(
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, SUBSTITUICAO, CODIGO_CST) values (1, 60, 'S', '060');
            insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (7, 'MARIA DA SILVA', 'F');
            insert into GER_USUARIO (USUARIO, NOME, GERENTE) values (30, 'GERENTE', 0);
            insert into GER_USUARIO (USUARIO, NOME, GERENTE) values (31, 'VENDEDOR', 30);
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('V01', 'S');
            insert into GER_FUNCAO (FUNCAO, DES_FUNCAO) values (197, 'Comissões');
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_PEDIDA) values (1, 1, 10, 3);
            insert into GER_CONFIGURACAO_CMC7 (NRO_BANCO, NRO_DIGITOS_CONTA) values (341, 6);
            insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, E_MAIL_CASA, DDD_TELEFONE, TELEFONE)
                values (8, 'ANA SOUZA', 'F', 'ana@exemplo.com.br', 11, 33334444);
            insert into PEC_GRUPO_DESCONTO (EMPRESA, GRUPO_DESCONTO, PCT_DESCONTO_VENDA) values (1, 'G1', 10);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL, GRUPO_DESCONTO, ACRESCIMO_DESCONTO)
                values (1, 11, 200, 'G1', 'N');
            update FAT_CLIENTE set LIMITE_CREDITO = 1000 where CLIENTE = 7;
            insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
                values (1, 1, 500, '01', 7, 'CR', 150, 'EM', '2024-03-10');
            insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
                values (1, 1, 501, '01', 7, 'CR', 50.25, 'EM', '2024-03-20');
            insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
                values (1, 1, 502, '01', 7, 'CR', 80, 'PP', '2024-04-05');
            insert into REN_PARAMETRO (EMPRESA, REVENDA, UTILIZA_PLR_API) values (1, 1, 'S');
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM, SITUACAO, DDD_1, TELEFONE_1)
                values (1, 1, 50, 7, 'T', 'A', 11, 33334444);
            insert into FAT_ALIQ_EFETIVA (CODFISCAL_OPERACAO, ALIQ_ICMS_EF) values (5102, 7);
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-04-01', 'N');
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-04-02', 'N');
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-04-03', 'F');
            insert into FAT_FONTE (FONTE, DES_FONTE) values (3, 'FABRICA');
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-03-11', 'F');
            insert into FAT_CATEGORIA_CLIENTE (CATEGORIA, CONSUMIDOR_FINAL) values (3, 'S');
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, ENDERECO_MALA, CATEGORIA, FISJUR, EH_ZONA_FRANCA_MANAUS)
                values (500, 'SC', 1, 3, 'F', 'S');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, SUBSTITUICAO, BASE_ICM,
                OPERACAO_FISCAL) values (1, 51, '51', 'N', 100, '1');
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO, COD_BENEF_FISCAL_RBC, COD_BENEF_CREDPRESUMIDO)
                values (1, 1, 3, 51, 'V1', 'SC', 6102, 'SC800001', 'CP9');
            insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,
                COD_TRIBUTACAO_ORI, COD_TRIBUTACAO_DEST, CODFISCAL_OPERACAO, PCT_PIS, PCT_COFINS, PCT_BASE_PIS,
                PCT_BASE_COFINS) values (1, 1, 87080000, 87089999, 'V1', 'SC', 3, 21, 60, 6403, 2.1, 9.65, 100, 90);
            insert into GER_PARAM_CORINGA (PARAMETRO, VALOR) values ('NT2019.001_HOM_CBENEFRBC', '01/01/2020');
            insert into CAC_FORMA_CONTATO (EMPRESA, FORMA_CONTATO, INDICADOR_PRESENCA) values (1, 5, 2);
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, FORMA_CONTATO) values (1, 1, 71, 500, 5);
            insert into FAT_CST_PIS_COFINS (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO, PESSOA_FISICA_JURIDICA,
                COM_SEM_VALOR_PIS_COFINS, COM_SEM_BASE_PIS_COFINS, POSICAO_FISCAL1, POSICAO_FISCAL2, CST_PIS_COFINS,
                NAT_REC, NAT_BC_CRED) values (1, 1, 'V1', 5102, 'J', 'C', 'C', 0, 99999999, '50', '101', '03');
            insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 10, 13);
            insert into PEC_LOTE_ECONOMICO (EMPRESA, COD_LOTE, DESCONTO_1) values (1, 4, 3.5);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, IPI_VENDA, LOTE_ECONOMICO) values (1, 10, 'S', 4);
            insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, INDICADOR_PRESENCA) values (1, 1, 900, 'P', 1);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS) values (1, 1, 5102, 18);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_FCP_ST) values (1, 1, 5405, 'SP', 2);
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-02-01', 'N');
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-02-02', '1');
            insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-02-05', 'F');
            update PEC_PARAMETRO set VALOR_MEIO_TURNO = 0.5;
            insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME, DEPARTAMENTO)
                values (1, 1, 5, 31, 'JOAO', 2);
            insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME) values (1, 1, 2, 'PECAS');
            insert into CTB_REL_CCUSTO_DEPTO (EMPRESA, REVENDA, DEPARTAMENTO, CENTRO_CUSTO) values (1, 1, 2, 40);
            insert into CTB_CENTRO_CUSTO (EMPRESA, REVENDA, CENTRO_CUSTO, DES_CENTRO_CUSTO, INATIVO_CONSULTAS)
                values (1, 1, 40, 'BALCAO', 'S');
            update PEC_ITEM_REVENDA set QTD_CONTABIL = 4, VAL_ESTOQUE = 50, LOCACAO_ZONA = 'A', LOCACAO_RUA = 3
                where ITEM_ESTOQUE = 10;
            insert into PEC_IMPRESSORA_ZONA (EMPRESA, REVENDA, SEQUENCIA, IMPRESSORA, ZONA_INI, ZONA_FIM, PRATELEIRA_INI,
                PRATELEIRA_FIM, RUA_INI, RUA_FIM, NUMERO_INI, NUMERO_FIM, ESTANTE_INI, ESTANTE_FIM)
                values (1, 1, 1, 7, 'A', 'B', '', 'Z', 1, 5, 0, 99, 0, 99);
            update GER_REVENDA set MODELO_NFPECAS = 3;
            update FAT_TIPO_TRANSACAO set VALORIZACAO = 'M', PCT_ACRESC_CUSTO_MED = 10 where TIPO_TRANSACAO = 'V01';
            insert into QDR_PARAMETRO (EMPRESA, REVENDA, USA_INTEGRACAO) values (1, 1, 'S');
            insert into FAT_CST_IPI (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO, PESSOA_FISICA_JURIDICA,
                COM_SEM_VALOR_IPI, COM_SEM_BASE_IPI, POSICAO_FISCAL1, POSICAO_FISCAL2, CST_IPI)
                values (1, 1, 'V01', 5102, 'F', 'C', 'C', 0, 99999999, '53');
            insert into PEC_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, DTA_INICIO, DTA_FIM)
                values (1, 1, 6, '2024-02-01', '2024-03-31');
            insert into PEC_ITEM_PROMOCAO (EMPRESA, REVENDA, PROMOCAO, ITEM_ESTOQUE, PRECO_PROMOCAO)
                values (1, 1, 6, 10, 9.9);
            insert into GER_FORMULARIO_CAPA (EMPRESA, FORMULARIO, SERIE) values (1, 3, 'U');
            insert into CAC_PARAMETRO (EMPRESA, REVENDA, MOSTRAR_CAMPANHAS, INTEGRACAO_CENTRAL_TELEFONICA)
                values (1, 1, 'S', 'S');
            insert into VWB_PARAMETRO (EMPRESA, REVENDA, SELVODRA) values (1, 1, 'S');
            insert into OFI_PARAMETRO (EMPRESA, REVENDA, ENCERRAR_OS_POR_SOLICITACAO) values (1, 1, 'S');
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, TIPO_FAMILIA) values (1, 10, 'L');
            insert into VEI_MODELO (EMPRESA, MODELO, FAMILIA) values (1, 'GOL', 10);
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, REVENDA, MODELO) values ('9BWZZZ377VT004251', 1, 1, 'GOL');
            insert into OFI_CONTRATO_MANUTENCAO (EMPRESA, REVENDA, CONTRATO, DTA_INICIAL) values (1, 1, 5, '2020-01-01');
            insert into OFI_CONTRATO_CHASSI (EMPRESA, REVENDA, CONTRATO, CHASSI) values (1, 1, 5, '9BW');
            update FAT_TIPO_TRANSACAO set BLOQUEAR_TRAN_OS_INT_ABERTA = 'S' where TIPO_TRANSACAO = 'V01';
            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CHASSI) values (1, 1, 62, '9BWZZZ377VT004251');
            insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, SERVICO_INTERNO)
                values (1, 1, 77, 62, 1, 1);
            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, ORIGEM, SITUACAO, VENDEDOR, CLIENTE_EMISSAO_NF,
                DTA_VALIDADE) values (1, 1, 61, 'O', 0, 5, 7, '2024-01-01');
            insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, CLIENTE_ATENDIMENTO)
                values (1, 1, 900, 1, 10, 8);
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO) values (1, 2, 'A');
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONDICAO) values (1, 1, 900, 2);
            insert into GER_APROVACAO (EMPRESA, REVENDA, CONTATO, FUNCAO, APROVACAO, APROVADO)
                values (1, 1, 900, 197, 3, 'S');
            insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, VENDEDOR, TIPO_VENDEDOR) values (1, 1, 100, 'U', 'V01', 1, 5, 'A');
        )");
    }

    /// Calls each operation through its client module and compares the answer.
    void Confere(const std::vector<TEncaminhamento>& casos)
    {
        for (const TEncaminhamento& caso : casos) {
            QString resposta;
            try {
                resposta = caso.chamada();
            } catch (const Error& erro) {
                resposta = "! " + erro.Message();
            }
            EXPECT_EQ(resposta, caso.esperado) << caso.operacao;
        }
    }

    ScriptedPrompts prompts;
};
