#include "screenshots.h"

#include "platform/files.h"

#include <QApplication>
#include <QCommandLineParser>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

QDir output;

auto& Scenes()
{
    static std::map<QString, std::function<void(TestProgram&)>> scenes;
    return scenes;
}

void Play(const QString& name, const std::function<void(TestProgram&)>& scene)
{
    TestProgram program;
    scene(program);
    const QStringList strays = program.prompts.TakeTexts() + program.Rows("select EMESSAGE from GER_LOG_ERRO");
    if (!strays.isEmpty())
        throw Error(name + ": " + strays.join(u'\n'));
}

} // namespace

Scene::Scene(const QString& name, std::function<void(TestProgram&)> play)
{
    Scenes().emplace(name, std::move(play));
}

void Shoot(QWidget& widget, const QString& name)
{
    QWidget& window = *widget.window();
    if (!window.isVisible())
        ShowActive(window);
    QApplication::processEvents();
    const QString path = output.filePath(name + ".png");
    if (!window.grab().save(path))
        throw Error("Cannot write " + path);
    std::puts(qPrintable(path));
}

int main(int argc, char** argv)
try {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("TEST_PLATFORM", "offscreen").toUtf8());
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QApplication application(argc, argv);
    // Out of the way, so that nothing looks hovered.
    QCursor::setPos(-1000, -1000);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"only", "Play only this scene.", "NAME"});
    parser.addPositionalArgument("DIR", "Folder for the pictures.");
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    output.setPath(parser.positionalArguments().first());
    CreateFolder(output.path());

    for (const auto& [name, scene] : Scenes()) {
        if (!parser.isSet("only") || parser.value("only") == name)
            Play(name, scene);
    }
    // The helpers that drive dialogs report their failures as they do in a test.
    return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
