#include "components/forms/flat_style.h"

#include "components/forms/icons.h"
#include "components/forms/theme.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPainter>
#include <QStyleOption>

namespace {

void DrawPanel(QPainter* painter, const QRect& area, const QColor& border, const QBrush& fill)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border);
    painter->setBrush(fill);
    painter->drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter->restore();
}

void DrawButton(const QStyleOption& option, QPainter* painter)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool isDefault = button && button->features & QStyleOptionButton::DefaultButton;
    const bool marked = enabled && (isDefault || option.state & QStyle::State_HasFocus);

    QBrush fill = option.palette.button();
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = Theme::AccentTint.darker(106);
    else if (enabled && option.state & QStyle::State_MouseOver)
        fill = Theme::AccentTint;
    DrawPanel(painter, option.rect, marked ? Theme::Accent : Theme::Border, fill);
}

void DrawHeaderSection(const QRect& area, QPainter* painter)
{
    painter->fillRect(area, Theme::Border);
    painter->fillRect(area.adjusted(0, 0, -1, -1), Theme::Header);
}

} // namespace

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: return DrawButton(*option, painter);
    case PE_FrameStatusBarItem: return;
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element == CE_HeaderSection || element == CE_HeaderEmptyArea)
        DrawHeaderSection(option->rect, painter);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const int line = option ? option->fontMetrics.height() : 0;
    switch (type) {
    case CT_PushButton: return QSize(contents.width() + 20, line + 13).expandedTo(size);
    case CT_LineEdit:
    case CT_ComboBox:
    case CT_SpinBox: return size.expandedTo({0, line + 10});
    case CT_ItemViewItem: return size.expandedTo({0, line + 6});
    default: return size;
    }
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    return metric == PM_MessageBoxIconSize ? 36 : QProxyStyle::pixelMetric(metric, option, widget);
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* answer) const
{
    switch (hint) {
    case SH_DialogButtonLayout: return QDialogButtonBox::WinLayout;
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ComboBox_Popup:
    case SH_EtchDisabledText:
    case SH_WindowFrame_Mask:
    case SH_ItemView_ActivateItemOnSingleClick: return false;
    case SH_Table_GridLineColor: return int(Theme::GridLine.rgba());
    default: return QProxyStyle::styleHint(hint, option, widget, answer);
    }
}

QIcon FlatStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    static const QHash<StandardPixmap, QString> names{
        {SP_MessageBoxInformation, "info"}, {SP_MessageBoxWarning, "warning"}, {SP_MessageBoxCritical, "error"},
        {SP_MessageBoxQuestion, "help"},    {SP_ArrowBack, "previous"},        {SP_ArrowLeft, "previous"},
        {SP_ArrowForward, "next"},          {SP_ArrowRight, "next"},           {SP_FileDialogToParent, "up"},
        {SP_LineEditClearButton, "close"},
    };
    if (!names.contains(icon))
        return QProxyStyle::standardIcon(icon, option, widget);
    // A calendar's arrows stand on a bar of the accent colour.
    return qobject_cast<const QCalendarWidget*>(widget) ? Icon(names[icon], Qt::white) : Icon(names[icon]);
}
