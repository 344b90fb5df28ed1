// IR rates, the IR of parts and the tax situation look-ups, on Firebird.

#include "services/functions/funcoes_gerais.h"
#include "services/functions/taxes/tributos.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace Impostos;

namespace {

struct RetencoesBanco : Test, TestServices
{
    const TRetencoes& retencoes = funcoes.Tributos().Retencoes();

    RetencoesBanco()
    {
        db.Run(R"(
            insert into GER_REVENDA (EMPRESA, REVENDA, UF, PCT_IR_PECAS, PCT_IR, PCT_IR_SERVICOS_GOVERNO)
                values (1, 1, 'RS', 1, 1.5, 4.8);
            insert into FAT_CLIENTE (CLIENTE, RETER_IR, PCT_IR_PECA, PCT_IR_ACESSORIO, FISJUR, ENDERECO_MALA, UF_COBRANCA)
                values (800, 'S', 1.2, 0, 'J', 2, 'SC');
            insert into FAT_CLIENTE (CLIENTE, RETER_IR, FISJUR, ENDERECO_MALA, UF_COBRANCA) values (801, 'S', 'J', 2, 'RS');
            insert into FAT_PESSOA_JURIDICA (CLIENTE, EH_ORGAO_PUBLICO) values (800, 'S');
            insert into FAT_PESSOA_JURIDICA (CLIENTE, EH_ORGAO_PUBLICO) values (801, 'S');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, POSICAO_FISCAL, COD_SEGMENTO_NCM, CATEGORIA)
                values (1, 300, '87089990', 1, 5);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, CATEGORIA) values (1, 301, 5);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE) values (1, 302);
            insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, TIPO_CATEGORIA) values ('87089990', 1, 'A');
            insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, IDENTIFICACAO) values (1, 5, 'L');
        )");
    }
};

TEST_F(RetencoesBanco, IRRatesOfTheCustomerAndTheDealership)
{
    EXPECT_DOUBLE_EQ(retencoes.BuscaAliquotaIR(800, "P"), 1.2);
    EXPECT_DOUBLE_EQ(retencoes.BuscaAliquotaIR(800, "A"), 1) << "a rate of 0 falls back on the dealership's";
    EXPECT_DOUBLE_EQ(retencoes.BuscaAliquotaIR(800, "Z"), 1);
    EXPECT_DOUBLE_EQ(retencoes.BuscaAliquotaIR(800, "S"), 4.8) << "a public body of another state";
    EXPECT_DOUBLE_EQ(retencoes.BuscaAliquotaIR(801, "S"), 1.5) << "a public body of this state";
    EXPECT_DOUBLE_EQ(retencoes.BuscaAliquotaIR(999, "S"), 1.5);

    EXPECT_EQ(retencoes.CategoriaIR("1", 300), "A");
    EXPECT_EQ(retencoes.CategoriaIR("1", 301), "L");
    EXPECT_EQ(retencoes.CategoriaIR("1", 302), "P");
    EXPECT_EQ(retencoes.CategoriaIR("1", 999), "P");
    EXPECT_EQ(retencoes.CategoriaIR("1 or 1=1", 300), "P");

    TAcumuladoIR servico;
    retencoes.CalculaIrServico(800, 1, 1, "T", 1000, servico, "A");
    EXPECT_EQ(std::pair(servico.AliquotaIrServico, servico.ValorIrItem), std::pair(4.8, 48.0));
}

TEST_F(RetencoesBanco, OnePart)
{
    double base = 10;
    const TIrPeca acessorio = retencoes.CalcularIrPecas_PorItem("1", "S", "S", 300, 800, 100, 10, base);
    EXPECT_EQ(std::tuple(acessorio.Categoria, acessorio.DescCategoria, acessorio.AliquotaIRItem, acessorio.BaseIRItem,
                         acessorio.ValorIrItem, base),
              std::tuple(QString("A"), QString("ACESSORIO"), 0.01, 110.0, 1.1, 120.0));
    const TIrPeca peca = retencoes.CalcularIrPecas_PorItem("1", "S", "N", 999, 800, 100.004, 10, base);
    EXPECT_EQ(std::tuple(peca.Categoria, peca.DescCategoria, peca.BaseIRItem),
              std::tuple(QString("P"), QString("PEÇAS"), 100.0));
    EXPECT_DOUBLE_EQ(base, 220.004);
    EXPECT_DOUBLE_EQ(peca.ValorIrItem, 100.004 * 0.012);
}

