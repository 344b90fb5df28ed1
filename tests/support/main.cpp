#include <QApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    // Headless whatever the desktop, unless a developer asks to watch with TEST_PLATFORM=xcb.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("TEST_PLATFORM", "offscreen").toUtf8());
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());

    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
