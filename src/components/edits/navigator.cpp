#include "components/edits/navigator.h"

#include "components/edits/field_binding.h"
#include "components/forms/icons.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

struct NavigatorButton
{
    const char* name;
    const char* icon;
    const char* hint;
    void (Dataset::*perform)();
};

/// In the order of `TDBNavigator::Action`.
constexpr NavigatorButton Buttons[] = {
    {"nbFirst", "first", "Primeiro registro", &Dataset::First},
    {"nbPrior", "previous", "Registro anterior", &Dataset::Prior},
    {"nbNext", "next", "Próximo registro", &Dataset::Next},
    {"nbLast", "last", "Último registro", &Dataset::Last},
    {"nbInsert", "add", "Inclui registro", &Dataset::Insert},
    {"nbDelete", "delete", "Exclui registro", &Dataset::Delete},
    {"nbEdit", "edit", "Altera registro", &Dataset::Edit},
    {"nbPost", "ok", "Grava registro", &Dataset::Post},
    {"nbCancel", "cancel", "Cancela alteração", &Dataset::Cancel},
    {"nbRefresh", "refresh", "Relê tabela", &Dataset::Refresh},
};

} // namespace

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    for (const NavigatorButton& entry : Buttons) {
        const auto action = Action(m_buttons.size());
        auto* button = new QToolButton(this);
        button->setObjectName(entry.name);
        button->setIcon(Icon(entry.icon));
        button->setIconSize({18, 18});
        button->setMinimumSize(32, 28);
        button->setToolTip(entry.hint);
        button->setAccessibleName(entry.hint);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(action == nbPrior || action == nbNext);
        connect(button, &QToolButton::clicked, this, [this, action] { BtnClick(action); });
        layout->addWidget(button);
        m_buttons << button;
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UpdateButtons();
}

void TDBNavigator::SetDataset(Dataset* dataset)
{
    if (m_dataset)
        m_dataset->disconnect(this);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::CurrentChanged, this, &TDBNavigator::UpdateButtons);
        connect(dataset, &Dataset::StateChanged, this, &TDBNavigator::UpdateButtons);
        connect(dataset, &Dataset::RowInserted, this, &TDBNavigator::UpdateButtons);
        connect(dataset, &QObject::destroyed, this, &TDBNavigator::UpdateButtons);
    }
    UpdateButtons();
}

void TDBNavigator::SetHints(const QStringList& hints)
{
    for (int i = 0; i < std::min(hints.size(), m_buttons.size()); ++i)
        m_buttons[i]->setToolTip(hints[i]);
}

void TDBNavigator::SetVisibleButtons(const QList<Action>& actions)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(actions.contains(Action(i)));
}

void TDBNavigator::BeforeAction(const QObject* owner, std::function<void(Action)> handler)
{
    m_before.Add(owner, std::move(handler));
}

void TDBNavigator::OnClick(const QObject* owner, std::function<void(Action)> handler)
{
    m_after.Add(owner, std::move(handler));
}

bool TDBNavigator::BtnClick(Action action)
{
    return Allows(action) && Guarded([&] { Perform(action); });
}

bool TDBNavigator::Allows(Action action) const
{
    if (!m_dataset || !m_dataset->Active())
        return false;
    const Dataset& dataset = *m_dataset;
    switch (action) {
    case nbFirst:
    case nbPrior: return dataset.Position() > 0;
    case nbNext:
    case nbLast: return dataset.Position() < dataset.RowCount() - 1;
    case nbInsert: return !dataset.ReadOnly();
    case nbDelete: return !dataset.ReadOnly() && !dataset.IsEmpty();
    case nbEdit: return !dataset.ReadOnly() && !dataset.IsEditing();
    case nbPost:
    case nbCancel: return dataset.IsEditing();
    case nbRefresh: return dataset.HasProvider() && !dataset.IsEditing();
    }
    return false;
}

void TDBNavigator::Perform(Action action)
{
    // Leaving a changed record stores it, so it must pass the checks that guard the post button.
    const bool leavesRecord = action <= nbInsert && m_dataset->IsEditing();
    if (action == nbPost || leavesRecord)
        WritePendingEdits(*m_dataset);
    if (leavesRecord && m_dataset->Modified())
        Perform(nbPost);

    m_before.Run(action);
    if (action == nbDelete && !Confirm("Excluir este registro?"))
        throw Aborted();
    std::invoke(Buttons[action].perform, *m_dataset);
    m_after.Run(action);
}

void TDBNavigator::UpdateButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(Allows(Action(i)));
}
