#include "services/ui/filtros_salvos.h"

#include "components/edits/check_list_box.h"
#include "components/edits/date_picker.h"
#include "components/edits/form_field.h"
#include "components/edits/mes_ano_edit.h"
#include "components/edits/radio_group.h"
#include "components/pickers/edit_sel_registro.h"
#include "platform/error.h"
#include "services/general/estado_controles.h"
#include "utils/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr auto NenhumItem = ": Nenhum item selecionado";

/// Hidden or empty, a date edit or a month leaves no entry, so that restoring keeps what the control holds. A date
/// picker always holds a date, and always writes it.
bool SemData(const FormField& campo)
{
    const QWidget& widget = campo.Widget();
    const bool data = dynamic_cast<const TMesAnoEdit*>(&widget) || dynamic_cast<const QDateEdit*>(&widget);
    return data && (!widget.isVisibleTo(widget.window()) || !campo.HasValue());
}

/// A scheduled report's filters name a ticked item by its text, so that they hold when the list's order changes.
QString NomeItem(const TCheckListBox& lista, int indice)
{
    return lista.objectName() + "[" + lista.item(indice)->text() + "]";
}

QString Rotulo(const QWidget& widget)
{
    return widget.property(PropriedadeHelpKeyword).toString();
}

} // namespace

QString GravaConfiguracaoFiltro(const QString& config, const QWidget& container)
{
    QList<TEntradaEstado> entradas;
    for (FormField* campo : FormField::Under(container)) {
        const QString nome = campo->Widget().objectName();
        if (nome.isEmpty() || SemData(*campo))
            continue;
        if (auto* lista = dynamic_cast<TCheckListBox*>(campo)) {
            for (int i = 0; i < lista->count(); ++i)
                entradas.append({NomeItem(*lista, i), QELUtils::BoolParaStr(lista->Checked(i))});
            continue;
        }
        entradas.append({nome, campo->SavedText()});
    }
    return config + EstadoControles::Texto(entradas);
}

void RestauraConfiguracaoFiltro(const QString& config, const QWidget& container)
{
    for (FormField* campo : FormField::Under(container)) {
        const QString nome = campo->Widget().objectName();
        if (nome.isEmpty())
            continue;
        if (auto* lista = dynamic_cast<TCheckListBox*>(campo)) {
            for (int i = 0; i < lista->count(); ++i)
                if (const auto valor = EstadoControles::Valor(config, NomeItem(*lista, i)))
                    lista->SetChecked(i, QELUtils::StrParaBool(*valor));
        } else if (const auto valor = EstadoControles::Valor(config, nome)) {
            campo->Restore(*valor);
        }
    }
}

void GravaParametroRelatorio(QList<TParametroRelatorio>& parametros, const QString& nome, const QString& valor)
{
    if (!nome.isEmpty())
        parametros.append({nome, valor});
}

QList<TParametroRelatorio> ExportaFiltro(const QWidget& container)
{
    QList<TParametroRelatorio> parametros;
    for (FormField* campo : FormField::Under(container)) {
        QWidget& widget = campo->Widget();
        if (!widget.isVisibleTo(widget.window()))
            continue;
        const QString rotulo = Rotulo(widget);
        // Dates of the month kind, radio buttons and record pickers do not take part.
        if (dynamic_cast<TMesAnoEdit*>(&widget) || dynamic_cast<QRadioButton*>(&widget)
            || dynamic_cast<TEditSelRegistro*>(&widget) || dynamic_cast<QDateEdit*>(&widget))
            continue;
        if (auto* grupo = dynamic_cast<TRadioGroup*>(&widget)) {
            GravaParametroRelatorio(parametros, rotulo,
                                    grupo->ItemIndex() < 0 ? NenhumItem : grupo->Button(grupo->ItemIndex())->text());
        } else if (auto* lista = dynamic_cast<TCheckListBox*>(&widget)) {
            QList<int> marcados;
            for (int i = lista->count() - 1; i >= 0; --i)
                if (lista->Checked(i))
                    marcados << i;
            for (qsizetype n = 0; n < marcados.size(); ++n)
                GravaParametroRelatorio(parametros, n + 1 < marcados.size() ? " " : rotulo,
                                        lista->item(marcados[n])->text());
        } else if (auto* caixa = dynamic_cast<QCheckBox*>(&widget)) {
            GravaParametroRelatorio(parametros, rotulo, QELUtils::BoolParaStr(caixa->isChecked()));
        } else if (auto* numero = dynamic_cast<QSpinBox*>(&widget)) {
            GravaParametroRelatorio(parametros, rotulo, QString::number(numero->value()));
        } else if (auto* combo = dynamic_cast<QComboBox*>(&widget); combo && !combo->isEditable()) {
            if (!combo->currentText().isEmpty())
                GravaParametroRelatorio(parametros, rotulo,
                                        combo->currentIndex() < 0 ? NenhumItem : combo->currentText());
        } else if (auto* linhas = dynamic_cast<QListWidget*>(&widget)) {
            QStringList itens;
            for (int i = 0; i < linhas->count(); ++i)
                itens << linhas->item(i)->text();
            GravaParametroRelatorio(parametros, rotulo, itens.join("\r\n"));
        } else if (auto* data = dynamic_cast<TCustomDatePicker*>(&widget)) {
            GravaParametroRelatorio(parametros, rotulo, data->Text());
        } else if (!campo->Text().isEmpty()) {
            GravaParametroRelatorio(parametros, rotulo, campo->Text());
        }
    }
    return parametros;
}
