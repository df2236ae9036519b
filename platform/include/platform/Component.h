// TComponent: ownership, names, component state and the removal notification.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Export.h"
#include "platform/Persistent.h"

namespace plat {

// The flags of TComponent::ComponentState, one bit each.
enum ComponentStateFlag : unsigned {
  csLoading = 1U << 0,     // being read from a window description
  csDesigning = 1U << 1,   // edited by a visual designer; never set by this library itself
  csDestroying = 1U << 2,  // destruction has begun
};

// What TComponent::Notification reports of a component: inserted into its owner, or removed
// from it or destroyed.
enum class TOperation : unsigned char { opInsert, opRemove };

// An object with a name and an owner, that owns others: it destroys what it owns, the last
// created first, and tells those concerned of insertions and removals through Notification.
// A description creates components and finds them by name.
class OGLSCENE_API TComponent : public TPersistent {
  PLAT_CLASS(TComponent, TPersistent)

 public:
  // A component added to `owner`'s components, which then destroys it; without an owner
  // (nullptr) whoever made it frees it, with Free.
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  // The owner, nullptr for none, and the components this one owns, in creation order.
  // @{
  [[nodiscard]] TComponent* Owner() const { return owner_; }
  [[nodiscard]] const std::vector<TComponent*>& Components() const { return components_; }
  // @}
  // The owned component with this name, compared without regard to ASCII case; found in
  // logarithmic time.
  [[nodiscard]] TComponent* FindComponent(std::string_view name) const;

  // The name by which a description and FindComponent find the component; empty at first,
  // which no lookup finds.
  // @{
  [[nodiscard]] const std::string& Name() const { return name_; }
  // Raises Exception for a name that is not an identifier or that a sibling already bears;
  // an empty name is allowed.
  void SetName(std::string_view name);
  // @}
  // A number of the program's own, which the library never reads; 0 at first.
  // @{
  [[nodiscard]] int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // @}

  // The set of ComponentStateFlag, and each flag on its own.
  // @{
  [[nodiscard]] unsigned ComponentState() const { return state_; }
  [[nodiscard]] bool IsLoading() const { return (state_ & csLoading) != 0; }
  [[nodiscard]] bool IsDesigning() const { return (state_ & csDesigning) != 0; }
  [[nodiscard]] bool IsDestroying() const { return (state_ & csDestroying) != 0; }
  // @}
  // Sets or clears csDesigning, for a visual designer; the library itself never does.
  void SetDesigning(bool designing);
  // The persistence mechanism brackets the reading of an object with these two;
  // EndLoading clears the state and calls Loaded.
  // @{
  void BeginLoading();
  void EndLoading();
  // @}

  // Design position on the form, persisted as the extra values "Left" and "Top".
  // @{
  [[nodiscard]] int DesignLeft() const { return designLeft_; }
  [[nodiscard]] int DesignTop() const { return designTop_; }
  void SetDesignPosition(int left, int top);
  // @}

  // Asks that `other` hear through Notification when this component is destroyed, and
  // this component when `other` is; both sides forget each other on either removal.
  // RemoveFreeNotification takes the request back, on both sides. nullptr is ignored.
  // @{
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);
  // @}

  // Marks this component and those it owns as being destroyed (csDestroying). Called first
  // by Free, while the whole object still exists; subclasses that tear down native resources
  // through virtual hooks do it here.
  virtual void BeforeDestruction();

  void DefineExtraValues(TFiler& filer) override;

  // The component under which a description nests this one; for a control, its parent. The
  // base has none and ignores one given.
  // @{
  [[nodiscard]] virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*parent*/) {}
  // @}

 protected:
  // Called when `component` is inserted into or removed from this one's owner, or is
  // destroyed after FreeNotification. While the owner is being read or destroyed, only the
  // owner itself and those that asked through FreeNotification hear: the others are being
  // read or destroyed with it, and telling each of them of each other would cost the square
  // of the number of components.
  virtual void Notification(TComponent* component, TOperation operation);
  // Called once, when reading a window description has ended for this object.
  virtual void Loaded() {}

 private:
  // Orders owned components by name without regard to ASCII case; looks up by name.
  struct NameOrder {
    using is_transparent = void;
    bool operator()(const TComponent* a, const TComponent* b) const;
    bool operator()(const TComponent* a, std::string_view b) const;
    bool operator()(std::string_view a, const TComponent* b) const;
  };

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void Rename(TComponent& component, std::string name);
  void Unlist(TComponent& component);
  [[nodiscard]] bool AnnouncesToOwned() const { return (state_ & (csLoading | csDestroying)) == 0; }
  void DestroyComponents();

  TComponent* owner_ = nullptr;
  std::size_t ownerIndex_ = 0;  // its place in the owner's components_
  // In creation order. While the owner is being destroyed, a component that goes leaves a
  // null in its place (none at the end), so that a teardown of N components costs N.
  std::vector<TComponent*> components_;
  std::set<TComponent*, NameOrder> names_;  // the named ones among them
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  int tag_ = 0;
  unsigned state_ = 0;
  int designLeft_ = 0;
  int designTop_ = 0;
};

// Destroys a component the way its owner would: BeforeDestruction, then delete.
OGLSCENE_API void Free(TComponent* component);

}  // namespace plat
