#include "billing/faturamento/consultas_faturamento2.h"
#include "billing/faturamento/faturamento2.h"
#include "billing/faturamento/politica_origem.h"
#include "core/support/test_context.h"
#include "platform/data/dataset.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Note 100/1/P21 of operation 500: vehicle V1 (bought on note 90 for 30000 less 500), a part of 200.00 (2 units,
// average cost 10.50), a free-text line of 100.00 on a note of 1000.00 with 50.00 of financial charges, and a
// service of 300.00. Work order 30: a service of 2 x 80.00 less 5.00, and a part of 3 x 40.00 with 1 returned.
const char* const Documentos = R"(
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
const char* const Cadastros = R"(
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

Parameters Valores()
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

TEST_F(Faturamento2, EveryQueryOpensWithRowsThroughTheClientDataset)
{
    for (const TConsultaFaturamento2& consulta : ConsultasFaturamento2()) {
        if (!*consulta.sql)
            continue;
        SCOPED_TRACE(consulta.nome);
        Dataset& dataset = modulo.Cds("cds" + QString(consulta.nome).mid(3));
        dataset.Source().parameters = Valores();
        dataset.Open();
        EXPECT_GT(dataset.RecordCount(), 0);
        dataset.Close();
    }
    // One dataset per name, whatever its prefix; an unknown name is refused.
    EXPECT_EQ(&modulo.Cds("sdsVendedores"), &modulo.Cds("cdsVendedores"));
    EXPECT_THROW(modulo.Cds("cdsNaoExiste"), Error);
}

// A printer's base position is listed with its rate: a position that has no rate row is not.
TEST_F(Faturamento2, PrinterBasesComeWithTheirRates)
{
    contexto.db.Run("insert into FAT_IMP_FISCAL_BASE (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO,"
                    " VAL_BASE) values (1, 1, 1, 'T02', '2026-03-10', 50)");
    Dataset& bases = modulo.Cds("cdsImpImpFiscal");
    bases.Source().parameters = Valores();
    bases.Open();
    QStringList linhas;
    for (bases.First(); !bases.Eof(); bases.Next())
        linhas << bases.FieldByName("POSICAO_IMPRESSORA").AsString() + "|" + bases.FieldByName("ALIQUOTA").AsString();
    EXPECT_EQ(linhas, QStringList({"T01|18"}));
}

