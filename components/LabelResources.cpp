// The views' label objects, kept by view so that labels of one view share them.
#include "LabelResources.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/OpenGL.h"

namespace ogl::label {

namespace {

struct Texture {
  GLuint name = 0;
  unsigned version = 0;  // of the atlas when it was last uploaded
};

struct ViewObjects {
  std::map<const text::TGlyphFont*, Texture> textures;
  std::unique_ptr<TLabelProgram> program;
  bool programRefused = false;
  std::vector<TOGLLabel*> labels;  // that name the view
  std::vector<GlyphBatch> batches;
  std::optional<FrameKey> madeFor;  // the frame the batches were made for; none when stale
  unsigned version = 0;
};

std::map<const TOGLView*, ViewObjects>& Books() {
  static std::map<const TOGLView*, ViewObjects> books;
  return books;
}

// A core profile has neither GL_ALPHA nor GL_CLAMP's border; GL_RED and the edge clamp are
// its names for the same.
constexpr GLenum kRed = 0x1903;
constexpr GLenum kRed8 = 0x8229;
constexpr GLint kClampToEdge = 0x812F;

// Nearest sampling: each glyph lies on whole pixels, one texel a pixel.
void MakeTexture(Texture& texture, bool coreProfile) {
  glGenTextures(1, &texture.name);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const GLint wrap = coreProfile ? kClampToEdge : GL_CLAMP;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Upload(const text::TGlyphAtlas& atlas, bool coreProfile) {
  const GLenum format = coreProfile ? kRed : GL_ALPHA;
  const auto internal = static_cast<GLint>(coreProfile ? kRed8 : GL_ALPHA8);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, atlas.Side(), atlas.Side(), 0, format, GL_UNSIGNED_BYTE,
               atlas.Pixels().data());
}

}  // namespace

unsigned AtlasTexture(const TOGLView& view, const text::TGlyphFont& font, bool coreProfile) {
  Texture& texture = Books()[&view].textures[&font];
  const text::TGlyphAtlas& atlas = font.Atlas();
  if (texture.name == 0) {
    MakeTexture(texture, coreProfile);
    Upload(atlas, coreProfile);
    texture.version = atlas.Version();
    return texture.name;
  }
  glBindTexture(GL_TEXTURE_2D, texture.name);
  if (texture.version != atlas.Version()) {
    Upload(atlas, coreProfile);
    texture.version = atlas.Version();
  }
  return texture.name;
}

TLabelProgram* LabelProgramFor(const TOGLView& view, std::string& error) {
  ViewObjects& objects = Books()[&view];
  if (objects.program == nullptr && !objects.programRefused) {
    objects.program = TLabelProgram::Make(error);
    objects.programRefused = objects.program == nullptr;
  }
  return objects.program.get();
}

void JoinLabels(const TOGLView& view, TOGLLabel& label) {
  ViewObjects& objects = Books()[&view];
  objects.labels.push_back(&label);
  objects.madeFor.reset();
}

bool LeaveLabels(const TOGLView& view, TOGLLabel& label) {
  ViewObjects& objects = Books()[&view];
  std::erase(objects.labels, &label);
  objects.madeFor.reset();
  return objects.labels.empty();
}

const std::vector<TOGLLabel*>& LabelsOf(const TOGLView& view) { return Books()[&view].labels; }

void MarkLabelsStale(const TOGLView& view) { Books()[&view].madeFor.reset(); }

std::vector<GlyphBatch>& FrameBatches(const TOGLView& view, const FrameKey& key, bool& remake) {
  ViewObjects& objects = Books()[&view];
  remake = objects.madeFor != key;
  if (remake) {
    for (GlyphBatch& batch : objects.batches) batch.vertices.clear();
    objects.madeFor = key;
    ++objects.version;
  }
  return objects.batches;
}

unsigned BatchesVersion(const TOGLView& view) { return Books()[&view].version; }

// The labels that name the view stay counted: a new context gets new objects.
void ReleaseLabelObjects(const TOGLView& view) {
  const auto found = Books().find(&view);
  if (found == Books().end()) return;
  ViewObjects& objects = found->second;
  for (auto& [font, texture] : objects.textures) glDeleteTextures(1, &texture.name);
  if (objects.program != nullptr) objects.program->Release();
  ForgetLabelObjects(view);
}

void ForgetLabelObjects(const TOGLView& view) {
  const auto found = Books().find(&view);
  if (found == Books().end()) return;
  std::vector<TOGLLabel*> labels = std::move(found->second.labels);
  found->second = ViewObjects{};
  found->second.labels = std::move(labels);
}

void ForgetLabelView(const TOGLView& view) { Books().erase(&view); }

}  // namespace ogl::label
