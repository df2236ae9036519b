// Pointer shapes, with the numbers that the class library gives them, so that a control's
// Cursor is stored and shown the same on every window system.
#pragma once

namespace plat {

// A pointer shape, as TControl::Cursor takes it: one of the numbers below; any other shows
// the arrow.
using TCursor = int;

inline constexpr TCursor crDefault = 0;  // the window's own: the arrow
inline constexpr TCursor crNone = -1;    // no pointer is shown
// The arrow.
inline constexpr TCursor crArrow = -2;
// A thin cross, for pointing at a pixel.
inline constexpr TCursor crCross = -3;
// The text beam.
inline constexpr TCursor crIBeam = -4;
// The double arrow of sizing, north-east and south-west.
inline constexpr TCursor crSizeNESW = -6;
// The double arrow of sizing, north and south.
inline constexpr TCursor crSizeNS = -7;
// The double arrow of sizing, north-west and south-east.
inline constexpr TCursor crSizeNWSE = -8;
// The double arrow of sizing, west and east.
inline constexpr TCursor crSizeWE = -9;
// An arrow pointing up.
inline constexpr TCursor crUpArrow = -10;
// The busy pointer, while the program cannot take input.
inline constexpr TCursor crHourGlass = -11;
// A slashed circle: nothing can be done here.
inline constexpr TCursor crNo = -18;
// The arrow with a small busy sign: the program is working and still takes input.
inline constexpr TCursor crAppStart = -19;
// The arrow with a question mark.
inline constexpr TCursor crHelp = -20;
// A pointing hand, over something that can be clicked.
inline constexpr TCursor crHandPoint = -21;
// The four-headed arrow, for moving.
inline constexpr TCursor crSizeAll = -22;

}  // namespace plat
