// The view's context format beyond its old request, on the testing backend: what each
// setting asks the system for, what a refusal says and what FormatFallback takes instead,
// the format read back, re-creating the window when a setting changes, the events with the
// context current, debug output, sharing and the core-profile frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "OGLViewFixture.h"
#include "platform/Description.h"

namespace ogl::testing {
namespace {

using plat::testing::GLLimits;

// Whether the attribute list has `name` with `value`.
bool Has(const std::vector<int>& list, int name, int value) {
  // Names sit at even places with their values after them. A list that ends in a lone 0, such as
  // {name, 4, 0}, stops at i = 2 because 3 < 3 fails, so that last element is not taken for a name
  // without a value.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    // The first pair with the name decides. A second pair of the same name further on is not
    // looked at, even if its value would match.
    if (list[i] == name) return list[i + 1] == value;
  }
  return false;
}

using OGLViewFormatTest = OGLViewTest;

// What ActualFormat says after a fallback.
struct Given {
  int samples;
  bool srgb;
  // One number keeps the comparison to a single check: 4.5 becomes 4 * 10 + 5 = 45. This stays
  // unambiguous as long as the minor version is below 10.
  int version;  // major * 10 + minor
  TContextProfile profile;
};

// One row of the refusal table. The lambdas capture nothing, so they convert to plain function
// pointers and the table can be a constant at namespace scope.
struct Request {
  const char* name;
  void (*ask)(TOGLView&);
  void (*limit)(GLLimits&);
  const char* refusal;  // RenderContextError without FormatFallback
  Given fallenBack;     // with it
};

// The limit of each row lies below what the row asks for, and the fallback keeps what can still be
// had: 16 samples against a limit of 4 become 4, while a refused sRGB or stencil request leaves a
// plain 4.5 compatibility context.
const Request kRefused[] = {
    {"samples",
     [](TOGLView& v) { v.SetSamples(16); },
     [](GLLimits& l) { l.maxSamples = 4; },
     "no pixel format with 16 samples",
     {4, false, 45, cpCompatibility}},
    {"sRGB",
     [](TOGLView& v) { v.SetSRGB(true); },
     [](GLLimits& l) { l.srgb = false; },
     "no sRGB-capable pixel format",
     {0, false, 45, cpCompatibility}},
    {"stencil",
     [](TOGLView& v) { v.SetStencilBits(16); },
     [](GLLimits& l) { l.maxStencilBits = 8; },
     "no pixel format with 16 stencil bits",
     {0, false, 45, cpCompatibility}},
    {"version",
     [](TOGLView& v) {
       // Asks for 4.6 where the row's limit is 45. The fallback gives up the minor version and
       // keeps the core profile, so the result is 4.5 core and not a compatibility context.
       v.SetContextMajor(4);
       v.SetContextMinor(6);
       v.SetContextProfile(cpCore);
     },
     [](GLLimits& l) { l.maxCoreVersion = 45; },
     "GL 4.6 core profile not available: 4.5",
     {0, false, 45, cpCore}},
    {"compatibility version",
     [](TOGLView& v) {
       // The profile is left at its default, which the refusal names as compatibility. The
       // fallback goes down to 3.0, below the version asked for.
       v.SetContextMajor(3);
       v.SetContextMinor(3);
     },
     [](GLLimits& l) { l.maxCompatibilityVersion = 30; },
     "GL 3.3 compatibility profile not available: 3.0",
     {0, false, 30, cpCompatibility}},
};

TEST_F(OGLViewFormatTest, ARefusedRequestFailsSayingWhatWasRefusedAndFallsBackOnlyWhenAllowed) {
  // Each of the five rows runs twice, first refused and then with the fallback, each time on a new
  // view. That makes ten views, of which five end up with a context.
  for (const Request& r : kRefused) {
    for (const bool fallback : {false, true}) {
      // The limits belong to the backend and outlive a round. Without this reset the 4-sample
      // limit of the first row would still hold in the rows after it.
      backend().Limits() = GLLimits{};
      r.limit(backend().Limits());
      // The form owns the view, so it stays alive when the round ends. The counts after the loops
      // rely on this.
      TOGLView* subject = new TOGLView(form);
      subject->SetParent(form);
      r.ask(*subject);
      subject->SetFormatFallback(fallback);
      // The window and its context have to be made after the limits, the request and the fallback
      // flag are set, because this is where the request meets the limits.
      subject->HandleNeeded();
      const std::string what = std::string(r.name) + (fallback ? " with fallback" : "");
      if (!fallback) {
        EXPECT_FALSE(subject->HasRenderContext()) << what;
        EXPECT_EQ(subject->RenderContextError(), r.refusal) << what;
        // Without a context there is no format to report, and a major version of 0 stands for
        // that.
        EXPECT_EQ(subject->ActualFormat().ContextMajor, 0) << what;
        continue;
      }
      // This check ends the test at once when there is no context, because the comparisons below
      // would then read an empty format and hide the error text.
      ASSERT_TRUE(subject->HasRenderContext()) << what << ": " << subject->RenderContextError();
      const TOGLFormat actual = subject->ActualFormat();
      EXPECT_EQ(actual.Samples, r.fallenBack.samples) << what;
      EXPECT_EQ(actual.SRGB, r.fallenBack.srgb) << what;
      EXPECT_EQ(actual.ContextMajor * 10 + actual.ContextMinor, r.fallenBack.version) << what;
      EXPECT_EQ(actual.ContextProfile, r.fallenBack.profile) << what;
    }
  }
  // Every refused context that was tried on the way is gone again.
  EXPECT_EQ(backend().LiveContexts(), 5);
  // Five rows with one successful run each give 5. The refused views have given their device
  // contexts back, and the fixture's own view adds none because nothing here asks for its window.
  EXPECT_EQ(backend().TakenDCs(), 5);
}

TEST_F(OGLViewFormatTest, MultisamplingIsAskedForByAttributesAndReadBack) {
  // The settings are made before the window exists, so the first window already has them. That is
  // why the handles below are still the first ones, window 2 and context 2001.
  view->SetSamples(4);
  view->SetStencilBits(8);
  view->SetAlphaBits(8);
  view->HandleNeeded();
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  const std::vector<int>& asked = backend().LastFormatRequest();
  EXPECT_TRUE(Has(asked, plat::WGL_SAMPLE_BUFFERS_ARB, 1));
  EXPECT_TRUE(Has(asked, plat::WGL_SAMPLES_ARB, 4));
  // The colour and depth bits were not set in this test. Their defaults go into the attribute list
  // too, since a request by attributes has to describe the whole format.
  EXPECT_TRUE(Has(asked, plat::WGL_COLOR_BITS_ARB, 24));
  EXPECT_TRUE(Has(asked, plat::WGL_DEPTH_BITS_ARB, 32));
  EXPECT_TRUE(Has(asked, plat::WGL_DOUBLE_BUFFER_ARB, 1));
  EXPECT_EQ(backend().Window(kViewWindow)->pixelFormat, 2) << "the display's own format is number 1";
  // The pixel format alone differs: the context is made as before.
  EXPECT_EQ(Containing(log(), "wglCreateContext"), std::vector<std::string>{"wglCreateContext(1002) -> 2001"});
  const TOGLFormat actual = view->ActualFormat();
  EXPECT_EQ(actual.Samples, 4);
  EXPECT_EQ(actual.StencilBits, 8);
  EXPECT_EQ(actual.AlphaBits, 8);
  EXPECT_EQ(actual.DepthBits, 32);
  EXPECT_TRUE(actual.DoubleBuffered);
  // The format is read from a live context, which has to be current for that. Leaving it current
  // would change what later code in the same thread draws into.
  EXPECT_EQ(backend().CurrentContext(), 0U) << "reading it back leaves no context current";
}

TEST_F(OGLViewFormatTest, ACoreProfileIsAskedForByVersionAndProfileAndReadBack) {
  view->SetContextMajor(3);
  view->SetContextMinor(3);
  view->SetContextProfile(cpCore);
  view->HandleNeeded();
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  // The whole list is compared, so an extra pair fails the test as well. With debugging off, for
  // instance, no flags entry may appear.
  EXPECT_EQ(backend().LastContextRequest(),
            (std::vector<int>{plat::WGL_CONTEXT_MAJOR_VERSION_ARB, 3, plat::WGL_CONTEXT_MINOR_VERSION_ARB, 3,
                              plat::WGL_CONTEXT_PROFILE_MASK_ARB, plat::WGL_CONTEXT_CORE_PROFILE_BIT_ARB}));
  EXPECT_TRUE(Containing(log(), "wglChoosePixelFormatARB").empty()) << "the pixel format is the old request's";
  const TOGLFormat actual = view->ActualFormat();
  EXPECT_EQ(actual.ContextProfile, cpCore);
  // A system may answer a request for 3.3 with a later version, so this sets a lower bound: 3.3
  // gives 33 and 4.5 gives 45, and both pass.
  EXPECT_GE(actual.ContextMajor * 10 + actual.ContextMinor, 33);
  EXPECT_FALSE(actual.DebugContext);
}

TEST_F(OGLViewFormatTest, RequestsThatCannotBeAskedForSaySo) {
  struct Case {
    void (*ask)(TOGLView&);
    void (*limit)(GLLimits&);
    const char* error;
  };
  // None of these cases sets FormatFallback, so a request that cannot be put to the system ends
  // with an error and without a context.
  const Case cases[] = {
      {[](TOGLView& v) { v.SetSamples(4); }, [](GLLimits& l) { l.pixelFormatARB = false; },
       "the system cannot choose a pixel format by its attributes (no WGL_ARB_pixel_format)"},
      {[](TOGLView& v) {
         // Version 3.1 with a core profile contradicts itself, because profiles begin with 3.2.
         // The view refuses it without any limit on the backend, which is why the limit of this
         // case does nothing.
         v.SetContextMajor(3);
         v.SetContextMinor(1);
         v.SetContextProfile(cpCore);
       },
       [](GLLimits&) {}, "a core profile is GL 3.2 or later, not GL 3.1"},
      {[](TOGLView& v) { v.SetSwapInterval(-1); }, [](GLLimits& l) { l.swapControlTear = false; },
       "swap interval -1 not available: no swap interval -1"},
      {[](TOGLView& v) {
         // A version alone is enough to need the newer way of creating a context. The profile in
         // the message is the default one.
         v.SetContextMajor(3);
         v.SetContextMinor(3);
       },
       [](GLLimits& l) { l.createContextARB = false; },
       "GL 3.3 compatibility profile cannot be asked for (no WGL_ARB_create_context_profile)"},
  };
  for (const Case& c : cases) {
    // Starts each case from full abilities, so that an extension switched off for one case is not
    // missing in the next.
    backend().Limits() = GLLimits{};
    c.limit(backend().Limits());
    TOGLView* subject = NewView();
    c.ask(*subject);
    subject->HandleNeeded();
    EXPECT_FALSE(subject->HasRenderContext()) << c.error;
    EXPECT_EQ(subject->RenderContextError(), c.error);
  }
  // The four views still exist here, but a failed set-up has to give back whatever it took on the
  // way, the device context included.
  EXPECT_EQ(backend().LiveContexts(), 0);
  EXPECT_EQ(backend().TakenDCs(), 0);
}

TEST_F(OGLViewFormatTest, TheSwapIntervalIsSetWithTheContextCurrentAndReadBack) {
  backend().Limits().swapControlTear = true;
  for (const int interval : {0, 1, -1, 2}) {
    // Set before the view is placed on the form, whose window exists already.
    auto* subject = new TOGLView(form);
    subject->SetSwapInterval(interval);
    ClearLog();
    subject->SetParent(form);
    subject->HandleNeeded();
    EXPECT_EQ(
        Containing(log(), std::vector<std::string>{"wglSwapIntervalEXT", "wglMakeCurrent"}),
        (std::vector<std::string>{"wglMakeCurrent(" + std::to_string(subject->DeviceContext()) + ", " +
                                      std::to_string(subject->RenderContext()) + ")",
                                  "wglSwapIntervalEXT(" + std::to_string(interval) + ")", "wglMakeCurrent(0, 0)"}));
    EXPECT_EQ(backend().SwapInterval(subject->WindowHandle()), interval);
    EXPECT_EQ(subject->ActualFormat().SwapInterval, interval);
  }
  ClearLog();
  view->HandleNeeded();
  EXPECT_TRUE(Containing(log(), "wglSwapIntervalEXT").empty()) << "the default asks for nothing";
  EXPECT_EQ(view->ActualFormat().SwapInterval, 1) << "and reads the system's own";
}

// A form class whose description names several format settings of its view.
class TFormatForm : public plat::TForm {
  PLAT_CLASS(TFormatForm, plat::TForm)

