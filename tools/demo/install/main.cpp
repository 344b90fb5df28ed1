// Behind `./dev run`: makes the demonstration installation in DIR, or brings the one that is there up to date.

#include "demo/demo.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
try {
    const QCoreApplication application(argc, argv);
    const QString folder = QCoreApplication::arguments().value(1);
    if (argc != 2 || folder.isEmpty()) {
        std::fputs("usage: install_demo DIR\n", stderr);
        return 2;
    }

    const DemoInstallation demo(folder);
    if (demo.Exists())
        demo.Refresh();
    else
        demo.Create();
    std::printf("Demonstration in %s (remove it to start afresh)\nUser: %s\nPassword: %s\n", qPrintable(folder),
                DemoInstallation::User, DemoInstallation::Password);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
