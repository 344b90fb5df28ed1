#include "components/forms/modal.h"
#include "components/forms/widgets.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(RunModal, ADialogIsWideEnoughForItsTitle)
{
    QDialog dialog;
    dialog.setWindowTitle("Datas para Exportação Folha Online");
    (new QVBoxLayout(&dialog))->addWidget(new QLabel("Data"));
    QFont bold = dialog.font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
    int width = 0;
    QTimer::singleShot(0, &dialog, [&] {
        width = dialog.width();
        dialog.reject();
    });
    RunModal(dialog);
    EXPECT_GT(width, title + 100);
}

TEST(RunModal, ADialogShowsAnArrowOverTheHourglass)
{
    const auto forma = [] { return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1; };
    QList<int> formas;
    {
        const WaitCursor espera;
        formas << forma();
        QDialog dialog;
        QTimer::singleShot(0, &dialog, [&] {
            formas << forma();
            dialog.reject();
        });
        RunModal(dialog);
        formas << forma();
    }
    formas << forma();
    EXPECT_EQ(formas, QList<int>({Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor, -1}));
}
