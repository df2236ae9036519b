// DefineSingle: the one way the classes register a single-precision extra value.
#include "platform/Filer.h"

namespace plat {

void DefineSingle(TFiler& filer, std::string_view name, float& field) {
  filer.DefineProperty(
      name, [&field](TReader& reader) { field = reader.ReadSingle(); },
      [&field](TWriter& writer) { writer.WriteSingle(field); }, true);
}

}  // namespace plat