TEST_F(Faturamento2, ValuesStayBoundOnEveryDatabaseKind)
{
    // A nested select and a value with a quote: on SQL Server the reference was once replaced by the value pasted
    // between quotes.
    contexto.db.Run("update FAT_CLIENTE set NOME = 'D''AVILA TRANSPORTES' where CLIENTE = 20");
    for (const char* banco : {"INTERBASE", "ORACLE", "SQLSERVER", "DB2"}) {
        SCOPED_TRACE(banco);
        contexto.aplicacao.Instalacao.BancoDados = banco;
        TdmFaturamento2 cliente{contexto.conexao};
        const Provider provedor = cliente.Server().Provedor("dspTipoFrotaDisp");
        const QString texto = cliente.Server().TextoParaAbrir(provedor.sql);
        EXPECT_TRUE(texto.contains(":VENDEDOR", Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(texto.contains("'7'"));
    }
    contexto.aplicacao.Instalacao.BancoDados.clear();

    // A value with a quote, in a text the client gives, with a nested select: one value on Firebird, and on every
    // kind the marker stays in the text while the value goes in the bind list.
    contexto.db.Run("insert into FAT_CAMPOS_OBRIGATORIOS (TABELA, CAMPO) values ('O''X', 'NOME')");
    const QString comQuote = "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA"
                             " and exists (select 1 from FAT_PARAMETRO P where P.EMPRESA = 1)";
    const QString posicional = "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = ?"
                               " and exists (select 1 from FAT_PARAMETRO P where P.EMPRESA = 1)";
    for (const char* banco : {"INTERBASE", "ORACLE", "SQLSERVER", "DB2"}) {
        SCOPED_TRACE(banco);
        contexto.aplicacao.Instalacao.BancoDados = banco;
        TdmFaturamento2 cliente{contexto.conexao};
        for (const auto& [texto, marcador, parametros] :
             {std::tuple(comQuote, ":TABELA", Parameters::Named({{"TABELA", "O'X"}})),
              std::tuple(posicional, "?", Parameters{"O'X"})}) {
            cliente.DefineTexto("cdsAprovacoes", texto);
            Provider& provedor = cliente.Cds("cdsAprovacoes").Source();
            provedor.parameters = parametros;
            const QString traduzido = provedor.translate(provedor.sql);
            EXPECT_TRUE(traduzido.contains(marcador, Qt::CaseInsensitive)) << traduzido.toStdString();
            EXPECT_FALSE(traduzido.contains("O'X")) << traduzido.toStdString();
            const Value* valor = parametros.Positional().empty() ? provedor.parameters.Find(u"TABELA")
                                                                 : &provedor.parameters.Positional().front();
            ASSERT_NE(valor, nullptr);
            EXPECT_EQ(valor->AsString(), "O'X");
            if (QString(banco) == "INTERBASE") {
                Dataset& aprovacoes = cliente.Cds("cdsAprovacoes");
                aprovacoes.Open();
                EXPECT_EQ(aprovacoes.RecordCount(), 1);
                EXPECT_EQ(aprovacoes["TABELA"].AsString(), "O'X");
            }
        }
    }
    contexto.aplicacao.Instalacao.BancoDados.clear();

    Dataset& observacao = modulo.Cds("cdsObservacaoNota");
    observacao.Source().parameters = Valores();
    observacao.Open();
    EXPECT_EQ(observacao["NOME_TRANSPORTADOR"].AsString(), "D'AVILA TRANSPORTES");
    Dataset& disponiveis = modulo.Cds("cdsTipoFrotaDisp");
    disponiveis.Source().parameters = Valores();
    disponiveis.Open();
    EXPECT_EQ(disponiveis.RecordCount(), 1);
    EXPECT_EQ(disponiveis["DESCRICAO"].AsString(), "PESADA");
}

TEST_F(Faturamento2, TheClientGivesTheTextOfTheDatasetsThatHaveNone)
{
    contexto.db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, CLIENTE, DUPLICATA, TIPO, VAL_TITULO)"
                    " values (1, 1, 5, 20, '01', 'CR', 300)");
    const QString titulos = "select T.EMPRESA, T.REVENDA, T.TITULO, T.DUPLICATA, T.CLIENTE, T.TIPO, T.NOSSONUMERO,"
                            " T.VAL_TITULO as TOT_TITULO, C.NOME from FIN_TITULO T"
                            " join FAT_CLIENTE C on C.CLIENTE = T.CLIENTE where T.EMPRESA = :EMPRESA";
    const QString inscricoes = "select * from GER_INSCR_ESTADUAL_ST where EMPRESA = :EMPRESA";
    const struct
    {
        const char* nome;
        const QString& texto;
        QStringList chaves;
    } casos[] = {
        {"cdsRemessaBanco", titulos, {"EMPRESA", "REVENDA", "TITULO", "DUPLICATA", "CLIENTE", "TIPO"}},
        {"cdsRemessaBancoVendor", titulos, {"EMPRESA", "REVENDA", "TITULO", "DUPLICATA", "CLIENTE", "TIPO"}},
        {"cdsClientesNFCupom", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsClientesNota", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsConta411", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsTipoPagamento", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsAuxCFOP", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        modulo.DefineTexto(caso.nome, caso.texto);
        Dataset& dataset = modulo.Cds(caso.nome);
        dataset.Source().parameters = Parameters::Named({{"EMPRESA", 1}});
        dataset.Open();
        EXPECT_EQ(dataset.RecordCount(), 1);
        EXPECT_EQ(dataset.Source().keys, caso.chaves);
    }

    // A remittance changes its title, found by its keys; the client's name and the title's total are only shown.
    Dataset& remessa = modulo.Cds("cdsRemessaBanco");
    remessa.Edit();
    remessa["NOSSONUMERO"].Set("998877");
    remessa["NOME"].Set("OUTRO");
    remessa["TOT_TITULO"].Set(1);
    QStringList escritos;
    contexto.db->SetTrace([&](const QString& sql) { escritos << sql; });
    remessa.Post();
    contexto.db->SetTrace({});
    EXPECT_EQ(escritos, QStringList({"update FIN_TITULO set NOSSONUMERO = ? where EMPRESA = ? and REVENDA = ? and"
                                     " TITULO = ? and DUPLICATA = ? and CLIENTE = ? and TIPO = ?",
                                     "commit"}));
    EXPECT_EQ(contexto.db.Rows("select T.NOSSONUMERO, T.VAL_TITULO, C.NOME from FIN_TITULO T, FAT_CLIENTE C"
                               " where C.CLIENTE = T.CLIENTE"),
              QStringList({"998877|300|TRANSPORTES SUL"}));

    // The approvals query is also served under the name of the tax-file one.
    contexto.db.Run("insert into FAT_CAMPOS_OBRIGATORIOS (TABELA, CAMPO) values ('APROVACAO', 'NOME')");
    for (const char* nome : {"cdsAprovacoes", "cdsAuxSped"}) {
        SCOPED_TRACE(nome);
        modulo.DefineTexto(nome, "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA");
        Dataset& aprovacoes = modulo.Cds(nome);
        aprovacoes.Source().parameters = Parameters::Named({{"TABELA", "APROVACAO"}});
        aprovacoes.Open();
        EXPECT_EQ(aprovacoes.RecordCount(), 1);
    }
    EXPECT_EQ(modulo.Server().Provedor("dspAuxSped").keys, modulo.Server().Provedor("dspAprovacoes").keys);
    EXPECT_THROW(modulo.Server().Provedor("dspAuxSpedOutro"), Error);

    // Closing by name; a name that has no open dataset does nothing.
    modulo.FechaSds("sdsAprovacoes");
    EXPECT_FALSE(modulo.Cds("cdsAprovacoes").Active());
    EXPECT_TRUE(modulo.Cds("cdsAuxSped").Active());
    EXPECT_NO_THROW(modulo.FechaSds("sdsNaoExiste"));
    EXPECT_NO_THROW(modulo.FechaSds("sdsVendedores"));
}

TEST_F(Faturamento2, EditsGoToTheTableByTheQueryKeys)
{
    Dataset& vendedores = modulo.Cds("cdsVendedores");
    vendedores.Source().parameters = Valores();
    vendedores.Open();
    vendedores.Edit();
    vendedores["NOME"].Set("CARLOS ALBERTO");
    vendedores.Post();
    EXPECT_EQ(contexto.db.Rows("select NOME from FAT_VENDEDOR"), QStringList({"CARLOS ALBERTO"}));

    // A field that is only shown is never written.
    Dataset& observacao = modulo.Cds("cdsObservacaoNota");
    observacao.Source().parameters = Valores();
    observacao.Open();
    observacao.Edit();
    observacao["OBSERVACAO_CAPA_NOTA"].Set("Retirar no balcão");
    observacao["NOME_TRANSPORTADOR"].Set("OUTRO");
    observacao.Post();
    EXPECT_EQ(contexto.db.Rows("select D.OBSERVACAO_CAPA_NOTA, C.NOME from FAT_DADO_ADICIONAL D, FAT_CLIENTE C"
                               " where C.CLIENTE = D.TRANSPORTADOR"),
              QStringList({"Retirar no balcão|TRANSPORTES SUL"}));
}

TEST_F(Faturamento2, PoliticaOrigemNeedsNoCalculation)
{
    contexto.db.Run("insert into PEC_PARAMETRO (EMPRESA, REVENDA, UTILIZA_POLITICA_ORIGEM_PC_IT,"
                    " PER_ORIGEM_NACIONAL_PC_IT, PER_ORIGEM_IMPORTADO_PC_IT) values (1, 1, 'S', 5, 12)");
    double percentual = -1;
    EXPECT_TRUE(modulo.BuscaPoliticaOrigem(1, 1, percentual, "I"));
    EXPECT_EQ(percentual, 12);
    EXPECT_TRUE(modulo.BuscaPoliticaOrigem(1, 1, percentual, "N"));
    EXPECT_EQ(percentual, 5);
    EXPECT_FALSE(modulo.BuscaPoliticaOrigem(1, 2, percentual, "I"));
    EXPECT_EQ(percentual, 0);

    // What the parts services are given, with no billing module made.
    const TPoliticaOrigem& politica = TPoliticaOrigemFaturamento(contexto.conexao);
    EXPECT_TRUE(politica.BuscaPoliticaOrigem(1, 1, percentual, "I"));
    EXPECT_EQ(percentual, 12);
}

/// A line of a billing formula: "formula:sequence operator reference code constant other", "_" for none, as "1:2 % C
/// PRC 5".
QString Linhas(std::initializer_list<const char*> linhas)
{
    QStringList comandos;
    for (const char* linha : linhas) {
        const QStringList partes = QString(linha).split(' ');
        const QStringList chave = partes[0].split(':');
        const auto valor = [&](int i) { return partes.size() > i && partes[i] != "_" ? partes[i] : QString(); };
        comandos << QString("insert into FAT_LINHA_FORMULA_COMIS (EMPRESA, REVENDA, FORMULA, SEQUENCIA, OPERADOR,"
                            " REFERENCIA, CAMPO, VALOR_PERCENTUAL, OUTRA_FORMULA) values (1, 1, %1, %2, '%3', '%4',"
                            " '%5', %6, %7)")
                        .arg(chave[0], chave[1], valor(1), valor(2), valor(3), valor(4).isEmpty() ? "null" : valor(4),
                             valor(5).isEmpty() ? "null" : valor(5));
    }
    return comandos.join(";");
}

TEST_F(Faturamento2, FormulasFoldTheirLinesInSequence)
{
    TFormulasComissao& formulas = modulo.Server().Formulas();
    const auto item = [&](const char* tipo, int ordem = 1) {
        return [&formulas, tipo, ordem] {
            return formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = ordem, .tipoItem = tipo});
        };
    };
    const auto mecanico = [&](const char* forma) {
        return [&formulas, forma] {
            return formulas.CalculoDaComissaoMec(
                1,
                {.valServico = 50, .valDesconto = 10, .horaFaturada = 3, .horaTrabalhada = 2, .formaComissao = forma});
        };
    };
    const auto servicosOS = [&] { return formulas.CalculoDaComissaoHonda(1, 30); };
    const auto pecaOS = [&] {
        return formulas.CalculoDaComissaoBoqueta(1, {.nroOS = 30, .vendedor = 7, .ordem = 1, .nroSolicitacao = 1});
    };
    struct Caso
    {
        const char* nome;
        QString linhas;
        std::function<double()> calcula;
        double esperado;
    };
    const Caso casos[] = {
        {"5% of a part of 200.00", Linhas({"1:1 + C VLB", "1:2 % C PRC 5"}), item("P"), 10.0},
        {"sequence order, not the order of insertion", Linhas({"1:2 * C PRC 2", "1:1 + C VLB"}), item("P"), 400.0},
        {"vehicle: sale less purchase plus costing commission 700 - 150",
         Linhas({"1:1 + C VLB", "1:2 - C VLC", "1:3 + C COM"}), item("V"), 40000 - 29500 + 550},
        {"vehicle: list price with optionals less cost", Linhas({"1:1 + C PRP", "1:2 - C CMT"}), item("V"), 8500.0},
        {"free-text line: its share of the note's charges, 100 / 1000 x 50", Linhas({"1:1 + C ENC"}), item("L"), 5.0},
        {"service: list price less discount over 10", Linhas({"1:1 + C VLD", "1:2 - C DSC", "1:3 / C VLR 10"}),
         item("M"), 30.0},
        {"a nested formula folds whole and the outer one goes on",
         Linhas({"2:1 + C VLB", "2:2 - C DSC", "1:1 + F _ _ 2", "1:2 % C PRC 10", "1:3 + C FRA"}), item("P"), 22.2},
        {"another formula without number is 0", Linhas({"1:1 + C VLB", "1:2 * F"}), item("P"), 0.0},
        {"a first line that multiplies starts from 0", Linhas({"1:1 * C VLB"}), item("P"), 0.0},
        {"an unknown operator drops its operand", Linhas({"1:1 + C VLB", "1:2 x C DSC"}), item("P"), 200.0},
        {"a line that is not of the document", Linhas({"1:1 + C VLB"}), item("P", 9), 0.0},
        {"a formula without lines", "", item("P"), 0.0},
        {"work order: first service 2 x 80 less 5; no cost", Linhas({"1:1 + C VLB", "1:2 - C DSC", "1:3 + C CMT"}),
         servicosOS, 155.0},
        {"work-order part: 2 not returned x 40, less 2, plus franchise 6",
         Linhas({"1:1 + C VLC", "1:2 - C DSC", "1:3 + C FRA"}), pecaOS, 84.0},
        {"mechanic by hours worked", Linhas({"1:1 + C VLB", "1:2 - C DSC"}), mecanico("T"), 90.0},
        {"mechanic by hours billed", Linhas({"1:1 + C VLB", "1:2 - C DSC"}), mecanico("F"), 140.0},
        {"mechanic by neither", Linhas({"1:1 + C VLB", "1:2 - C DSC"}), mecanico("X"), -10.0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS" + (caso.linhas.isEmpty() ? "" : ";" + caso.linhas));
        EXPECT_NEAR(caso.calcula(), caso.esperado, 1e-9);
    }
}

