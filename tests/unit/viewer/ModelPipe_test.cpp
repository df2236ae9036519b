// The model's passage from the import's process: what is sent arrives whole, a failure
// arrives as its reason, and an answer cut short or out of bounds is refused.
#include "ModelPipe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace viewer {
namespace {

constexpr std::size_t kLimit = 1 << 20;

Model Triangle(unsigned lastIndex) {
  MeshArrays mesh;
  mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  mesh.indices = {0, 1, lastIndex};
  mesh.color[0] = 0.25F;
  mesh.name = "Lid";
  std::vector<MeshArrays> meshes;
  meshes.push_back(std::move(mesh));
  return Model(std::move(meshes));
}

// A pipe with `bytes` in it and its writing end closed.
class FilledPipe {
 public:
  explicit FilledPipe(const std::string& bytes) {
    if (pipe(ends_) != 0) throw std::runtime_error("no pipe");
    if (write(ends_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("short write");
    }
    close(ends_[1]);
  }
  ~FilledPipe() { close(ends_[0]); }
  FilledPipe(const FilledPipe&) = delete;
  FilledPipe& operator=(const FilledPipe&) = delete;
  [[nodiscard]] Model Receive(std::size_t limit = kLimit) const {
    return ReceiveModel(
        ends_[0], [] {}, limit);
  }

 private:
  int ends_[2] = {-1, -1};
};

template <typename Send>
std::string BytesOf(Send send) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  EXPECT_TRUE(send(ends[1]));
  close(ends[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  return bytes;
}

std::string ModelBytes(unsigned lastIndex) {
  const Model model = Triangle(lastIndex);
  return BytesOf([&model](int fd) { return SendModel(fd, model); });
}

TEST(ModelPipe, AModelArrivesAsItWasSent) {
  const Model received = FilledPipe(ModelBytes(2)).Receive();
  const Model sent = Triangle(2);
  ASSERT_EQ(received.Meshes().size(), 1U);
  EXPECT_EQ(received.Meshes()[0].positions, sent.Meshes()[0].positions);
  EXPECT_EQ(received.Meshes()[0].normals, sent.Meshes()[0].normals);
  EXPECT_EQ(received.Meshes()[0].indices, sent.Meshes()[0].indices);
  EXPECT_EQ(received.Meshes()[0].color[0], 0.25F);
  EXPECT_EQ(received.Meshes()[0].name, "Lid");
  EXPECT_EQ(received.Triangles(), 1U);
}

TEST(ModelPipe, AFailureArrivesAsItsReason) {
  const std::string bytes = BytesOf([](int fd) { return SendFailure(fd, "import took longer than 3 s"); });
  try {
    (void)FilledPipe(bytes).Receive();
    ADD_FAILURE() << "no error";
  } catch (const LoadError& error) {
    EXPECT_STREQ(error.what(), "import took longer than 3 s");
  }
}

TEST(ModelPipe, AnAnswerCutShortOrOutOfBoundsIsRefused) {
  const std::string whole = ModelBytes(2);
  const struct {
    const char* what;
    std::string bytes;
    std::size_t limit;
  } cases[] = {
      {"empty", "", kLimit},
      {"cut in its arrays", whole.substr(0, whole.size() - 1), kLimit},
      {"an unknown kind", "X" + whole.substr(1), kLimit},
      {"an index past the vertices", ModelBytes(3), kLimit},
      {"arrays beyond the limit", whole, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW((void)FilledPipe(c.bytes).Receive(c.limit), BrokenMessage);
  }
}

}  // namespace
}  // namespace viewer
