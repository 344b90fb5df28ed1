#pragma once

// The hourglass that every layer with windows shows during a long piece of work. It stacks on the application's
// override cursor, so a message or a modal dialog that sets its own cursor meanwhile shows over it.

/// The hourglass for as long as it lives, where the program has windows; a program without them shows nothing.
class Ampulheta
{
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

private:
    bool m_mostra;
};
