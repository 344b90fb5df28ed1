#include "cadastros_fixture.h"

using namespace CadastrosTeste;

namespace {

// Periods

class Periodos : public Cadastros
{
protected:
    Periodos()
    {
        db.Run("insert into MCC_PERIODO values (1, '2026-01-01', '2026-01-31')");
        ShowActive(janela);
    }

    QString Inclui(const QString& inicio, const QString& fim)
    {
        Aciona(janela, nbInsert);
        Preenche(janela, "edtInicio", inicio);
        Preenche(janela, "edtFim", fim);
        return Grava(janela);
    }

    QStringList Gravados() { return db.Rows("select * from MCC_PERIODO order by 1"); }

    TfrmMntPeriodo janela{modulo};
};

TEST_F(Periodos, RefuseAnyDayOfAnotherPeriodAndKeepWhatWasTyped)
{
    struct Caso
    {
        const char* inicio;
        const char* fim;
        QString aviso;
    };
    const Caso casos[] = {
        {"31/01/2026", "28/02/2026", inicioOcupado},
        {"01/12/2025", "01/01/2026", fimOcupado},
        {"15/12/2025", "15/02/2026", "O período abrange o período cadastrado de 01/01/2026 a 31/01/2026"},
        {"10/02/2026", "01/02/2026", "Data Final não pode ser menor que a Data do Inicial do Período"},
        {"", "28/02/2026", requerido.arg("Início Período")},
        {"01/02/2026", "", requerido.arg("Fim Período")},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Inclui(caso.inicio, caso.fim), caso.aviso) << caso.inicio;
        EXPECT_EQ(modulo.cdsPeriodo.State(), DatasetState::Insert);
        EXPECT_EQ(Texto(janela, "edtInicio"), caso.inicio);
        EXPECT_EQ(Texto(janela, "edtFim"), caso.fim);
        Aciona(janela, nbCancel);
    }
    EXPECT_THAT(Gravados(), ElementsAre("1|01/01/2026|31/01/2026"));

    EXPECT_EQ(Inclui("01/02/2026", "28/02/2026"), "");
    EXPECT_THAT(Gravados(), ElementsAre("1|01/01/2026|31/01/2026", "2|01/02/2026|28/02/2026"));
}

TEST_F(Periodos, AChangeOfDatesIsTestedAgainstTheOtherPeriodsOnly)
{
    db.Run("insert into MCC_PERIODO values (2, '2026-02-01', '2026-02-28')");
    modulo.cdsPeriodo.Refresh();
    modulo.cdsPeriodo.Last();
    Preenche(janela, "edtFim", "31/03/2026");
    EXPECT_EQ(Grava(janela), "");
    Preenche(janela, "edtInicio", "20/01/2026");
    EXPECT_EQ(Grava(janela), inicioOcupado);
    EXPECT_THAT(Gravados(), ElementsAre("1|01/01/2026|31/01/2026", "2|01/02/2026|31/03/2026"));
}

TEST_F(Periodos, AFailedTestOrARefusedWriteStoresNothing)
{
    for (int comando : {1, 2}) {
        Aciona(janela, nbInsert);
        Preenche(janela, "edtInicio", "01/02/2026");
        Preenche(janela, "edtFim", "28/02/2026");
        db->FailStatement(comando);
        EXPECT_FALSE(Aciona(janela, nbPost));
        db->FailStatement(0);
        EXPECT_EQ(prompts.TakeTexts().size(), 1);
        EXPECT_EQ(Texto(janela, "edtInicio"), "01/02/2026");
        EXPECT_TRUE(modulo.cdsPeriodo.IsEditing());
        Aciona(janela, nbCancel);
    }
    EXPECT_THAT(Gravados(), ElementsAre("1|01/01/2026|31/01/2026"));
}

// Vacations

class Ferias : public Cadastros
{
protected:
    Ferias()
    {
        db.Run(R"(
            insert into MCC_FERIAS values (5, '2026-03-01', '2026-03-15');
            insert into MCC_FERIAS values (5, '2026-03-18', '2026-03-25');
            insert into MCC_FERIAS values (6, '2026-03-12', '2026-03-16');
            insert into MCC_FERIAS values (5, '2026-04-01', '2026-04-05');)");
        ShowActive(janela);
    }

    QStringList Encontradas()
    {
        QStringList linhas;
        for (const Row linha : modulo.cdsFerias.Rows())
            linhas << linha["USUARIO"].AsString() + " " + linha["NOME_USUARIO"].AsString() + " "
                          + linha["DTA_FERIAS_INI"].AsDate().toString("dd/MM");
        return linhas;
    }

