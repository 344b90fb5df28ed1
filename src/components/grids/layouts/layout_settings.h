#pragma once

// What a stored layout holds after the view's own part: four colours and where a chart writes its values, as lines of
// tagged text. A colour is its name, such as "clRed" or "clDefault", or "$00BBGGRR".

#include <QColor>

struct LayoutSettings
{
    /// An invalid colour is the default one.
    QColor header;
    QColor group;
    QColor row;
    QColor footer;
    /// From 0 to 4: none, centre, base, top, outside.
    int valueCaption = 0;

    QString ToText() const;
    /// Of a whole stored layout; what it does not mention is the default. Throws for a value that does not convert.
    static LayoutSettings Read(const QByteArray& stored);

    bool operator==(const LayoutSettings&) const = default;
};
