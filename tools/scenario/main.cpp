// `./dev scenario DIR`: calculates and pays the month of DIR/data.sql and prints the stored totals; when DIR holds
// notas.txt, integrates those notes instead and prints their answers and titles (notes/notas.h).

#include "month/month.h"
#include "notes/notas.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: ./dev scenario DIR\n", stderr);
        return 2;
    }

    const ScratchDatabase scratch;
    Database database(scratch.Settings());
    LoadScenario(database, arguments[1]);
    if (HasNotes(arguments[1])) {
        for (const QString& line : IntegrateNotes(database, arguments[1]))
            std::puts(qPrintable(line));
        return 0;
    }
    PayMonth(database, CalculateMonth(database, FormulasOfMonth(database)));
    for (const QString& line : PaidTotals(database))
        std::puts(qPrintable(line));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
