#include "finance/nota.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

struct Nota : TNotaCarregada
{
    TContextoFinanceiro contexto;
    /// Each load is a run of its own, which reads the dealership's parameters afresh.
    std::optional<TExecucaoIntegracao> execucao;

    bool Carrega(const QString& tipo = {})
    {
        execucao.emplace(db, contexto, mensagens.callback, nota);
        return CarregaInformacaoNota(*execucao, 1, 1, 500, tipo);
    }
    QStringList Condicoes(const QString& tipo = {})
    {
        EXPECT_TRUE(Carrega());
        QStringList linhas;
        if (!CarregaCondicoesNota(*execucao, 1, 1, 500, tipo))
            return linhas;
        for (const TLinha& condicao : execucao->condicoes)
            linhas << QString("%1 %2 %3 %4")
                          .arg(condicao.Texto("CONDICAO"), condicao.Texto("VAL_OPERACAO_CONDICAO"),
                               condicao.Texto("CONTADOR"), condicao.Texto("REINTEGRACAO_SEPARADA"));
        return linhas;
    }
    /// Conditions 1 (two rows, part "N" and part "T") and an advance 9 of two rows.
    void CondicoesTipadas()
    {
        db.Run("delete from FAT_OPERACAO_CONDICAO;"
               " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO) values (1, 9, 'AD');"
               " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR,"
               " VAL_OPERACAO_CONDICAO, TIPO_OPERACAO) values (1, 1, 500, 1, 2, 100, 'N');"
               " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR,"
               " VAL_OPERACAO_CONDICAO, TIPO_OPERACAO) values (1, 1, 500, 1, 1, 50.5, 'T');"
               " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR,"
               " VAL_OPERACAO_CONDICAO, TIPO_OPERACAO) values (1, 1, 500, 9, 3, 30, 'N');"
               " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR,"
               " VAL_OPERACAO_CONDICAO, TIPO_OPERACAO) values (1, 1, 500, 9, 4, 20, 'N')");
    }
};

TEST_F(Nota, LoadsTheNoteWithWhatItsDetailsSay)
{
    db.Run(
        "update FAT_MOVIMENTO_CAPA set VALDESCONTO = 10, VALDESCONTO_MO = 5.5;"
        " insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 321, 77);"
        " insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, SERVICO) values (1, 1, 1001, '1', 'V21', 1, 4);"
        " insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, SOLICITACAO_SERVICO)"
        " values (1, 1, 77, 'TROCA DE OLEO');"
        " insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, DESCRICAO, HISTORICO_FATURA) values (1, 1, 1001, '1', 'V21', 1, 'FRETE', 'HIST');"
        " insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI) values (1, 'V9', '9BWZZZ');"
        " insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V9')");
    ASSERT_TRUE(Carrega());
    const TLinha& linha = execucao->Nota();
    QStringList valores;
    for (const char* coluna :
         {"TOT_NOTA_FISCAL", "NRO_OS", "NOTA_PECAS", "NOTA_SERVICOS", "NOTA_VEICULO", "SOLICITACAO_SERVICO",
          "DESCRICAO_DESPESA", "HISTORICO_FATURA", "CHASSI", "NOME", "TIPO", "SUBTIPO_TRANSACAO", "IDENTIFICACAO"})
        valores << linha.Texto(coluna);
    EXPECT_EQ(valores, QStringList({"234,5", "321", "N", "S", "S", "TROCA DE OLEO", "FRETE", "HIST", "9BWZZZ",
                                    "JOSE DA SILVA", "S", "N", "O"}));
    EXPECT_THROW(linha["NAO_LIDA"], Error);
}

TEST_F(Nota, WithholdingFlagsComeFromTheLegalEntity)
{
    ASSERT_TRUE(Carrega());
    EXPECT_EQ(QStringList({execucao->bandeiras.incidePisSt, execucao->bandeiras.incideCofinsSt,
                           execucao->bandeiras.incideCsll}),
              QStringList({"N", "N", "N"}));
    db.Run("update FAT_CLIENTE set FISJUR = 'J'");
    ASSERT_TRUE(Carrega());
    EXPECT_EQ(execucao->bandeiras.incideCsll, "N");
    db.Run("insert into FAT_PESSOA_JURIDICA (CLIENTE, INCIDE_PIS_ST, INCIDE_COFINS_ST, INCIDE_CSLL) values (10, 'S', "
           "'N', 'S')");
    ASSERT_TRUE(Carrega());
    EXPECT_EQ(QStringList({execucao->bandeiras.incidePisSt, execucao->bandeiras.incideCofinsSt,
                           execucao->bandeiras.incideCsll}),
              QStringList({"S", "N", "S"}));
}