    QString Inclui(const QString& usuario, const QString& inicio, const QString& fim)
    {
        Aciona(janela, nbInsert);
        Preenche(janela, "selUsuario", usuario);
        Preenche(janela, "edtInicio", inicio);
        Preenche(janela, "edtFim", fim);
        return Grava(janela);
    }

    TfrmMntFerias janela{modulo};
};

TEST_F(Ferias, ASearchListsEveryAbsenceThatSharesADayAndLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText("copiado antes");
    Preenche(janela, "edtInicioCon", "10/03/2026");
    Preenche(janela, "edtFimCon", "20/03/2026");
    Aperta(janela, "btnProcurar");
    EXPECT_THAT(Encontradas(),
                ElementsAre("5 VENDEDOR CINCO 01/03", "5 VENDEDOR CINCO 18/03", "6 VENDEDOR SEIS 12/03"));
    EXPECT_EQ(QApplication::clipboard()->text(), "copiado antes");
    // The result shows the user by name.
    QStringList colunas;
    for (const GridColumn& coluna : Child<GridWidget>(janela, "grdResultado").RootView().Definition().columns)
        if (coluna.visible)
            colunas << coluna.field + "|" + coluna.caption;
    EXPECT_THAT(colunas, ElementsAre("NOME_USUARIO|Usuário", "DTA_FERIAS_INI|Início", "DTA_FERIAS_FIM|Fim"));

    Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(0);
    Child<QTabWidget>(janela, "pgeConsulta").setCurrentIndex(0);
    Preenche(janela, "edtUsuarioCon", "6");
    Aperta(janela, "btnProcurar");
    EXPECT_THAT(Encontradas(), ElementsAre("6 VENDEDOR SEIS 12/03"));

    Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(0);
    Child<QTabWidget>(janela, "pgeConsulta").setCurrentIndex(0);
    Click(Child(janela, "chkTodos"));
    Aperta(janela, "btnProcurar");
    EXPECT_EQ(Encontradas().size(), 4);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Ferias, TheSearchRunsUnderTheHourglass)
{
    Click(Child(janela, "chkTodos"));
    EXPECT_THAT(SobAmpulheta(db, "from MCC_FERIAS", [&] { Aperta(janela, "btnProcurar"); }), ElementsAre(true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Encontradas().size(), 4);
}

TEST_F(Ferias, RefuseADayOfAnotherAbsenceOfTheSameUser)
{
    EXPECT_EQ(Inclui("5", "10/03/2026", "12/03/2026"), inicioOcupado);
    EXPECT_EQ(Texto(janela, "edtFim"), "12/03/2026");
    Aciona(janela, nbCancel);
    EXPECT_EQ(Inclui("5", "16/03/2026", "18/03/2026"), fimOcupado);
    Aciona(janela, nbCancel);
    EXPECT_EQ(Inclui("5", "16/03/2026", "31/03/2026"),
              "O período abrange o período cadastrado de 18/03/2026 a 25/03/2026");
    Aciona(janela, nbCancel);
    EXPECT_EQ(Inclui("", "16/03/2026", "17/03/2026"), requerido.arg("Usuário"));
    Aciona(janela, nbCancel);
    EXPECT_EQ(Inclui("6", "01/03/2026", "05/03/2026"), "");
    EXPECT_EQ(db.Rows("select count(*) from MCC_FERIAS").value(0), "5");
}

TEST_F(Ferias, AChangedAbsenceIsTestedAgainstTheUsersOtherAbsencesOnly)
{
    Aperta(janela, "btnProcurar");
    ASSERT_TRUE(modulo.cdsFerias.Locate("USUARIO;DTA_FERIAS_INI", {5, QDate(2026, 3, 1)}));
    Preenche(janela, "edtFim", "16/03/2026");
    EXPECT_EQ(Grava(janela), "");
    Preenche(janela, "edtFim", "19/03/2026");
    EXPECT_EQ(Grava(janela), fimOcupado);
    EXPECT_EQ(Texto(janela, "edtFim"), "19/03/2026");
    Aciona(janela, nbCancel);
    EXPECT_THAT(db.Rows("select DTA_FERIAS_FIM from MCC_FERIAS where USUARIO = 5 order by 1"),
                ElementsAre("16/03/2026", "25/03/2026", "05/04/2026"));
}

// Formulas

class Formulas : public Cadastros
{
protected:
    Formulas()
    {
        db.Run(R"(
            insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR) values (1, 1, 1, 'A', '15,52');
            insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR) values (1, 1, 2, 'B', '6,5');
            insert into MCC_COMISSAO (EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO, VENDEDOR) values (1, 1, 3, 'C', '5');)");
        ShowActive(janela);
    }

    TfrmMntFormulaComissao janela{modulo};
};

