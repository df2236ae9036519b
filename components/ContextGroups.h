// The rendering contexts that views of one ContextGroup share: one per group name, with the
// request it was made for, the views drawing with it and the view whose frame used it last.
// Every view lives on the loop's one thread, so the books take no lock.
#pragma once

#include <string>
#include <vector>

#include "OGLFormat.h"
#include "platform/Types.h"

namespace ogl {

class TOGLView;

struct TSharedContext {
  std::string Group;
  plat::HGLRC Context = 0;
  // What a view must ask for to join: the request, the fallback, the context whose lists it
  // shares (0 for none) and the pixel format of the drawable it was made on.
  TOGLFormat Request;
  bool FormatFallback = false;
  plat::HGLRC ShareLists = 0;
  int PixelFormat = 0;
  // In the order they joined.
  std::vector<const TOGLView*> Views;
  // Whose state the context holds; nullptr when that view has gone.
  const TOGLView* LastUser = nullptr;
};

// The group's context, or nullptr while no view of the group has one.
TSharedContext* FindSharedContext(const std::string& group);
// Books the context that the group's first view made; the entry stays where it is until the
// last view leaves.
TSharedContext& AddSharedContext(TSharedContext context);
// Takes `view` off the context; true when it was the last, and the entry is gone: the caller
// then deletes the context.
bool LeaveSharedContext(TSharedContext& context, const TOGLView* view);

}  // namespace ogl
