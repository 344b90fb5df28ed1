// The makers' export queues, the importer's queue and the fiscal documents of a note.

#include "faturamento2_fixture.h"
#include "platform/data/dataset.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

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
} // namespace