TEST_F(RetencoesBanco, AllPartsOfADocument)
{
    db.Run(R"(
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL, VAL_IPI,
            VALOR_ICMS_RETIDO) values (1, 1, 55, 1, 300, 90, 10, 5);
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)
            values (1, 1, 55, 2, 999, 200);
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)
            values (1, 1, 55, 3, 301, 50);
        insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS)
            values (1, 1, 40, 1, 'S1');
        insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS)
            values (1, 1, 40, 2, 'S2');
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_SOLICITACAO, ITEM_ESTOQUE, SITUACAO, QUANTIDADE,
            VAL_UNITARIO, VAL_DESCONTO, VAL_FRETE) values (1, 1, 9, 40, 1, 999, 'A', 2, 60, 30, 10);
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_SOLICITACAO, ITEM_ESTOQUE, SITUACAO, QUANTIDADE,
            VAL_UNITARIO) values (1, 1, 9, 40, 1, 999, 'B', 5, 100);
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_SOLICITACAO, ITEM_ESTOQUE, QUANTIDADE,
            VAL_UNITARIO) values (1, 1, 9, 40, 2, 999, 5, 100);
        insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, ITEM_ESTOQUE, QUANTIDADE,
            VAL_UNITARIO) values (1, 1, 40, 1, 999, 2, 50);
    )");
    const auto ir = [&](const QString& tipo, int identificador, const QString& orgaoPublico = "N") {
        double valor = 7;
        retencoes.CalcularIrPecas_PorTotal(tipo, "S1", "S", orgaoPublico, identificador, 800, valor);
        return valor;
    };
    // Accessories 100 and lubricants 50 at the dealership's 1 %, parts 200 at the customer's 1.2 %.
    EXPECT_DOUBLE_EQ(ir("B", 55), 1 + 0.5 + 2.4);
    EXPECT_DOUBLE_EQ(ir("B", 55, "S"), 1.05 + 0.5 + 2.4) << "with the withheld ICMS";
    // 2 x 60 + 10 - 30; the blocked part and the other request's do not count.
    EXPECT_DOUBLE_EQ(ir("O", 9), 1.2);
    EXPECT_DOUBLE_EQ(ir("R", 40), 1.2);
    EXPECT_DOUBLE_EQ(ir("O", 10), 7) << "no parts";
    EXPECT_DOUBLE_EQ(ir("X", 9), 7);
}

struct Situacao : Test, TestServices
{
    const TSituacaoTributaria& situacao = funcoes.Tributos().SituacaoTributaria();

    Situacao()
    {
        db.Run(R"(
            insert into FAT_CST_IPI (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO, PESSOA_FISICA_JURIDICA,
                COM_SEM_VALOR_IPI, COM_SEM_BASE_IPI, POSICAO_FISCAL1, POSICAO_FISCAL2, CST_IPI)
                values (1, 1, 'V1', 5102, 'F', 'C', 'C', 87000000, 87999999, '1');
            insert into FAT_CST_PIS_COFINS (EMPRESA, REVENDA, TIPO_TRANSACAO, CODFISCAL_OPERACAO, PESSOA_FISICA_JURIDICA,
                COM_SEM_VALOR_PIS_COFINS, COM_SEM_BASE_PIS_COFINS, POSICAO_FISCAL1, POSICAO_FISCAL2, CST_PIS_COFINS,
                NAT_REC, NAT_BC_CRED) values (1, 1, 'V1', 5102, 'J', 'C', 'C', 0, 99999999, '50', '101', '03');
            insert into GER_REVENDA (EMPRESA, REVENDA, UF, USAR_PER_ACRESCIMO_PARTILHA) values (1, 1, 'RS', 'S');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('V1', 'S');
            insert into FAT_CLIENTE (CLIENTE, ENDERECO_MALA, UF_ENTREGA, CATEGORIA) values (900, 1, 'SC', 2);
            insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,
                COD_TRIBUTACAO_ORI, PCT_BASE_PIS, PCT_BASE_COFINS, PCT_PIS, PCT_COFINS)
                values (1, 1, 87000000, 87999999, 'V1', 'RS', 2, 21, 50, 50, 1.65, null);
            insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,
                COD_TRIBUTACAO_ORI, PCT_BASE_PIS, PCT_BASE_COFINS, PCT_PIS, PCT_COFINS)
                values (1, 1, 87000000, 87999999, 'V1', 'SC', 2, 21, 70, 70, 2.1, 9.65);
            insert into FAT_ENQUADRAMENTO_IPI (EMPRESA, REVENDA, TIPO_TRANSACAO, CODIGO_TRIBUTACAO, CLIENTE)
                values (1, 1, 'V1', 10, 0);
            insert into FAT_ENQUADRAMENTO_IPI (EMPRESA, REVENDA, TIPO_TRANSACAO, CODIGO_TRIBUTACAO, CLIENTE)
                values (1, 1, 'V1', 11, 5);
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, TIPO_FAMILIA) values (1, 3, 'PESADO');
            insert into VEI_MODELO (EMPRESA, MODELO, FAMILIA) values (1, 'M1', 3);
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, MODELO) values ('9BW123', 1, 'M1');
        )");
    }
};

