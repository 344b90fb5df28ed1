#pragma once

// Keeps a recursive walk from going round a value that contains itself.

#include "utils/json/json.h"

#include <algorithm>

class JsonWalk
{
public:
    bool IsInside(const IJsonNode& value) const
    {
        return std::ranges::any_of(m_open, [&](const IJsonNode* open) { return open->IsSame(value); });
    }

    /// Runs `visit` unless the walk is already inside the value.
    void Enter(const IJsonNode& value, auto&& visit)
    {
        if (IsInside(value))
            return;
        m_open.push_back(&value);
        visit();
        m_open.pop_back();
    }

private:
    std::vector<const IJsonNode*> m_open;
};
