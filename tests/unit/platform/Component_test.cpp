// Ownership, names and removal notifications of TComponent.
#include "platform/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace {

using plat::TComponent;
using plat::TOperation;

// Builds small families of components, frees them in various orders and checks what was destroyed,
// who was told and which names can still be found. Recorder does the listening: it notes removals
// in itself and, like its own destruction, in globals that outlive it, so the order can be read
// after the recorders are gone. A test that reads these globals has to clear them first, since
// other tests fill them too. A child given an owner is left for the owner to destroy unless the
// test frees it early.
std::vector<std::string> g_destroyed;
std::vector<std::string> g_heard;  // "listener:Removed", from every Recorder

class Recorder : public TComponent {
 public:
  Recorder(TComponent* owner, std::string label) : TComponent(owner), label_(std::move(label)) {}
  ~Recorder() override { g_destroyed.push_back(label_); }
  std::vector<std::string> removed;
  int inserted = 0;

 protected:
  // The name is copied at once, because a component announced with opRemove is about to vanish and
  // its pointer could not be used later.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove) {
      removed.push_back(component->Name());
      g_heard.push_back(label_ + ":" + component->Name());
    }
    if (operation == TOperation::opInsert) ++inserted;
  }

 private:
  std::string label_;
};

TEST(ComponentTest, OwnerDestroysWhatItOwnsLastCreatedFirst) {
  g_destroyed.clear();
  auto* owner = new Recorder(nullptr, "owner");
  new Recorder(owner, "a");
  new Recorder(owner, "b");
  new Recorder(owner, "c");
  plat::Free(owner);
  // The owner's label comes first because the body of a derived destructor runs before the base
  // part, and it is there that the children go, newest first.
  EXPECT_EQ(g_destroyed, (std::vector<std::string>{"owner", "c", "b", "a"}));
}

TEST(ComponentTest, OwnedComponentsKeepCreationOrderAndAreFoundByName) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Alpha");
  b->SetName("Beta");
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{a, b}));
  // The lookup ignores capitals: "beta" finds the component named "Beta".
  EXPECT_EQ(owner.FindComponent("beta"), b);
  EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
}

TEST(ComponentTest, TakingComponentsOutAnywhereKeepsTheOthersInCreationOrder) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  auto* c = new TComponent(&owner);
  auto* d = new TComponent(&owner);
  plat::Free(b);
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{a, c, d}));
  plat::Free(c);
  auto* e = new TComponent(&owner);
  plat::Free(a);
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{d, e}));
  plat::Free(e);
  plat::Free(d);
  EXPECT_TRUE(owner.Components().empty());
}

// Frees a sibling that was created before it while their owner is being destroyed.
class SiblingFreer : public Recorder {
 public:
  SiblingFreer(TComponent* owner, TComponent* sibling) : Recorder(owner, "freer"), sibling_(sibling) {}
  ~SiblingFreer() override { plat::Free(sibling_); }

 private:
  TComponent* sibling_;
};

TEST(ComponentTest, AComponentFreedOutOfOrderWhileItsOwnerGoesIsFreedOnce) {
  g_destroyed.clear();
  auto* owner = new Recorder(nullptr, "owner");
  auto* a = new Recorder(owner, "a");
  new Recorder(owner, "b");
  new SiblingFreer(owner, a);
  plat::Free(owner);
  EXPECT_EQ(g_destroyed, (std::vector<std::string>{"owner", "a", "freer", "b"}));
}

TEST(ComponentTest, NamesMustBeIdentifiersAndUniqueAmongSiblings) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Camera1");
  // A refused name leaves b as it was, so the valid name further down is still accepted.
  EXPECT_THROW(b->SetName("Camera1"), plat::Exception);
  EXPECT_THROW(b->SetName("1Camera"), plat::Exception);
  EXPECT_THROW(b->SetName("Cam era"), plat::Exception);
  b->SetName("Camera2");
  EXPECT_EQ(b->Name(), "Camera2");
}

TEST(ComponentTest, FreeNotificationTellsTheOtherSideOnce) {
  Recorder listener(nullptr, "listener");
  auto* watched = new TComponent(nullptr);
  watched->SetName("Watched");
  // The two have no common owner, so this request is the sole link between them.
  watched->FreeNotification(&listener);
  plat::Free(watched);
  EXPECT_EQ(listener.removed, (std::vector<std::string>{"Watched"}));
}

