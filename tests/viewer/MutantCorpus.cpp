// The mutations draw only from std::mt19937 with a seed per mutant, whose sequence the
// standard fixes, so that the corpus is the same wherever it is made.
#include "MutantCorpus.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace viewertest {
namespace {

constexpr std::uint32_t kSeed = 30020;
constexpr int kMutationsPerModel = 14;

constexpr const char* kModels[] = {
    "3DS/cube_with_diffuse_texture.3DS",
    "3MF/box.3mf",
    "AC/SphereWithLight.ac",
    "AMF/test1.amf",
    "ASE/ThreeCubesGreen.ASE",
    "B3D/WusonBlitz.b3d",
    "DXF/PinkEggFromLW.dxf",
    "HMP/terrain.hmp",
    "MD2/faerie.md2",
    "MD5/SimpleCube.md5mesh",
    "MS3D/twospheres.ms3d",
    "OBJ/box.obj",
    "OFF/Cube.off",
    "PLY/cube.ply",
    "Q3D/earth.q3o",
    "SMD/triangle.smd",
    "STL/Spider_binary.stl",
    "X/test_cube_compressed.x",
    "XGL/sample_official.xgl",
    "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb",
};

constexpr const char* kMutationNames[kMutationsPerModel] = {
    "flip1", "flip2", "flip4",    "flip8",    "flip17",   "flip64",  "cut1",
    "cut2",  "cut3",  "cut-last", "count2e9", "count1e9", "int-max", "int-all-ones"};

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void FlipBits(std::string& bytes, int count, std::mt19937& random) {
  for (int i = 0; i < count; ++i) {
    const std::size_t bit = random() % (bytes.size() * 8);
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
  }
}

// The `which`-th run of digits within the first 512 bytes becomes `number`.
void LieInText(std::string& bytes, int which, const std::string& number) {
  const std::size_t end = std::min<std::size_t>(bytes.size(), 512);
  int seen = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (std::isdigit(static_cast<unsigned char>(bytes[i])) == 0) continue;
    std::size_t last = i;
    while (last < end && std::isdigit(static_cast<unsigned char>(bytes[last])) != 0) ++last;
    if (seen++ == which) {
      bytes.replace(i, last - i, number);
      return;
    }
    i = last;
  }
}

// A 32-bit little-endian count at a drawn place among the first 128 bytes.
void LieInBinary(std::string& bytes, std::uint32_t value, std::mt19937& random) {
  if (bytes.size() < 4) return;
  const std::size_t place = (random() % (std::min<std::size_t>(bytes.size(), 128) - 3)) & ~std::size_t{3};
  for (int b = 0; b < 4; ++b) bytes[place + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
}

void Mutate(std::string& bytes, int mutation, std::mt19937& random) {
  static constexpr int kFlips[] = {1, 2, 4, 8, 17, 64};
  if (bytes.empty()) return;
  if (mutation < 6) return FlipBits(bytes, kFlips[mutation], random);
  if (mutation < 9) return bytes.resize(bytes.size() * (random() % 1000) / 1000);
  switch (mutation) {
    case 9:
      return bytes.pop_back();
    case 10:
      return LieInText(bytes, 0, "2000000000");
    case 11:
      return LieInText(bytes, 1, "1000000000");
    case 12:
      return LieInBinary(bytes, 0x7FFFFFFFU, random);
    default:
      return LieInBinary(bytes, 0xFFFFFFFFU, random);
  }
}

}  // namespace

std::vector<Mutant> MutantCorpus(const std::string& modelFolder) {
  std::vector<Mutant> corpus;
  int model = 0;
  for (const char* source : kModels) {
    const std::string name = std::filesystem::path(source).filename().string();
    for (int mutation = 0; mutation < kMutationsPerModel; ++mutation) {
      corpus.push_back({name + "-" + kMutationNames[mutation], modelFolder + "/" + source, model, mutation});
    }
    ++model;
  }
  return corpus;
}

void WriteMutant(const Mutant& mutant, const std::string& path) {
  std::string bytes = Read(mutant.source);
  std::mt19937 random(kSeed + static_cast<std::uint32_t>(mutant.model * kMutationsPerModel + mutant.mutation));
  Mutate(bytes, mutant.mutation, random);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace viewertest
