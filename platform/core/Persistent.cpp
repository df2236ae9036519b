// TPersistent: the copy hooks and the empty set of extra values.
#include "platform/Persistent.h"

#include <string>

#include "platform/Exceptions.h"

namespace plat {

// Lets either side of an assignment supply the conversion. A class handles the sources it knows in
// its own CopyFrom and leaves others to the one here, which asks the source's CopyTo; if that is
// not overridden either, an EConvertError names both classes.
const ClassInfo& TPersistent::StaticClass() {
  static const ClassInfo info = DescribeClass<TPersistent>("TPersistent", {});
  return info;
}

void TPersistent::CopyTo(TPersistent* target) const {
  // A null target has no class to ask for its name.
  const std::string targetName = target != nullptr ? std::string(target->ClassType().name) : "nil";
  throw EConvertError("Cannot assign a " + std::string(ClassType().name) + " to a " + targetName);
}

void TPersistent::DefineExtraValues(TFiler& /*filer*/) {}

void TPersistent::CopyFrom(const TPersistent* source) {
  // Checked first, since the next step calls a method on the source.
  if (source == nullptr) throw EConvertError("Cannot assign nil to a " + std::string(ClassType().name));
  source->CopyTo(this);
}

}  // namespace plat
