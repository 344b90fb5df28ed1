#include "platform/data/dataset.h"
#include "services/general/cadastros_gerais.h"
#include "services/general/catalogos.h"
#include "services/general/revendas.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Dealerships : Test, TestServices
{
    Dealerships()
    {
        LogIn();
        db.Run("insert into GER_EMPRESA (EMPRESA) values (2);"
               "insert into GER_EMPRESA (EMPRESA) values (3);"
               "insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL, PCT_PIS, EMAIL_AGENDA, EMPRESA_REVENDA_MATRIZ)"
               " values (2, 1, 'Espelho', 1.5, 'velho@loja', 'S');"
               "insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL, PCT_PIS) values (2, 2, 'Outra', 9);"
               "insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL) values (3, 7, 'Sem par')");
        // Company 1 is the master of 2 and 3, in a store.
        db->Execute("update GER_EMPRESA set EMPRESA_MASTER = 'S', EMPRESAS_DESTINO = '2,3' where EMPRESA = 1");
        conexao.Contexto().LojaQMV = true;
        revenda = geral.Catalogos().Abre("cdsRevenda", {1});
        revenda->Edit();
        revenda->FieldByName("RAZAO_SOCIAL").Set("Origem");
        revenda->FieldByName("PCT_PIS").Set(0.65);
        revenda->FieldByName("EMAIL_AGENDA").Set("agenda@loja");
        revenda->FieldByName("OBS_PCC").Set("linha 1\r\nlinha 2");
        revenda->FieldByName("QTDE_DIAS_TROCA_SENHA").Set(45);
        revenda->FieldByName("EMPRESA_REVENDA_MATRIZ").Set("S");
        revenda->FieldByName("LOGOMARCA").Set(QByteArray("\xFF\xD8\xFF\x00logo", 8));
    }

    /// Every copied column of a dealership, and its name and head-office mark.
    QStringList Row(int empresa, int revenda)
    {
        QStringList colunas;
        for (const char* coluna : TRevendas::ColunasCopiadas())
            colunas << coluna;
        colunas.removeAll("LOGOMARCA");
        return db.Rows(QString("select RAZAO_SOCIAL, EMPRESA_REVENDA_MATRIZ, %1 from GER_REVENDA"
                               " where EMPRESA = ? and REVENDA = ?")
                           .arg(colunas.join(", ")),
                       {empresa, revenda});
    }

    ScriptedPrompts prompts;
    std::unique_ptr<Dataset> revenda;
};

TEST_F(Dealerships, PostingCopiesTheSettingsToTheSameDealershipOfEachMirrorAndMarksTheOneHeadOffice)
{
    const QStringList outra = Row(2, 2);
    const QStringList semPar = Row(3, 7);

    revenda->Post();

    const QStringList origem = Row(1, 1);
    QString espelho = Row(2, 1).value(0);
    ASSERT_THAT(origem, SizeIs(1));
    EXPECT_THAT(origem[0].toStdString(), StartsWith("Origem|S|"));
    EXPECT_THAT(origem[0].toStdString(), HasSubstr("|0,65|"));
    EXPECT_THAT(origem[0].toStdString(), HasSubstr("|agenda@loja|"));
    EXPECT_EQ(espelho.replace("Espelho|N|", "Origem|S|"), origem[0]);
    // Only the head-office mark, which holds across companies, changes elsewhere.
    EXPECT_EQ(Row(2, 2)[0].section('|', 2), outra[0].section('|', 2));
    EXPECT_EQ(Row(3, 7)[0].section('|', 2), semPar[0].section('|', 2));
    EXPECT_EQ(conexao.Escalar("select LOGOMARCA from GER_REVENDA where EMPRESA = 2 and REVENDA = 1").AsBytes(),
              QByteArray("\xFF\xD8\xFF\x00logo", 8));
    EXPECT_EQ(db.Rows("select EMPRESA, REVENDA from GER_REVENDA where EMPRESA_REVENDA_MATRIZ = 'S'"),
              QStringList{"1|1"});
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Dealerships, ThePostCopiesToTheMirrorsThatTheMasterCompanyLists)
{
    db->Execute("update GER_EMPRESA set EMPRESA_MASTER = 'S', EMPRESAS_DESTINO = ' 2, x' where EMPRESA = 1");
    db->Execute("update GER_EMPRESA set EMPRESA_MASTER = 'N', EMPRESAS_DESTINO = '1' where EMPRESA = 2");
    EXPECT_EQ(geral.Revendas().EmpresasDuplicacao(1), QList<int>({2, 0}));
    EXPECT_THAT(geral.Revendas().EmpresasDuplicacao(2), IsEmpty());
    EXPECT_THAT(geral.Revendas().EmpresasDuplicacao(3), IsEmpty());
    // Only a store copies.
    conexao.Contexto().LojaQMV = false;
    EXPECT_THAT(geral.Revendas().EmpresasDuplicacao(1), IsEmpty());
    conexao.Contexto().LojaQMV = true;

    // The dealerships the general registers list post the same way.
    std::unique_ptr<Dataset> empresas = geral.Cadastros().AbreEmpresa();
    std::unique_ptr<Dataset> revendas = geral.Cadastros().AbreRevenda(*empresas);
    revendas->Edit();
    revendas->FieldByName("PCT_PIS").Set(0.65);
    revendas->FieldByName("EMAIL_AGENDA").Set("agenda@loja");
    revendas->Post();
    EXPECT_EQ(db.Rows("select RAZAO_SOCIAL, PCT_PIS, EMAIL_AGENDA from GER_REVENDA where EMPRESA = 2 order by REVENDA"),
              QStringList({"Espelho|0,65|agenda@loja", "Outra|9|null"}));
    EXPECT_EQ(db.Rows("select EMPRESA, REVENDA from GER_REVENDA where EMPRESA_REVENDA_MATRIZ = 'S'"),
              QStringList{"2|1"});
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Dealerships, AFailedCopyLeavesTheOtherDealershipsAsTheyWereAndIsShown)
{
    const QStringList antes = Row(2, 1) + Row(2, 2) + Row(3, 7);
    // The copy to the second mirror fails: the first is undone with it, and so is the head-office mark.
    db->SetTrace([this](const QString& sql) {
        if (sql.startsWith("merge into GER_REVENDA"))
            db->FailStatement(1);
    });

    revenda->Post();
    db->SetTrace({});

    EXPECT_FALSE(revenda->IsEditing());
    EXPECT_EQ(Row(2, 1) + Row(2, 2) + Row(3, 7), antes);
    EXPECT_THAT(Row(1, 1)[0].toStdString(), StartsWith("Origem|"));
    EXPECT_THAT(prompts.TakeTexts().join('\n').toStdString(), StartsWith("A revenda foi gravada, mas não"));
}

TEST_F(Dealerships, ARefusedPostCopiesNothing)
{
    const QStringList antes = Row(2, 1);
    db->FailStatement(1);

    EXPECT_THROW(revenda->Post(), Error);

    EXPECT_TRUE(revenda->IsEditing());
    EXPECT_EQ(Row(2, 1), antes);
    EXPECT_EQ(db.Rows("select EMPRESA, REVENDA from GER_REVENDA where EMPRESA_REVENDA_MATRIZ = 'S'"),
              QStringList{"2|1"});
}

} // namespace