TEST_F(Formulas, TheSellerFilterMatchesAWholeItemOfTheList)
{
    Preenche(janela, "edtVendedorCon", "5");
    Aperta(janela, "btnProcurar");
    QStringList achadas;
    for (const Row linha : modulo.cdsComissao.Rows())
        achadas << linha["COD_COMISSAO"].AsString();
    EXPECT_THAT(achadas, ElementsAre("2", "3"));
}

TEST_F(Formulas, AMissingFieldOrARefusedWriteIsReportedAndLosesNothing)
{
    Aciona(janela, nbInsert);
    // The rules tab is in front after a search; a new formula is typed on its own tab.
    EXPECT_EQ(janela.findChild<QTabWidget*>("pgeFormula")->currentWidget()->objectName(), "tabFormula");
    Preenche(janela, "edtChaveCodigo", "7");
    EXPECT_EQ(Grava(janela), "Obrigatório informar o(s) seguinte(s) campo(s): \r\nDescrição, Vendedor");
    Preenche(janela, "edtDescricao", "nova");
    Preenche(janela, "edtVendedor", "5,6");
    EXPECT_EQ(Texto(janela, "edtDescricao"), "NOVA");

    db->FailStatement(1);
    EXPECT_FALSE(Aciona(janela, nbPost));
    db->FailStatement(0);
    EXPECT_EQ(prompts.TakeTexts().size(), 1);
    EXPECT_EQ(Texto(janela, "edtDescricao"), "NOVA");
    EXPECT_EQ(Texto(janela, "edtVendedor"), "5,6");

    EXPECT_EQ(Grava(janela), "");
    EXPECT_THAT(db.Rows("select DES_COMISSAO, VENDEDOR from MCC_COMISSAO where COD_COMISSAO = 7"),
                ElementsAre("NOVA|5,6"));
}

TEST_F(Formulas, AFormulaKeepsTheFirstThousandSellersPicked)
{
    db.Run("insert into GER_GRUPO (GRUPO, DES_GRUPO) values (1, 'VENDAS')");
    {
        Transaction transacao(db);
        Statement usuario = db->Prepare("insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, ATIVO) "
                                        "values (?, ?, 'VENDEDOR', 1, 'S')");
        for (int codigo = 1001; codigo <= 2200; ++codigo)
            usuario.Execute({codigo, QString("U%1").arg(codigo)});
        transacao.Commit();
    }
    Aciona(janela, nbInsert);
    {
        const NextDialog todos([](QWidget& dialogo) {
            EXPECT_EQ(Oferecidos(dialogo).RowCount(), 1200);
            Aperta(dialogo, "btnTodos");
            Aperta(dialogo, "btnOK");
        });
        Aperta(Child(janela, "edtVendedor"), "btnBusca");
    }
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("Selecionados mais de 1000 registros.\r\nSeleção será limitada aos primeiros 1000 registros."));
    const QStringList vendedores = Texto(janela, "edtVendedor").split(',');
    EXPECT_EQ(vendedores.size(), 1000);
    EXPECT_EQ(vendedores.value(0), "1001");
}

TEST_F(Formulas, BothSellerPickersListTheUsersByLogin)
{
    UsuariosPorLogin();
    EXPECT_THAT(UsuariosOferecidos(janela, "edtVendedorCon", "Cód."), ElementsAre("102", "103", "101"));
    Aciona(janela, nbInsert);
    EXPECT_THAT(UsuariosOferecidos(janela, "edtVendedor", "Usuário"), ElementsAre("102", "103", "101"));
}

TEST_F(Formulas, DsrEmbutidoNeedsCalculaDsr)
{
    Aciona(janela, nbInsert);
    auto& calcula = Child<QCheckBox>(janela, "chkCalcDSR");
    auto& embutido = Child<QCheckBox>(janela, "chkDSREmbutido");
    EXPECT_FALSE(embutido.isEnabled());
    Click(calcula);
    Click(embutido);
    EXPECT_EQ(modulo.cdsComissao["DSR_EMBUTIDO"].AsString(), "S");
    Click(calcula);
    EXPECT_FALSE(embutido.isEnabled());
    EXPECT_EQ(modulo.cdsComissao["DSR_EMBUTIDO"].AsString(), "N");
}

