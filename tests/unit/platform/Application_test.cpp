// Building a form from its description, the loop around it, the error report and the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

namespace {

using plat::TNotifyEvent;
using plat::testing::CallLog;
using plat::testing::TestingEnvironment;

// Probe classes write their setter and handler calls to the shared CallLog, and the tests build
// forms of these classes through the application and check the order of the entries.
// ApplicationTest registers the description of TProbeForm and runs on a testing backend whose
// clock and windows can be queried. The exit status tests install a backend of their own instead,
// go through RunApplication and remove the backend at the end. The global ProbeForm receives the
// created form and is shared by many of the tests.
void Note(const std::string& entry) { CallLog::Instance().Add(entry); }

// A component whose setters write to the call log, so tests see when each setting lands.
class TProbe : public plat::TComponent {
  PLAT_CLASS(TProbe, plat::TComponent)

 public:
  explicit TProbe(plat::TComponent* owner) : TComponent(owner) {}
  [[nodiscard]] int Value() const { return value_; }
  void SetValue(int value) {
    Note("SetValue(" + Name() + ", " + std::to_string(value) + ")");
    value_ = value;
  }
  [[nodiscard]] TProbe* Peer() const { return peer_; }
  // A null peer is valid and is logged as none. The loading state has to be captured during the
  // call, because it has already ended when a test gets to look at the object.
  void SetPeer(TProbe* peer) {
    Note("SetPeer(" + Name() + ", " + (peer != nullptr ? peer->Name() : "none") + ")");
    peer_ = peer;
    loadingWhenPeerSet = IsLoading();
  }
  [[nodiscard]] TNotifyEvent OnPing() const { return onPing_; }
  bool loadingWhenPeerSet = false;
  void SetOnPing(TNotifyEvent e) {
    Note("SetOnPing(" + Name() + ")");
    onPing_ = e;
  }

 private:
  int value_ = 0;
  TProbe* peer_ = nullptr;
  TNotifyEvent onPing_;
};

// The tables and the info are local statics, so they are built once and every call returns the
// same object. The strings are the names that a description uses, and each one is tied to its
// getter and setter.
const plat::ClassInfo& TProbe::StaticClass() {
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::IntegerProperty<&TProbe::Value, &TProbe::SetValue>("Value"),
      plat::ReferenceProperty<&TProbe::Peer, &TProbe::SetPeer>("Peer"),
      plat::EventProperty<&TProbe::OnPing, &TProbe::SetOnPing>("OnPing"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TProbe>("TProbe", kProperties);
  return info;
}

class TProbeForm : public plat::TForm {
  PLAT_CLASS(TProbeForm, plat::TForm)

 public:
  explicit TProbeForm(plat::TComponent* owner) : TForm(owner) {}
  // The entry lets a test compare the moment of destruction with the window calls of the backend.
  ~TProbeForm() override { Note("~TProbeForm"); }
  // First and Second match entry names in the description and stay null until reading fills them.
  TProbe* First = nullptr;
  TProbe* Second = nullptr;
  bool raiseInCreate = false;

  void Ping(plat::TObject* /*sender*/) { Note("Ping"); }
  void FormCreate(plat::TObject* /*sender*/) {
    // Visibility is recorded at the time of the event, which shows whether OnCreate runs before
    // the form appears.
    Note(std::string("FormCreate(visible=") + (Visible() ? "true" : "false") + ")");
    if (raiseInCreate) throw plat::Exception("create failed");
  }
};

// CreateForm stores the new form here. It is global because BuildProbeForm takes no parameters and
// captures nothing.
TProbeForm* ProbeForm = nullptr;

const plat::ClassInfo& TProbeForm::StaticClass() {
  static constexpr plat::FieldInfo kFields[] = {
      plat::ComponentField<&TProbeForm::First>("First"),
      plat::ComponentField<&TProbeForm::Second>("Second"),
  };
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TProbeForm::Ping>("Ping"),
      plat::Handler<&TProbeForm::FormCreate>("FormCreate"),
  };
  // The empty braces stand for the properties: this class adds none of its own, just fields and
  // handlers.
  static const plat::ClassInfo info = plat::DescribeClass<TProbeForm>("TProbeForm", {}, kFields, kHandlers);
  return info;
}

// Read from its description, of which none is registered.
class TMarkedForm : public plat::TForm {
  PLAT_CLASS(TMarkedForm, plat::TForm)