TEST_F(Faturamento2, FormulaLinesGoThroughTheModulesRewritingAndValuesRunAsDesigned)
{
    contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS;" + Linhas({"1:1 + C VLB"}));
    QStringList textos;
    contexto.db->SetTrace([&](const QString& sql) { textos << sql; });
    EXPECT_EQ(modulo.Server().Formulas().CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "P"}), 200.0);
    contexto.db->SetTrace({});
    const TdmFaturamento2Server& servidor = modulo.Server();
    EXPECT_EQ(textos, QStringList({ConsultaFaturamento2(u"sdsBuscaValoresP")->sql,
                                   servidor.TextoParaAbrir(
                                       servidor.TextoPreparado(ConsultaFaturamento2(u"sdsCalcComisVendasLoc")->sql))}));
}

TEST_F(Faturamento2, AFormulaThatReachesItselfOrDividesByZeroIsAnError)
{
    TFormulasComissao& formulas = modulo.Server().Formulas();
    const struct
    {
        const char* nome;
        QString linhas;
        const char* mensagem;
    } casos[] = {
        {"itself", Linhas({"1:1 + C VLB", "1:2 + F _ _ 1"}), "A fórmula de comissão 1 depende de si mesma."},
        {"through another", Linhas({"1:1 + F _ _ 2", "2:1 + F _ _ 3", "3:1 + F _ _ 1"}),
         "A fórmula de comissão 1 depende de si mesma."},
        {"division by 0", Linhas({"1:1 + C VLB", "1:2 / C PRC 0"}),
         "Divisão por zero na linha 2 da fórmula de comissão 1."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS;" + caso.linhas);
        try {
            formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "P"});
            ADD_FAILURE() << "no error";
        } catch (const Error& erro) {
            EXPECT_EQ(erro.Message(), caso.mensagem);
        }
    }
    // A formula used twice side by side is no cycle.
    contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS;" + Linhas({"2:1 + C VLB", "1:1 + F _ _ 2", "1:2 + F _ _ 2"}));
    EXPECT_EQ(formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "P"}), 400.0);
    EXPECT_THROW(formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "X"}), Error);
}

