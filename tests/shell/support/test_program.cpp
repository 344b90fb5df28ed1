#include "shell/support/test_program.h"

#include "components/forms/theme.h"
#include "platform/sql/script.h"
#include "support/test_database.h"

TestProgram::TestProgram()
{
    ApplyTheme();
    demo.Create(TestDatabase().Settings().database);
}

std::optional<int> TestProgram::Start(const QStringList& parameters)
{
    return m_program.emplace(TInvocacao{demo.Executable(), parameters}, functions).Inicia();
}

int TestProgram::Executa(const QStringList& parameters)
{
    return m_program.emplace(TInvocacao{demo.Executable(), parameters}, functions).Executa();
}

TfrmMenu& TestProgram::LogIn(const QString& user)
{
    if (Start({user, DemoInstallation::Password}).has_value())
        throw Error("The login failed: " + prompts.TakeTexts().join(u'\n'));
    Menu().showNormal();
    Menu().resize(1366, 705);
    ShowActive(Menu());
    return Menu();
}

QWidget& TestProgram::Open(TJanela window)
{
    const TFuncaoMenu& function = *std::ranges::find(functions, window, &TFuncaoMenu::janela);
    if (function.visivel && !function.botao.isEmpty()) {
        Click(Child(Menu(), function.botao));
        if (!Menu().JaExiste(window))
            throw Error(function.titulo + " did not open: " + prompts.TakeTexts().join(u'\n'));
    }
    return Menu().AbreJanela(window);
}

Database& TestProgram::Db()
{
    if (!m_database)
        m_database.emplace(demo.Settings());
    return *m_database;
}

void TestProgram::Sql(const QString& script)
{
    RunScript(Db(), script);
}

QStringList TestProgram::Rows(const QString& sql, const Parameters& parameters)
{
    return RowTexts(Db(), sql, parameters);
}
