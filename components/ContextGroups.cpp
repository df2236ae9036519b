// The books of the contexts that views of one ContextGroup share (ContextGroups.h).
#include "ContextGroups.h"

#include <map>
#include <utility>

namespace ogl {
namespace {

// A map keeps its entries in place, so a view may hold on to its group's.
std::map<std::string, TSharedContext>& Groups() {
  static std::map<std::string, TSharedContext> groups;
  return groups;
}

}  // namespace

TSharedContext* FindSharedContext(const std::string& group) {
  const auto it = Groups().find(group);
  return it == Groups().end() ? nullptr : &it->second;
}

TSharedContext& AddSharedContext(TSharedContext context) {
  std::string group = context.Group;
  return Groups().insert_or_assign(std::move(group), std::move(context)).first->second;
}

bool LeaveSharedContext(TSharedContext& context, const TOGLView* view) {
  std::erase(context.Views, view);
  if (context.LastUser == view) context.LastUser = nullptr;
  if (!context.Views.empty()) return false;
  Groups().erase(context.Group);
  return true;
}

}  // namespace ogl
