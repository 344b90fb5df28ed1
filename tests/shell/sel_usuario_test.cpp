#include "shell/sel_usuario_form.h"

#include "core/aplicacao.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

namespace {

TEST(SelUsuario, ListsTheUsersOfEachOption)
{
    TestProgram program;
    program.Sql(R"(
        delete from GER_USUARIO where USUARIO > 2;
        insert into GER_USUARIO (USUARIO, LOGIN, ATIVO, GRUPO, RECEBE_ACAO_CORRETIVA) values (3, 'BIA', 'N', 0, 'S');
        insert into GER_USUARIO (USUARIO, LOGIN, ATIVO, GRUPO, RECEBE_ACAO_CORRETIVA) values (4, 'ZECA', 'S', 1, 'S');
        insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA) values (2, 1, 'Ipê Dourado Matriz');
        insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA) values (4, 2, 1);
    )");
    program.LogIn();
    TfrmSelUsuario dialog;
    const auto allAfter = [&](const char* control) {
        dialog.show();
        for (const char* name : {control, "btnMarcaTodos", "btnOk"})
            Click(Child(dialog, name));
        return dialog.lstUsuarios().join(u' ');
    };

    EXPECT_EQ(allAfter("radTodos"), "ADMIN CONSULTA DEMO ZECA");
    EXPECT_EQ(allAfter("radLogados"), "DEMO");
    EXPECT_EQ(allAfter("rbtAcaoCorretiva"), "ZECA");
    EXPECT_EQ(allAfter("radGrupo"), "ADMIN DEMO");
    EXPECT_EQ(allAfter("chkInativos"), "ADMIN BIA DEMO");
    EXPECT_EQ(allAfter("radRevenda"), "ADMIN CONSULTA DEMO");
    auto& revendas = Child<QComboBox>(dialog, "cbxRevenda");
    const int listadas = revendas.count();
    revendas.setCurrentIndex(2);
    EXPECT_EQ(allAfter("btnMarcaTodos"), "ZECA");

    // Choosing the option again lists the dealerships afresh and goes back to the context's.
    program.Sql("insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA) values (2, 2, 'Ipê Dourado Filial')");
    EXPECT_EQ(allAfter("radRevenda"), "ADMIN CONSULTA DEMO");
    EXPECT_EQ(revendas.count(), listadas + 1);
    dialog.show();
    SaveScreenshot(dialog, "sel_usuario");
    dialog.hide();
    EXPECT_EQ(revendas.currentText(), revendas.itemText(revendas.findData(Aplicacao->Revenda)));

    Click(Child(dialog, "btnDesmarcaTodos"));
    Click(Child(dialog, "btnOk"));
    EXPECT_THAT(dialog.lstUsuarios(), testing::IsEmpty());
}

} // namespace