 public:
  explicit TMarkedForm(plat::TComponent* owner) : TForm(owner) {}
};

// A form that its constructor builds, without a description.
class TCodeForm : public plat::TForm {
  PLAT_CLASS(TCodeForm, plat::TForm)

 public:
  // The constructor does what reading would otherwise do: it creates the child with this form as
  // owner, names it and binds OnCreate by hand.
  explicit TCodeForm(plat::TComponent* owner) : TForm(owner) {
    SetCaption("Built in code");
    auto* probe = new TProbe(this);
    probe->SetName("Probe");
    SetOnCreate(TNotifyEvent::Bind<&TCodeForm::FormCreate>(this));
  }
  void FormCreate(plat::TObject* /*sender*/) { created = true; }
  bool created = false;
};

// The flag makes a description mandatory, so creating a TMarkedForm without one is an error.
// TCodeForm is defined without the flag and can be created with no description.
PLAT_DEFINE_CLASS(TMarkedForm, plat::kReadFromDescription)
PLAT_DEFINE_CLASS(TCodeForm)

constexpr std::string_view kDescription =
    "object ProbeForm: TProbeForm\n"
    "  Left = 10\n"
    "  Top = 20\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Caption = 'Probe'\n"
    "  OnCreate = FormCreate\n"
    "  object First: TProbe\n"
    "    Value = 1\n"
    "    Peer = Second\n"
    "    OnPing = Ping\n"
    "    Value = 2\n"
    "  end\n"
    "  object Second: TProbe\n"
    "    Peer = First\n"
    "    Value = 3\n"
    "  end\n"
    "end\n";

class ApplicationTest : public TestingEnvironment {
 protected:
  // The registration is repeated for each test and replaces what was stored under the name, so a
  // faulty description left by an exit status test does no harm here.
  ApplicationTest() { plat::RegisterDescription("TPROBEFORM", kDescription); }

  // The log also holds calls of the backend. Some of these start with Set as the probe's setters
  // do, so the SetWindow and SetTimer entries are filtered out by name.
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const auto& e : log()) {
      if (e.starts_with("Set") && !e.starts_with("SetWindow") && !e.starts_with("SetTimer")) out.push_back(e);
      if (e.starts_with("FormCreate") || e == "Ping") out.push_back(e);
    }
    return out;
  }
};

TEST_F(ApplicationTest, SettingsLandInStoredOrderAndReferencesAfterAllEntries) {
  application().CreateForm(ProbeForm);
  ASSERT_NE(ProbeForm, nullptr);
  // Value is set twice on First, to 1 and then to 2, with OnPing in between as in the text. Both
  // SetPeer calls wait for the last entry, and OnCreate fires after them while the form is still
  // invisible.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"SetValue(First, 1)", "SetOnPing(First)", "SetValue(First, 2)",
                                               "SetValue(Second, 3)", "SetPeer(First, Second)",
                                               "SetPeer(Second, First)", "FormCreate(visible=false)"}));
  EXPECT_EQ(ProbeForm->First->Peer(), ProbeForm->Second);
  EXPECT_EQ(ProbeForm->First->Owner(), ProbeForm);
  EXPECT_EQ(application().MainForm(), ProbeForm);
  // The window already exists when CreateForm returns, and its caption comes from the description,
  // so settings were applied before the window was made.
  EXPECT_TRUE(ProbeForm->HandleAllocated());
  EXPECT_EQ(backend().Window(ProbeForm->WindowHandle())->params.caption, "Probe");
}

