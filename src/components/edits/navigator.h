#pragma once

// The buttons that move through a dataset and change it, each enabled only when it can act. They never take the focus.
// Their object names are "nbFirst", "nbPrior" and so on.

#include "platform/data/hooks.h"

#include <QWidget>

class Dataset;
class QToolButton;

class TDBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Action { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

    explicit TDBNavigator(QWidget* parent = nullptr);

    /// Null pointer for none.
    void SetDataset(Dataset* dataset);
    /// In the order of `Action`.
    void SetHints(const QStringList& hints);
    void SetVisibleButtons(const QList<Action>& actions);
    QToolButton* Button(Action action) const { return m_buttons[action]; }

    /// Runs before the action, and stops it by throwing. Before a post, the fields already hold what was typed.
    void BeforeAction(const QObject* owner, std::function<void(Action)> handler);
    /// Runs after an action that did not fail.
    void OnClick(const QObject* owner, std::function<void(Action)> handler);

    /// What a click does, also for shortcuts: nothing when the dataset's state does not allow the action; a deletion is
    /// confirmed first; a failure is shown. True when the action ran to its end.
    bool BtnClick(Action action);

private:
    bool Allows(Action action) const;
    void Perform(Action action);
    void UpdateButtons();

    QPointer<Dataset> m_dataset;
    QList<QToolButton*> m_buttons;
    Hooks<Action> m_before;
    Hooks<Action> m_after;
};
