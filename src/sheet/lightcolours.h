#pragma once

#include <QColor>

// The traffic light's colours, as the window's trigger band and the as-left sheet draw them.
namespace LightColours {
inline const QColor Green{0x23, 0xB1, 0x23};
inline const QColor Amber{0xCC, 0x6A, 0x09};
inline const QColor Red{0xBA, 0x1B, 0x1B};
inline const QColor Marker{0x59, 0x59, 0x59}; // the two level markers between the bands
} // namespace LightColours
