// Shared-memory buffers on memfds; a window rarely needs more than two.
#include "WaylandCanvas.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace plat::wayland {
namespace {

// Paints solid rectangles into shared memory that the compositor reads. Fill goes through Draw,
// which has Writable find or make an idle buffer and carries the last picture over; Attach then
// hands that buffer to the surface and marks it busy. The listener here clears the mark on
// release, which lets the buffer be drawn into again.
const wl_buffer_listener kBufferListener = {
    .release = [](void* data, wl_buffer* /*buffer*/) { *static_cast<bool*>(data) = false; },
};

// Swaps the order of the colour bytes and sets the unused top byte: 0x00FF8000 has blue FF, green
// 80 and red 00, and becomes 0xFF0080FF.
std::uint32_t Xrgb(TColor rgb) {
  const std::uint32_t red = rgb & 0xFF;
  const std::uint32_t green = (rgb >> 8) & 0xFF;
  const std::uint32_t blue = (rgb >> 16) & 0xFF;
  return 0xFF000000U | (red << 16) | (green << 8) | blue;
}

}  // namespace

Canvas::Buffer::~Buffer() {
  if (buffer != nullptr) wl_buffer_destroy(buffer);
  if (pixels != nullptr) munmap(pixels, bytes);
}

Canvas::~Canvas() = default;

std::unique_ptr<Canvas::Buffer> Canvas::MakeBuffer(wl_shm* shm, int width, int height) {
  auto made = std::make_unique<Buffer>();
  made->width = width;
  made->height = height;
  made->bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  const int fd = memfd_create("ogl-canvas", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(made->bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* mapped = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  made->pixels = static_cast<std::uint32_t*>(mapped);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(made->bytes));
  made->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  // The mapping and the pool's own duplicate of the descriptor keep the memory alive, so this one
  // can go.
  close(fd);
  // The listener keeps the address of busy, so a Buffer must stay where it is on the heap; the
  // vector moves only the pointers.
  wl_buffer_add_listener(made->buffer, &kBufferListener, &made->busy);
  return made;
}

Canvas::Buffer* Canvas::Writable(wl_shm* shm, int width, int height) {
  // Buffers of another size are of no more use once the compositor lets go of them.
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
    // The current buffer is spared even when idle and of the wrong size, since current_ still
    // points to it and Draw reads it after this returns.
    return !b->busy && (b->width != width || b->height != height) && b.get() != current_;
  });
  for (const auto& b : buffers_) {
    if (!b->busy && b->width == width && b->height == height) return b.get();
  }
  std::unique_ptr<Buffer> made = MakeBuffer(shm, width, height);
  if (made == nullptr) return nullptr;
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

std::uint32_t* Canvas::Draw(wl_shm* shm, int width, int height) {
  Buffer* target = Writable(shm, width, height);
  if (target == nullptr) return nullptr;
  // A picture of another size is not copied, because its rows have a different length.
  if (current_ != nullptr && current_ != target && current_->width == width && current_->height == height) {
    std::memcpy(target->pixels, current_->pixels, target->bytes);
  }
  current_ = target;
  drawn_ = true;
  return target->pixels;
}

bool Canvas::Fill(wl_shm* shm, int width, int height, const TRect& rect, TColor rgb) {
  // A window without a size still gets one pixel, as mmap refuses a length of zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::uint32_t* pixels = Draw(shm, width, height);
  if (pixels == nullptr) return false;
  const int left = std::clamp(rect.Left, 0, width);
  const int right = std::clamp(rect.Right, 0, width);
  const std::uint32_t pixel = Xrgb(rgb);
  for (int y = std::clamp(rect.Top, 0, height); y < std::clamp(rect.Bottom, 0, height); ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
    std::fill(row + left, row + right, pixel);
  }
  return true;
}

void Canvas::Release() {
  buffers_.clear();
  current_ = nullptr;
  drawn_ = false;
}

void Canvas::Attach(wl_surface* surface) {
  if (current_ == nullptr) return;
  wl_surface_attach(surface, current_->buffer, 0, 0);
  wl_surface_damage_buffer(surface, 0, 0, current_->width, current_->height);
  // From here the compositor may read the pixels at any time, so the next Draw has to take another
  // buffer until the release arrives.
  current_->busy = true;
  drawn_ = false;
}

}  // namespace plat::wayland
