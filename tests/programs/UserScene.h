// The scene the user programs draw, and the colours by which the tests find its parts on the
// screen: a cube with a flat colour on each face about the origin, and a small marker at the
// origin drawn over everything, so that wherever the camera turns, the target shows at the
// centre of each view.
#pragma once

#include "platform/Types.h"

namespace userprograms {

// The views' backgrounds: the first view's, and the second's where a program has two.
inline constexpr plat::TColor kFirstBackground = plat::RGB(0, 0, 96);
inline constexpr plat::TColor kSecondBackground = plat::RGB(96, 0, 48);

// Draws the cube and the marker with the view's context current (its OnPaint).
void DrawScene();

}  // namespace userprograms
