// Views of one ContextGroup on the testing backend and recording OpenGL: one context for the
// group, each view's window bound in turn with no release between views, what a frame sets put
// back when the context passes from one view to another, the context's life with its views, and
// the views that get a context of their own instead, with the line that says why.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "OGLViewFixture.h"
#include "ScopedVariable.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"

namespace ogl::testing {
namespace {

constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Counts a view's context-life handlers and checks that each runs on that view's own window.
struct LifeCounter {
  int created = 0;
  int destroying = 0;
  int elsewhere = 0;  // handlers that ran with the context bound to another window
  void Created(plat::TObject* sender) { Count(sender, created); }
  void Destroying(plat::TObject* sender) { Count(sender, destroying); }
  void Count(plat::TObject* sender, int& counter) {
    ++counter;
    if (plat::wglGetCurrentDC() != static_cast<TOGLView*>(sender)->DeviceContext()) ++elsewhere;
  }
};

// Paints the frame and leaves the state a scene might: the projection selected and
// moved, colour material on.
struct MessyPainter {
  void Paint(plat::TObject* /*sender*/) {
    glMatrixMode(GL_PROJECTION);
    glTranslatef(1.0F, 2.0F, 3.0F);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.5F, 0.25F, 0.0F);
  }
};

class OGLViewContextGroupTest : public OGLViewTest {
 protected:
  OGLViewContextGroupTest() : camera(new TOGLCamera(form)) {}

  // A view of the form in `group`, not yet placed on it: once the form's window exists,
  // placing a view makes its window, and a later change of group would make it again.
  TOGLView* Unplaced(const char* name, const char* group) {
    auto* made = new TOGLView(form);
    made->SetBounds(8, 8, 297, 249);
    made->SetName(name);
    made->SetContextGroup(group);
    return made;
  }

  // A view on the form in `group`, on the camera, with its window and context.
  TOGLView* GroupView(const char* name, const char* group) {
    TOGLView* made = Unplaced(name, group);
    made->SetParent(form);
    made->SetOnPaint(plat::TNotifyEvent::Bind<&MessyPainter::Paint>(&painter));
    made->SetFollowCamera(true);
    made->SetCamera(camera);
    return made;
  }

  // Both views in `group`, in place of those there were.
  void MakePair(const char* group) {
    Free(view);
    if (second != nullptr) Free(second);
    view = GroupView("GL1", group);
    second = GroupView("GL2", group);
  }

  // One pass of the loop over every view that asked for a frame; the calls it made.
  std::vector<std::string> Pass(std::vector<TOGLView*> views) {
    for (TOGLView* v : views) v->Redraw();
    ClearLog();
    form->Show();
    const auto pending = [&] {
      for (TOGLView* v : views) {
        if (backend().Window(v->WindowHandle())->update.Pending()) return true;
      }
      return false;
    };
    while (pending()) backend().ProcessNextMessage();
    return log();
  }

  // The OpenGL calls of one view's paint request.
  static std::vector<std::string> GLCallsOf(const std::vector<std::string>& calls, const TOGLView& target) {
    const std::string window = std::to_string(target.WindowHandle());
    std::vector<std::string> gl;
    for (const std::string& call :
         Between(calls, "BeginPaint(" + window + ") -> " + std::to_string(target.DeviceContext()),
                 "EndPaint(" + window + ")")) {
      if (call.starts_with("gl")) gl.push_back(call);
    }
    return gl;
  }

