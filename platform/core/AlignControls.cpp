// TWinControl's part of layout: the children aligned and anchored in the client area, the
// native window following new bounds, the bounds that the window system reports, and scaling.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Backend.h"
#include "platform/Control.h"

namespace plat {
namespace {

// The order in which the controls of one alignment take their places: alTop from the top
// down, alBottom from the bottom up, alLeft from the left, alRight from the right.
bool PlacedBefore(TAlign align, const TControl& a, const TControl& b) {
  switch (align) {
    case alTop:
      return a.Top() < b.Top();
    case alBottom:
      return std::int64_t{a.Top()} + a.Height() > std::int64_t{b.Top()} + b.Height();
    case alLeft:
      return a.Left() < b.Left();
    case alRight:
      return std::int64_t{a.Left()} + a.Width() > std::int64_t{b.Left()} + b.Width();
    default:
      return false;
  }
}

// The room between two edges, never below 0.
int Room(int from, int to) { return static_cast<int>(std::max<std::int64_t>(std::int64_t{to} - from, 0)); }
// An edge moved by `by` towards `limit`, never past it.
int Toward(int edge, int by, int limit) {
  const std::int64_t moved = std::int64_t{edge} + by;
  return static_cast<int>(by >= 0 ? std::min<std::int64_t>(moved, limit) : std::max<std::int64_t>(moved, limit));
}

// Puts `control` at its alignment's edge of `rest` and takes the room it uses off `rest`.
void Place(TControl& control, TAlign align, TRect& rest) {
  const int width = Room(rest.Left, rest.Right);
  const int height = Room(rest.Top, rest.Bottom);
  switch (align) {
    case alTop:
      control.SetBounds(rest.Left, rest.Top, width, control.Height());
      rest.Top = Toward(rest.Top, std::max(control.Height(), 0), rest.Bottom);
      break;
    case alBottom:
      control.SetBounds(rest.Left, Toward(rest.Bottom, -std::max(control.Height(), 0), rest.Top), width,
                        control.Height());
      // Constraints may have given it another height than it asked for.
      rest.Bottom = Toward(rest.Bottom, -std::max(control.Height(), 0), rest.Top);
      control.SetTop(rest.Bottom);
      break;
    case alLeft:
      control.SetBounds(rest.Left, rest.Top, control.Width(), height);
      rest.Left = Toward(rest.Left, std::max(control.Width(), 0), rest.Right);
      break;
    case alRight:
      control.SetBounds(Toward(rest.Right, -std::max(control.Width(), 0), rest.Left), rest.Top, control.Width(),
                        height);
      rest.Right = Toward(rest.Right, -std::max(control.Width(), 0), rest.Left);
      control.SetLeft(rest.Right);
      break;
    default:
      control.SetBounds(rest.Left, rest.Top, width, height);
      break;
  }
}

}  // namespace

void TWinControl::Realign() {
  if (alignDisabled_ > 0 || IsLoading()) {
    alignPending_ = true;
    return;
  }
  if (aligning_ || IsDestroying()) return;
  alignPending_ = false;
  aligning_ = true;
  AlignControls();
  aligning_ = false;
}

void TWinControl::EnableAlign() {
  if (--alignDisabled_ == 0 && alignPending_) Realign();
}

void TWinControl::AlignControls() {
  TRect rest{0, 0, ClientWidth(), ClientHeight()};
  std::vector<TControl*> group;
  for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    group.clear();
    for (TControl* child : controls_) {
      if (child->Align() == align && child->Visible()) group.push_back(child);
    }
    std::stable_sort(group.begin(), group.end(),
                     [align](const TControl* a, const TControl* b) { return PlacedBefore(align, *a, *b); });
    for (TControl* child : group) Place(*child, align, rest);
  }
  const int width = ClientWidth();
  const int height = ClientHeight();
  for (TControl* child : controls_) {
    if (child->Align() == alNone) child->AnchorTo(width, height);
  }
}

void TWinControl::Loaded() {
  Inherited::Loaded();
  for (TControl* child : controls_) child->UpdateAnchorRules();
  Realign();
}

void TWinControl::SizeChanged() {
  Realign();
  Inherited::SizeChanged();
}

void TWinControl::ChangeScale(int numerator, int denominator) {
  DisableAlign();
  Inherited::ChangeScale(numerator, denominator);
  for (TControl* child : controls_) child->ChangeScale(numerator, denominator);
  EnableAlign();
}

void TWinControl::PlaceBounds(int left, int top, int width, int height) {
  Inherited::PlaceBounds(left, top, width, height);
  if (handle_ == 0) return;
  CurrentBackend().MoveNativeWindow(handle_, left, top, width, height);
  const TBounds held = CurrentBackend().GetWindowBounds(handle_);
  Inherited::PlaceBounds(held.Left, held.Top, held.Width, held.Height);
}

// Until the window existed its client area was taken as its whole size, or as the client
// area of the window it had before (a frame that a window made again may not have); only now
// does the window system tell it, so the children are laid out again.
void TWinControl::AdoptNativeBounds() {
  const TBounds held = CurrentBackend().GetWindowBounds(handle_);
  const bool resized = held.Width != Width() || held.Height != Height();
  Inherited::PlaceBounds(held.Left, held.Top, held.Width, held.Height);
  if (resized) {
    BoundsPlaced(true);
  } else {
    Realign();
  }
}

// The window system has moved or resized the window already; a size that OnCanResize or
// the constraints do not allow is asked back.
void TWinControl::BoundsChangedBySystem(int left, int top, int width, int height) {
  int allowedWidth = width;
  int allowedHeight = height;
  if (!CheckNewSize(allowedWidth, allowedHeight)) {
    allowedWidth = Width();
    allowedHeight = Height();
  }
  const bool resized = width != Width() || height != Height();
  Inherited::PlaceBounds(left, top, width, height);
  if (allowedWidth != width || allowedHeight != height) {
    SetBounds(left, top, allowedWidth, allowedHeight);
    return;
  }
  BoundsPlaced(resized);
  // The outer size may stay while the client area changes (a frame came or went).
  if (!resized) Realign();
}

}  // namespace plat