TEST_F(Situacao, CSTOfIPIAndOfPisCofins)
{
    const TRegraCST pessoa{.Empresa = "1",
                           .Revenda = "1",
                           .TipoTransacao = "V1",
                           .CFOP = "5102",
                           .PessoaFisicaJuridica = "F",
                           .ComSemValor = "C",
                           .ComSemBase = "C",
                           .PosicaoFiscal = "87089990"};
    const auto com = [&](auto muda) {
        TRegraCST r = pessoa;
        muda(r);
        return r;
    };
    EXPECT_EQ(situacao.RetornaCSTIPI(pessoa), "01");
    EXPECT_EQ(situacao.RetornaCSTIPI(com([](auto& r) { r.PessoaFisicaJuridica = "O"; })), "01") << "as a person";
    EXPECT_EQ(situacao.RetornaCSTIPI(com([](auto& r) { r.PessoaFisicaJuridica = "J"; })), "");
    EXPECT_EQ(situacao.RetornaCSTIPI(com([](auto& r) { r.PosicaoFiscal = ""; })), "");
    EXPECT_EQ(situacao.RetornaCSTIPI(com([](auto& r) { r.PosicaoFiscal = "1 or 1=1"; })), "");
    EXPECT_EQ(situacao.RetornaCSTIPI(com([](auto& r) { r.CFOP = "5102 or 1=1"; })), "");

    TCSTPisCofins cst{.NatOperacaoCred = "X", .NAT_REC = "Y"};
    situacao.RetornaCSTPisCofins(com([](auto& r) { r.PessoaFisicaJuridica = "J", r.PosicaoFiscal = ""; }), cst);
    EXPECT_EQ(std::tuple(cst.CST, cst.NatOperacaoCred, cst.NAT_REC),
              std::tuple(QString("50"), QString("03"), QString("101")));
    cst = {.NatOperacaoCred = "X", .NAT_REC = "Y"};
    situacao.RetornaCSTPisCofins(pessoa, cst);
    EXPECT_EQ(std::tuple(cst.CST, cst.NatOperacaoCred, cst.NAT_REC), std::tuple(QString(), QString("X"), QString()));
}

TEST_F(Situacao, PisCofinsBasesByNCMRule)
{
    const auto busca = [&](int presenca, int cliente = 900) {
        TBasePisCofinsNCM v{.BasePIS = -1, .BaseCOFINS = -1, .PctPis = -1, .PctCofins = -1};
        situacao.RetornaBasePisCofinsRefNCM({.Empresa = 1,
                                             .Revenda = 1,
                                             .UF = "RS",
                                             .TipoTransacao = "V1",
                                             .Cliente = cliente,
                                             .Tributacao = 21,
                                             .TipoItem = "P",
                                             .NCM = "87089990",
                                             .IndicadorPresenca = presenca},
                                            v);
        return std::array{v.BasePIS, v.BaseCOFINS, v.PctPis, v.PctCofins};
    };
    EXPECT_THAT(busca(1), ElementsAre(50, 50, 1.65, -1)) << "in person, with the surcharge sharing: this state";
    EXPECT_THAT(busca(2), ElementsAre(70, 70, 2.1, 9.65));
    EXPECT_THAT(busca(1, 999), ElementsAre(-1, -1, -1, -1));
    db.Run("update GER_REVENDA set USAR_PER_ACRESCIMO_PARTILHA = 'N'");
    EXPECT_THAT(busca(1), ElementsAre(70, 70, 2.1, 9.65));
}

