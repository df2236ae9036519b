// The message: a kind byte; for a failure its length and text; for a model the number of
// meshes, each mesh's primitive, colour, array lengths and name length, then its arrays and name.
#include "ModelPipe.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace viewer {
namespace {

constexpr char kModel = 'M';
constexpr char kFailure = 'F';
constexpr std::uint32_t kLongestReason = 4096;
constexpr std::uint32_t kLongestName = 1024;

struct MeshHeader {
  std::uint8_t primitive = 0;
  float color[4] = {};
  std::uint64_t positions = 0;
  std::uint64_t normals = 0;
  std::uint64_t indices = 0;
  std::uint32_t name = 0;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

template <typename T>
bool WriteArray(int fd, const std::vector<T>& values) {
  return WriteAll(fd, values.data(), values.size() * sizeof(T));
}

bool SendMesh(int fd, const MeshArrays& mesh) {
  MeshHeader header;
  header.primitive = static_cast<std::uint8_t>(mesh.primitive);
  std::memcpy(header.color, mesh.color, sizeof header.color);
  header.positions = mesh.positions.size();
  header.normals = mesh.normals.size();
  header.indices = mesh.indices.size();
  header.name = static_cast<std::uint32_t>(std::min<std::size_t>(mesh.name.size(), kLongestName));
  return WriteAll(fd, &header, sizeof header) && WriteArray(fd, mesh.positions) && WriteArray(fd, mesh.normals) &&
         WriteArray(fd, mesh.indices) && WriteAll(fd, mesh.name.data(), header.name);
}

class Reader {
 public:
  Reader(int fd, const std::function<void()>& awaitData, std::size_t byteLimit)
      : fd_(fd), awaitData_(awaitData), bytesLeft_(byteLimit) {}

  void Read(void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
      awaitData_();
      const ssize_t got = read(fd_, bytes, size);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) throw BrokenMessage("the import ended before its answer was complete");
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
  }

  template <typename T>
  T Value() {
    T value{};
    Read(&value, sizeof value);
    return value;
  }

  template <typename T>
  std::vector<T> Array(std::uint64_t count) {
    if (count > bytesLeft_ / sizeof(T)) throw BrokenMessage("the import's answer is larger than its memory limit");
    bytesLeft_ -= count * sizeof(T);
    std::vector<T> values(count);
    Read(values.data(), count * sizeof(T));
    return values;
  }

 private:
  int fd_;
  const std::function<void()>& awaitData_;
  std::size_t bytesLeft_;
};

void Check(bool sound) {
  if (!sound) throw BrokenMessage("the import's answer is malformed");
}

MeshArrays ReceiveMesh(Reader& reader) {
  const auto header = reader.Value<MeshHeader>();
  Check(header.primitive <= static_cast<std::uint8_t>(Primitive::triangles) && header.positions % 3 == 0 &&
        (header.normals == 0 || header.normals == header.positions) && header.name <= kLongestName);
  MeshArrays mesh;
  mesh.primitive = static_cast<Primitive>(header.primitive);
  std::memcpy(mesh.color, header.color, sizeof mesh.color);
  mesh.positions = reader.Array<float>(header.positions);
  mesh.normals = reader.Array<float>(header.normals);
  mesh.indices = reader.Array<unsigned>(header.indices);
  const std::vector<char> name = reader.Array<char>(header.name);
  mesh.name.assign(name.begin(), name.end());
  const std::uint64_t vertices = header.positions / 3;
  for (const unsigned index : mesh.indices) Check(index < vertices);
  return mesh;
}

}  // namespace

bool SendModel(int fd, const Model& model) {
  const auto count = static_cast<std::uint32_t>(model.Meshes().size());
  if (!WriteAll(fd, &kModel, 1) || !WriteAll(fd, &count, sizeof count)) return false;
  for (const MeshArrays& mesh : model.Meshes()) {
    if (!SendMesh(fd, mesh)) return false;
  }
  return true;
}

bool SendFailure(int fd, const char* reason) {
  const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(std::strlen(reason), kLongestReason));
  return WriteAll(fd, &kFailure, 1) && WriteAll(fd, &length, sizeof length) && WriteAll(fd, reason, length);
}

Model ReceiveModel(int fd, const std::function<void()>& awaitData, std::size_t byteLimit) {
  Reader reader(fd, awaitData, byteLimit);
  const char kind = reader.Value<char>();
  if (kind == kFailure) {
    const auto length = reader.Value<std::uint32_t>();
    Check(length <= kLongestReason);
    std::string reason(length, '\0');
    reader.Read(reason.data(), length);
    throw LoadError(reason);
  }
  Check(kind == kModel);
  const auto count = reader.Value<std::uint32_t>();
  std::vector<MeshArrays> meshes;
  for (std::uint32_t m = 0; m < count; ++m) meshes.push_back(ReceiveMesh(reader));
  return Model(std::move(meshes));
}

}  // namespace viewer
