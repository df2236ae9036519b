// The pixel formats of the X11 backend: the screen's GLX FB configs that can draw RGBA to a
// window, numbered from 1 in the server's order, each attribute of a config asked of GLX
// once and kept. Through glvnd every glXGetFBConfigAttrib is a system call, and describing,
// choosing and matching formats ask for the same attributes again and again.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <map>
#include <vector>

namespace plat::x11 {

class FBConfigs {
 public:
  // Reads the screen's configs and keeps those that draw RGBA to a window through a visual.
  void Load(Display* display, int screen);
  [[nodiscard]] int Count() const { return static_cast<int>(configs_.size()); }
  [[nodiscard]] bool Empty() const { return configs_.empty(); }
  // The config of format `format`; nullptr for a number there is not.
  [[nodiscard]] GLXFBConfig Config(int format) const;
  // A GLX attribute of format `format`, 0 where GLX gives none or there is no such format.
  [[nodiscard]] int Attribute(int format, int attribute);
  // The format of a config that glXChooseFBConfig gave; 0 when it is none of ours.
  [[nodiscard]] int FormatOf(GLXFBConfig config);

 private:
  struct Kept {
    GLXFBConfig config = nullptr;
    std::map<int, int> attributes;  // those asked for so far
  };
  [[nodiscard]] int Read(GLXFBConfig config, int attribute) const;
  // The attribute, read into `kept` the first time.
  [[nodiscard]] int Known(Kept& kept, int attribute) const;
  [[nodiscard]] bool DrawsToWindows(Kept& kept) const;
  // Keeps those of `all` that draw to windows, asking each config.
  void KeepWindowConfigs(GLXFBConfig* all, int count);

  Display* display_ = nullptr;
  std::vector<Kept> configs_;
};

}  // namespace plat::x11
