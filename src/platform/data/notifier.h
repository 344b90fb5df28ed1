#pragma once

// Emits a dataset's signals, or holds them back while it is suspended and then sums them up as one reset.

#include "platform/data/dataset.h"

class Notifier
{
public:
    explicit Notifier(Dataset& dataset) : m_dataset(dataset) {}

    void Suspend() { ++m_suspensions; }
    void Resume();
    /// Announces a reset, which ends with the suspension. Only while suspended.
    void BeginReset();

    void InsertRow(int position, const std::function<void()>& insert);
    void RemoveRow(int position, const std::function<void()>& remove);
    void RowChanged(int position);
    void FieldChanged(int field);
    void CurrentChanged();
    void StateChanged();
    /// False when an editor holds a text that it could not write.
    bool FlushEditors();

    /// True while views are being told of rows coming or going. They may then shift their selection, which is not the
    /// user's wish to move.
    bool Restructuring() const { return m_restructuring; }

private:
    using RowSignal = void (Dataset::*)(int);

    void Restructure(int position, RowSignal before, const std::function<void()>& change, RowSignal after);

    Dataset& m_dataset;
    int m_suspensions = 0;
    bool m_restructuring = false;
    bool m_resetHeld = false;
    bool m_currentHeld = false;
    bool m_stateHeld = false;
};
