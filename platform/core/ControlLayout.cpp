// TControl's part of layout: the way new bounds go (OnCanResize, constraints, the native
// window, anchor rules, OnResize, the parent's layout), anchors and scaling.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Control.h"

namespace plat {

// Moves and resizes a control while keeping its place in the parent's layout. SetBounds is the
// common entry: CheckNewSize settles the size, PlaceBounds stores the result, and BoundsPlaced
// renews the anchor rule, reports a size change and asks the parent to lay out again. The anchor
// rule is a snapshot of the control's bounds and the parent's client size. AnchorTo works from
// that snapshot and not from the current bounds, and ChangeScale multiplies all four edges, but
// both finish in SetBounds, so the constraints hold there too.
void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_ != nullptr) parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors == anchors_) return;
  anchors_ = anchors;
  UpdateAnchorRules();
}

// Sends the current bounds through SetBounds again, where CheckNewSize applies the new limits. If
// the size still fits, SetBounds sees no difference and returns.
void TControl::ConstraintsChanged() { SetBounds(left_, top_, width_, height_); }

bool TControl::CanResize(int& width, int& height) {
  bool resize = true;
  if (onCanResize_.Assigned()) onCanResize_(this, width, height, resize);
  return resize;
}

void TControl::Resize() {
  if (onResize_.Assigned()) onResize_(this);
}

bool TControl::CheckNewSize(int& width, int& height) {
  int proposedWidth = width;
  int proposedHeight = height;
  // The handler works on copies, so a refusal leaves the caller's values as they were. It is not
  // asked about a pure move.
  if ((width != width_ || height != height_) && !CanResize(proposedWidth, proposedHeight)) return false;
  // The constraints come after the handler and so overrule any size it put in.
  constraints_->Apply(proposedWidth, proposedHeight);
  width = proposedWidth;
  height = proposedHeight;
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // A refused size does not stop the move: left and top still take effect with the old size.
  if (!CheckNewSize(width, height)) {
    width = width_;
    height = height_;
  }
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Compared before PlaceBounds overwrites the old size.
  const bool resized = width != width_ || height != height_;
  PlaceBounds(left, top, width, height);
  BoundsPlaced(resized);
}

void TControl::PlaceBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::BoundsPlaced(bool resized) {
  // During AnchorTo the old snapshot stays, so that a squeezed control can recover. With left and
  // right anchors and width 20 in a parent of 100, a parent of 50 gives width 0, and a parent of
  // 100 gives 20 again.
  if (!anchoring_) UpdateAnchorRules();
  if (resized) SizeChanged();
  RequestAlign();
}

void TControl::RequestAlign() {
  // Bounds placed while the parent's aligning_ is set do not call its Realign once more.
  if (parent_ != nullptr && align_ != alNone && !parent_->aligning_) parent_->Realign();
}

void TControl::UpdateAnchorRules() {
  // Without a parent there is no client size to measure from, and AnchorTo does nothing while the
  // rule is invalid.
  anchorRule_.valid = parent_ != nullptr;
  if (!anchorRule_.valid) return;
  anchorRule_.parentWidth = parent_->ClientWidth();
  anchorRule_.parentHeight = parent_->ClientHeight();
  anchorRule_.left = left_;
  anchorRule_.top = top_;
  anchorRule_.width = width_;
  anchorRule_.height = height_;
}

namespace {

// A sum or scaled edge brought back into int; descriptions may hold any int, so the
// arithmetic is done in 64 bits.
int Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounds halves away from zero and needs a positive denominator. Edge 5 at 3/2 gives (15 + 1) / 2
// = 8, and edge -5 gives -8, because the negative product is rounded by its magnitude.
int ScaleEdge(std::int64_t edge, int numerator, int denominator) {
  const std::int64_t product = edge * numerator;
  const std::int64_t half = denominator / 2;
  return Saturate(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

// One axis of the anchor layout: the new start and length, for a parent that went from
// `was` to `now` pixels, of a control that had `start` and `length` then.
void AnchorAxis(bool nearEdge, bool farEdge, int was, int now, int start, int length, int& newStart, int& newLength) {
  // These values stand when only the near edge is anchored, or when neither is and the old parent
  // length was 0, which cannot be divided by.
  newStart = start;
  newLength = length;
  const std::int64_t growth = static_cast<std::int64_t>(now) - was;
  if (farEdge && nearEdge) {
    // With both edges held the length takes up the growth, but never falls below 0.
    newLength = std::max(Saturate(length + growth), 0);
  } else if (farEdge) {
    newStart = Saturate(start + growth);
  } else if (!nearEdge && was != 0) {
    // Neither edge: the centre keeps its place in proportion to the parent.
    const std::int64_t centre = static_cast<std::int64_t>(start) + length / 2;
    // A control at 40 with length 20 has its centre at 50; when the parent goes from 100 to 200
    // the centre moves to 100 and the start to 90. The same halved length is added and subtracted,
    // so an unchanged parent leaves an odd length in place.
    newStart = Saturate(ScaleEdge(centre, now, was) - static_cast<std::int64_t>(length / 2));
  }
}

}  // namespace

void TControl::AnchorTo(int parentWidth, int parentHeight) {
  if (!anchorRule_.valid || anchors_ == kDefaultAnchors) return;
  const AnchorRule& r = anchorRule_;
  int left = 0;
  int width = 0;
  int top = 0;
  int height = 0;
  AnchorAxis((anchors_ & kAnchorLeft) != 0, (anchors_ & kAnchorRight) != 0, r.parentWidth, parentWidth, r.left, r.width,
             left, width);
  AnchorAxis((anchors_ & kAnchorTop) != 0, (anchors_ & kAnchorBottom) != 0, r.parentHeight, parentHeight, r.top,
             r.height, top, height);
  anchoring_ = true;
  SetBounds(left, top, width, height);
  anchoring_ = false;
}

void TControl::ChangeScale(int numerator, int denominator) {
  const int left = ScaleEdge(left_, numerator, denominator);
  const int top = ScaleEdge(top_, numerator, denominator);
  // The far edges are scaled instead of the sizes, so that neighbours still meet after rounding.
  // At 3/2, controls spanning 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9, whereas two widths of 3
  // would each become 5 and overlap.
  const int right = ScaleEdge(static_cast<std::int64_t>(left_) + width_, numerator, denominator);
  const int bottom = ScaleEdge(static_cast<std::int64_t>(top_) + height_, numerator, denominator);
  TSizeConstraints& c = *constraints_;
  // The notification is off while the four limits change, so that no half-scaled set of limits is
  // applied to the old bounds.
  c.SetOnChange({});
  c.SetMinWidth(MulDiv(c.MinWidth(), numerator, denominator));
  c.SetMinHeight(MulDiv(c.MinHeight(), numerator, denominator));
  c.SetMaxWidth(MulDiv(c.MaxWidth(), numerator, denominator));
  c.SetMaxHeight(MulDiv(c.MaxHeight(), numerator, denominator));
  c.SetOnChange(TNotifyEvent::Bind<&TControl::ConstraintsChangedHandler>(this));
  SetBounds(left, top, Saturate(static_cast<std::int64_t>(right) - left),
            Saturate(static_cast<std::int64_t>(bottom) - top));
}

}  // namespace plat
