// TOGLView's palette on palette-managed displays: built from the display's pixel format 1,
// realised again by the next frame when the system palette changes.
#include <cmath>
#include <cstdint>
#include <memory>

#include "OGLView.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

// Entries that a 3-3-2 palette gets in place of the computed ones, in this order.
struct FixedEntry {
  int index;
  plat::PaletteEntry entry;
};
constexpr FixedEntry kFixedEntries332[] = {
    {3, {128, 0, 0, 0}},       {24, {0, 128, 0, 0}},      {27, {128, 128, 0, 0}},    {64, {0, 0, 128, 0}},
    {67, {128, 0, 128, 0}},    {88, {0, 128, 128, 0}},    {173, {192, 192, 192, 0}}, {181, {192, 220, 192, 0}},
    {236, {166, 202, 240, 0}}, {247, {255, 246, 240, 0}}, {164, {160, 160, 164, 0}}, {91, {128, 128, 128, 0}},
};

// 2 to the power of `bits`, less 1, kept in 8 bits.
std::uint8_t ChannelMask(std::uint8_t bits) {
  return bits >= 8 ? std::uint8_t{0xFF} : static_cast<std::uint8_t>((1U << bits) - 1U);
}

// The channel of pixel value `index` scaled to 0..255; a channel without bits is 0.
std::uint8_t ChannelLevel(unsigned index, std::uint8_t shift, std::uint8_t mask) {
  if (mask == 0) return 0;
  const unsigned value = (shift >= 8 ? 0U : index >> shift) & mask;
  return static_cast<std::uint8_t>(std::lround(static_cast<double>(value) * 255.0 / mask));
}

void FillComputedEntries(plat::LogPalette& block, const plat::PixelFormatDescriptor& format) {
  const std::uint8_t red = ChannelMask(format.cRedBits);
  const std::uint8_t green = ChannelMask(format.cGreenBits);
  const std::uint8_t blue = ChannelMask(format.cBlueBits);
  for (unsigned i = 0; i < 256; ++i) {
    block.palPalEntry[i] = {ChannelLevel(i, format.cRedShift, red), ChannelLevel(i, format.cGreenShift, green),
                            ChannelLevel(i, format.cBlueShift, blue), 0};
  }
}

bool Is332(const plat::PixelFormatDescriptor& format) {
  return format.cRedBits == 3 && format.cRedShift == 0 && format.cGreenBits == 3 && format.cGreenShift == 3 &&
         format.cBlueBits == 2 && format.cBlueShift == 6;
}

}  // namespace

bool TOGLView::SetupPalette() {
  if (palette_ != 0) {
    plat::DeleteObject(palette_);
    palette_ = 0;
  }
  plat::PixelFormatDescriptor format{};
  plat::DescribePixelFormat(deviceContext_, 1, sizeof(format), &format);
  if ((format.dwFlags & plat::PFD_NEED_PALETTE) == 0) return false;
  // Entries stay zero unless the display has 8 colour bits.
  auto block = std::make_unique<plat::LogPalette>();
  block->palVersion = 0x300;
  block->palNumEntries = 256;
  if (format.cColorBits == 8) {
    FillComputedEntries(*block, format);
    if (Is332(format)) {
      for (const FixedEntry& fixed : kFixedEntries332) block->palPalEntry[fixed.index] = fixed.entry;
    }
  }
  palette_ = plat::CreatePalette(block.get());
  return true;
}

bool TOGLView::PaletteChanged(bool foreground) {
  const bool realised = Inherited::PaletteChanged(foreground);
  // The next frame realises this view's palette again, through Activate.
  Redraw();
  return realised;
}

}  // namespace ogl
