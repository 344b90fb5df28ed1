#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

/// Handlers that run in the order they were added. Unlike a slot, one may throw, which stops the rest and reaches the
/// caller. A handler with an owner is dropped when that owner is destroyed.
template <typename... Arguments>
class Hooks
{
public:
    using Handler = std::function<void(Arguments...)>;

    void Add(const QObject* owner, Handler handler)
    {
        std::erase_if(m_entries, [](const Entry& entry) { return entry.Expired(); });
        m_entries.push_back({owner != nullptr, owner, std::move(handler)});
    }

    void Run(Arguments... arguments) const
    {
        // A copy, since a handler may add others.
        for (const Entry& entry : std::vector(m_entries))
            if (!entry.Expired())
                entry.handler(arguments...);
    }

private:
    struct Entry
    {
        bool owned;
        QPointer<const QObject> owner;
        Handler handler;

        bool Expired() const { return owned && !owner; }
    };

    std::vector<Entry> m_entries;
};
