// The view takes input as every control does: a drag reaches its handlers with the view's
// coordinates and asks for no frame, and it takes the focus on a press only when a program
// gives it TabStop, as the class library's custom controls do.
#include <gmock/gmock.h>

#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

using ::testing::ElementsAre;

class OGLViewInputTest : public OGLViewTest {
 public:
  void Moved(plat::TObject* /*sender*/, plat::TShiftState shift, int x, int y) {
    moves.push_back(plat::TPoint{x, y});
    shifts.push_back(shift);
  }

 protected:
  void Drag(plat::TMouseMoveEvent move) {
    view->SetOnMouseMove(move);
    backend().MovePointer(view->WindowHandle(), 10, 20);
    backend().PressButton(plat::mbLeft, true);
    backend().At(backend().Now() + 1, [this] {
      backend().MovePointer(form->WindowHandle(), 400, 300);
      backend().PressButton(plat::mbLeft, false);
    });
    backend().At(backend().Now() + 2, [this] { backend().PostQuitMessage(0); });
    while (backend().ProcessNextMessage()) {
    }
  }

  std::vector<plat::TPoint> moves;
  std::vector<plat::TShiftState> shifts;
};

TEST_F(OGLViewInputTest, ADragReachesTheViewsHandlersAndAsksForNoFrame) {
  ShowView();
  Drag(plat::TMouseMoveEvent::Bind<&OGLViewInputTest::Moved>(this));
  EXPECT_THAT(moves, ElementsAre(plat::TPoint{10, 20}, plat::TPoint{392, 292})) << "outside the view, in its pixels";
  EXPECT_THAT(shifts, ElementsAre(0U, plat::ssLeft));
  EXPECT_EQ(Redraws(), 0);
  EXPECT_TRUE(Containing(log(), "Paint(").empty());
}

TEST_F(OGLViewInputTest, APressFocusesTheViewOnlyWhenItHasTabStop) {
  ShowView();
  EXPECT_FALSE(view->TabStop());
  Drag({});
  EXPECT_FALSE(view->Focused());
  view->SetTabStop(true);
  Drag({});
  EXPECT_TRUE(view->Focused());
}

}  // namespace
}  // namespace ogl::testing