TEST(ComponentTest, FreeNotificationWorksBothWaysAndForgetsTheDestroyedSide) {
  auto* first = new Recorder(nullptr, "first");
  auto* second = new Recorder(nullptr, "second");
  first->SetName("First");
  first->FreeNotification(second);
  plat::Free(first);
  EXPECT_EQ(second->removed, (std::vector<std::string>{"First"}));
  // Destroying the second now must not reach the destroyed first.
  plat::Free(second);
}

TEST(ComponentTest, SiblingsHearWhenAComponentLeavesTheirOwner) {
  TComponent owner(nullptr);
  auto* stays = new Recorder(&owner, "stays");
  auto* goes = new TComponent(&owner);
  goes->SetName("Goes");
  plat::Free(goes);
  // Nobody called FreeNotification here; the common owner is enough for stays to hear of the
  // removal.
  EXPECT_EQ(stays->removed, (std::vector<std::string>{"Goes"}));
}

TEST(ComponentTest, SiblingsHearNothingWhileTheOwnerIsReadOrDestroyedExceptWhatTheyAskedFor) {
  constexpr int kSiblings = 1000;
  g_destroyed.clear();
  g_heard.clear();
  auto* owner = new TComponent(nullptr);
  auto* first = new Recorder(owner, "first");
  // While the owner is loading, its components are not told of insertions. Otherwise the loop
  // below would cause about half a million calls, as each of the 1000 newcomers would be announced
  // to all those before it.
  owner->BeginLoading();
  std::vector<TComponent*> read;
  for (int i = 0; i < kSiblings; ++i) {
    read.push_back(new Recorder(owner, "read"));
    read.back()->SetName("Read" + std::to_string(i));
  }
  owner->EndLoading();
  EXPECT_EQ(first->inserted, 0) << "every sibling told of every other costs the square of their number";
  // A plain TComponent, so it raises the insertion count without adding a label to g_destroyed.
  new TComponent(owner);
  EXPECT_EQ(first->inserted, 1) << "once read, the owner tells its components again";

  Recorder listener(nullptr, "listener");
  read[0]->FreeNotification(first);
  read[1]->FreeNotification(&listener);
  plat::Free(owner);
  // Destruction runs from the newest to the oldest, so Read1 goes before Read0. The component
  // first was created before both and is still alive to hear of Read0, the one removal it asked
  // for.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"listener:Read1", "first:Read0"}));
  // The 1000 read components and first make 1001 labels; the owner is no Recorder and leaves none.
  ASSERT_EQ(g_destroyed.size(), kSiblings + 1U);
  EXPECT_EQ(g_destroyed.front(), "read");
  EXPECT_EQ(g_destroyed.back(), "first");
}

TEST(ComponentTest, NamesAreFoundAfterRenamesAndFreedWhenTheirBearerGoes) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  auto* c = new TComponent(&owner);
  a->SetName("Alpha");
  b->SetName("Beta");
  c->SetName("Gamma");

  // The check for duplicates must not count the component's own present name as taken.
  b->SetName("BETA");  // the same name in other capitals
  EXPECT_EQ(owner.FindComponent("beta"), b);
  b->SetName("Delta");
  EXPECT_EQ(owner.FindComponent("Beta"), nullptr);
  EXPECT_EQ(owner.FindComponent("dELTA"), b);
  EXPECT_THROW(a->SetName("delta"), plat::Exception);
  // A refused rename keeps the old name in force.
  EXPECT_EQ(a->Name(), "Alpha");
  c->SetName("");
  EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
  // This works only because c gave up the name just before.
  a->SetName("Gamma");
  EXPECT_EQ(owner.FindComponent("gamma"), a);

  plat::Free(b);  // from the middle
  EXPECT_EQ(owner.FindComponent("Delta"), nullptr);
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{a, c}));
  // Freeing b released its name along with its place in the list, so c may take it.
  c->SetName("Delta");
  EXPECT_EQ(owner.FindComponent("delta"), c);
}

TEST(ComponentTest, BeforeDestructionMarksTheComponentAndWhatItOwns) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): owner frees it
  // This only sets the marks. Both objects stay usable until the owner leaves its scope.
  owner.BeforeDestruction();
  EXPECT_TRUE(owner.IsDestroying());
  EXPECT_TRUE(child->IsDestroying());
}

}  // namespace
