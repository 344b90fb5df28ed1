// Whether the consumption-tax reform applies, and the look-ups and checks of its tax codes.

#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/seletor_registros.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace Impostos;

namespace {

struct Reforma : Test, TestServices
{
    const TReformaTributaria& reforma = geral.Tributos().Reforma();

    Reforma()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.DataProcessamento = QDate(2026, 3, 10);
        db.Run(R"(
            insert into GER_CST (ID_CST, IMPOSTO, COD_CST, COD_CLASSIF_TRIB, IND_GIBSCBS, IND_G_TRIB_REGULAR, VBC_IS)
                values (1, 'CI', '000', 1, '1', 0, null);
            insert into GER_CST (ID_CST, IMPOSTO, COD_CST, COD_CLASSIF_TRIB, IND_GIBSCBS, IND_G_TRIB_REGULAR, VBC_IS)
                values (2, 'CI', '410', 410026, '0', 1, null);
            insert into GER_CST (ID_CST, IMPOSTO, COD_CST, COD_CLASSIF_TRIB, IND_GIBSCBS, IND_G_TRIB_REGULAR, VBC_IS)
                values (3, 'IS', '000', 1, null, 0, 'sim');
            insert into GER_CST (ID_CST, IMPOSTO, COD_CST, COD_CLASSIF_TRIB, IND_GIBSCBS, IND_G_TRIB_REGULAR, VBC_IS)
                values (4, 'SI', '000', 7, null, 0, null);
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CATEGORIA, ENQUADRADO_NO_SIMPLES) values (900, 'RS', 3, 'S');
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 55, 900);
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 56, null);
        )");
    }

    void Parametro(const QString& nome, const QString& nivel, const QString& valor)
    {
        db.Run(QString("insert into GER_PARAM_CORINGA (PARAMETRO, VALOR, NIVEL, EMPRESA, REVENDA) values "
                       "('%1', '%2', '%3', 1, 1)")
                   .arg(nome, valor, nivel));
    }
};

TEST_F(Reforma, AppliesFromTheDateOfItsEnvironment)
{
    // No dealership row: homologation dates, no regime test.
    EXPECT_FALSE(reforma.ConsiderarReformaTributaria2025());
    Parametro("REFORMA_HOM_OBRIGATORIO", "B", "01/03/2026");
    Parametro("REFORMA_PROD_OBRIGATORIO", "B", "01/04/2026");
    EXPECT_TRUE(reforma.ConsiderarReformaTributaria2025());

    // The optional dealership date decides before the mandatory one.
    Parametro("REFORMA_HOM_FACULTATIVO", "R", "01/05/2026");
    EXPECT_FALSE(reforma.ConsiderarReformaTributaria2025());
    db.Run("update GER_PARAM_CORINGA set VALOR = 'amanhã' where PARAMETRO = 'REFORMA_HOM_FACULTATIVO'");
    EXPECT_TRUE(reforma.ConsiderarReformaTributaria2025());

    // Production, in the Simples: only with its own parameter.
    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, CLIENTE, NFE_AMBIENTE, LUCRO_PRESUMIDO, COD_REGIME_TRIBUTARIO)"
           " values (1, 1, 900, 1, 'N', 1)");
    EXPECT_FALSE(reforma.ConsiderarReformaTributaria2025());
    Parametro("ENVIA_CBSIBSIS_SIMPLES_NACIONA", "R", "S");
    EXPECT_FALSE(reforma.ConsiderarReformaTributaria2025()); // production starts in April
    aplicacao.DataProcessamento = QDate(2026, 4, 1);
    EXPECT_TRUE(reforma.ConsiderarReformaTributaria2025());
}

