#pragma once

// The program's look. Widgets take their colours from the palette, and from here what a palette has no role for.

#include <QColor>

/// Sets style, palette, font and window icon, and makes Qt's own widgets speak Brazilian Portuguese. Call it once the
/// application object exists and before any widget does.
void ApplyTheme();

namespace Theme {

inline constexpr QColor Accent{0x25, 0x63, 0xC9};
/// Behind what is hovered or lightly marked.
inline constexpr QColor AccentTint{0xE6, 0xEE, 0xFB};
inline constexpr QColor Border{0xC9, 0xD0, 0xDA};
inline constexpr QColor GridLine{0xE2, 0xE6, 0xEC};
inline constexpr QColor Header{0xED, 0xF0, 0xF5};
/// Behind the even rows of a striped grid.
inline constexpr QColor Zebra{0xDF, 0xEF, 0xFF};
inline constexpr QColor MutedText{0x66, 0x72, 0x84};
inline constexpr QColor Success{0x1D, 0x8A, 0x4E};
inline constexpr QColor Danger{0xCC, 0x3B, 0x3B};

} // namespace Theme
