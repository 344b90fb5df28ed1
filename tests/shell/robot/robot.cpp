// The user of a program that runs in a process of its own, where Qt loads this as a generic plug-in. Prints each
// message, and the name of each other window, and closes it; a window named in ROBOT_KEEPS is left open, as a user who
// goes on working in it.

#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

void CloseWhatIsShown()
{
    static const QString kept = qEnvironmentVariable("ROBOT_KEEPS");
    static QList<QPointer<QWidget>> seen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || seen.contains(window))
            continue;
        const auto* box = qobject_cast<QMessageBox*>(window);
        std::puts(qUtf8Printable(box ? box->text().simplified() : window->objectName()));
        std::fflush(stdout);
        if (!kept.isEmpty() && window->objectName() == kept)
            seen << window;
        else
            window->close();
    }
}

} // namespace

class Robot : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "robot.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        auto* timer = new QTimer;
        timer->callOnTimeout(CloseWhatIsShown);
        timer->start(10);
        return timer;
    }
};

#include "robot.moc"
