// The handlers that raise, and the class descriptions that put them in the demo's place.
#include "FaultyForms.h"

#include "platform/Exceptions.h"

namespace faults {

// Describes the faulty form classes to the platform and supplies the handlers that throw. Each
// StaticClass builds its description once, on the first call, and returns that same object
// afterwards; its handler table pairs a name with the derived class's method.
const plat::ClassInfo& TRaisingCreateForm1::StaticClass() {
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TRaisingCreateForm1::FormCreate>("FormCreate"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TRaisingCreateForm1>("TForm1", {}, {}, kHandlers);
  return info;
}

void TRaisingCreateForm1::FormCreate(plat::TObject* /*sender*/) { throw plat::Exception(kCreateError); }

const plat::ClassInfo& TRaisingPaintForm1::StaticClass() {
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TRaisingPaintForm1::GL1Paint>("GL1Paint"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TRaisingPaintForm1>("TForm1", {}, {}, kHandlers);
  return info;
}

void TRaisingPaintForm1::GL1Paint(plat::TObject* sender) {
  if (!raised_) {
    // Set before the throw, since nothing after it runs; otherwise every paint would raise and the
    // scene would never be drawn.
    raised_ = true;
    throw plat::Exception(kPaintError);
  }
  TForm1::GL1Paint(sender);
}

PLAT_DEFINE_CLASS(TUndescribedForm1, plat::kReadFromDescription)

}  // namespace faults
