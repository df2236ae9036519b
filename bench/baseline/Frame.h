// The demo's frame written straight against OpenGL 1.1 and GLU: the same calls, in the same
// order and with the same values as the view and the demo window issue them, so that the
// baseline program measures what OpenGL itself costs for that frame.
#pragma once

namespace bench {

inline constexpr int kViewWidth = 297;
inline constexpr int kViewHeight = 249;

// Everything between making the context current and the buffer swap, for a cube turned by
// `angle` degrees.
void DrawDemoFrame(int angle);

}  // namespace bench