TEST_F(Formulas, CopyingLinksOnlyTheRulesThatAreMissingAndDeletingUnlinksOne)
{
    db.Run(R"(
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (1, 'UM', 'P', 'S');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (2, 'DOIS', 'V', 'S');
        insert into MCC_COMISSAO_REGRA values (1, 1, 1, 1);
        insert into MCC_COMISSAO_REGRA values (1, 1, 1, 2);
        insert into MCC_COMISSAO_REGRA values (1, 1, 3, 2);)");
    Preenche(janela, "edtFormulaCon", "1.1.3");
    Aperta(janela, "btnProcurar");
    ASSERT_EQ(modulo.cdsComissao["COD_COMISSAO"].AsInteger(), 3);
    for (int vez = 0; vez < 2; ++vez) {
        const NextDialog escolha([](QWidget& dialogo) {
            GridWidget& grade = Child<GridWidget>(dialogo, "grdConsulta");
            EXPECT_EQ(Oferecidos(dialogo).RowCount(), 2);
            Oferecidos(dialogo).Locate("Cod.", {1});
            Press(grade, Qt::Key_Return);
        });
        Aperta(janela, "btnCopiar");
    }
    QStringList regras;
    for (const Row linha : modulo.cdsComissaoRegra.Rows())
        regras << linha["COD_REGRA"].AsString() + " " + linha["DES_TIPO"].AsString();
    EXPECT_THAT(regras, ElementsAre("1 PEÇAS", "2 VEÍCULOS"));

    prompts.answers = {Button::Yes};
    Aperta(janela, "btnExcluir");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Excluir este registro?"));
    EXPECT_THAT(db.Rows("select COD_REGRA from MCC_COMISSAO_REGRA where COD_COMISSAO = 3"), ElementsAre("2"));
}

// "&Excluir" follows the rule list alone, while the formula is edited too; a link or an unlink that the database
// refuses is a warning with its message, and the list stays as it was.
TEST_F(Formulas, ARefusedLinkOrUnlinkIsAWarningAndTheListStays)
{
    db.Run(R"(
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (1, 'UM', 'P', 'S');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (2, 'DOIS', 'V', 'S');
        insert into MCC_COMISSAO_REGRA values (1, 1, 1, 1);
        insert into MCC_COMISSAO_REGRA values (1, 1, 3, 2);)");
    Preenche(janela, "edtFormulaCon", "1.1.3");
    Aperta(janela, "btnProcurar");
    ASSERT_EQ(modulo.cdsComissao["COD_COMISSAO"].AsInteger(), 3);
    auto& excluir = Child<QPushButton>(janela, "btnExcluir");
    Aciona(janela, nbEdit);
    EXPECT_TRUE(excluir.isEnabled());
    EXPECT_FALSE(Child<QPushButton>(janela, "btnIncluir").isEnabled());
    Aciona(janela, nbCancel);

    const auto regras = [this] {
        QStringList codigos;
        for (const Row linha : modulo.cdsComissaoRegra.Rows())
            codigos << linha["COD_REGRA"].AsString();
        return codigos;
    };
    const auto avisos = [this] {
        QStringList textos;
        for (const Prompt& aviso : prompts.shown)
            if (aviso.kind == MessageKind::Warning)
                textos << aviso.text;
        prompts.shown.clear();
        return textos;
    };
    prompts.shown.clear();
    prompts.answers = {Button::Yes};
    db->FailStatement(1);
    Aperta(janela, "btnExcluir");
    db->FailStatement(0);
    EXPECT_THAT(avisos(), ElementsAre("Falha simulada do banco de dados."));
    EXPECT_THAT(regras(), ElementsAre("2"));

    db->Execute("create exception VINCULO_RECUSADO 'Vinculo recusado.'");
    db->Execute("create trigger RECUSA_VINCULO for MCC_COMISSAO_REGRA before insert as begin"
                " exception VINCULO_RECUSADO; end");
    {
        const NextDialog escolha([](QWidget& dialogo) {
            Oferecidos(dialogo).Locate("Cod.", {1});
            Press(Child<GridWidget>(dialogo, "grdConsulta"), Qt::Key_Return);
        });
        Aperta(janela, "btnCopiar");
    }
    const QStringList recusa = avisos();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa[0].contains("Vinculo recusado.")) << recusa[0].toStdString();
    EXPECT_THAT(regras(), ElementsAre("2"));
    EXPECT_THAT(db.Rows("select COD_REGRA from MCC_COMISSAO_REGRA where COD_COMISSAO = 3"), ElementsAre("2"));
}

