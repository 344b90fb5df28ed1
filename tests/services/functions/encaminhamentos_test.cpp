// Every operation that the client modules hand to their server twins, called through the client module, answers from
// the database: a table of operation, call and the answer worked out from the rows seeded below.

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

namespace {

struct TEncaminhamento
{
    const char* operacao;
    std::function<QString()> chamada;
    /// "! " and its message for a refusal.
    QString esperado;
};

QString Texto(bool valor)
{
    return valor ? "true" : "false";
}

QString Texto(double valor)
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

    ScriptedPrompts prompts;
};

TEST_F(Forwarders, EachOperationOfTheClientModulesReachesItsServerOperation)
{
    TdmGeral& g = geral;
    TdmFuncoesGerais& f = funcoes;
    const auto saldo = [&](int nota) {
        return Texto(db->Scalar("select QTDE_SALDO from PEC_PECA_DUAS_TRIBUTACOES where NUMERO_NOTA_FISCAL = ?", {nota})
                         .AsFloat());
    };
    const TPecaSolicitada peca{.Empresa = 1, .Revenda = 1, .Contato = 500, .NroSolicitacao = 1, .NroLancamento = 1};
    // A remote sale to customer 500 of category 3, who takes delivery in SC, and a part of an NCM of that state's
    // range.
    const TConsultaBeneficio vendaRemota{.Empresa = 1,
                                         .Revenda = 1,
                                         .Cliente = 500,
                                         .CodTributacao = 51,
                                         .TipoTransacao = "V1",
                                         .UF = "RS",
                                         .IndicadorPresenca = 2};
    const TItemOperacao pecaNCM{.Empresa = 1,
                                .Revenda = 1,
                                .UF = "RS",
                                .TipoTransacao = "V1",
                                .Cliente = 500,
                                .Tributacao = 21,
                                .TipoItem = "P",
                                .NCM = "87089990",
                                .IndicadorPresenca = 2};
    const auto linha = [](int nota) {
        return TLinhaEntradaPeca{.Empresa = 1,
                                 .Revenda = 1,
                                 .NumeroNotaFiscal = nota,
                                 .SerieNotaFiscal = "1",
                                 .TipoTransacao = "E01",
                                 .Contador = 1,
                                 .ItemEstoque = 12,
                                 .OrdemItemNf = 1};
    };
    const std::vector<TEncaminhamento> casos = {
        // The general module.
        // The parts library is not installed here, and says so.
        {"CalculaCustoReposicao", [&] { return Texto(g.Pecas().Precos().CalculaCustoReposicao(1, 1, 10)); },
         "! O cálculo do custo de reposição não está disponível nesta instalação."},
        {"ItemSubstituido", [&] { return QString::number(g.Pecas().Precos().ItemSubstituido(1, 10)); }, "13"},
        {"ItemTributaIPI", [&] { return Texto(g.Tributos().Tributacao().ItemTributaIPI(1, 10)); }, "true"},
        {"RetornaCodigoCST", [&] { return g.Tributos().Tributacao().RetornaCodigoCST(1, 60); }, "060"},
        {"RetornaSubstituicao", [&] { return g.Tributos().Tributacao().RetornaSubstituicao(1, 60); }, "S"},
        {"ExisteIndicadorPresenca", [&] { return Texto(g.Tributos().Tributacao().ExisteIndicadorPresenca(1, 1, 900)); },
         "true"},
        {"UtilizaNovaRefCTCFOP", [&] { return Texto(g.Tributos().Tributacao().UtilizaNovaRefCTCFOP()); }, "true"},
        {"BuscaAliquotaICMS", [&] { return Texto(g.Tributos().Aliquotas().BuscaAliquotaICMS(5102, 1, 1)); }, "18.00"},
        // Only the one brand closes work orders per request.
        {"EncerrarOSPorSolicitacaoScania",
         [&] {
             const QString outra = Texto(g.Pecas().OS().EncerrarOSPorSolicitacaoScania());
             const QString marca = aplicacao.DadosRevenda.Marca;
             aplicacao.DadosRevenda.Marca = "SCA";
             const QString scania = Texto(g.Pecas().OS().EncerrarOSPorSolicitacaoScania());
             aplicacao.DadosRevenda.Marca = marca;
             return outra + " " + scania;
         },
         "false true"},
        {"VeiculoPossuiOSInternaAberta",
         [&] {
             QString mensagem;
             const bool resposta = g.Pecas().OS().VeiculoPossuiOSInternaAberta("V01", "9BWZZZ377VT004251", mensagem);
             return Texto(resposta) + mensagem;
         },
         "true\r\rEmp.Rev. | O.S.\r1.1 | 77"},
        {"PossuiAtendimentoAberto",
         [&] {
             QString contatos;
             const bool resposta = g.Pecas().OS().PossuiAtendimentoAberto(1, 1, 5, "O", contatos, 7);
             return Texto(resposta) + contatos;
         },
         "true61"},
        {"BuscaNomeCliente", [&] { return g.Clientes().BuscaNomeCliente(7); }, "MARIA DA SILVA"},
        // Counter attendance 900 of customer 8 is paid in cash: billing it to customer 7 needs an approval.
        {"ValidaClienteFaturamento",
         [&] {
             return QString("%1 %2")
                 .arg(g.Clientes().ValidaClienteFaturamento(1, 1, 900, 0, 7, "C"))
                 .arg(g.Clientes().ValidaClienteFaturamento(1, 1, 900, 0, 8, "C"));
         },
         "1 0"},
        {"BuscaSituacaoAprovacao",
         [&] {
             int aprovacao = -1;
             const int situacao = g.Clientes().BuscaSituacaoAprovacao(1, 1, 900, 197, aprovacao, -1, 0);
             return QString("%1 %2").arg(situacao).arg(aprovacao);
         },
         "3 3"},
        // Counter attendance 65 of customer 7 is open with 120.00 of parts, and the dealership counts counter sales.
        {"BuscaValoresNaoFaturados",
         [&] {
             const QString semParametro = Texto(g.Credito().BuscaValoresNaoFaturados({.pCliente = 7}));
             db.Run("insert into FIN_PARAMETRO (EMPRESA, REVENDA, SOMAR_VENDAS_BALCAO, SOMAR_TODO_ATENDIMENTO)"
                    " values (1, 1, 'S', 'S');"
                    "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, ORIGEM, SITUACAO, CLIENTE_FATURAMENTO)"
                    " values (1, 1, 65, 'P', 0, 7);"
                    "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
                    " values (1, 1, 65, 1, 11, 120)");
             const QString comBalcao = Texto(g.Credito().BuscaValoresNaoFaturados({.pCliente = 7}));
             db.Run("delete from PEC_PECA_BALCAO where ATENDE_BALCAO = 65;"
                    "delete from OFI_ATENDIMENTO where CONTATO = 65; delete from FIN_PARAMETRO");
             return semParametro + " " + comBalcao;
         },
         "0.00 120.00"},
        // February has a working day, a half day and a holiday; May has no calendar, which is told.
        {"DiasUteisEmpRev",
         [&] {
             return Texto(g.Calendario().DiasUteisEmpRev(1, 1, 2, 2024)) + " "
                    + Texto(g.Calendario().DiasUteisEmpRev(1, 1, 5, 2024));
         },
         "1.50 0.00"},
        {"NroFeriados",
         [&] {
             return QString::number(g.Calendario().NroFeriados(QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                                                               QDateTime(QDate(2024, 2, 29), QTime(0, 0))));
         },
         "2880"},
        {"BuscaGerenteUsuario", [&] { return QString::number(g.Usuarios().BuscaGerenteUsuario(31)); }, "30"},
        {"BuscaUsuarioPorVendedor", [&] { return QString::number(g.Usuarios().BuscaUsuarioPorVendedor(1, 1, 5)); },
         "31"},
        {"BuscaVendedorPorUsuario",
         [&] { return QString::number(g.Usuarios().BuscaVendedorPorUsuario(1, 1, 31).vendedor); }, "5"},
        {"MostrarCampanhas", [&] { return Texto(g.Contatos().MostrarCampanhas()); }, "true"},
        {"BuscaStatusLeads",
         [&] { return QString::number(g.Contatos().BuscaStatusLeads(4, QDateTime(QDate(2024, 2, 1), QTime()))); }, "4"},
        {"UtilizaIntegracaoCentralTelefonica", [&] { return Texto(g.Ligacoes().UtilizaIntegracaoCentralTelefonica()); },
         "true"},
        {"MovimentaItem", [&] { return Texto(g.Pecas().OS().MovimentaItem(1, 1, 10, "PEDIDA", "E", 1)); }, "4.00"},
        {"CalculaPrecoAcrescimo", [&] { return Texto(g.Pecas().Precos().CalculaPrecoAcrescimo("V01", 100)); },
         "100.00"},
        {"ItemEmPromocao",
         [&] {
             double preco = -1;
             TPromocoesVigentes vigentes;
             const int promocao = g.Pecas().Precos().ItemEmPromocao(1, 1, 10, preco, QDate(2024, 3, 1), "", vigentes);
             return QString("%1 %2").arg(promocao).arg(preco);
         },
         "6 9.9"},
        {"BuscaNroCampanha",
         [&] {
             QString tipo = "x";
             const int antes = g.Contatos().BuscaNroCampanha(tipo);
             const QString vazio = tipo;
             g.Contatos().SetaNroCampanha(12, "R");
             return QString("%1%2 %3%4").arg(antes).arg(vazio).arg(g.Contatos().BuscaNroCampanha(tipo)).arg(tipo);
         },
         "0 12R"},
        {"SetaLigacaoTelefonica",
         [&] {
             g.Ligacoes().SetaLigacaoTelefonica(11, 955554444);
             return QString("%1 %2").arg(g.Ligacoes().DDDLigacaoTelefonica).arg(g.Ligacoes().NroLigacaoTelefonica);
         },
         "11 955554444"},
        // A dealership without NF-e needs neither folder.
        {"AchouSchemaNfe", [&] { return Texto(g.FormulariosNF().AchouSchemaNfe()); }, "true"},
        {"AchouDirNFe",
         [&] {
             QString pasta = "x";
             const bool resposta = g.FormulariosNF().AchouDirNFe(pasta);
             return Texto(resposta) + pasta;
         },
         "true"},
        {"BuscaFormularioNotas",
         [&] { return QString::number(g.FormulariosNF().BuscaFormularioNotas("S", "P").formulario); }, "3"},
        // Form 4 has no series, which is told.
        {"BuscaSerieNota",
         [&] { return g.FormulariosNF().BuscaSerieNota(3) + "|" + g.FormulariosNF().BuscaSerieNota(4); }, "U|"},
        // Item 10 lies in zone A, street 3, which printer 7 serves.
        {"ImpressoraRomaneio", [&] { return QString::number(g.FormulariosNF().ImpressoraRomaneio(10)); }, "7"},
        {"AtualizaTotalOutros",
         [&] {
             g.Notas().AtualizaTotalOutros("900", "100", "V01", "U", "10.5", "1.89", "", "", "", "", "", "", "", "", "",
                                           "", "", "", "", "");
             return QString("sem nota");
         },
         "sem nota"},
        // The general functions.
        {"ExisteVendedorTipo",
         [&] {
             return Texto(f.VendedoresNota().ExisteVendedorTipo({1, 1, 100, "U", "V01", 1}, "A", 5)) + " "
                    + Texto(f.VendedoresNota().ExisteVendedorTipo({1, 1, 100, "U", "V01", 1}, "N", 5));
         },
         "true false"},
        {"BuscaTipoFamilia", [&] { return f.Tributos().SituacaoTributaria().BuscaTipoFamilia("9BWZZZ377VT004251"); },
         "L"},
        {"BuscaOrigem",
         [&] {
             return f.Tributos().SituacaoTributaria().BuscaOrigem({1, 1, 100, 1, "U", "V01"});
         },
         "P"},
        {"RetornaCSTPisCofinsPorRegra", [&] { return Impostos::RetornaCSTPisCofinsPorRegra(100, "1102", "", "J"); },
         "50"},
        {"RetornaAliqFCPST", [&] { return Texto(f.Tributos().Difal().RetornaAliqFCPST(1, 1, 5405, 7, "SP")); }, "2.00"},
        {"VerificaCentroCustoInativo",
         [&] {
             QString mensagem;
             const bool resposta = f.ParametrosVenda().VerificaCentroCustoInativo(1, 1, 5, mensagem);
             return Texto(resposta) + " " + mensagem;
         },
         "true ATENÇÃO: Centro de Custo [40 - BALCAO] do Departamento [2 - PECAS] do Vendedor [JOAO] está inativo.\r\n"
         "Verifique o cadastro do Centro de Custo no Menu: Contabilidade > Cadastros > Centro Custo"},
        {"BuscaAtributoTransacao", [&] { return f.Negocio().BuscaAtributoTransacao("V01", "TIPO", true); }, "S"},
        {"BuscaDescricaoFuncao", [&] { return f.Negocio().BuscaDescricaoFuncao(197); }, "Comissões"},
        {"CNPJPermitidoDownload", [&] { return Texto(f.Negocio().CNPJPermitidoDownload("99888777000100")); }, "true"},
        {"UsaIntegracaoTrelvo", [&] { return Texto(f.Verificacoes().UsaIntegracaoTrelvo(1, 1)); }, "true"},
        {"RetornaCSTIPI",
         [&] {
             return f.Tributos().SituacaoTributaria().RetornaCSTIPI({"1", "1", "V01", "5102", "F", "C", "C", "8421"});
         },
         "53"},
        {"ManutencaoVendedorNota",
         [&] {
             // Note 100 has seller 5 as an aggregate only: the seller added is its normal one.
             const bool incluido =
                 f.VendedoresNota().ManutencaoVendedorNota("INSERT", {1, 1, 100, "U", "V01", 1}, 6, "");
             return Texto(incluido) + " "
                    + db.Rows("select VENDEDOR || TIPO_VENDEDOR from FAT_NOTAS_VENDEDOR where NUMERO_NOTA_FISCAL = 100"
                              " order by VENDEDOR")
                          .join(" ");
         },
         "true 5A 6N"},
        {"ConsisteMovimentosLocacoes",
         [&] {
             // A rental note of 80 without any movement, recorded as read.
             db.Run(R"(
                 insert into LOC_PARAMETRO (EMPRESA, REVENDA, METODO_CONSISTE_MOV) values (1, 1, 'E');
                 insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                     CONTADOR, MODALIDADE, TOT_NOTA_FISCAL, STATUS) values (1, 1, 10, 'U', 'L01', 1, 'O', 80, 'F');
             )");
             f.Checagens().ConsisteMovimentosLocacoes();
             return db.Rows("select SITUACAO || ' ' || ASSUNTO from GER_MENSAGEM").join("");
         },
         "L [INCONSISTÊNCIAS MOVIMENTAÇÕES LOCAÇÕES]"},
        {"VerificaTablespaces",
         [&] {
             // No script fetched for 26 hours.
             db.Run("update GER_EMPRESA set ULTIMA_BUSCA_SCRIPT = dateadd(-26 hour to current_timestamp)");
             f.Checagens().VerificaTablespaces();
             return db.Rows("select ZAVOR_GVX from GER_LOG_ERRO").join("");
         },
         "B"},
        {"RetornaCMC7Dividido",
         [&] {
             TCMC7 campos;
             const bool dividido = f.ConsultasNota().RetornaCMC7Dividido("<34109120<018123456>50000012345678:", campos);
             return Texto(dividido)
                    + QString(" %1 %2 %3 %4")
                          .arg(campos.pBanco)
                          .arg(campos.pAgencia)
                          .arg(campos.pNroCheque)
                          .arg(campos.pConta);
         },
         "true 341 912 123456 123456"},
        {"RetornaCodPropriedadeVeiculoInventario",
         [&] {
             // Vehicle 77 went out to customer 7 on 10 March 2024 as a sale to others' account.
             db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('VS', 'S', 'S');"
                    "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE, CONTATO) values (1, 1, 120, 'U',"
                    " 'VS', 1, 'F', '2024-03-10', 7, 64);"
                    "insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, 120, 'U', 'VS', 1, 1, '77')");
             TClienteInventario cliente;
             const QString depois =
                 f.ConsultasNota().RetornaCodPropriedadeVeiculoInventario(1, 1, "77", "31/03/2024", cliente);
             TClienteInventario antesDaSaida;
             const QString antes =
                 f.ConsultasNota().RetornaCodPropriedadeVeiculoInventario(1, 1, "77", "09/03/2024", antesDaSaida);
             return QString("%1 %2 %3 %4").arg(depois).arg(cliente.pCliente).arg(cliente.pFisJur, antes);
         },
         "1 7 F 0"},
        {"RetornaContratosManutencao", [&] { return f.ConsultasNota().RetornaContratosManutencao("9BW"); }, "5"},
        // The hub has no address here, so nothing is sent.
        {"EnviaCancelFenLor",
         [&] {
             return f.Fenlor().EnviaCancelFenLor({1, 1, "token", "segredo", "PED1", "REQ1"});
         },
         "! Falha na comunicação: o endereço do servidor não está configurado."},
        // Without the web back end no menu is served there, but a menu that only the web has is still the web's,
        // and the user is told to use it there.
        {"VerificaMenuWeb",
         [&] {
             return Texto(g.MenusWeb().VerificaMenuWebEAbreNavegador(4321, false, 0)) + " "
                    + Texto(g.MenusWeb().VerificaMenuWebEAbreNavegador(15020, false, 0));
         },
         "false true"},
        {"AtualizaClienteBolsao",
         [&] {
             // An empty value leaves the one recorded.
             f.ConsultasDiversas().AtualizaClienteBolsao(7, "S");
             f.ConsultasDiversas().AtualizaClienteBolsao(7, "");
             return db.Rows("select BOLSAO from FAT_CLIENTE where CLIENTE = 7").join("");
         },
         "S"},
        {"DescontoLoteEconomico", [&] { return Texto(f.ConsultasDiversas().DescontoLoteEconomico(10, 1)); }, "3.50"},
        {"SelvodraLiberado", [&] { return Texto(f.ConsultasDiversas().SelvodraLiberado(1, 1, false)); }, "true"},
        {"EnviaSMSProvidencia", [&] { return f.SMS().EnviaSMSProvidencia(1, 1, 900, 1, "ZENVIA"); },
         "! A função DLL_EnviaSMSProvidencia da biblioteca ZGFuncoesGerais01.dll não está disponível nesta "
         "instalação."},
        {"GravaProvidenciaEmail",
         [&] {
             return Texto(f.SMS().GravaProvidenciaEmail({.empresa = 1,
                                                         .revenda = 1,
                                                         .contato = 900,
                                                         .dtaProvidencia = QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                                                         .texto = "Retorno"}));
         },
         "true"},
        {"BuscaClienteDataLake",
         [&] { return f.DataLake().BuscaClienteDataLake("12345678909", "ana", "11222333000181", ""); },
         "! A função DLL_BuscaClienteDataLake da biblioteca ZGFuncoesGerais01.dll não está disponível nesta "
         "instalação."},
        // Used vehicle 78 came in on note 130 at a cost of 45,000.00.
        {"BuscaValorCompraVeicUsado",
         [&] {
             db.Run("insert into VEI_VEICULO (EMPRESA, VEICULO, EMPRESA_NFENTRADA, REVENDA_NFENTRADA,"
                    " NUMERO_NOTA_NFENTRADA, SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA, CONTADOR_NFENTRADA)"
                    " values (1, '78', 1, 1, 130, 'U', 'E01', 1);"
                    "insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO, VAL_CUSTO) values (1, 1, 130, 'U', 'E01', 1, 1, '78',"
                    " 45000)");
             return Texto(f.Negocio().BuscaValorCompraVeicUsado(1, "78")) + " "
                    + Texto(f.Negocio().BuscaValorCompraVeicUsado(1, "79"));
         },
         "45000.00 0.00"},
        // Parts, prices and work orders.
        // 100.00 less 10 % of loyalty and 5 % of lot.
        {"CalculaCustoFidelidade",
         [&] {
             db.Run(
                 "update GER_REVENDA set MARCA = 'FORD';"
                 "update PEC_ITEM_ESTOQUE set MARCA = 'FORD', PRECO_A_VISTA = 100, ALIQUOTA_IPI = 0, BASE_PIS = 1,"
                 " BASE_COFINS = 1 where ITEM_ESTOQUE = 10;"
                 "insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_SP) values (1, 1, 10, 1)");
             const double custo = g.Pecas().Precos().CalculaCustoFidelidade(1, 1, 10, 5);
             db.Run("delete from FOR_PARAMETRO; update GER_REVENDA set MARCA = 'GM'");
             return Texto(custo);
         },
         "85.50"},
        // The average cost of 12.50 with the transaction's 10 % on it.
        {"CalculaPrecoCusto", [&] { return Texto(g.Pecas().Precos().CalculaPrecoCusto(1, 1, 10, "V01", 7)); }, "13.75"},
        {"ItemEmPromocao (data)",
         [&] {
             double preco = -1;
             const int promocao = g.Pecas().Precos().ItemEmPromocao(1, 1, 10, preco, QDate(2024, 3, 1));
             return QString("%1 %2").arg(promocao).arg(preco);
         },
         "6 9.9"},
        // On the processing date: the promotion of March 2024, and none after it.
        {"ItemEmPromocao (sem preço)",
         [&] {
             const QDate hoje = aplicacao.DataProcessamento;
             aplicacao.DataProcessamento = QDate(2024, 3, 1);
             const int emMarco = g.Pecas().Precos().ItemEmPromocao(1, 1, 10);
             aplicacao.DataProcessamento = QDate(2024, 4, 1);
             const int emAbril = g.Pecas().Precos().ItemEmPromocao(1, 1, 10);
             aplicacao.DataProcessamento = hoje;
             return QString("%1 %2").arg(emMarco).arg(emAbril);
         },
         "6 0"},
        // The group allows 10 %; the part takes neither discount nor surcharge.
        {"Desconto_Individual",
         [&] {
             const auto codigo = [&](double pct, bool permissao) {
                 return int(g.Pecas().Precos().Desconto_Individual(
                     {.Item_Estoque = 11, .Pct_Desconto = pct, .VerificarPermissaoItem = permissao}));
             };
             return QString("%1 %2").arg(codigo(15, false)).arg(codigo(5, true));
         },
         "1 5"},
        {"LancaEncerramentoItem",
         [&] {
             const bool lancado =
                 g.Pecas().OS().LancaEncerramentoItem(1, 1, 10, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), true);
             return Texto(lancado) + " "
                    + db.Rows("select ENCERRAMENTO from PEC_ENCERRAMENTO_ITEM where ITEM_ESTOQUE = 10").join("");
         },
         "true S"},
        // Customers and the calendar.
        {"Procura_Email", [&] { return g.Clientes().Procura_Email("", "ana@exemplo.com.br", 7); }, "ANA SOUZA"},
        {"Procura_Telefones",
         [&] {
             return g.Clientes().Procura_Telefones("", "", "11", "33334444", 7) + "|"
                    + g.Clientes().Procura_Telefones("11", "33334444", "", "", 7);
         },
         "|ANA SOUZA"},
        {"CalculaDataValidade",
         [&] {
             return g.Calendario()
                 .CalculaDataValidade(1, 1, 10, QDateTime(QDate(2024, 3, 1), QTime(9, 0)))
                 .toString("yyyy-MM-dd hh:mm");
         },
         "2024-03-12 09:00"},
        {"GravaMensagem",
         [&] {
             g.GravaMensagem(30, 31, "Fechamento", "Período fechado");
             return db.Rows("select ASSUNTO || ' ' || SITUACAO from GER_MENSAGEM where USUARIO_DESTINO = 31").join("");
         },
         "Fechamento N"},
        {"BuscaAtributoFonteFornecedora",
         [&] { return f.Negocio().BuscaAtributoFonteFornecedora(3, "DES_FONTE", true); }, "FABRICA"},
        {"DeveReabrirOS",
         [&] {
             // Operation 900 billed external work order 78, which is closed and has no service note.
             db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, FATOPERACAO, CONTATO, TIPO_OS) values (1, 1, 110, 'U', 'V01',"
                    " 1, 'F', 900, 63, 'E');"
                    "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO_EXTERNO)"
                    " values (1, 1, 78, 63, 9)");
             TReaberturaOS saida;
             const bool reabre = f.Verificacoes().DeveReabrirOS(900, saida);
             return Texto(reabre) + " " + Texto(f.Verificacoes().DeveReabrirOS(901, saida));
         },
         "true false"},
        {"RetornaCodTributacao",
         [&] { return QString::number(f.Tributos().Tributacao().RetornaCodTributacao(1, 1, "V01", 60, 7, "", 0)); },
         "60"},
        {"PegaCodTributacaoPeca",
         [&] {
             double basePis = 1;
             double baseCofins = 2;
             const int codigo = f.Tributos().Tributacao().PegaCodTributacaoPeca("999", "S", basePis, baseCofins);
             return QString("%1 %2 %3").arg(codigo).arg(basePis).arg(baseCofins);
         },
         "-1 1 2"},
        // Customer credit: two months of open receivables against a limit of 1000.
        {"ValorTitulosAbertoMensal",
         [&] {
             std::unique_ptr<Dataset> meses;
             QString texto = Texto(g.AnaliseCredito().ValorTitulosAbertoMensal(meses, 7, 0));
             for (meses->First(); !meses->Eof(); meses->Next())
                 texto += QString(" %1 %2 %3")
                              .arg(meses->FieldByName("MES").AsString(), Texto(meses->FieldByName("VALOR").AsFloat()),
                                   Texto(meses->FieldByName("SALDO").AsFloat()));
             return texto;
         },
         "true 03/2024 200.25 799.75 04/2024 80.00 920.00"},
        {"GravaLimiteCredito",
         [&] {
             g.AnaliseCredito().GravaLimiteCredito(1, 1, 7, true);
             return db.Rows("select CLIENTE from REN_LIMITE_CREDITO where DTA_ENVIO is null").join(" ");
         },
         "7"},
        // The call from 11 3333-4444 led to contact 60 in the workshop.
        {"FechaContatoLigacaoTel",
         [&] {
             g.Ligacoes().AtendeLigacao = true;
             g.Ligacoes().FechaContatoLigacaoTel(1, 1, 7, 60, 11, 33334444, "O");
             return Texto(g.Ligacoes().AtendeLigacao) + " "
                    + db.Rows("select C.SITUACAO || ' ' || P.DES_PROVIDENCIA from CAC_CONTATO C join CAC_PROVIDENCIA P"
                              " on P.EMPRESA = C.EMPRESA and P.REVENDA = C.REVENDA and P.CONTATO = C.CONTATO"
                              " where C.CONTATO = 50")
                          .join("");
         },
         "false F Aberto contato nro. 60 na oficina."},
        // The CRM library is not installed here, and says so.
        {"BuscaUsuarioResgate", [&] { return QString::number(g.Ligacoes().BuscaUsuarioResgate(1, 1, 31)); },
         "! A função DLL_BuscaUsuarioResgateCRM01 da biblioteca ZIRED01.dll não está disponível nesta instalação."},
        // 180 of ICMS less 7 % of 1000.
        {"CalculaValorCredPresumido",
         [&] {
             const TCreditoPresumido credito = f.Tributos().Aliquotas().CalculaValorCredPresumido(1000, 18, 180, 5102);
             return Texto(credito.AliqICMSEfetiva) + " " + Texto(credito.ValCredPresumido);
         },
         "7.00 110.00"},
        // Under the names the client gives them. April has two working days and then a holiday.
        {"DiasUteis",
         [&] {
             const TCalendario& calendario = g.Calendario();
             return Texto(calendario.DiasUteis(4, 2024)) + " "
                    + Texto(calendario.DiasUteis(QDateTime(QDate(2024, 4, 2), QTime(0, 0)),
                                                 QDateTime(QDate(2024, 4, 3), QTime(0, 0))))
                    + " " + Texto(calendario.DiasUteis(QDate(2024, 4, 1)));
         },
         "2.00 1.00 1.00"},
        {"VerificaCreditoCliente",
         [&] {
             const TVendaCredito venda{.Empresa = 1,
                                       .Revenda = 1,
                                       .Cliente = 7,
                                       .Status = 2,
                                       .DataProcessamento = QDateTime(QDate(2024, 3, 1), QTime(0, 0))};
             TExposicaoCredito exposicao;
             db.Run("update FAT_CLIENTE set BLOQUEIO_CREDITO = '2' where CLIENTE = 7");
             const int regras = g.Credito().VerificaCreditoCliente(venda);
             const int comExposicao = g.Credito().VerificaCreditoCliente(venda, exposicao, false);
             return QString("%1 %2 %3 %4")
                 .arg(regras)
                 .arg(comExposicao)
                 .arg(Texto(exposicao.dPfTotPrazo), Texto(exposicao.dPfTotVencido));
         },
         // Both refuse the customer blocked with "2".
         "10 10 0.00 0.00"},
        {"RetornaCodTributacao (benefício)",
         [&] {
             QString beneficio = "x";
             const int codigo = g.Tributos().Tributacao().RetornaCodTributacao(1, 1, "V01", 60, beneficio, 7, "", 0);
             return QString("%1 [%2]").arg(codigo).arg(beneficio);
         },
         "60 []"},
        // ABNT rounding of 2.5 % of 100.10.
        {"ArredondamentoISSQN", [&] { return Texto(g.Tributos().ArredondamentoISSQN("C", 100.10, 2.5)); }, "2.50"},
        {"RetornaCSTPisCofinsPorRegra (cliente)",
         [&] { return g.Tributos().RetornaCSTPisCofinsPorRegra(0, "1102", "", "J"); }, "73"},
        // Two numbers drawn for form 20, the next one kept.
        {"BuscaNumeroNF",
         [&] {
             const int primeiro = g.FormulariosNF().BuscaNumeroNF(20, "N");
             const int segundo = g.FormulariosNF().BuscaNumeroNF(20, "N");
             return QString("%1 %2 ").arg(primeiro).arg(segundo)
                    + db.Rows("select PROXIMO_NUMERO from GER_NUMERADOR where NUMERADOR = 'NUMERO_NOTA_20'").join("");
         },
         "1 2 3"},
        // Customer 500 of category 3 takes delivery in SC.
        {"RetornaCFO",
         [&] {
             return QString::number(g.Tributos().Tributacao().RetornaCFO({.Empresa = 1,
                                                                          .Revenda = 1,
                                                                          .UF = "RS",
                                                                          .TipoTransacao = "V1",
                                                                          .Cliente = 500,
                                                                          .Tributacao = 51,
                                                                          .TipoItem = "P"}));
         },
         "6102"},
        {"RetornaIndPresEConsFinal",
         [&] {
             TIndPresConsFinal declaracao{.IndPres = 8, .ConsFinal = "?"};
             g.Tributos().Tributacao().RetornaIndPresEConsFinal(1, 1, 71, declaracao, "RS");
             return QString("%1 %2 %3")
                 .arg(declaracao.IndPres)
                 .arg(declaracao.ConsFinal, Texto(declaracao.EhZonaFrancaManaus));
         },
         "2 S true"},
        // A remote sale takes the codes of the delivery state.
        {"RetornaCodBenefFiscalRBC", [&] { return g.Tributos().Tributacao().RetornaCodBenefFiscalRBC(vendaRemota); },
         "SC800001"},
        {"RetornaCodBenefCredPresumido",
         [&] { return g.Tributos().Tributacao().RetornaCodBenefCredPresumido(vendaRemota); }, "CP9"},
        // The NCM range of the delivery state.
        {"RetornaPctPisPctCofins",
         [&] {
             TPisCofinsNCM v;
             g.Tributos().Aliquotas().RetornaPctPisPctCofins(pecaNCM, v);
             return QStringList{Texto(v.PctPIS), Texto(v.PctCOFINS), Texto(v.PctBasePIS), Texto(v.PctBaseCOFINS)}.join(
                 " ");
         },
         "2.10 9.65 100.00 90.00"},
        {"RetornaBasePisCofinsRefNCM",
         [&] {
             TBasePisCofinsNCM v;
             f.Tributos().SituacaoTributaria().RetornaBasePisCofinsRefNCM(pecaNCM, v);
             return QStringList{Texto(v.BasePIS), Texto(v.BaseCOFINS), Texto(v.PctPis), Texto(v.PctCofins)}.join(" ");
         },
         "100.00 90.00 2.10 9.65"},
        // A company without NCM takes the rule's CST and natures.
        {"RetornaCSTPisCofins",
         [&] {
             TCSTPisCofins cst{.NatOperacaoCred = "X", .NAT_REC = "Y"};
             f.Tributos().SituacaoTributaria().RetornaCSTPisCofins({"1", "1", "V1", "5102", "J", "C", "C", ""}, cst);
             return QStringList{cst.CST, cst.NatOperacaoCred, cst.NAT_REC}.join(" ");
         },
         "50 03 101"},
        // No rule is known for the adjustment's tax, and that is told.
        {"CalculaImpostoNFAjuste",
         [&] {
             g.Tributos().Tributacao().CalculaImpostoNFAjuste({.CodTributacao = 51, .Valor_Item = 100});
             return QString("calculado");
         },
         "! O cálculo de impostos de ajuste de nota fiscal não está disponível nesta instalação."},
        // Ten bought on 5 January: the purchase's ICMS and retained ICMS per unit.
        {"BuscaUltimaNotaCompra",
         [&] {
             db.Run(R"(
                 insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('EC', 'E', 'N');
                 insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                     CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, OPERACAO)
                     values (1, 1, 30, '1', 'EC', 1, 'F', '2024-01-05', '2024-01-05 10:00:00', 730);
                 insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                     CONTADOR, ORDEM, ORDEM_TRANSACAO, ITEM_ESTOQUE, QUANTIDADE, BASE_ICMS, VAL_ICMS, ALIQUOTA_ICMS,
                     VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO, ALIQ_ICMS_RETIDO)
                     values (1, 1, 30, '1', 'EC', 1, 1, 1, 100, 10, 1000, 120, 12, 500, 90, 18);
             )");
             std::unique_ptr<Dataset> notas =
                 g.FormulariosNF().BuscaUltimaNotaCompra(1, 1, "100", "P", QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
             QStringList linhas;
             for (notas->First(); !notas->Eof(); notas->Next()) {
                 QStringList campos{notas->FieldByName("NUMERO_NOTA_FISCAL").AsString()};
                 for (const char* campo :
                      {"BASE_ICMS_ULT_COMPRA", "VAL_ICMS_ULT_COMPRA", "ALIQ_ICMS_ULT_COMPRA",
                       "BASE_ICMS_RET_ULT_COMPRA", "VAL_ICMS_RET_ULT_COMPRA", "ALIQ_ICMS_RET_ULT_COMPRA"})
                     campos << Texto(notas->FieldByName(campo).AsFloat());
                 linhas << campos.join(" ");
             }
             return linhas.join("|");
         },
         "30 100.00 12.00 12.00 50.00 9.00 18.00"},
        // 200 less the group's 10 %, by the SP factor 1.1, less 5 % of loyalty; then 10 % of lot on the total.
        {"CalculaCustoFidelidadeDataset",
         [&] {
             db.Run(R"(
                 update PEC_ITEM_ESTOQUE set MARCA = 'FORD', PRECO_A_VISTA = 200, BASE_PIS = 100, BASE_COFINS = 100
                     where ITEM_ESTOQUE = 11;
                 update PEC_GRUPO_DESCONTO set PCT_DESCONTO = 10 where GRUPO_DESCONTO = 'G1';
                 insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_BA, FAT_AJUSTE_SP,
                     OPC_CALC_REPOS) values (1, 1, 5, 1.2, 1.1, 'S');
             )");
             aplicacao.DadosRevenda.Marca = "FORD";
             std::vector<FieldDef> campos{{.name = "ITEM_ESTOQUE", .type = FieldType::Integer}};
             for (const char* nome : {"VAL_UNITARIO", "CUSTO_MEDIO_CALC", "CUSTO_TOTAL", "PUBLICO", "CUSTO_REPOSICAO",
                                      "LUCRO", "DESCONTO_1", "DESCONTO_2", "DESCONTO_3", "DESCONTO_4", "DESCONTO_5"})
                 campos.push_back({.name = nome, .type = FieldType::Float});
             Dataset pecas(campos);
             pecas.AppendRecord({11, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0});
             g.Pecas().Precos().CalculaCustoFidelidadeDataset(pecas);
             pecas.First();
             return Texto(pecas["VAL_UNITARIO"].AsFloat()) + " " + Texto(pecas["CUSTO_TOTAL"].AsFloat());
         },
         "188.10 169.29"},
        // Part 12 of request 1 goes to work order 900, with two entry lines of 5 and 3 under two taxations.
        {"GravaPecaPendenteOS",
         [&] {
             aplicacao.Parametros.Bitributacao = true;
             db.Run(R"(
                 insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA, QTD_ORCADA,
                     QTD_ALOCADA) values (1, 1, 12, 20, 2, 0, 1);
                 insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR) values (1, 1, 500, 7);
                 insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO)
                     values (1, 1, 500, 1, 3);
                 insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO,
                     ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO, VAL_DESCONTO, PER_DESCONTO, TIPO_DESCONTO, KIT,
                     QTD_ALOCADA) values (1, 1, 500, 1, 1, 12, 2.5, 40, 0, 0, 'V', 0, 1.5);
                 insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                     TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, OPERACAO_ENTRADA_SAIDA, QTDE_SALDO, STATUS)
                     values (1, 1, 100, '1', 'E01', 1, 12, 1, 'E', 5, 'F');
                 insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                     TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, OPERACAO_ENTRADA_SAIDA, QTDE_SALDO, STATUS)
                     values (1, 1, 101, '1', 'E01', 1, 12, 1, 'E', 3, 'F');
             )");
             const bool gravada = g.Pecas().OS().GravaPecaPendenteOS(peca, 900);
             return Texto(gravada) + " "
                    + db.Rows("select NRO_OS || ' ' || ITEM_ESTOQUE || ' ' || VENDEDOR || ' ' || SITUACAO"
                              " from OFI_PECA_OS")
                          .join("|");
         },
         "true 900 12 7 A"},
        // The order took 2.5 of the first line and gives half a part back.
        {"DevolveItemOS",
         [&] {
             db.Run(R"(
                 insert into OFI_PECA_OS_MAISTRIB (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,
                     EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E, SERIE_NOTA_FISCAL_E,
                     TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E) values (1, 1, 900, 1, 500, 1, 1, 1, 100, '1', 'E01', 1, 1);
                 update PEC_PECA_DUAS_TRIBUTACOES set QTDE_SALDO = 2.5 where NUMERO_NOTA_FISCAL = 100;
                 update OFI_PECA_OS set QTD_DEVOLVIDA = 0.5;
             )");
             const bool devolvido = g.Pecas().OS().DevolveItemOS(peca, 0.5);
             return Texto(devolvido) + " " + saldo(100);
         },
         "true 3.00"},
        // The rest leaves the order: the line is whole again and the link goes.
        {"ExclusaoItemOS",
         [&] {
             const bool excluido = g.Pecas().OS().ExclusaoItemOS(peca);
             return Texto(excluido) + " " + saldo(100) + " "
                    + db.Rows("select count(*) from OFI_PECA_OS_MAISTRIB").join("");
         },
         "true 5.00 0"},
        // Budget 77 takes the 1.5 allocated from the second line, and gives it back.
        {"Orcamento_OperacoesNaPecPecaDuasTrib",
         [&] {
             db.Run("insert into OFI_ORCAMENTO_MAISTRIB (EMPRESA, REVENDA, NRO_ORCAMENTO, NRO_LANCAMENTO, CONTATO,"
                    " NRO_SOLICITACAO, EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E,"
                    " SERIE_NOTA_FISCAL_E, TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E)"
                    " values (1, 1, 77, 1, 500, 1, 1, 1, 101, '1', 'E01', 1, 1)");
             const bool tirado = g.Pecas().OS().Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 12, "S");
             const QString depois = saldo(101);
             const bool devolvido = g.Pecas().OS().Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 12, "A");
             return QStringList{Texto(tirado), depois, Texto(devolvido), saldo(101)}.join(" ");
         },
         "true 1.50 true 3.00"},
        {"SomaQuantidadePecPecaDuasTributacoes",
         [&] {
             g.Pecas().OS().SomaQuantidadePecPecaDuasTributacoes(linha(101), 2);
             return saldo(101);
         },
         "5.00"},
        {"SubtraiQuantidadePecPecaDuasTributacoes",
         [&] {
             g.Pecas().OS().SubtraiQuantidadePecPecaDuasTributacoes(linha(101), 1.5);
             return saldo(101);
         },
         "3.50"},
        // The back end on loopback approves customer 7.
        {"ConsultarAnaliseCreditoJolv",
         [&] {
             HttpServer servidor;
             servidor.GrantToken("abc");
             servidor.Answer("/IntegracaoJolv/ConsultarAnaliseCreditoJolv", R"("Ok cliente aprovado|limite 500")");
             aplicacao.Instalacao.URL_API_ZAVOR = servidor.Url();
             db.Run("insert into GER_INTEGRA_JOLV (EMPRESA, REVENDA, ATIVO) values (1, 1, 'H')");
             QString retorno;
             const bool aprovado = g.AnaliseCredito().ConsultarAnaliseCreditoJolv(1, 1, 7, 500, retorno, true);
             aplicacao.Instalacao.URL_API_ZAVOR.clear();
             return Texto(aprovado) + " " + retorno.replace('\r', '/') + " "
                    + QString::number(servidor.requests.size());
         },
         "true OK CLIENTE APROVADO/LIMITE 500 2"},
        // The survey of contact 80's schedule is of kind 5: the post-sale contact 81 closes.
        {"FechaContatoPosVenda",
         [&] {
             db.Run(R"(
                 insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CONTATO_POSVENDA) values (1, 1, 80, 81);
                 insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, SITUACAO, AGENDA_PESQUISA) values (1, 1, 81, 'A', 2);
                 insert into CAC_AGENDA_PESQUISA (EMPRESA, REVENDA, AGENDA_PESQUISA, TIPO_PESQUISA) values (1, 1, 2, 5);
             )");
             g.Contatos().FechaContatoPosVenda(db, 1, 1, 80, 6);
             const QString outraPesquisa = db.Rows("select SITUACAO from CAC_CONTATO where CONTATO = 81").join("");
             g.Contatos().FechaContatoPosVenda(db, 1, 1, 80, 5);
             return outraPesquisa + " "
                    + db.Rows("select SITUACAO from CAC_CONTATO where CONTATO = 81 and DTA_FECHAMENTO is not null")
                          .join("");
         },
         "A F"},
        {"GravaProvidenciaSMS",
         [&] {
             const bool gravada =
                 f.SMS().GravaProvidenciaSMS({.empresa = 1,
                                              .revenda = 1,
                                              .contato = 50,
                                              .usuario = 9,
                                              .dtaProvidencia = QDateTime(QDate(2024, 1, 8), QTime(10, 15)),
                                              .texto = "Sua revisão",
                                              .codPais = 55,
                                              .ddd = 51,
                                              .celular = 999887766,
                                              .tipoSMS = "R"});
             return Texto(gravada) + " "
                    + db.Rows("select DES_PROVIDENCIA || ' ' || ATIVO_PASSIVO || ' ' || TIPO_SMS from CAC_PROVIDENCIA"
                              " where CELULAR_SMS = 999887766")
                          .join("|");
         },
         "true Sua revisão P R"},
        // The parts' form 20 is an NF-e of series 1, contingency 900.
        {"bPbFormularioEhNFe, sPbSerieNFe, sPbSerieNFeContingencia",
         [&] {
             db.Run(R"(
                 update or insert into GER_REVENDA (EMPRESA, REVENDA, MODELO_NFPECAS) values (1, 1, 20)
                     matching (EMPRESA, REVENDA);
                 insert into GER_FORMULARIO_CAPA (EMPRESA, FORMULARIO, NF_E, SERIE, SERIE_CONTINGENCIA)
                     values (1, 20, 'S', '1', '900');
             )");
             const TFormularioNota nota = g.FormulariosNF().BuscaFormularioNotas("S", "P");
             return QString("%1 %2 %3 %4")
                 .arg(nota.formulario)
                 .arg(Texto(nota.bPbFormularioEhNFe), nota.sPbSerieNFe, nota.sPbSerieNFeContingencia);
         },
         "20 true 1 900"},
        // The library bars this build; it is asked of the program named, else of the running executable.
        {"VerificaVersao",
         [&] {
             // The program keeps the library it started with until it ends, after this test's locals.
             static struct VersaoBarrada : ZGFuncoesGerais01
             {
                 void DLL_VerificaVersao(const QString& programa, const QString& versao) override
                 {
                     throw Error(programa + " " + versao + " barrada.");
                 }
             } barrada;
             const ZGFuncoesGerais01::Override troca(barrada);
             f.VerificaVersao("2024.03", "COMISSOES");
             return QString("liberada");
         },
         "! COMISSOES 2024.03 barrada."},
        // The dealership's account on a loopback SMTP server.
        {"EnviaEmail",
         [&] {
             SmtpServer smtp(SmtpServerOptions{});
             ApontaContasEmail(db.Db(), smtp, 7);
             const bool enviado = g.EmailRevenda().EnviaEmail(
                 {.assunto = "Proposta nº 12", .mensagem = "<b>Olá</b>", .destinatario = "cliente@example.com"});
             const ReceivedMail mail = smtp.Received().value(0);
             return Texto(enviado) + " " + mail.recipients.join(",") + " " + mail.Header("Subject");
         },
         "true cliente@example.com Proposta nº 12"},
        // Without a relay address nothing is built, sent or marked.
        {"EnviaStoresDataLake, EnviaCustomersDataLake",
         [&] {
             aplicacao.Instalacao.URLRelayDataLake.clear();
             f.DataLake().EnviaStoresDataLake(1, 1);
             f.DataLake().EnviaCustomersDataLake(1, 1, 0);
             return QString::number(f.DataLake().EnviosPendentes()) + " "
                    + db.Rows("select count(*) from GER_REVENDA where ENVIADO_DATALAKE = 'S'").join("") + " "
                    + db.Rows("select count(*) from FAT_CLIENTE where ENVIADO_DATALAKE = 'S'").join("");
         },
         "0 0 0"},
        // A relay on loopback takes the stores, and the dealership is marked once it has.
        {"EnviaStoresDataLake (relay)",
         [&] {
             HttpServer relay;
             relay.Answer("/datalake/restregistra.php", "ok");
             aplicacao.Instalacao.URLRelayDataLake = relay.Url();
             SaveFile(aplicacao.JuntoAoExecutavel("ZavorGvxDlkNfe.cfg"), "");
             db.Run("update GER_EMPRESA set DMN_DATALAKE = 'lago' where EMPRESA = 1");
             f.DataLake().EnviaStoresDataLake(1, 0);
             const bool enviados = f.DataLake().AguardaEnvios(std::chrono::seconds(10));
             aplicacao.Instalacao.URLRelayDataLake.clear();
             return Texto(enviados) + " " + QString::number(relay.requests.size()) + " "
                    + Texto(relay.requests.value(0).body.contains("operacao=stores")) + " "
                    + db.Rows("select count(*) from GER_REVENDA where ENVIADO_DATALAKE = 'S'").join("");
         },
         "true 1 true 1"},
        // Seller 31 of dealership 1.1 calls customer 7 on the processing day.
        {"GravaContatoCampanha",
         [&] {
             aplicacao.DataProcessamento = QDate(2024, 4, 1);
             db.Run("insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO, FUNCAO)"
                    " values (1, 1, 31, 31, 5, 'V')");
             const std::optional<int> contato = g.Contatos().GravaContatoCampanha(
                 {.Empresa = 1, .Revenda = 1, .Cliente = 7, .Vendedor = 31, .Descricao = "Ligar", .Origem = "V"});
             return QString::number(contato.value_or(-1)) + " "
                    + db.Rows("select CLIENTE || ' ' || USUARIO_ENCAMINHADO || ' ' || DES_CONTATO || ' ' || SITUACAO"
                              " from CAC_CONTATO where DES_CONTATO = 'Ligar'")
                          .join("|");
         },
         "1 7 31 Ligar A"},
        // One customer for seller 31.
        {"DistribuiContatos",
         [&] {
             Dataset clientes{std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer}}};
             clientes.AppendRow({8});
             Dataset vinculos{std::vector<FieldDef>{{.name = "EMPRESA", .type = FieldType::Integer},
                                                    {.name = "REVENDA", .type = FieldType::Integer},
                                                    {.name = "VENDEDOR", .type = FieldType::Integer},
                                                    {.name = "CLIENTE", .type = FieldType::Integer}}};
             Dataset veiculos{
                 std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer}, {.name = "CHASSI"}}};
             const bool distribuidos = g.Distribuicao().DistribuiContatos({.pClientes = &clientes,
                                                                           .pcdsVenCliente = &vinculos,
                                                                           .pVeiculos = &veiculos,
                                                                           .psLcOrigem = "P",
                                                                           .plstVendedorCampanha = "31",
                                                                           .pedtDescricaoContatoGerado = "Retorno"});
             return Texto(distribuidos) + " "
                    + db.Rows("select CLIENTE || ' ' || USUARIO_ENCAMINHADO from CAC_CONTATO"
                              " where DES_CONTATO = 'Retorno'")
                          .join("|");
         },
         "true 8 31"},
        // The general library is not installed here, and says so.
        {"GravaContatoPosVenda",
         [&] {
             g.Contatos().GravaContatoPosVenda({.Empresa = 1, .Revenda = 1, .Cliente = 7});
             return QString("gravado");
         },
         "! A função DLL_GravaContatoPosVenda da biblioteca ZGGeral01.dll não está disponível nesta instalação."},
    };
    for (const TEncaminhamento& caso : casos) {
        QString resposta;
        try {
            resposta = caso.chamada();
        } catch (const Error& erro) {
            resposta = "! " + erro.Message();
        }
        EXPECT_EQ(resposta, caso.esperado) << caso.operacao;
    }
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("[Erro 2043] Emp/Rev/Mes/Ano [1.1] [5] [2024] não possui calendário definido.\r\nDefinir em"
                    " Configuração > Cadastros > Calendário.",
                    "[Erro 2064] Não foi encontrada a séria da nota fiscal,\r\n código do formulário [4], Empresa"
                    " [1], Revenda [1]",
                    "O serviço [Zavor - Serviço atualizador da base de dados] deve ser instalado e precisa estar em"
                    " execução no Windows da máquina servidora de aplicação!",
                    "Este menu só pode ser acessado através do Zavor GVX (Web).\r\nContate o administrador do sistema"
                    " solicitando a instalação/atualização."));
}

} // namespace
