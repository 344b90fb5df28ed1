#pragma once

#include "platform/seam.h"

#include <QDateTime>

/// The workstation's clock. Nothing else asks Qt for the current date or time.
class Clock : public Seam<Clock>
{
public:
    static Clock& Default();

    static QDateTime Now() { return Current().Read(); }
    static QDate Today() { return Now().date(); }

private:
    virtual QDateTime Read() const { return QDateTime::currentDateTime(); }
};
