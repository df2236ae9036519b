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

void JoinLabels(const TOGLView& view, TOGLLabel& label) { Books()[&view].labels.push_back(&label); }

bool LeaveLabels(const TOGLView& view, TOGLLabel& label) {
  std::vector<TOGLLabel*>& labels = Books()[&view].labels;
  std::erase(labels, &label);
  return labels.empty();
}

const std::vector<TOGLLabel*>& LabelsOf(const TOGLView& view) { return Books()[&view].labels; }

std::vector<GlyphBatch>& EmptyBatches(const TOGLView& view) {
  std::vector<GlyphBatch>& batches = Books()[&view].batches;
  for (GlyphBatch& batch : batches) batch.vertices.clear();
  return batches;
}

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
