#include "components/forms/icons.h"

#include "platform/files.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

// A static library's resources are only linked when something names them, which must be outside any namespace.
static void LinkIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

class LineIconEngine : public QIconEngine
{
public:
    LineIconEngine(const QString& name, const QColor& colour)
        : m_name(name), m_svg(ReadFile(":/icons/" + name + ".svg")), m_colour(colour)
    {}

    QIconEngine* clone() const override { return new LineIconEngine(*this); }
    QString iconName() override { return m_name; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {64, 64}}; }

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(area, pixmap(area.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QColor tint = Tint(mode);
        const int side = std::min(size.width(), size.height());
        const QString key = QString("icon/%1/%2/%3").arg(m_name).arg(side).arg(tint.isValid() ? tint.rgba() : 0);
        QPixmap picture;
        if (side > 0 && !QPixmapCache::find(key, &picture)) {
            picture = Render(side, tint);
            QPixmapCache::insert(key, picture);
        }
        return picture;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QSize(1, 1).scaled(size, Qt::KeepAspectRatio);
    }

private:
    /// Invalid for the icon's own colours.
    QColor Tint(QIcon::Mode mode) const
    {
        switch (mode) {
        case QIcon::Disabled: return QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
        case QIcon::Selected: return QApplication::palette().color(QPalette::HighlightedText);
        default: return m_colour;
        }
    }

    QPixmap Render(int side, const QColor& tint) const
    {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QSvgRenderer(m_svg).render(&painter);
        if (tint.isValid()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(picture.rect(), tint);
        }
        painter.end();
        return picture;
    }

    QString m_name;
    QByteArray m_svg;
    QColor m_colour;
};

} // namespace

QIcon Icon(const QString& name)
{
    return Icon(name, {});
}

QIcon Icon(const QString& name, const QColor& colour)
{
    LinkIcons();
    return QIcon(new LineIconEngine(name, colour));
}