const TChaveNotaFaturamento Nota100{
    .empresa = 1, .revenda = 1, .numero = 100, .serie = "1", .tipoTransacao = "P21", .contador = 1};

TEST_F(Faturamento2, BrandQueuesTakeTheNotesOfTheirDealerships)
{
    const TFilasMarcas& marcas = modulo.Server().Marcas();
    const QString fila = "select %1, TIPO_NOTA, STATUS_ENVIO, STATUS_NOTA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                         " TIPO_TRANSACAO, CONTADOR from %2 order by 1";
    const struct
    {
        const char* nome;
        const char* marca;
        const char* preparo;
        void (TFilasMarcas::*grava)(const TChaveNotaFaturamento&) const;
        const char* tabela;
        QStringList esperado;
    } casos[] = {
        {"a billed new vehicle with parts",
         "CHRY",
         "",
         &TFilasMarcas::GravaNFChrysler,
         "CHR_XML",
         {"1|V|P|E|100|1|P21|1", "2|P|P|E|100|1|P21|1"}},
        {"the same note cancelled",
         "JEEP",
         "update FAT_MOVIMENTO_CAPA set STATUS = 'C'",
         &TFilasMarcas::GravaNFChrysler,
         "CHR_XML",
         {"1|V|P|C|100|1|P21|1", "2|P|P|C|100|1|P21|1"}},
        {"a used vehicle: nothing, not even its parts",
         "CHRY",
         "update VEI_VEICULO set NOVO_USADO = 'U'",
         &TFilasMarcas::GravaNFChrysler,
         "CHR_XML",
         {}},
        {"an excluded note still queues its parts",
         "FIAT",
         "update FAT_MOVIMENTO_CAPA set STATUS = 'A'",
         &TFilasMarcas::GravaNFFiat,
         "FIA_XML",
         {"1|P|P|A|100|1|P21|1"}},
        {"services when there are no items",
         "PEUG",
         "delete from FAT_MOVIMENTO_ITEM; delete from FAT_MOVIMENTO_VEICULO",
         &TFilasMarcas::GravaNFFiat,
         "FIA_XML",
         {"1|S|P|E|100|1|P21|1"}},
        {"Citroën too",
         "CITR",
         "",
         &TFilasMarcas::GravaNFFiat,
         "FIA_XML",
         {"1|V|P|E|100|1|P21|1", "2|P|P|E|100|1|P21|1"}},
        {"an incoming note that is not a return",
         "CHRY",
         "update FAT_TIPO_TRANSACAO set TIPO = 'E'",
         &TFilasMarcas::GravaNFChrysler,
         "CHR_XML",
         {}},
        {"an incoming return",
         "CHRY",
         "update FAT_TIPO_TRANSACAO set TIPO = 'E', SUBTIPO_TRANSACAO = 'D'",
         &TFilasMarcas::GravaNFChrysler,
         "CHR_XML",
         {"1|V|P|E|100|1|P21|1", "2|P|P|E|100|1|P21|1"}},
        {"Leap among Fiat's brands",
         "LEAP",
         "",
         &TFilasMarcas::GravaNFFiat,
         "FIA_XML",
         {"1|V|P|E|100|1|P21|1", "2|P|P|E|100|1|P21|1"}},
        {"a used vehicle of another maker: nothing either",
         "FIAT",
         "update VEI_VEICULO set NOVO_USADO = 'U'",
         &TFilasMarcas::GravaNFFiat,
         "FIA_XML",
         {}},
        {"another brand", "VW", "", &TFilasMarcas::GravaNFChrysler, "CHR_XML", {}},
        {"one row, of the last kind of line",
         "YAMA",
         "update VEI_VEICULO set NOVO_USADO = 'U'",
         &TFilasMarcas::GravaNFYamaha,
         "YAM_XML",
         {"1|S|P|E|100|1|P21|1"}},
        {"a note whose transaction type has no row",
         "YAMA",
         "delete from FAT_TIPO_TRANSACAO",
         &TFilasMarcas::GravaNFYamaha,
         "YAM_XML",
         {"1|S|P|E|100|1|P21|1"}},
        {"a vehicle alone",
         "YAMA",
         "delete from FAT_MOVIMENTO_ITEM; delete from FAT_MOVIMENTO_SERVICO",
         &TFilasMarcas::GravaNFYamaha,
         "YAM_XML",
         {"1|V|P|E|100|1|P21|1"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(contexto.db);
        contexto.db.Run(QString("insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, '%1')").arg(caso.marca)
                        + (*caso.preparo ? QString(";") + caso.preparo : QString()));
        (marcas.*caso.grava)(Nota100);
        EXPECT_EQ(contexto.db.Rows(fila.arg(QString("ID_") + caso.tabela, caso.tabela)), caso.esperado);
        // A second note takes the next number.
        if (!caso.esperado.isEmpty()) {
            (marcas.*caso.grava)(Nota100);
            EXPECT_EQ(contexto.db.Rows(fila.arg(QString("ID_") + caso.tabela, caso.tabela)).size(),
                      2 * caso.esperado.size());
        }
    }
}

TEST_F(Faturamento2, ImporterQueueAndDisposalMovements)
{
    const TFilasMarcas& marcas = modulo.Server().Marcas();
    const QString itc = "select ID_NF, NRO_NF, SERIE_NF, COD_EMPRESA, COD_REVENDA, TIPO_TRANSACAO, CONTADOR, STATUS,"
                        " TIPO, MODULO, DESCRICAO from ITC_NF order by ID_NF";
    const struct
    {
        const char* nome;
        const char* preparo;
        QStringList esperado;
    } casos[] = {
        {"Mitsubishi with its integration on",
         "insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'MITS');"
         "insert into MIT_PARAMETRO (EMPRESA, REVENDA, INTEGRA_SUGAR) values (1, 1, 'S')",
         {"1|100|1|1|1|P21|1|P|N|ZGINovratiHPE.dll|Exportação de Notas Fiscais - NOVRATI HPE"}},
        {"Mitsubishi with it off",
         "insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'MITS');"
         "insert into MIT_PARAMETRO (EMPRESA, REVENDA, INTEGRA_SUGAR) values (1, 1, 'N');"
         "insert into SUZ_PARAMETRO (EMPRESA, REVENDA, INTEGRA_NOVRATI) values (1, 1, 'S')",
         {}},
        {"Suzuki goes by its own switch, and a cancelled note",
         "insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'SUZU');"
         "insert into SUZ_PARAMETRO (EMPRESA, REVENDA, INTEGRA_NOVRATI) values (1, 1, 'S');"
         "update FAT_MOVIMENTO_CAPA set STATUS = 'C'",
         {"1|100|1|1|1|P21|1|P|C|ZGINovratiHPE.dll|Exportação de Notas Fiscais - NOVRATI HPE"}},
        {"a used vehicle",
         "insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'SUZU');"
         "insert into SUZ_PARAMETRO (EMPRESA, REVENDA, INTEGRA_NOVRATI) values (1, 1, 'S');"
         "update VEI_VEICULO set NOVO_USADO = 'U'",
         {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(contexto.db);
        contexto.db.Run(caso.preparo);
        marcas.GravaNFSugar(Nota100);
        EXPECT_EQ(contexto.db.Rows(itc), caso.esperado);
    }

    // The importer's numbers are those of dealership 1.1, whatever the note's.
    contexto.db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (2, 5, 'MITS');"
                    "insert into MIT_PARAMETRO (EMPRESA, REVENDA, INTEGRA_SUGAR) values (2, 5, 'S');"
                    "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS) values (2, 5, 100, '1', 'P21', 1, 'F')");
    TChaveNotaFaturamento outra = Nota100;
    outra.empresa = 2;
    outra.revenda = 5;
    marcas.GravaNFSugar(outra);
    marcas.GravaNFSugar(outra);
    EXPECT_EQ(contexto.db.Rows("select ID_NF, COD_EMPRESA from ITC_NF order by ID_NF"), QStringList({"1|2", "2|2"}));
    EXPECT_EQ(contexto.db.Rows("select EMPRESA, REVENDA, TABELA from GER_NUMERADOR"), QStringList({"1|1|ITC_NF"}));

    // Disposal: the parts of an active set's brands and groups, numbered by the note's dealership.
    contexto.db.Run(
        "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, MARCA, GRUPO) values (1, 7, 'VW', 3);"
        "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE) values (1, 1, 100, '1', 'P21', 1, 2, 8);"
        "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, MARCA, GRUPO) values (1, 8, 'VW', 4);"
        "insert into PEC_PAR_GEST_DESCARTE (ID, EMPRESA, REVENDA, ATIVO) values (1, 1, 1, 'N');"
        "insert into PEC_PAR_GEST_DESCARTE_GRUPO (PEC_PAR_GEST_DESCARTE, MARCA, GRUPO) values (1, 'VW', 3)");
    const QString descarte = "select ID, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
                             " CONTADOR, ORDEM, ITEM_ESTOQUE from PEC_MOV_GEST_DESCARTE order by ID";
    marcas.GeraDadosParaGestaoDeDescarte(Nota100);
    EXPECT_EQ(contexto.db.Rows(descarte), QStringList());
    contexto.db.Run("update PEC_PAR_GEST_DESCARTE set ATIVO = 'S'");
    marcas.GeraDadosParaGestaoDeDescarte(Nota100);
    EXPECT_EQ(contexto.db.Rows(descarte), QStringList({"1|1|1|100|1|P21|1|1|7"}));
}

TEST_F(Faturamento2, FiscalDocumentsAreKeptWithTheNote)
{
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    contexto.db.Run("insert into FAT_MOVIMENTO_NFE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR) values (1, 1, 100, '1', 'P21', 1)");
    const TNotaDocumento nota{.numero = "100", .serie = "1", .tipoTransacao = "P21", .contador = "1"};

    // Characters that Windows-1252 lacks become numeric references instead of being lost.
    documentos.AtualizaNFE(nota, QString::fromUtf8("<xNome>Ação € 😀 ✓ ?</xNome>"));
    EXPECT_EQ(contexto.db->Scalar("select XML_NFE from FAT_MOVIMENTO_NFE").AsVariant().toByteArray(),
              QByteArray("<xNome>A\xe7\xe3o \x80 &#128512; &#10003; ?</xNome>"));
    documentos.AtualizaCFE(nota, QByteArray("Cupom n\xba 7"));
    EXPECT_EQ(contexto.db.Rows("select NFCE_DANFE from FAT_MOVIMENTO_NFE"), QStringList({"Cupom nº 7"}));

    // A note that does not exist changes nothing; a number that is not one is an error, not a silent return.
    documentos.AtualizaNFE({.numero = "101", .serie = "1", .tipoTransacao = "P21", .contador = "1"}, "<a/>");
    EXPECT_THROW(
        documentos.AtualizaNFE({.numero = "1 or 1=1", .serie = "1", .tipoTransacao = "P21", .contador = "1"}, "<a/>"),
        ConversionError);
    EXPECT_EQ(contexto.db.Rows("select NFCE_DANFE from FAT_MOVIMENTO_NFE"), QStringList({"Cupom nº 7"}));
}

TEST_F(Faturamento2, CollectionNumberGoesOnTheGivenConnectionOnly)
{
    contexto.db.Run(
        "insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, CLIENTE, DUPLICATA, TIPO) values (1, 1, 5, 10, '01', 'CR')");
    Database outra(contexto.db.Settings());
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    const TNossoNumero titulo{.empresa = 1,
                              .revenda = 1,
                              .titulo = 5,
                              .cliente = 10,
                              .duplicata = "01",
                              .nossoNumero = "123456",
                              .digito = "7"};
    {
        Transaction transacao(outra);
        documentos.AtualizaNossoNumero(titulo, outra);
        EXPECT_EQ(RowTexts(outra, "select NOSSONUMERO, DV_NOSSO_NUMERO from FIN_TITULO"), QStringList({"123456|7"}));
        EXPECT_EQ(contexto.db.Rows("select NOSSONUMERO from FIN_TITULO"), QStringList({"null"}));
    }
    EXPECT_EQ(contexto.db.Rows("select NOSSONUMERO from FIN_TITULO"), QStringList({"null"}));
    TNossoNumero invalido = titulo;
    invalido.nossoNumero = "";
    EXPECT_THROW(documentos.AtualizaNossoNumero(invalido, outra), ConversionError);
    // The module's own connection is left as it was.
    documentos.AtualizaNossoNumero(titulo, contexto.db);
    EXPECT_EQ(contexto.db.Rows("select NOSSONUMERO, DV_NOSSO_NUMERO from FIN_TITULO"), QStringList({"123456|7"}));
}

TEST_F(Faturamento2, TelesalesCostAndProfitOfEachItemAndService)
{
    // Item 7: 2 units sold for 30.00, in stock at 105.00 for 10 (10.50 each), bought last at 6.1728.
    contexto.db.Run("update FAT_MOVIMENTO_ITEM set VAL_TOTAL_REAL_ITEM = 30, QUANTIDADE = 2;"
                    "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, MARCA, PRECO_CUSTO) values (1, 7, 'VW', 0);"
                    "insert into GER_MARCA (MARCA) values ('VW');"
                    "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, VAL_ESTOQUE, QTD_CONTABIL,"
                    " CUS_ULT_COMPRA) values (1, 1, 7, 105, 10, 6.1728);"
                    "insert into TEL_PARAMETRO (EMPRESA, REVENDA, OPCAO_CUSTO) values (1, 1, 'M');"
                    "insert into OFI_PARAMETRO (EMPRESA, REVENDA, CUSTO_MAODEOBRA) values (1, 1, 50)");
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    const auto atualiza = [&] { documentos.AtualizaNFVarnoqueTeleVendas(1, 1, 100, "1", 1, "P21"); };
    const QString pecas = "select VAL_CUSTO_TEL, VAL_LUCRO_TEL from FAT_MOVIMENTO_ITEM order by ORDEM";
    const QString servicos = "select VAL_CUSTO_TEL, VAL_LUCRO_TEL from FAT_MOVIMENTO_SERVICO order by ORDEM";

    const struct
    {
        const char* opcao;
        const char* custo;
        const char* lucro;
    } opcoes[] = {
        {"M", "21", "9"},
        {"U", "12,346", "17,654"},
        {"R", "12,346", "17,654"},
        {"X", "30", "0"},
    };
    for (const auto& opcao : opcoes) {
        SCOPED_TRACE(opcao.opcao);
        contexto.db.Run(QString("update TEL_PARAMETRO set OPCAO_CUSTO = '%1'").arg(opcao.opcao));
        atualiza();
        EXPECT_EQ(contexto.db.Rows(pecas), QStringList({QString(opcao.custo) + "|" + opcao.lucro}));
    }
    // Labour at 50.00 an hour against the note's services total of 300.00.
    EXPECT_EQ(contexto.db.Rows(servicos), QStringList({"50|250"}));

    // Every line of an item gets the item's totals, and each service line counts the note's whole services total.
    contexto.db.Run(
        "update TEL_PARAMETRO set OPCAO_CUSTO = 'M';"
        "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_REAL_ITEM)"
        " values (1, 1, 100, '1', 'P21', 1, 2, 7, 1, 20);"
        "insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, SERVICO, ORDEM, QUANTIDADE) values (1, 1, 100, '1', 'P21', 1, 3, 2, 2)");
    atualiza();
    EXPECT_EQ(contexto.db.Rows(pecas), QStringList({"31,5|18,5", "31,5|18,5"}));
    EXPECT_EQ(contexto.db.Rows(servicos), QStringList({"150|450", "150|450"}));

    // A cancelled note gets nothing.
    contexto.db.Run("update FAT_MOVIMENTO_ITEM set VAL_CUSTO_TEL = null, VAL_LUCRO_TEL = null;"
                    "update FAT_MOVIMENTO_CAPA set STATUS = 'C'");
    atualiza();
    EXPECT_EQ(contexto.db.Rows(pecas), QStringList({"null|null", "null|null"}));
}

TEST_F(Faturamento2, MandatoryClientFieldsByKindOfCustomer)
{
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    contexto.db.Run("update FAT_PARAMETRO set OBRIGA_CAMPOS_CLI_OURO = 'S', OBRIGA_CAMPOS_CLI_NORMAL = 'N',"
                    " OBRIGA_CAMPOS_CLI_LISTA_NEGRA = 'S'");
    const std::pair<const char*, bool> casos[] = {{"1", true},  {"L", true},  {"N", false}, {"2", false},
                                                  {"E", false}, {"Z", false}, {"", false}};
    for (const auto& [tipo, obriga] : casos)
        EXPECT_EQ(documentos.VerificaTipoClienteObr(tipo), obriga) << tipo;
    contexto.aplicacao.Revenda = 2;
    EXPECT_FALSE(documentos.VerificaTipoClienteObr("1"));
}

} // namespace