// Extra movements

TEST_F(Cadastros, TheMovementsSellerFilterListsTheUsersByLogin)
{
    UsuariosPorLogin();
    TfrmMntMovimento janela(modulo);
    ShowActive(janela);
    EXPECT_THAT(UsuariosOferecidos(janela, "edtVendedorCon", "Usuário"), ElementsAre("102", "103", "101"));
}

TEST_F(Cadastros, TheMovementsSearchRunsUnderTheHourglass)
{
    db.Run("insert into MCC_PERIODO values (1, '2026-01-01', '2026-01-31');"
           "insert into MCC_MOVIMENTO_EXTRA (NRO_OPERACAO, COD_PERIODO, VAL_COMISSAO, TIPO_OPERACAO)"
           " values (1, 1, 10, 'BON')");
    TfrmMntMovimento janela(modulo);
    ShowActive(janela);
    EXPECT_THAT(SobAmpulheta(db, "from MCC_MOVIMENTO_EXTRA MME", [&] { Aperta(janela, "btnProcurar"); }),
                ElementsAre(true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Cadastros, AMovementNeedsAPeriodAKindADealershipAndForObjectivesASeller)
{
    db.Run("insert into MCC_PERIODO values (1, '2026-01-01', '2026-01-31')");
    TfrmMntMovimento janela(modulo);
    ShowActive(janela);
    Aciona(janela, nbInsert);
    Preenche(janela, "edtDescricao", "meta batida");
    EXPECT_EQ(Grava(janela), requerido.arg("Período Referência"));
    Preenche(janela, "edtPeriodo", "1");
    EXPECT_EQ(Child<QLabel>(janela, "lblDatas").text(), "01/01/2026 a 31/01/2026");
    EXPECT_EQ(Grava(janela), requerido.arg("Tipo Operação"));
    Preenche(janela, "rdgTipo", "Objetivo Mecânico");
    EXPECT_EQ(Grava(janela), requerido.arg("Empresa"));
    Preenche(janela, "selEmpresa", "1");
    Preenche(janela, "selRevenda", "1");
    EXPECT_EQ(Grava(janela), requerido.arg("Vendedor"));
    Preenche(janela, "rdgTipo", "CSI Pós Venda ");
    Preenche(janela, "edtVAL_COMISSAO", "125,50");
    EXPECT_EQ(Grava(janela), "");
    EXPECT_THAT(db.Rows("select COD_PERIODO, TIPO_OPERACAO, EMPRESA, REVENDA, USUARIO, VAL_COMISSAO, DESCRICAO"
                        " from MCC_MOVIMENTO_EXTRA"),
                ElementsAre("1|CSI|1|1|null|125,5|meta batida"));

    Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(0);
    Preenche(janela, "rdgTipoCon", "CSI Pós Venda ");
    Aperta(janela, "btnProcurar");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    Dataset& consulta = *janela.findChild<GridWidget*>("grdResultado")->RootView().BoundDataset();
    ASSERT_EQ(consulta.RowCount(), 1);
    EXPECT_EQ(consulta["DES_PERIODO"].AsString(), "01/01/2026 a 31/01/2026");
    EXPECT_EQ(consulta["DES_TIPO_OPERACAO"].AsString(), "Nota CSI Pós Venda");
}

TEST_F(Cadastros, APermissionNeedsAUserATypeAndAFunction)
{
    TfrmMntPermissoes janela(modulo);
    ShowActive(janela);
    Aciona(janela, nbInsert);
    EXPECT_EQ(Grava(janela), requerido.arg("Usuário"));
    Preenche(janela, "selUsuario", "5");
    EXPECT_EQ(Grava(janela), requerido.arg("Tipo Fórmula"));
    Preenche(janela, "selTipoFormula", "V");
    EXPECT_EQ(Grava(janela), requerido.arg("Tipo Permissão"));
    Preenche(janela, "lstTipoPermissao", "010");
    EXPECT_EQ(Grava(janela), "");
    EXPECT_THAT(db.Rows("select * from MCC_PERMISSAO"), ElementsAre("5|V|010"));
    EXPECT_EQ(modulo.cdsPermissoes["NOME_USUARIO"].AsString(), "VENDEDOR CINCO");
}

} // namespace
