#pragma once

// The whole program, in the test's own process, on a private demonstration installation. Link `shell_support`.

#include "demo/demo.h"
#include "shell/menu/menu_form.h"
#include "shell/programa.h"
#include "support/gui.h"
#include "support/seams.h"

#include <QTemporaryDir>

class TestProgram
{
    QTemporaryDir m_folder;

public:
    /// Installs; starts nothing yet.
    TestProgram();

    const DemoInstallation demo{m_folder.path()};
    /// Every message and question of the program.
    ScriptedPrompts prompts;
    /// What the next start offers in its button bar.
    TFuncoesMenu functions = FuncoesDoMenu();

    /// Ends the previous run, and starts with those command-line parameters. Answers as `TPrograma::Inicia` does.
    std::optional<int> Start(const QStringList& parameters = {});
    /// Ends the previous run, and runs the program as its `main` does, message loop included; answers the exit status.
    int Executa(const QStringList& parameters = {});
    /// Starts as that user, with the main window active and as large as on a screen of 1366 x 768.
    TfrmMenu& LogIn(const QString& user = DemoInstallation::User);
    /// As when the process ends.
    void Stop() { m_program.reset(); }

    TfrmMenu& Menu() const { return m_program->Menu(); }
    /// By its button, where it has a visible one.
    QWidget& Open(TJanela window);

    /// A connection of the test's own.
    Database& Db();
    /// As `Run` and `Rows` of `TestDatabase`.
    void Sql(const QString& script);
    QStringList Rows(const QString& sql, const Parameters& parameters = {});

private:
    std::optional<Database> m_database;
    std::optional<TPrograma> m_program;
};