TEST_F(ApplicationTest, HandlersAreBoundToTheFormByName) {
  application().CreateForm(ProbeForm);
  // Creation has logged its own entries, which must not mix with the call made next.
  ClearLog();
  ProbeForm->First->OnPing()(ProbeForm->First);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Ping"}));
}

TEST_F(ApplicationTest, ObjectsStayLoadingUntilTheReferencesAreApplied) {
  application().CreateForm(ProbeForm);
  EXPECT_TRUE(ProbeForm->Second->loadingWhenPeerSet);
  EXPECT_FALSE(ProbeForm->Second->IsLoading());
  EXPECT_FALSE(ProbeForm->IsLoading());
}

TEST_F(ApplicationTest, AnErrorInOnCreateIsReportedAndCreationGoesOn) {
  // The flag has to be set before the description runs: a derived form that sets it.
  struct Raising : TProbeForm {
    explicit Raising(plat::TComponent* owner) : TProbeForm(owner) { raiseInCreate = true; }
    // Reporting the class info of TProbeForm lets the derived form use the description registered
    // for that class.
    const plat::ClassInfo& ClassType() const override { return TProbeForm::StaticClass(); }
  };
  Raising* form = nullptr;
  application().CreateForm(form);
  ASSERT_NE(form, nullptr);
  // The report holds the exception's own text. The error does not undo the creation: the variable
  // stays set, and the form still becomes the main form.
  EXPECT_EQ(backend().MessageBoxes(), (std::vector<std::string>{"create failed"}));
  EXPECT_EQ(application().MainForm(), form);
}

TEST_F(ApplicationTest, CloseEndsTheLoopBeforeTheWindowIsDestroyedThenTearsDownInOrder) {
  application().CreateForm(ProbeForm);
  const plat::HWND window = ProbeForm->WindowHandle();
  // The close request is scheduled for 100 ms on the backend's clock, so it arrives while Run is
  // looping. The handle is copied beforehand because it is still needed for checks after the loop.
  backend().At(100, [&] { backend().RequestClose(window); });
  application().Run();
  // The loop has ended and the window is still there.
  EXPECT_NE(backend().Window(window), nullptr);
  EXPECT_TRUE(backend().Window(window)->shown);
  ClearLog();
  plat::Free(ProbeForm);
  const auto& entries = log();
  // An entry that is not found gives the size of the log, so a missing ShowWindow or DestroyWindow
  // call fails the comparison in which it has to come first.
  const auto at = [&](const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) - entries.begin();
  };
  EXPECT_LT(at("ShowWindow(1, false)"), at("DestroyWindow(1)"));
  EXPECT_LT(at("DestroyWindow(1)"), at("~TProbeForm"));
  EXPECT_TRUE(backend().LiveWindows().empty());
}

// Here the window disappears without the form asking for it. The form must notice, give up its
// handle and end the loop, and freeing it later must not destroy the window a second time.
TEST_F(ApplicationTest, AMainWindowDestroyedByAnotherProgramEndsTheLoopAsACloseDoes) {
  application().CreateForm(ProbeForm);
  const plat::HWND window = ProbeForm->WindowHandle();
  backend().At(100, [&] { backend().DestroyBySystem(window); });
  application().Run();
  EXPECT_EQ(backend().Now(), 100U) << "the loop ended at once";
  EXPECT_FALSE(ProbeForm->HandleAllocated());
  ClearLog();
  plat::Free(ProbeForm);
  EXPECT_TRUE(plat::testing::CallLog::Instance().Matching("DestroyWindow").empty()) << "nothing left to destroy";
  EXPECT_TRUE(backend().LiveWindows().empty());
}

TEST_F(ApplicationTest, TheLoopWaitsInsteadOfSpinning) {
  application().CreateForm(ProbeForm);
  backend().At(5000, [&] { ProbeForm->Close(); });
  application().Run();
  // Two paints (form shown), then one wait to the close at 5000 ms: never a busy round.
  EXPECT_EQ(backend().Waits(), 1);
  EXPECT_EQ(backend().Now(), 5000U);
}