TEST_F(Situacao, IPIFramingAndFamilyType)
{
    EXPECT_TRUE(situacao.EnquadramentoIPI(1, 1, "V1", 10, 123));
    EXPECT_TRUE(situacao.EnquadramentoIPI(1, 1, "V1", 11, 5));
    EXPECT_FALSE(situacao.EnquadramentoIPI(1, 1, "V1", 11, 6));
    EXPECT_FALSE(situacao.EnquadramentoIPI(1, 1, "V1", 12, 5));
    EXPECT_EQ(situacao.BuscaTipoFamilia("9BW123"), "PESADO");
    EXPECT_EQ(situacao.BuscaTipoFamilia("' or ''='"), "");
}

TEST_F(Situacao, TheOriginOfANote)
{
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 1, 'E');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 2, 'O');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 3, 'X');
    )");
    const auto nota = [&](int numero, std::optional<int> contato) {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, CONTATO) values (1, 1, ?, '1', 'V1', 1, ?)",
                    {numero, contato});
        return TChaveNota{1, 1, numero, 1, "1", "V1"};
    };
    const auto linha = [&](const QString& tabela, int numero) {
        db->Execute("insert into " + tabela
                        + " (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)"
                          " values (1, 1, ?, '1', 'V1', 1, 1)",
                    {numero});
    };
    const TChaveNota pecas = nota(1, 1);
    linha("FAT_MOVIMENTO_ITEM", 1);
    const TChaveNota veiculo = nota(2, 1);
    linha("FAT_MOVIMENTO_VEICULO", 2);
    const TChaveNota nada = nota(3, 1);
    const TChaveNota servico = nota(4, 2);
    db.Run("insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR) values (1, 1, 4, '1', 'V1', 1)");
    const TChaveNota oficina = nota(5, 2);
    const TChaveNota outra = nota(6, 3);
    const TChaveNota semContato = nota(7, std::nullopt);
    const TChaveNota desconto = nota(8, 1);
    db.Run("insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR) values (1, 1, 8, '1', 'V1', 1)");

    const std::pair<TChaveNota, const char*> casos[] = {
        {pecas, "P"},   {veiculo, "V"}, {nada, "E"},       {servico, "S"},
        {oficina, "O"}, {outra, "P"},   {semContato, "P"}, {desconto, "L"},
    };
    for (const auto& [chave, origem] : casos)
        EXPECT_EQ(situacao.BuscaOrigem(chave), origem) << chave.NumeroNota;

    aplicacao.DadosRevenda.Marca = "GM";
    db.Run("insert into GMC_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA) values (1, 1, 8, '1', 'V1', 1)");
    EXPECT_EQ(situacao.BuscaOrigem(desconto), "A") << "the repurchase comes first";
    aplicacao.DadosRevenda.Marca = "CUMI";
    db.Run("insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA,"
           " TIPO_TRANSACAO_SAIDA, CONTADOR_SAIDA) values (1, 1, 1, '1', 'V1', 1)");
    EXPECT_EQ(situacao.BuscaOrigem(pecas), "P") << "not a note of the engine maker's process";
    db.Run("update FAT_MOVIMENTO_CAPA set PROCESSO_CUMMINS = 'C' where NUMERO_NOTA_FISCAL = 1");
    EXPECT_EQ(situacao.BuscaOrigem(pecas), "A");
    db.Run("insert into CUM_KIRDANE (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA) values (1, 1, 2, '1', 'V1', 1)");
    EXPECT_EQ(situacao.BuscaOrigem(veiculo), "A");
    aplicacao.DadosRevenda.Marca = "MBB";
    EXPECT_EQ(situacao.BuscaOrigem(veiculo), "V");
    db.Run("insert into MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA) values (1, 1, 2, '1', 'V1', 1)");
    EXPECT_EQ(situacao.BuscaOrigem(veiculo), "A");
}

} // namespace
