#include "components/edits/form_defaults.h"

#include "components/edits/check_list_box.h"
#include "platform/error.h"
#include "services/general/estado_controles.h"
#include "utils/text.h"

namespace {

/// One value of a form: a control's, or one item's of a check list.
struct Setting
{
    TEntradaEstado entry;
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
            settings.append({{EstadoControles::NomeItem(name, i), QELUtils::BoolParaStr(list->Checked(i))},
                             [list, i](const QString& saved) { list->SetChecked(i, QELUtils::StrParaBool(saved)); }});
    }
    return settings;
}

} // namespace

QString ObjetoToDefault(const QWidget& pai)
{
    return MesclaDefault({}, pai);
}

void DefaultToObjeto(const QString& config, const QWidget& pai)
{
    for (const Setting& setting : SettingsUnder(pai)) {
        const std::optional<QString> saved = EstadoControles::Valor(config, setting.entry.nome);
        if (!saved)
            continue;
        try {
            setting.restore(*saved);
        } catch (const ConversionError&) {
            // A stale value must not keep the window from opening.
        }
    }
}

QString MesclaDefault(const QString& config, const QWidget& pai)
{
    QList<TEntradaEstado> entries;
    for (const Setting& setting : SettingsUnder(pai))
        entries << setting.entry;
    return EstadoControles::Mescla(config, entries);
}