TEST_F(Nota, TheKindFilterAsksForDetailsOfTheNote)
{
    const QString item = "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                         " TIPO_TRANSACAO, CONTADOR, ORDEM, TIPO_PEDIDO_RENAULT, CODTRIBUTACAO_ITEM)"
                         " values (1, 1, 1001, '1', 'V21', 1, %1, %2, %3)";
    struct Caso
    {
        const char* detalhe;
        QStringList aceitos;
    };
    const Caso casos[] = {
        {"", {""}},
        {"item 1 0 0", {"", "P", "N", "T"}},
        {"item 1 490 0", {"", "B", "P", "N", "T"}},
        {"item 1 490 7", {"", "B", "D", "DX", "P", "N", "T", "X"}},
        {"servico", {"", "S", "Z"}},
        {"veiculo", {"", "V"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.detalhe);
        Transaction desfeita(db);
        db.Run("insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, SUBSTITUICAO) values (1, 7, 'S');"
               " insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, SUBSTITUICAO) values (2, 0, 'S')");
        const QStringList partes = QString(caso.detalhe).split(' ');
        if (partes[0] == u"item")
            db.Run(item.arg(partes[1], partes[2], partes[3]));
        if (partes[0] == u"servico")
            db.Run("insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                   " TIPO_TRANSACAO, CONTADOR) values (1, 1, 1001, '1', 'V21', 1)");
        if (partes[0] == u"veiculo")
            db.Run("insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                   " TIPO_TRANSACAO, CONTADOR, ORDEM) values (1, 1, 1001, '1', 'V21', 1, 1)");
        QStringList aceitos;
        for (const char* tipo : {"", "B", "D", "DX", "S", "Z", "P", "N", "T", "V", "X"})
            if (Carrega(tipo))
                aceitos << tipo;
        EXPECT_EQ(aceitos, caso.aceitos);
    }
}

TEST_F(Nota, ConditionKindFilters)
{
    EXPECT_EQ(FiltroCondicao("B"), "N");
    EXPECT_EQ(FiltroCondicao("D"), "T");
    EXPECT_EQ(FiltroCondicao("V"), "");
    EXPECT_EQ(FiltroCondicao("S"), "S");
    EXPECT_EQ(FiltroCondicao(""), "");
}

TEST_F(Nota, ASaleOfTypedConditionsIsReadSummedWithItsAdvancesOneByOne)
{
    CondicoesTipadas();
    QStringList lidas = Condicoes();
    lidas.sort();
    EXPECT_EQ(lidas, QStringList({"1 150,5 1 S", "9 20  S", "9 30  S"}));
    // The return path reads whether cards are returned too.
    EXPECT_TRUE(execucao->condicoes.front().Tem("DEVOLUCAO_AUTOMATICA_CARTAO"));
    EXPECT_TRUE(execucao->condicoes.front().Tem("TIPO_CARTAO"));
    EXPECT_EQ(Condicoes("V").size(), 3);
    EXPECT_EQ(execucao->bandeiras.tituloSeparado, "N");
}

TEST_F(Nota, OtherwiseConditionsAreReadOneByOneInOrder)
{
    CondicoesTipadas();
    EXPECT_EQ(Condicoes("B"), QStringList({"1 100 2 N", "9 30 3 N", "9 20 4 N"}));
    EXPECT_EQ(Condicoes("D"), QStringList({"1 50,5 1 N"}));
    // "N" on a sale follows the kind of the first typed row, unless it is "N" itself.
    EXPECT_EQ(Condicoes("N").size(), 3);
    db.Run("update FAT_OPERACAO_CONDICAO set TIPO_OPERACAO = 'T' where CONTADOR = 2");
    EXPECT_EQ(Condicoes("N"), QStringList({"1 50,5 1 N", "1 100 2 N"}));

    contexto.ehFrenteCaixa = true;
    EXPECT_EQ(Condicoes().size(), 4);
    contexto.ehFrenteCaixa = false;
    db.Run("update FAT_TIPO_TRANSACAO set TIPO = 'E'");
    EXPECT_EQ(Condicoes().size(), 4);
}

TEST_F(Nota, PartsAndServiceTitlesAreSeparateByDealershipThenClient)
{
    CondicoesTipadas();
    struct Caso
    {
        const char* parametro;
        const char* cliente;
        const char* tipoOs;
        const char* separado;
    };
    const Caso casos[] = {
        {"null, null", "null, null", "null", "N"}, {"'S', null", "'N', null", "null", "S"},
        {"'S', 'S'", "null, null", "'G'", "N"},    {"'S', 'S'", "'S', null", "'G'", "N"},
        {"'S', 'S'", "'S', 'N'", "'G'", "S"},      {"'N', null", "'S', null", "null", "S"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString("%1 / %2 / %3").arg(caso.parametro, caso.cliente, caso.tipoOs).toStdString());
        Transaction desfeita(db);
        const QStringList parametro = QString(caso.parametro).split(", ");
        const QStringList cliente = QString(caso.cliente).split(", ");
        db.Run(QString("update FIN_PARAMETRO set TITULO_PECA_SERVICO_SEPARADO = %1, TITULO_UNICO_OS_GARANTIA = %2;"
                       " update FAT_CLIENTE set SEPARA_TITULO = %3, TITULO_UNICO_OS_GARANTIA = %4;"
                       " update FAT_MOVIMENTO_CAPA set TIPO_OS = %5")
                   .arg(parametro[0], parametro[1], cliente[0], cliente[1], caso.tipoOs));
        const QStringList lidas = Condicoes();
        EXPECT_EQ(execucao->bandeiras.tituloSeparado, caso.separado);
        // Separate titles read the conditions one by one.
        EXPECT_EQ(lidas.size(), execucao->bandeiras.tituloSeparado == u"S" ? 4 : 3);
    }
}

TEST_F(Nota, OneBrandAsksTheBilledClientOfAWarrantyOrder)
{
    CondicoesTipadas();
    db.Run("insert into FAT_CLIENTE (CLIENTE, NOME, SEPARA_TITULO) values (30, 'MONTADORA', 'S');"
           " update FAT_MOVIMENTO_CAPA set TIPO_OS = 'G', CLIENTE_FATURAMENTO = 30");
    Condicoes();
    EXPECT_EQ(execucao->bandeiras.tituloSeparado, "N");
    contexto.marca = "ZUDI";
    Condicoes();
    EXPECT_EQ(execucao->bandeiras.tituloSeparado, "S");
}

} // namespace
