#include "components/forms/reconcile_error_form.h"

#include "components/forms/modal.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>

namespace {

struct ActionChoice
{
    ReconcileAction action;
    const char* text;
    bool needsConflict = false;
};

constexpr ActionChoice ActionChoices[] = {{ReconcileAction::Skip, "Ignorar"},
                                          {ReconcileAction::Cancel, "Cancelar"},
                                          {ReconcileAction::Correct, "Corrigir"},
                                          {ReconcileAction::Refresh, "Reler", true},
                                          {ReconcileAction::Merge, "Unir", true}};

QString KindText(UpdateKind kind)
{
    return kind == UpdateKind::Modify ? "Alteração" : kind == UpdateKind::Insert ? "Inclusão" : "Exclusão";
}

QString ValueToText(const Field& field, const std::optional<Value>& value)
{
    if (!value)
        return "<Não Modificado>";
    return field.Type() == FieldType::Blob ? "(Binário)" : value->AsString();
}

template <typename Widget, typename... Arguments>
Widget* Named(const char* name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

} // namespace

TReconcileErrorForm::TReconcileErrorForm(RefusedChange change, QWidget* parent)
    : QDialog(parent),
      m_change(std::move(change)),
      m_actions(new QButtonGroup(this)),
      m_updateData(Named<QTableWidget>("UpdateData", this)),
      m_conflictsOnly(Named<QCheckBox>("ConflictsOnly", "Exibir apenas campos em conflito", this)),
      m_changedOnly(Named<QCheckBox>("ChangedOnly", "Exibir apenas campos modificados", this))
{
    setObjectName("ReconcileErrorForm");
    setWindowTitle(m_change.datasetName.isEmpty() ? "Erro na Alteração"
                                                  : "Problema na alteração - " + m_change.datasetName);
    BuildGridColumns();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildHeading());
    layout->addWidget(FillActionList());
    layout->addWidget(m_updateData, 1);
    layout->addLayout(BuildFooter());
    resize(sizeHint().expandedTo({680, 440}));

    connect(m_actions, &QButtonGroup::idClicked, this, &TReconcileErrorForm::DisplayFieldValues);
    connect(m_conflictsOnly, &QCheckBox::toggled, this, &TReconcileErrorForm::DisplayFieldValues);
    connect(m_changedOnly, &QCheckBox::toggled, this, &TReconcileErrorForm::DisplayFieldValues);
    DisplayFieldValues();
}

ReconcileAction TReconcileErrorForm::SelectedAction() const
{
    return ReconcileAction(m_actions->checkedId());
}

QLayout* TReconcileErrorForm::BuildHeading()
{
    auto* icon = Named<QLabel>("IconImage");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(36));

    auto* kind = Named<QLabel>("UpdateType", KindText(m_change.kind));
    QFont bold = kind->font();
    bold.setBold(true);
    kind->setFont(bold);

    auto* message = Named<QPlainTextEdit>("ErrorMsg", m_change.message);
    if (!m_change.context.isEmpty())
        message->appendPlainText(m_change.context);
    message->setReadOnly(true);
    message->setFocusPolicy(Qt::ClickFocus);
    message->setFixedHeight(6 * fontMetrics().lineSpacing());

    auto* texts = new QFormLayout;
    texts->addRow("Tipo de alteração:", kind);
    texts->addRow("Mensagem de erro:", message);
    auto* heading = new QHBoxLayout;
    heading->addWidget(icon, 0, Qt::AlignTop);
    heading->addSpacing(8);
    heading->addLayout(texts, 1);
    return heading;
}

QWidget* TReconcileErrorForm::FillActionList()
{
    auto* group = Named<QGroupBox>("ActionGroup", " Ação de Ajuste ", this);
    auto* layout = new QHBoxLayout(group);
    for (const auto& [action, text, needsConflict] : ActionChoices) {
        if (needsConflict && !m_columns.contains(ValueColumn::Conflicting))
            continue;
        auto* button = new QRadioButton(text);
        m_actions->addButton(button, int(action));
        layout->addWidget(button);
    }
    m_actions->buttons().first()->setChecked(true);
    group->hide();
    return group;
}

void TReconcileErrorForm::BuildGridColumns()
{
    QStringList captions{"Nome do Campo"};
    const auto add = [&](ValueColumn column, const QString& caption) {
        m_columns.append(column);
        captions.append(caption);
    };
    if (m_change.kind == UpdateKind::Delete)
        add(ValueColumn::Original, "Valor Original");
    else
        add(ValueColumn::New, KindText(m_change.kind) + " Valor");
    if (std::ranges::any_of(m_change.fields, [](const auto& values) { return values.currentValue.has_value(); }))
        add(ValueColumn::Conflicting, "Valor Conflitante");
    if (m_change.kind == UpdateKind::Modify)
        add(ValueColumn::Original, "Valor Original");

    m_updateData->setColumnCount(int(captions.size()));
    m_updateData->setHorizontalHeaderLabels(captions);
    m_updateData->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_updateData->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_updateData->verticalHeader()->hide();
    m_updateData->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);
    m_updateData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_updateData->setTabKeyNavigation(false);
    m_updateData->setWordWrap(false);
}

QLayout* TReconcileErrorForm::BuildFooter()
{
    m_conflictsOnly->setEnabled(m_columns.contains(ValueColumn::Conflicting));
    m_conflictsOnly->setChecked(m_conflictsOnly->isEnabled());
    m_changedOnly->setEnabled(m_columns.contains(ValueColumn::New));

    auto* ok = Named<QPushButton>("OKBtn", "OK", this);
    auto* cancel = Named<QPushButton>("CancelBtn", "Cancelar", this);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_conflictsOnly);
    footer->addWidget(m_changedOnly);
    footer->addStretch();
    footer->addWidget(ok);
    footer->addWidget(cancel);
    return footer;
}

void TReconcileErrorForm::DisplayFieldValues()
{
    const auto addRow = [this](const QStringList& texts) {
        const int row = m_updateData->rowCount();
        m_updateData->insertRow(row);
        for (int column = 0; column < texts.size(); ++column)
            m_updateData->setItem(row, column, new QTableWidgetItem(texts[column]));
    };

    m_updateData->setRowCount(0);
    for (const RefusedChange::FieldValues& values : m_change.fields) {
        if ((m_conflictsOnly->isChecked() && !values.currentValue) || (m_changedOnly->isChecked() && !values.newValue))
            continue;
        QStringList texts{values.field->Label()};
        for (const ValueColumn column : m_columns)
            texts.append(ValueToText(*values.field, ValueShown(values, column)));
        addRow(texts);
    }
    if (m_updateData->rowCount() == 0)
        addRow({"<Nenhum Registro>"});
}

/// The values as the selected action would leave them.
std::optional<Value> TReconcileErrorForm::ValueShown(const RefusedChange::FieldValues& values, ValueColumn column) const
{
    const ReconcileAction action = SelectedAction();
    const bool undoes = action == ReconcileAction::Cancel || action == ReconcileAction::Refresh;
    const bool rereads = action == ReconcileAction::Merge || action == ReconcileAction::Refresh;
    switch (column) {
    case ValueColumn::New: return undoes ? std::optional<Value>() : values.newValue;
    case ValueColumn::Conflicting: return values.currentValue;
    case ValueColumn::Original: return rereads && values.currentValue ? values.currentValue : values.oldValue;
    }
    return {};
}

ReconcileAction DialogReconciler::Ask(RefusedChange& change)
{
    TReconcileErrorForm form(change, FrontWindow());
    return RunModal(form) == QDialog::Accepted ? form.SelectedAction() : ReconcileAction::Abort;
}