TEST_F(Reforma, TheRegimeOfEachDealershipAnsweredAlikeByEveryCaller)
{
    Parametro("REFORMA_HOM_OBRIGATORIO", "B", "01/03/2026");
    db.Run(R"(
        insert into GER_REVENDA (EMPRESA, REVENDA, CLIENTE, LUCRO_PRESUMIDO, COD_REGIME_TRIBUTARIO)
            values (1, 1, 900, 'N', 1);
        insert into GER_REVENDA (EMPRESA, REVENDA, CLIENTE, LUCRO_PRESUMIDO, COD_REGIME_TRIBUTARIO)
            values (1, 2, 900, 'N', 1);
        insert into GER_PARAM_CORINGA (PARAMETRO, VALOR, NIVEL, EMPRESA, REVENDA)
            values ('ENVIA_CBSIBSIS_SIMPLES_NACIONA', 'S', 'R', 1, 1);
        insert into GER_PARAM_CORINGA (PARAMETRO, VALOR, NIVEL, EMPRESA, REVENDA)
            values ('ENVIA_CBSIBSIS_SIMPLES_NACIONA', 'N', 'R', 1, 2);
    )");
    const struct
    {
        const char *simples, *presumido;
        int codigo;
        bool revenda1, revenda2;
    } casos[] = {
        {"N", "N", 1, true, true},  {"S", "S", 1, true, true}, {"S", "N", 3, true, true},
        {"S", "N", 1, true, false}, {"", "N", 1, true, false}, // an empty flag is not out of the Simples
    };
    for (const auto& c : casos) {
        db.Db().Execute("update FAT_CLIENTE set ENQUADRADO_NO_SIMPLES = ? where CLIENTE = 900",
                        {*c.simples ? ::Value(c.simples) : ::Value()});
        db.Db().Execute("update GER_REVENDA set LUCRO_PRESUMIDO = ?, COD_REGIME_TRIBUTARIO = ?",
                        {c.presumido, c.codigo});
        for (const auto& [revenda, permite] : {std::pair(1, c.revenda1), std::pair(2, c.revenda2)}) {
            aplicacao.Revenda = revenda;
            const std::string caso =
                QString("'%1' '%2' %3 at %4").arg(c.simples, c.presumido).arg(c.codigo).arg(revenda).toStdString();
            EXPECT_EQ(reforma.RegimePermiteReformaTributaria(c.simples, c.presumido, c.codigo), permite) << caso;
            EXPECT_EQ(reforma.ConsiderarReformaTributaria2025(), permite) << caso;
        }
    }
    aplicacao.Revenda = 3;
    EXPECT_FALSE(reforma.RegimePermiteReformaTributaria("S", "N", 1)) << "no parameter";
}

TEST_F(Reforma, NotesWithBackOfficeValues)
{
    const struct
    {
        const char *modalidade, *tipo;
        bool entra;
    } casos[] = {{"F", "", true},   {"E", "01", true},  {"E", "05", true}, {"E", "07", true}, {"E", "02", false},
                 {"B", "05", true}, {"B", "01", false}, {"J", "99", true}, {"X", "01", false}};
    for (const auto& c : casos)
        EXPECT_EQ(EntraComValoresRTCNaRetaguarda(c.modalidade, c.tipo), c.entra) << c.modalidade << c.tipo;
}

TEST_F(Reforma, LooksUpCodesAndIds)
{
    EXPECT_EQ(reforma.BuscaStringNaGer_CST("CI", "410026", "COD_CST"), "410");
    EXPECT_EQ(reforma.BuscaStringNaGer_CST("CI", "", "COD_CST"), "");
    EXPECT_EQ(reforma.BuscaStringNaGer_CST("CI", "1 or 1=1", "COD_CST"), "");
    EXPECT_EQ(reforma.BuscaStringNaGer_CST("CI", "1", "COD_CST from GER_CST --"), "");

    db.Run(R"(
        insert into FAT_REF_CST (ID_REFERENCIA_CST) values ('REF1');
        insert into FAT_REF_CST_TIPO_TRANSACAO (ID_REFERENCIA_CST, TIPO_TRANSACAO) values ('REF1', 'E21');
        insert into FAT_REF_CST_CATEGORIA (ID_REFERENCIA_CST, CATEGORIA) values ('REF1', 3);
        insert into FAT_REF_CST_UF (ID_REFERENCIA_CST, UF) values ('REF1', 'RS');
    )");
    TIdsGerCst ids{.IdCstIs = -1, .IdCstIbsCbs = -1, .IdCstRegular = -1, .IdReferenciaCst = "velho"};
    reforma.RetornaIdTabelaGerCst(ids, {.TipoTransacao = "E21", .CodFornecedor = "900"});
    EXPECT_EQ(ids.IdReferenciaCst, "");
    EXPECT_EQ(ids.IdCstIs, -1);

    reforma.RetornaIdTabelaGerCst(ids, {.TipoTransacao = "E21",
                                        .CodFornecedor = "900",
                                        .CodClassifIs = "7",
                                        .CodClassifCbsIbs = "1",
                                        .ClassTribReg = "410026"});
    EXPECT_EQ(ids.IdReferenciaCst, "REF1");
    EXPECT_EQ(ids.IdCstIbsCbs, 1);
    EXPECT_EQ(ids.IdCstIs, 4);
    EXPECT_EQ(ids.IdCstRegular, 2);

    reforma.RetornaIdTabelaGerCst(ids, {.TipoTransacao = "V1", .CodFornecedor = "900", .CodClassifCbsIbs = "1"});
    EXPECT_EQ(ids.IdReferenciaCst, "");
    EXPECT_EQ(ids.IdCstIbsCbs, 1);
    EXPECT_EQ(ids.IdCstIs, 0);

    EXPECT_EQ(reforma.BuscaClienteTomador(55), 900);
    EXPECT_EQ(reforma.BuscaClienteTomador(56), 0);
    EXPECT_EQ(reforma.BuscaClienteTomador(57), 0);
}

