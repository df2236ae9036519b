// Ownership, names and removal notifications of TComponent.
#include "platform/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace {

using plat::TComponent;
using plat::TOperation;

std::vector<std::string> g_destroyed;

class Recorder : public TComponent {
 public:
  Recorder(TComponent* owner, std::string label) : TComponent(owner), label_(std::move(label)) {}
  ~Recorder() override { g_destroyed.push_back(label_); }
  std::vector<std::string> removed;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove) removed.push_back(component->Name());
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
  EXPECT_EQ(g_destroyed, (std::vector<std::string>{"owner", "c", "b", "a"}));
}

TEST(ComponentTest, OwnedComponentsKeepCreationOrderAndAreFoundByName) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Alpha");
  b->SetName("Beta");
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{a, b}));
  EXPECT_EQ(owner.FindComponent("beta"), b);
  EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
}

TEST(ComponentTest, NamesMustBeIdentifiersAndUniqueAmongSiblings) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Camera1");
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
  EXPECT_EQ(stays->removed, (std::vector<std::string>{"Goes"}));
}

TEST(ComponentTest, BeforeDestructionMarksTheComponentAndWhatItOwns) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): owner frees it
  owner.BeforeDestruction();
  EXPECT_TRUE(owner.IsDestroying());
  EXPECT_TRUE(child->IsDestroying());
}

}  // namespace