struct ExitCase {
  const char* name;
  const char* description;  // nullptr: no description at all
  const char* message;      // what the error report must contain
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitStatusTest : public ::testing::TestWithParam<ExitCase> {};

// RunApplication takes this function by address. In the failure cases CreateForm does not produce
// a form, so the error has to end the run rather than leave the loop going.
void BuildProbeForm() {
  plat::Application->CreateForm(ProbeForm);
  plat::Application->Run();
}

TEST_P(ExitStatusTest, AnErrorWhileBuildingTheMainWindowEndsWithStatusOne) {
  const ExitCase& c = GetParam();
  auto owned = std::make_unique<plat::testing::TestingBackend>();
  // Ownership moves to InstallBackend in the next line. The plain pointer is kept for the checks
  // and is used before the backend is replaced at the end.
  auto* backend = owned.get();
  plat::InstallBackend(std::move(owned));
  plat::RegisterDescription("TPROBEFORM", c.description != nullptr ? c.description : "");
  // A non-null marker that is not a real object. The later check for nullptr then proves that the
  // failed creation reset the variable, which a variable starting at null could not show.
  ProbeForm = reinterpret_cast<TProbeForm*>(1);
  const int status = plat::RunApplication(&BuildProbeForm);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ProbeForm, nullptr);
  // Exactly one report is required, and the assertion also guards the access to element 0 that
  // follows.
  ASSERT_EQ(backend->MessageBoxes().size(), 1U);
  EXPECT_NE(backend->MessageBoxes()[0].find(c.message), std::string::npos) << backend->MessageBoxes()[0];
  // A failed start must leave neither windows nor timers of the half-built form behind.
  EXPECT_TRUE(backend->LiveWindows().empty());
  EXPECT_EQ(backend->LiveTimers(), 0);
  plat::InstallBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ExitStatusTest,
    ::testing::Values(
        ExitCase{"UnknownProperty", "object ProbeForm: TProbeForm\n  object First: TProbe\n    Valu = 1\n  end\nend\n",
                 "line 3"},
        ExitCase{"UnknownClass", "object ProbeForm: TProbeForm\n  object First: TNothing\n  end\nend\n", "TNothing"},
        ExitCase{"WrongValueType",
                 "object ProbeForm: TProbeForm\n  object First: TProbe\n    Value = 'x'\n  end\nend\n", "line 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The error arises before there is anything to read, so the whole message is compared, including
// the upper-case resource name formed from the class name.
TEST(ExitStatus, AMissingDescriptionOfAFormReadFromItEndsWithStatusOne) {
  auto owned = std::make_unique<plat::testing::TestingBackend>();
  auto* backend = owned.get();
  plat::InstallBackend(std::move(owned));
  const int status = plat::RunApplication([] {
    // TMarkedForm's resource name, "TMARKEDFORM", is not registered.
    TMarkedForm* form = nullptr;
    plat::Application->CreateForm(form);
  });
  EXPECT_EQ(status, 1);
  ASSERT_EQ(backend->MessageBoxes().size(), 1U);
  EXPECT_EQ(backend->MessageBoxes()[0], "Resource TMARKEDFORM not found");
  EXPECT_TRUE(backend->LiveWindows().empty());
  plat::InstallBackend(nullptr);
}

TEST_F(ApplicationTest, AFormBuiltInCodeNeedsNoDescription) {
  TCodeForm* form = nullptr;
  plat::Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(plat::Application->MainForm(), form);
  EXPECT_EQ(form->Caption(), "Built in code");
  ASSERT_EQ(form->Components().size(), 1U);
  EXPECT_EQ(form->Components()[0]->Name(), "Probe");
  EXPECT_TRUE(form->HandleAllocated());
  // OnCreate fires for a form built in code as well, through the binding made in its constructor.
  EXPECT_TRUE(form->created);
}

}  // namespace
