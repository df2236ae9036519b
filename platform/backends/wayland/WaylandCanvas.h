// A window's picture in shared memory, for what FillRect draws: XRGB8888 buffers of the
// window's size, a new one whenever the compositor still reads the last, which starts as a
// copy of it so that a fill of part of the window keeps the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ClientLibrary.h"
#include "platform/Types.h"

namespace plat::wayland {

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  // Fills `rect`, clipped to a canvas of `width` by `height` pixels, with 0x00BBGGRR; false
  // when no shared memory can be had.
  bool Fill(wl_shm* shm, int width, int height, const TRect& rect, TColor rgb);
  // The pixels of a writable buffer of `width` by `height`, rows of `width` XRGB8888 words,
  // holding the last picture when it had that size; nullptr when no shared memory can be had.
  std::uint32_t* Draw(wl_shm* shm, int width, int height);
  // Whether something was drawn since the last Attach.
  [[nodiscard]] bool Drawn() const { return drawn_; }
  // The size of the picture drawn last; 0 by 0 before any.
  [[nodiscard]] TSize Size() const { return current_ == nullptr ? TSize{} : TSize{current_->width, current_->height}; }
  // Destroys the buffers, before the connection goes; the canvas starts empty again.
  void Release();
  // Attaches the picture to `surface` with the whole of it damaged; the caller commits.
  void Attach(wl_surface* surface);

 private:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    int width = 0;
    int height = 0;
    bool busy = false;  // attached, and not yet released by the compositor
    ~Buffer();
  };
  static std::unique_ptr<Buffer> MakeBuffer(wl_shm* shm, int width, int height);
  Buffer* Writable(wl_shm* shm, int width, int height);

  std::vector<std::unique_ptr<Buffer>> buffers_;
  Buffer* current_ = nullptr;  // the one drawn last
  bool drawn_ = false;
};

}  // namespace plat::wayland
