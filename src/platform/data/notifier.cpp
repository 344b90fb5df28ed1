#include "platform/data/notifier.h"

#include <QScopedValueRollback>

#include <utility>

void Notifier::Resume()
{
    if (--m_suspensions > 0)
        return;
    if (std::exchange(m_resetHeld, false)) {
        const QScopedValueRollback restructuring(m_restructuring, true);
        m_currentHeld = true;
        emit m_dataset.Reset();
    }
    if (std::exchange(m_currentHeld, false))
        emit m_dataset.CurrentChanged();
    if (std::exchange(m_stateHeld, false))
        emit m_dataset.StateChanged();
}

void Notifier::BeginReset()
{
    if (std::exchange(m_resetHeld, true))
        return;
    const QScopedValueRollback restructuring(m_restructuring, true);
    emit m_dataset.AboutToReset();
}

void Notifier::InsertRow(int position, const std::function<void()>& insert)
{
    Restructure(position, &Dataset::RowAboutToBeInserted, insert, &Dataset::RowInserted);
}

void Notifier::RemoveRow(int position, const std::function<void()>& remove)
{
    Restructure(position, &Dataset::RowAboutToBeRemoved, remove, &Dataset::RowRemoved);
}

void Notifier::RowChanged(int position)
{
    if (m_suspensions > 0)
        BeginReset();
    else
        emit m_dataset.RowChanged(position);
}

void Notifier::FieldChanged(int field)
{
    if (m_suspensions > 0)
        m_currentHeld = true;
    else
        emit m_dataset.FieldChanged(field);
}

void Notifier::CurrentChanged()
{
    if (m_suspensions > 0)
        m_currentHeld = true;
    else
        emit m_dataset.CurrentChanged();
}

void Notifier::StateChanged()
{
    if (m_suspensions > 0)
        m_stateHeld = true;
    else
        emit m_dataset.StateChanged();
}

bool Notifier::FlushEditors()
{
    bool accepted = true;
    // Editors that have missed a change may be showing another record.
    if (!m_currentHeld)
        emit m_dataset.AboutToPost(accepted);
    return accepted;
}

void Notifier::Restructure(int position, RowSignal before, const std::function<void()>& change, RowSignal after)
{
    if (m_suspensions > 0) {
        BeginReset();
        change();
        return;
    }
    const QScopedValueRollback restructuring(m_restructuring, true);
    emit(m_dataset.*before)(position);
    change();
    emit(m_dataset.*after)(position);
}
