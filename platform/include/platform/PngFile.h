// Saving a captured picture as a PNG file, and reading one back: with libpng on Linux, with the system's own
// codec (WIC) on Windows. The library is OGLScene::png.
#pragma once

#include <string>

#include "platform/Export.h"
#include "platform/Image.h"

namespace plat {

// Writes `image` to `path` as an 8-bit RGBA PNG, replacing the file: on Linux it is written
// beside it and renamed onto it when whole. Raises Exception naming the file and the reason
// when it cannot, or when the picture is empty; a file that was there then stays, and nothing
// is left beside it.
OGLSCENE_API void SavePngFile(const TRgbaImage& image, const std::string& path);
// Reads a PNG file as 8-bit RGBA, top row first; raises Exception naming the file and the
// reason when it cannot.
[[nodiscard]] OGLSCENE_API TRgbaImage LoadPngFile(const std::string& path);

}  // namespace plat
