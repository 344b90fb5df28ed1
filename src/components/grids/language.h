#pragma once

// The grids speak Portuguese or Spanish, after their `Idioma`.

#include <QString>

inline constexpr int Portuguese = 1;
inline constexpr int Spanish = 2;

struct Bilingual
{
    const char* portuguese;
    const char* spanish;

    QString In(int language) const { return language == Spanish ? spanish : portuguese; }
};
