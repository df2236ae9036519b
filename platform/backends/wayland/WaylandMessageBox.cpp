// The error report's box on Wayland: laid out with cairo's text extents, drawn once per
// configure, with the other windows' paints and ticks going on while it is open.
#include "WaylandMessageBox.h"

#include <algorithm>
#include <cmath>

#include "CairoLibrary.h"
#include "TextLines.h"
#include "WaylandBackend.h"
#include "platform/VirtualKeys.h"

namespace plat::wayland {
namespace {

constexpr double kMargin = 12;
constexpr double kFontSize = 13;
constexpr double kMinimumWidth = 200;
constexpr double kButtonWidth = 80;
constexpr const char* kButtonText = "OK";

// Shared by Measure() and Draw(): the box fits its text only while both use the same face and
// size.
void UseFont(cairo_t* cairo) {
  cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, kFontSize);
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(Shell& shell, wl_compositor* compositor, wl_shm* shm, std::string_view text,
                                   std::string_view caption, const std::string& appId)
    : shm_(shm), lines_(core::SplitLines(text)), surface_(wl_compositor_create_surface(compositor)) {
  Measure();
  frame_ = shell.Decorate(surface_, *this);
  frame_->SetTitle(std::string(caption));
  frame_->SetAppId(appId);
  frame_->Forbid(ShellAction::kResize);
  frame_->Forbid(ShellAction::kFullScreen);
  frame_->SetMinSize(width_, height_);
  frame_->SetMaxSize(width_, height_);
  frame_->Map();
}

MessageBoxWindow::~MessageBoxWindow() {
  frame_.reset();
  canvas_.Release();
  wl_surface_destroy(surface_);
}

void MessageBoxWindow::Measure() {
  // Text extents need a cairo context but no real drawing area, so one pixel is enough.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cairo = cairo_create(scratch);
  UseFont(cairo);
  cairo_font_extents_t font{};
  cairo_font_extents(cairo, &font);
  ascent_ = font.ascent;
  lineHeight_ = font.height;
  double textWidth = 0;
  for (const std::string& line : lines_) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cairo, line.c_str(), &extents);
    textWidth = std::max(textWidth, extents.x_advance);
  }
  cairo_destroy(cairo);
  cairo_surface_destroy(scratch);
  // The widest of the text, the button and the minimum wins: a text 300 wide gives 324, while one
  // 50 wide gives 74, less than the minimum, and the box becomes 200.
  width_ = static_cast<int>(std::ceil(std::max({textWidth + 2 * kMargin, kButtonWidth + 2 * kMargin, kMinimumWidth})));
  const double textHeight = static_cast<double>(lines_.size()) * lineHeight_;
  // Three margins (above the text, between text and button, below the button) plus the button's
  // own height of a line and a margin. With two lines of height 15 that is 30 + 15 + 12 + 36 = 93;
  // the button starts at 54 and ends at 81, leaving 12 below.
  height_ = static_cast<int>(std::ceil(textHeight + lineHeight_ + kMargin + 3 * kMargin));
  buttonTop_ = kMargin + textHeight + kMargin;
}

bool MessageBoxWindow::OverButton() const {
  // Must match the rectangle that Draw() strokes. The right and bottom edges are outside: in a box
  // 200 wide the button takes x from 60 up to but not including 140.
  const double left = (width_ - kButtonWidth) / 2;
  return pointerX_ >= left && pointerX_ < left + kButtonWidth && pointerY_ >= buttonTop_ &&
         pointerY_ < buttonTop_ + lineHeight_ + kMargin;
}

void MessageBoxWindow::PointerAt(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
}

// As a button does, OK answers a release over it of a press that began over it.
void MessageBoxWindow::LeftButton(bool down) {
  if (down) {
    pressed_ = OverButton();
  } else {
    if (pressed_ && OverButton()) dismissed_ = true;
    // Cleared on every release, over the button or not, so that each answer needs a press of its
    // own.
    pressed_ = false;
  }
}

void MessageBoxWindow::KeyPressed(unsigned short key) {
  if (key == VK_RETURN || key == VK_ESCAPE) dismissed_ = true;
}

void MessageBoxWindow::Configure(const ShellConfigure& /*configure*/) {
  frame_->Commit(width_, height_);
  Draw();
}

void MessageBoxWindow::Draw() {
  std::uint32_t* pixels = canvas_.Draw(shm_, width_, height_);
  // Without a buffer the surface is left as it was, and nothing is committed.
  if (pixels == nullptr) return;
  cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                CAIRO_FORMAT_RGB24, width_, height_, width_ * 4);
  cairo_t* cairo = cairo_create(target);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  UseFont(cairo);
  // cairo places text by its baseline, so the first line starts one ascent below the margin.
  double y = kMargin + ascent_;
  for (const std::string& line : lines_) {
    cairo_move_to(cairo, kMargin, y);
    cairo_show_text(cairo, line.c_str());
    y += lineHeight_;
  }
  const double buttonLeft = (width_ - kButtonWidth) / 2;
  cairo_set_line_width(cairo, 1);
  // A line of width 1 is centred on its path; the half pixel makes it fill one pixel column
  // instead of blurring over two, as with a left edge of 60 stroked at 60.5.
  cairo_rectangle(cairo, buttonLeft + 0.5, buttonTop_ + 0.5, kButtonWidth, lineHeight_ + kMargin);
  cairo_stroke(cairo);
  cairo_text_extents_t extents{};
  cairo_text_extents(cairo, kButtonText, &extents);
  cairo_move_to(cairo, buttonLeft + (kButtonWidth - extents.x_advance) / 2, buttonTop_ + kMargin / 2 + ascent_);
  cairo_show_text(cairo, kButtonText);
  cairo_destroy(cairo);
  // Destroying the surface finishes cairo's drawing into the pixels, so it comes before the buffer
  // is attached and committed.
  cairo_surface_destroy(target);
  canvas_.Attach(surface_);
  wl_surface_commit(surface_);
}

void WaylandBackend::ShowMessageBox(std::string_view text, std::string_view caption) {
  const Globals& bound = connection_->Bound();
  MessageBoxWindow box(connection_->TopLevelShell(), bound.compositor, bound.shm, text, caption, connection_->AppId());
  input_->BoxShown(&box);
  connection_->Flush();
  // Closes, quits and the other windows' input wait for the loop outside; paints and ticks go
  // on in here.
  for (;;) {
    ReadEvents();
    if (box.Dismissed()) break;
    if (!DeliverPaint() && !DeliverTick()) Wait(Timers().NextDue());
  }
  input_->BoxShown(nullptr);
}

}  // namespace plat::wayland
