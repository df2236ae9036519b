// Pointer shapes, with the numbers that the class library gives them, so that a control's
// Cursor is stored and shown the same on every window system.
#pragma once

namespace plat {

using TCursor = int;

inline constexpr TCursor crDefault = 0;  // the window's own: the arrow
inline constexpr TCursor crNone = -1;    // no pointer is shown
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

}  // namespace plat
