#include "components/edits/form_defaults.h"

#include "components/edits/check_list_box.h"
#include "platform/error.h"
#include "utils/text.h"

#include <QRegularExpression>

namespace {

struct Entry
{
    QString name;
    QString value;
};

/// One value of a form: a control's, or one item's of a check list.
struct Setting
{
    Entry entry;
    std::function<void(const QString&)> restore;
};

QList<Setting> SettingsUnder(const QWidget& container)
{
    QList<Setting> settings;
    for (FormField* field : FormField::Under(container)) {
        const QString name = field->Widget().objectName();
        if (name.isEmpty() || field->Binding())
            continue;
        auto* list = dynamic_cast<TCheckListBox*>(field);
        if (!list)
            settings.append({{name, field->SavedText()}, [field](const QString& saved) { field->Restore(saved); }});
        for (int i = 0; list && i < list->count(); ++i)
            settings.append({{QString("%1[%2]").arg(name).arg(i), QELUtils::BoolParaStr(list->Checked(i))},
                             [list, i](const QString& saved) { list->SetChecked(i, QELUtils::StrParaBool(saved)); }});
    }
    return settings;
}

/// The format has no escapes: a value ends at its first ";;".
QList<Entry> Parse(const QString& config)
{
    static const QRegularExpression entry(R"(([^;|]+)\|\|(.*?);;(?!;))",
                                          QRegularExpression::DotMatchesEverythingOption);
    QList<Entry> entries;
    for (const QRegularExpressionMatch& match : entry.globalMatch(config))
        entries.append({match.captured(1), match.captured(2)});
    return entries;
}

} // namespace

QString ObjetoToDefault(const QWidget& pai)
{
    return MesclaDefault({}, pai);
}

void DefaultToObjeto(const QString& config, const QWidget& pai)
{
    const QList<Entry> entries = Parse(config);
    for (const Setting& setting : SettingsUnder(pai)) {
        const auto saved = std::ranges::find(entries, setting.entry.name, &Entry::name);
        if (saved == entries.end())
            continue;
        try {
            setting.restore(saved->value);
        } catch (const ConversionError&) {
            // A stale value must not keep the window from opening.
        }
    }
}

QString MesclaDefault(const QString& config, const QWidget& pai)
{
    QList<Entry> entries = Parse(config);
    for (const Setting& setting : SettingsUnder(pai)) {
        const auto saved = std::ranges::find(entries, setting.entry.name, &Entry::name);
        if (saved == entries.end())
            entries << setting.entry;
        else
            *saved = setting.entry;
    }
    QString merged;
    for (const Entry& entry : entries)
        merged += entry.name + "||" + entry.value + ";;";
    return merged;
}
