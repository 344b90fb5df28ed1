#include "components/edits/form_defaults.h"

#include "components/edits/check_list_box.h"
#include "platform/error.h"
#include "utils/text.h"

QList<TValorControle> ValoresControles(const QWidget& pai)
{
    QList<TValorControle> valores;
    for (FormField* field : FormField::Under(pai)) {
        QWidget* controle = &field->Widget();
        const QString name = controle->objectName();
        if (name.isEmpty() || field->Binding())
            continue;
        auto* list = dynamic_cast<TCheckListBox*>(field);
        if (!list)
            valores.append(
                {{name, field->SavedText()}, controle, -1, [field](const QString& saved) { field->Restore(saved); }});
        for (int i = 0; list && i < list->count(); ++i)
            valores.append({{EstadoControles::NomeItem(name, i), QELUtils::BoolParaStr(list->Checked(i))},
                            controle,
                            i,
                            [list, i](const QString& saved) { list->SetChecked(i, QELUtils::StrParaBool(saved)); }});
    }
    return valores;
}

QString ObjetoToDefault(const QWidget& pai)
{
    return MesclaDefault({}, pai);
}

void DefaultToObjeto(const QString& config, const QWidget& pai)
{
    const QList<TEntradaEstado> entries = EstadoControles::Entradas(config);
    for (const TValorControle& setting : ValoresControles(pai)) {
        const auto saved = std::ranges::find(entries, setting.entrada.nome, &TEntradaEstado::nome);
        if (saved == entries.end())
            continue;
        try {
            setting.restaura(saved->valor);
        } catch (const ConversionError&) {
            // A stale value must not keep the window from opening.
        }
    }
}

QString MesclaDefault(const QString& config, const QWidget& pai)
{
    QList<TEntradaEstado> entries;
    for (const TValorControle& setting : ValoresControles(pai))
        entries << setting.entrada;
    return EstadoControles::Mescla(config, entries);
}
