#include "components/grids/layouts/layout_settings.h"

#include "platform/error.h"
#include "platform/formats.h"

namespace {

constexpr auto SettingsTag = "CONFIGURACAO";
constexpr auto ValueCaptionTag = "LEG-BKG-VALOR";
constexpr auto DefaultColor = "clDefault";

constexpr std::pair<const char*, QColor LayoutSettings::*> ColorTags[] = {
    {"COR-BKG-TITULO", &LayoutSettings::header},
    {"COR-BKG-GRUPO", &LayoutSettings::group},
    {"COR-BKG-LINHA", &LayoutSettings::row},
    {"COR-BKG-TOTTITULO", &LayoutSettings::footer}};

constexpr std::pair<const char*, QRgb> NamedColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x800000},  {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},       {"clPurple", 0x800080},  {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0xFF0000},     {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4}};

QString ColorToText(const QColor& color)
{
    if (!color.isValid())
        return DefaultColor;
    for (const auto& [name, rgb] : NamedColors)
        if (color.rgb() == QColor(rgb).rgb())
            return name;
    return QString::asprintf("$00%02X%02X%02X", color.blue(), color.green(), color.red());
}

QColor ColorFromText(const QString& text)
{
    for (const auto& [name, rgb] : NamedColors)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return rgb;
    // The remaining names, such as "clBtnFace", are colours of the desktop: the palette stands for them.
    if (text.isEmpty() || text.startsWith("cl"))
        return {};

    bool hexadecimal = false;
    const uint bgr = text.mid(1).toUInt(&hexadecimal, 16);
    if (!text.startsWith('$') || !hexadecimal)
        throw ConversionError(QString("'%1' não é uma cor válida.").arg(text));
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QString TaggedLine(const QString& tag, const QString& text)
{
    return QString("<%1>%2</%1>\r\n").arg(tag, text);
}

std::optional<QString> ObtemTagConfiguracao(const QString& text, const QString& tag)
{
    const QString opening = '<' + tag + '>';
    if (!text.contains(opening))
        return {};
    return text.section(opening, 1).section("</" + tag + '>', 0, 0).trimmed();
}

} // namespace

QString LayoutSettings::ToText() const
{
    QString lines = "\r\n";
    for (const auto& [tag, color] : ColorTags)
        lines += TaggedLine(tag, ColorToText(this->*color));
    return TaggedLine(SettingsTag, lines + TaggedLine(ValueCaptionTag, QString::number(valueCaption)));
}

LayoutSettings LayoutSettings::Read(const QByteArray& stored)
{
    const QString text = ObtemTagConfiguracao(QString::fromLatin1(stored), SettingsTag).value_or("");
    LayoutSettings settings;
    for (const auto& [tag, color] : ColorTags)
        settings.*color = ColorFromText(ObtemTagConfiguracao(text, tag).value_or(DefaultColor));
    settings.valueCaption = ParseInteger(ObtemTagConfiguracao(text, ValueCaptionTag).value_or("0"));
    return settings;
}