 public:
  using TForm::TForm;
};

const plat::ClassInfo& TFormatForm::StaticClass() {
  // Built at the first call and kept for the rest of the program, so references to it stay valid.
  // The empty list means that this class adds no properties to those of TForm.
  static const plat::ClassInfo info = plat::DescribeClass<TFormatForm>("TFormatForm", {});
  return info;
}

TEST_F(OGLViewFormatTest, ADescriptionNamingSeveralSettingsReCreatesTheWindowOnceWhenReadingEnds) {
  // The reader makes View1 from the class name in the text, so that class has to be registered.
  // The form's class need not be, since the form exists before reading starts.
  plat::RegisterClass(TOGLView::StaticClass());
  auto* read = new TFormatForm(&application());
  ClearLog();
  // The ambient colour's report asks for the window at once, with the old request.
  plat::ReadDescription(*read,
                        "object Form2: TFormatForm\n"
                        "  object View1: TOGLView\n"
                        "    ColorAmbient.Color = clWhite\n"
                        "    Samples = 4\n"
                        "    ContextMajor = 3\n"
                        "    ContextMinor = 3\n"
                        "    ContextProfile = cpCore\n"
                        "  end\n"
                        "end\n",
                        "TEST");
  // The cast gives null both when there is no component of that name and when it is of another
  // class. The next check covers both cases.
  auto* readView = dynamic_cast<TOGLView*>(read->FindComponent("View1"));
  ASSERT_NE(readView, nullptr);
  // The early window is destroyed once for the four format settings that follow it. Re-creating it
  // at each setting would give up to four entries here.
  EXPECT_EQ(Containing(log(), "DestroyWindow").size(), 1U);
  ASSERT_TRUE(readView->HasRenderContext()) << readView->RenderContextError();
  const TOGLFormat actual = readView->ActualFormat();
  EXPECT_EQ(actual.Samples, 4);
  EXPECT_EQ(actual.ContextProfile, cpCore);
  // The four leading spaces are the indentation of a property inside a nested object, so the
  // setting is found under the view and not under the form.
  EXPECT_NE(plat::WriteDescription(*read).find("    ContextProfile = cpCore\n"), std::string::npos);
}

// Every format setting away from its default, in the table's order: each reads into the view's
// one request and is written back as it was read.
TEST_F(OGLViewFormatTest, EveryFormatSettingOfADescriptionReadsIntoTheRequestAndWritesBackAsRead) {
  plat::RegisterClass(TOGLView::StaticClass());
  const std::string kFormat =
      "    ColorBits = 30\n"
      "    AlphaBits = 2\n"
      "    DepthBits = 24\n"
      "    StencilBits = 8\n"
      "    Samples = 4\n"
      "    SRGB = True\n"
      "    DoubleBuffered = False\n"
      "    ContextMajor = 4\n"
      "    ContextMinor = 6\n"
      "    ContextProfile = cpCore\n"
      "    DebugContext = True\n"
      "    SwapInterval = 0\n"
      "    ShareWith = View2\n"
      "    FormatFallback = True\n";
  auto* read = new TFormatForm(&application());
  plat::ReadDescription(*read,
                        "object Form2: TFormatForm\n  object View1: TOGLView\n" + kFormat +
                            "  end\n  object View2: TOGLView\n  end\nend\n",
                        "TEST");
  const auto* readView = dynamic_cast<TOGLView*>(read->FindComponent("View1"));
  ASSERT_NE(readView, nullptr);
  const std::vector<int> settings = {readView->ColorBits(),      readView->AlphaBits(),    readView->DepthBits(),
                                     readView->StencilBits(),    readView->Samples(),      readView->SRGB(),
                                     readView->DoubleBuffered(), readView->ContextMajor(), readView->ContextMinor(),
                                     readView->ContextProfile(), readView->DebugContext(), readView->SwapInterval(),
                                     readView->FormatFallback()};
  EXPECT_EQ(settings, (std::vector<int>{30, 2, 24, 8, 4, 1, 0, 4, 6, cpCore, 1, 0, 1}));
  EXPECT_EQ(readView->ShareWith(), read->FindComponent("View2"));
  // The view's settings last, as read; the second view, at the defaults, writes none of them.
  const std::string written = plat::WriteDescription(*read);
  const std::size_t format = written.find(kFormat + "  end\n  object View2: TOGLView\n");
  EXPECT_NE(format, std::string::npos) << written;
  EXPECT_EQ(written.find("Bits", format + kFormat.size()), std::string::npos) << written;
}

// The storage default asks for nothing, so that an interval of 1 is written back as read.
TEST_F(OGLViewFormatTest, ADescriptionAsksForAnySwapIntervalAndWritesItBackAsRead) {
  plat::RegisterClass(TOGLView::StaticClass());
  struct Case {
    const char* setting;
    int interval;
  };
  const Case cases[] = {{"", kSwapIntervalNotAsked},
                        {"    SwapInterval = 1\n", 1},
                        {"    SwapInterval = 0\n", 0},
                        {"    SwapInterval = -1\n", -1}};
  for (const Case& c : cases) {
    auto* read = new TFormatForm(&application());
    const std::string text =
        std::string("object Form2: TFormatForm\n  object View1: TOGLView\n") + c.setting + "  end\nend\n";
    plat::ReadDescription(*read, text, "TEST");
    const auto* readView = dynamic_cast<TOGLView*>(read->FindComponent("View1"));
    ASSERT_NE(readView, nullptr);
    EXPECT_EQ(readView->SwapInterval(), c.interval) << c.setting;
    const std::string written = plat::WriteDescription(*read);
    if (*c.setting == '\0') {
      EXPECT_EQ(written.find("SwapInterval"), std::string::npos) << written;
    } else {
      EXPECT_NE(written.find(c.setting), std::string::npos) << written;
    }
    Free(read);
  }
}

// The application's handlers, noting the current context when they run.
struct Handlers {
  // Must be set before a handler can run, because both handlers read the current context through
  // it.
  plat::testing::TestingBackend* backend = nullptr;
  std::vector<plat::HGLRC> created;
  std::vector<plat::HGLRC> destroying;
  bool raise = false;
  void Created(plat::TObject* /*sender*/) {
    // Noted before the exception is thrown, so a run that raises is recorded as well.
    created.push_back(backend->CurrentContext());
    if (raise) throw std::runtime_error("no shaders today");
  }
  void Destroying(plat::TObject* /*sender*/) { destroying.push_back(backend->CurrentContext()); }
};

TEST_F(OGLViewFormatTest, TheContextEventsRunWithTheContextCurrentOnceEach) {
  Handlers handlers;
  handlers.backend = &backend();
  view->SetOnContextCreated(plat::TNotifyEvent::Bind<&Handlers::Created>(&handlers));
  view->SetOnContextDestroying(plat::TNotifyEvent::Bind<&Handlers::Destroying>(&handlers));
  view->HandleNeeded();
  // One element proves two things at once: the handler ran a single time, and the new context was
  // current while it did.
  EXPECT_EQ(handlers.created, std::vector<plat::HGLRC>{kFirstContext});
  EXPECT_EQ(backend().CurrentContext(), 0U) << "released before the first frame";
  ClearLog();
  view->DestroyHandle();
  EXPECT_EQ(handlers.destroying, std::vector<plat::HGLRC>{kFirstContext});
  // The destroying handler runs between the two wglMakeCurrent entries, when it can still free its
  // OpenGL objects. After that the context is released, then deleted, and the device context goes
  // back last because the context was made on it.
  EXPECT_EQ(log(), (std::vector<std::string>{"DestroyWindow(2)", "wglMakeCurrent(1002, 2001)", "wglMakeCurrent(0, 0)",
                                             "wglDeleteContext(2001)", "ReleaseDC(2, 1002)"}));
  // A set-up that raises is reported; the context stays.
  handlers.raise = true;
  // Asking again after DestroyHandle makes a new window and context, so the created handler runs a
  // second time and now throws.
  view->HandleNeeded();
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(backend().MessageBoxes(), std::vector<std::string>{"no shaders today"});
  // The exception must not skip the release: the context is left uncurrent just as after a set-up
  // that succeeds.
  EXPECT_EQ(backend().CurrentContext(), 0U);
  // The view goes with the fixture, after the handlers.
  view->SetOnContextDestroying({});
}

// glDebugMessageCallback as a test defines it: it keeps the callback for the test to call.
using DebugProc = void(APIENTRY*)(GLenum, GLenum, GLuint, GLenum, GLsizei, const char*, const void*);
// The fake is a plain function without an object to keep its arguments in, so they go into these
// two variables, where the test can read them.
DebugProc installedCallback = nullptr;
const void* installedUser = nullptr;
// APIENTRY has to match the real entry point, since the view calls this function through a pointer
// of that type. A different calling convention would corrupt the stack on 32-bit Windows.
void APIENTRY FakeDebugMessageCallback(DebugProc callback, const void* user) {
  installedCallback = callback;
  installedUser = user;
}

struct DebugListener {
  std::vector<std::string> heard;
  void Message(plat::TObject* sender, unsigned source, unsigned type, unsigned id, unsigned severity,
               std::string_view text) {
    // The sender is reduced to 1 or 0, as its address is not predictable. The text is copied into
    // a string because a view of it need not stay valid after the call.
    heard.push_back(std::to_string(sender != nullptr) + " " + std::to_string(source) + " " + std::to_string(type) +
                    " " + std::to_string(id) + " " + std::to_string(severity) + " " + std::string(text));
  }
};

TEST_F(OGLViewFormatTest, ADebugContextHandsItsMessagesToOnDebugMessage) {
  // Defined before the context is made, so that the view can find it during set-up. The cast is
  // needed because such functions are looked up as one general pointer type.
  backend().DefineProc("glDebugMessageCallback", reinterpret_cast<plat::GLProc>(&FakeDebugMessageCallback));
  DebugListener listener;
  view->SetOnDebugMessage(TDebugMessageEvent::Bind<&DebugListener::Message>(&listener));
  view->SetDebugContext(true);
  view->HandleNeeded();
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  EXPECT_TRUE(Has(backend().LastContextRequest(), plat::WGL_CONTEXT_FLAGS_ARB, plat::WGL_CONTEXT_DEBUG_BIT_ARB));
  // GL_DEBUG_OUTPUT and GL_DEBUG_OUTPUT_SYNCHRONOUS, which the recording OpenGL has no names for.
  EXPECT_EQ(Containing(log(), "glEnable"), (std::vector<std::string>{"glEnable(37600)", "glEnable(33346)"}));
  EXPECT_TRUE(view->ActualFormat().DebugContext);
  // The callback is called directly below, so a null pointer must end the test here and not crash
  // the program.
  ASSERT_NE(installedCallback, nullptr);
  // GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH.
  installedCallback(0x8246, 0x824C, 1280, 0x9146, 12, "invalid enum", installedUser);
  // A negative length means that the text ends at its null character. The call before it gives 12,
  // the exact length of "invalid enum". Both have to arrive whole.
  installedCallback(0x8246, 0x824C, 1281, 0x9146, -1, "whole string", installedUser);
  // The numbers are the constants above in decimal: 0x8246 is 33350, 0x824C is 33356 and 0x9146 is
  // 37190. The leading 1 says that there was a sender.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"1 33350 33356 1280 37190 invalid enum",
                                                      "1 33350 33356 1281 37190 whole string"}));
}