  TOGLCamera* camera;
  TOGLView* second = nullptr;
  MessyPainter painter;
};

TEST_F(OGLViewContextGroupTest, ViewsOfOneGroupDrawWithOneContextAndOthersWithTheirOwn) {
  struct Case {
    const char* first;
    const char* second;
    bool shared;
  };
  for (const Case c :
       {Case{"grid", "grid", true}, Case{"", "", false}, Case{"grid", "other", false}, Case{"grid", "", false}}) {
    Free(view);
    if (second != nullptr) Free(second);
    ClearLog();
    view = GroupView("GL1", c.first);
    second = GroupView("GL2", c.second);
    ASSERT_TRUE(view->HasRenderContext() && second->HasRenderContext());
    EXPECT_EQ(view->RenderContext() == second->RenderContext(), c.shared) << c.first << "/" << c.second;
    EXPECT_EQ(Containing(log(), "wglCreateContext").size(), c.shared ? 1U : 2U) << c.first << "/" << c.second;
    EXPECT_EQ(backend().LiveContexts(), c.shared ? 1 : 2) << c.first << "/" << c.second;
  }
}

TEST_F(OGLViewContextGroupTest, APassBindsEachViewsWindowInTurnWithNoReleaseBetweenThem) {
  MakePair("grid");
  const plat::HGLRC context = view->RenderContext();
  const std::vector<std::string> pass = Pass({view, second});
  EXPECT_EQ(Containing(pass, std::vector<std::string>{"wglMakeCurrent", "SwapBuffers"}),
            (std::vector<std::string>{
                "wglMakeCurrent(" + std::to_string(view->DeviceContext()) + ", " + std::to_string(context) + ")",
                "SwapBuffers(" + std::to_string(view->DeviceContext()) + ")",
                "wglMakeCurrent(" + std::to_string(second->DeviceContext()) + ", " + std::to_string(context) + ")",
                "SwapBuffers(" + std::to_string(second->DeviceContext()) + ")"}));
  // The context stays on the window it drew last, where a frame of that view finds it.
  EXPECT_EQ(plat::wglGetCurrentDC(), second->DeviceContext());
  EXPECT_EQ(Containing(Pass({second}), "wglMakeCurrent"), std::vector<std::string>{});
}

TEST_F(OGLViewContextGroupTest, EachFrameIsTheViewsOwnFrameOnceWhatTheLastViewsFrameSetIsPutBack) {
  MakePair("");
  const std::vector<std::string> own = GLCallsOf(Pass({view, second}), *second);
  MakePair("grid");
  const std::vector<std::string> shared = GLCallsOf(Pass({view, second}), *second);
  ASSERT_GT(shared.size(), own.size());
  const std::vector<std::string> reset(shared.begin(), shared.end() - static_cast<std::ptrdiff_t>(own.size()));
  EXPECT_EQ(std::vector<std::string>(shared.end() - static_cast<std::ptrdiff_t>(own.size()), shared.end()), own);
  EXPECT_EQ(reset.front(), "glViewport(0, 0, 297, 249)");
  // A view that draws again after itself finds its own state: its frame is the one it has alone.
  EXPECT_EQ(GLCallsOf(Pass({second}), *second), own);
}

TEST_F(OGLViewContextGroupTest, AViewJoiningAfterAnotherHasDrawnStartsFromTheStateOfANewContext) {
  Free(view);
  view = Unplaced("GL1", "grid");
  view->SetParent(form);
  view->SetLighting(true);
  view->SetCamera(camera);
  view->SetOnPaint(plat::TNotifyEvent::Bind<&MessyPainter::Paint>(&painter));
  Pass({view});
  ASSERT_TRUE(plat::testing::IsEnabled(GL_DEPTH_TEST));
  struct Seen {
    bool depthTest = true, lighting = true, light0 = true;
    GLenum matrixMode = 0;
    std::array<float, 16> projection{}, modelView{};
    std::array<float, 4> color{};
    void Created(plat::TObject* /*sender*/) {
      depthTest = plat::testing::IsEnabled(GL_DEPTH_TEST);
      lighting = plat::testing::IsEnabled(GL_LIGHTING);
      light0 = plat::testing::IsEnabled(GL_LIGHT0);
      matrixMode = plat::testing::MatrixMode();
      projection = plat::testing::ProjectionMatrix();
      modelView = plat::testing::ModelViewMatrix();
      color = plat::testing::CurrentColor();
    }
  } seen;
  auto* joining = Unplaced("GL2", "grid");
  joining->SetOnContextCreated(plat::TNotifyEvent::Bind<&Seen::Created>(&seen));
  joining->SetParent(form);
  joining->HandleNeeded();
  ASSERT_EQ(joining->RenderContext(), view->RenderContext());
  EXPECT_FALSE(seen.depthTest);
  EXPECT_FALSE(seen.lighting);
  EXPECT_FALSE(seen.light0);
  EXPECT_EQ(seen.matrixMode, static_cast<GLenum>(GL_MODELVIEW));
  EXPECT_EQ(seen.projection, kIdentity);
  EXPECT_EQ(seen.modelView, kIdentity);
  EXPECT_EQ(seen.color, (std::array<float, 4>{1, 1, 1, 1}));
  // What the scene set beyond the frame is the group's: it carries over.
  EXPECT_TRUE(plat::testing::IsEnabled(GL_COLOR_MATERIAL));
}

TEST_F(OGLViewContextGroupTest, EachViewHearsOfTheContextOnceAndTheContextGoesWithTheLastView) {
  Free(view);
  LifeCounter first;
  LifeCounter last;
  view = Unplaced("GL1", "grid");
  second = Unplaced("GL2", "grid");
  for (auto [v, counter] : {std::pair{view, &first}, std::pair{second, &last}}) {
    v->SetOnContextCreated(plat::TNotifyEvent::Bind<&LifeCounter::Created>(counter));
    v->SetOnContextDestroying(plat::TNotifyEvent::Bind<&LifeCounter::Destroying>(counter));
    v->SetParent(form);
    v->HandleNeeded();
  }
  Pass({view, second});
  EXPECT_EQ(first.created, 1);
  EXPECT_EQ(last.created, 1);
  const plat::HGLRC context = second->RenderContext();
  ClearLog();
  Free(view);
  EXPECT_EQ(first.destroying, 1);
  EXPECT_EQ(Containing(log(), "wglDeleteContext"), std::vector<std::string>{});
  EXPECT_EQ(backend().LiveContexts(), 1);
  EXPECT_EQ(Containing(Pass({second}), "SwapBuffers"), std::vector<std::string>{"SwapBuffers(1003)"});
  ClearLog();
  Free(second);
  second = nullptr;
  EXPECT_EQ(last.destroying, 1);
  EXPECT_EQ(Containing(log(), "wglDeleteContext"),
            std::vector<std::string>{"wglDeleteContext(" + std::to_string(context) + ")"});
  EXPECT_EQ(backend().LiveContexts(), 0);
  EXPECT_EQ(first.elsewhere + last.elsewhere, 0);
  // The group begins again with the next view.
  view = GroupView("GL3", "grid");
  EXPECT_TRUE(view->SharesContext());
  EXPECT_EQ(backend().LiveContexts(), 1);
}

TEST_F(OGLViewContextGroupTest, AViewThatCannotJoinGetsAContextOfItsOwnAndSaysWhy) {
  struct Case {
    const char* name;
    void (*differ)(plat::testing::TestingBackend&, TOGLView&, TOGLView&);
    const char* reason;
  };
  const Case cases[] = {
      {"format", [](auto&, TOGLView&, TOGLView& v) { v.SetSwapInterval(0); },
       "its format differs from the group's context"},
      {"fallback", [](auto&, TOGLView&, TOGLView& v) { v.SetFormatFallback(true); },
       "its format differs from the group's context"},
      {"debug",
       [](auto&, TOGLView& a, TOGLView& v) {
         // Without GL_KHR_debug in the testing backend, so that the context is made at all.
         for (TOGLView* each : {&a, &v}) {
           each->SetDebugContext(true);
           each->SetFormatFallback(true);
         }
       },
       "a debug context is not shared"},
      {"binding", [](auto& b, TOGLView&, TOGLView&) { b.Fail().makeCurrent = true; },
       "the group's context cannot be made current on its window"},
  };
  const ScopedVariable on("OGL_REPORT_REFUSALS", "1");
  for (const Case& c : cases) {
    Free(view);
    view = Unplaced("GL1", "grid");
    auto* other = Unplaced("GL2", "grid");
    c.differ(backend(), *view, *other);
    view->SetParent(form);
    view->HandleNeeded();
    ::testing::internal::CaptureStderr();
    other->SetParent(form);
    other->HandleNeeded();
    const std::string said = ::testing::internal::GetCapturedStderr();
    backend().Fail() = {};
    EXPECT_EQ(said, std::string("ogl: GL2: ContextGroup \"grid\": ") + c.reason + "; a context of its own\n") << c.name;
    EXPECT_TRUE(other->HasRenderContext()) << c.name;
    EXPECT_FALSE(other->SharesContext()) << c.name;
    EXPECT_NE(other->RenderContext(), view->RenderContext()) << c.name;
    EXPECT_EQ(other->RenderContextError(), "") << c.name;
    Free(other);
  }
}

}  // namespace
}  // namespace ogl::testing
