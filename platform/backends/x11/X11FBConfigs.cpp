// The X11 backend's pixel formats: the screen's window configs, read once, and each
// attribute of one asked of GLX the first time it is needed.
#include "X11FBConfigs.h"

#include <set>
#include <utility>

// GLX and Xlib as the backend calls them.
#include "X11Backend.h"

namespace plat::x11 {

// GLX chooses the window configs in one call, where asking each of the screen's configs
// for its drawable and render types costs a call per config and attribute; the formats keep
// the server's order all the same. Stereo and transparent configs stay in, as GLX's choice
// would otherwise leave them out; overlay planes (GLX_LEVEL other than 0) are no window's
// main plane. A window config has a visual (GLX 1.3). The configs that GLX chooses are the
// screen's own; were one of them not, each config is asked as before.
void FBConfigs::Load(Display* display, int screen) {
  display_ = display;
  configs_.clear();
  int count = 0;
  GLXFBConfig* all = glXGetFBConfigs(display, screen, &count);
  const int wanted[] = {GLX_X_RENDERABLE,
                        True,
                        GLX_DRAWABLE_TYPE,
                        GLX_WINDOW_BIT,
                        GLX_RENDER_TYPE,
                        GLX_RGBA_BIT,
                        GLX_STEREO,
                        static_cast<int>(GLX_DONT_CARE),
                        GLX_TRANSPARENT_TYPE,
                        static_cast<int>(GLX_DONT_CARE),
                        None};
  int chosenCount = 0;
  GLXFBConfig* chosen = glXChooseFBConfig(display, screen, wanted, &chosenCount);
  const std::set<GLXFBConfig> windowConfigs(chosen, chosen + (chosen != nullptr ? chosenCount : 0));
  for (int i = 0; i < count; ++i) {
    if (windowConfigs.contains(all[i])) configs_.push_back(Kept{all[i], {}});
  }
  if (configs_.size() != windowConfigs.size()) KeepWindowConfigs(all, count);
  if (chosen != nullptr) XFree(chosen);
  if (all != nullptr) XFree(all);
}

void FBConfigs::KeepWindowConfigs(GLXFBConfig* all, int count) {
  configs_.clear();
  for (int i = 0; i < count; ++i) {
    Kept candidate{all[i], {}};
    if (DrawsToWindows(candidate)) configs_.push_back(std::move(candidate));
  }
}

// What every format of ours is; the attributes read here stay with the kept ones.
bool FBConfigs::DrawsToWindows(Kept& kept) const {
  return (Known(kept, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) != 0 && (Known(kept, GLX_RENDER_TYPE) & GLX_RGBA_BIT) != 0 &&
         Known(kept, GLX_X_RENDERABLE) != 0 && Known(kept, GLX_VISUAL_ID) != 0;
}

GLXFBConfig FBConfigs::Config(int format) const {
  if (format < 1 || format > Count()) return nullptr;
  return configs_[static_cast<std::size_t>(format - 1)].config;
}

int FBConfigs::Attribute(int format, int attribute) {
  if (format < 1 || format > Count()) return 0;
  return Known(configs_[static_cast<std::size_t>(format - 1)], attribute);
}

// The configs that glXChooseFBConfig gives are the screen's own, so a pointer finds its
// format without asking GLX; the config's id is asked only for one that no pointer matches.
int FBConfigs::FormatOf(GLXFBConfig config) {
  for (int format = 1; format <= Count(); ++format) {
    if (Config(format) == config) return format;
  }
  const int id = Read(config, GLX_FBCONFIG_ID);
  for (int format = 1; format <= Count(); ++format) {
    if (Attribute(format, GLX_FBCONFIG_ID) == id) return format;
  }
  return 0;
}

int FBConfigs::Read(GLXFBConfig config, int attribute) const {
  int value = 0;
  return glXGetFBConfigAttrib(display_, config, attribute, &value) == Success ? value : 0;
}

int FBConfigs::Known(Kept& kept, int attribute) const {
  const auto [it, added] = kept.attributes.try_emplace(attribute, 0);
  if (added) it->second = Read(kept.config, attribute);
  return it->second;
}

}  // namespace plat::x11