TEST_F(OGLViewFormatTest, ASharingViewsContextIsMadeWithTheOthersAndTheOtherFirst) {
  TOGLView* second = NewView();
  second->SetShareWith(view);
  // The attempt is ignored and does not clear the partner set on the line above.
  second->SetShareWith(second);
  EXPECT_EQ(second->ShareWith(), view) << "a view does not share with itself";
  // Nobody asks for the first view's window here. The second view has to bring it about, because
  // sharing needs the other context to exist when its own is made.
  second->HandleNeeded();
  ASSERT_TRUE(second->HasRenderContext()) << second->RenderContextError();
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(backend().Context(second->RenderContext())->share, view->RenderContext());
  // A freed view must vanish from those that share with it, or they would keep a pointer to a
  // destroyed object. The fixture's own pointer must not be used after this line.
  Free(view);
  EXPECT_EQ(second->ShareWith(), nullptr);
}

TEST_F(OGLViewFormatTest, ACoreProfileFrameClearsSetsTheViewportAndPaintsWithoutFixedFunctionCalls) {
  // The camera is needed for the paint callback: a frame without one ends after the clears and the
  // swap.
  auto* camera = new TOGLCamera(form);
  view->SetContextMajor(3);
  view->SetContextMinor(3);
  view->SetContextProfile(cpCore);
  view->SetCamera(camera);
  struct Painter {
    void Paint(plat::TObject* /*sender*/) { plat::testing::CallLog::Instance().Add("OnPaint"); }
  } painter;
  view->SetOnPaint(plat::TNotifyEvent::Bind<&Painter::Paint>(&painter));
  ShowView();
  // The matrices, lights, fog and material of the ordinary frame are missing, since a core profile
  // has no such calls. The viewport takes the view's size, 297 by 249, and not its position on the
  // form.
  EXPECT_EQ(Between(Frame(), "wglGetCurrentContext() -> 2001", "wglMakeCurrent(0, 0)"),
            (std::vector<std::string>{"glClear(GL_DEPTH_BUFFER_BIT)", "glClearColor(0, 0, 0, 1)",
                                      "glClear(GL_COLOR_BUFFER_BIT)", "glViewport(0, 0, 297, 249)", "OnPaint",
                                      "SwapBuffers(1002)"}));
}

}  // namespace
}  // namespace ogl::testing