TEST_F(Reforma, ChecksBasesAgainstTheCodes)
{
    const struct
    {
        TBasesReforma bases;
        QString mensagem;
    } casos[] = {
        {{.CstCbsIbs = "000", .CstIs = "000"}, "O CST [000] exige o valor da base de CBSIBS"},
        {{.BaseCbsIbs = 5, .CstCbsIbs = "410"}, "O CST [410] não permite informar valor da base de CBSIBS"},
        {{.CstReg = "000"}, "O CST [000] exige o valor da base de CBSIBS regular"},
        {{.BaseCbsIbs = 5, .CstReg = "410"}, "O CST [410] não permite informar valor da base de CBSIBS regular"},
        {{.ValTribCbsReg = 1, .CstReg = "410"}, "O CST [410] não permite informar valor de tributação regular"},
        {{.BaseCbsIbs = 5, .CstCbsIbs = "000", .CstReg = "000"}, "O CST [000] exige o valor de tributação regular"},
        {{.BaseCbsIbs = 5, .ValTribCbsReg = 1, .CstReg = "000"},
         "O CST [000] exige o valor de tributação estadual regular"},
        {{.ValTribIbsUfReg = 2, .CstReg = "410"},
         "O CST [410] não permite informar valor de tributação estadual regular"},
        {{.BaseCbsIbs = 5, .CstCbsIbs = "000", .CstIs = "000"}, "O CST [000] exige o valor da base de IS"},
        {{.BaseIs = 3, .CstCbsIbs = "999", .CstIs = "000"}, ""},
        {{}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(reforma.ConsisteBaseECodCSTReforma(c.bases), c.mensagem) << c.mensagem.toStdString();
}

/// The user picks a row of the dialog; what was asked is kept.
class EscolheClassificacao : public SeletorDeRegistros
{
public:
    explicit EscolheClassificacao(std::optional<QString> escolha) : m_escolha(std::move(escolha)) {}

    QList<TPedidoSelecao> pedidos;

    bool SelecionaRegistros(TdmConexao&, const TPedidoSelecao& pedido, QStringList& selecao) override
    {
        pedidos << pedido;
        if (!m_escolha)
            return false;
        selecao = {*m_escolha};
        return true;
    }

private:
    std::optional<QString> m_escolha;
    Override m_override{*this};
};

TEST_F(Reforma, TheUserPicksAClassificationOfTheTax)
{
    {
        EscolheClassificacao usuario(QString("410026"));
        EXPECT_EQ(reforma.BuscaCOD_CLASSIF_CBSIBS("CI", "1", "and IND_G_TRIB_REGULAR = 1"),
                  QStringList({"S", "410026", "410"}));
        ASSERT_EQ(usuario.pedidos.size(), 1);
        const TPedidoSelecao& pedido = usuario.pedidos[0];
        EXPECT_EQ(pedido.TituloJanela, "NOTMULTSeleção de CST e Cód.Classf.Tributária");
        EXPECT_EQ(pedido.ListaTitulos, "ID|3;CST|4;Descr.CST|40;Classif.Trib|7;Descrição Classif.Trib|40");
        EXPECT_EQ(pedido.CampoChave, "Classif.Trib");
        EXPECT_THAT(db.Rows(pedido.SqlString), ElementsAre("2|410|null|410026|null"));
        // The tax is a literal of its own, whatever it holds.
        EXPECT_EQ(reforma.BuscaCOD_CLASSIF_CBSIBS("C'I", "1", ""), QStringList({"S", "410026", ""}));
        EXPECT_THAT(db.Rows(usuario.pedidos[1].SqlString), IsEmpty());
    }
    {
        EscolheClassificacao usuario(QString("1"));
        EXPECT_EQ(reforma.BuscaCOD_CLASSIF_CBSIBS("CI", "1", ""), QStringList({"N", "", ""}));
    }
    EscolheClassificacao desiste(std::nullopt);
    EXPECT_EQ(reforma.BuscaCOD_CLASSIF_CBSIBS("CI", "1", ""), QStringList({"N", "", ""}));
    // Without windows nothing is picked.
    QStringList nada;
    EXPECT_FALSE(SeletorDeRegistros::Default().SelecionaRegistros(conexao, {}, nada));
}

} // namespace
