#pragma once

#include <utility>

/// Base of an interface to the world outside, of which the process has one current implementation.
/// The interface supplies `static Interface& Default()`; start-up and tests put another in its place for a scope.
template <typename Interface>
class Seam
{
public:
    class Override
    {
    public:
        explicit Override(Interface& replacement) : m_previous(std::exchange(s_current, &replacement)) {}
        ~Override() { s_current = m_previous; }
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Interface* m_previous;
    };

    virtual ~Seam() = default;

    static Interface& Current() { return s_current ? *s_current : Interface::Default(); }

private:
    static inline Interface* s_current = nullptr;
};
