// TComponent: ownership in creation order, names, state flags and removal notifications.
#include "platform/Component.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Filer.h"

namespace plat {
namespace {

// Keeps owned components in their owner's creation-ordered list and, once named, in the owner's
// name index, which ignores ASCII case. The constructor enters a component with its owner and the
// destructor takes it out, so an owner can destroy what it owns by emptying its list. Components
// with no such tie can link through FreeNotification and hear through Notification when the other
// one ends. Names are identifiers, such as Edit1 or _x, unique within one owner.
bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name.front());
  if (std::isalpha(first) == 0 && first != '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || u == '_';
  });
}

void Erase(std::vector<TComponent*>& list, TComponent* item) { std::erase(list, item); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Neither of "Edit1" and "EDIT1" is less than the other, so the index takes them for the same
// name.
bool NameLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

}  // namespace

const ClassInfo& TComponent::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      IntegerProperty<&TComponent::Tag, &TComponent::SetTag>("Tag", 0),
  };
  static const ClassInfo info = DescribeClass<TComponent>("TComponent", kProperties);
  return info;
}

// The owner is notified while only the TComponent part exists: the name is still empty and derived
// members are not yet built, so a handler of opInsert must not rely on them.
TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  // Everyone who asked to hear of this component's end hears it now, then forgets it.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    // The link is cut on both sides before the call, so neither list keeps a pointer to a
    // component that is gone.
    Erase(other->freeNotifies_, this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void Free(TComponent* component) {
  if (component == nullptr) return;
  component->BeforeDestruction();
  delete component;
}

void TComponent::BeforeDestruction() {
  state_ |= csDestroying;
  for (TComponent* c : components_) {
    if (c != nullptr) c->state_ |= csDestroying;
  }
}

bool TComponent::NameOrder::operator()(const TComponent* a, const TComponent* b) const {
  return NameLess(a->name_, b->name_);
}
bool TComponent::NameOrder::operator()(const TComponent* a, std::string_view b) const { return NameLess(a->name_, b); }
bool TComponent::NameOrder::operator()(std::string_view a, const TComponent* b) const { return NameLess(a, b->name_); }

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto found = names_.find(name);
  return found == names_.end() ? nullptr : *found;
}

void TComponent::SetName(std::string_view name) {
  if (name == name_) return;
  if (!name.empty() && !IsIdentifier(name)) {
    throw Exception("'" + std::string(name) + "' is not a valid component name");
  }
  if (owner_ == nullptr) {
    name_ = name;
    return;
  }
  TComponent* other = owner_->FindComponent(name);
  if (other != nullptr && other != this) {
    throw Exception("A component named " + std::string(name) + " already exists");
  }
  owner_->Rename(*this, std::string(name));
}

// The index entry moves with the name; a component that had none gets a new one.
void TComponent::Rename(TComponent& component, std::string name) {
  // The entry leaves the index before the name changes, because the index is ordered by name and a
  // key altered in place would break its order. The node is reused below, so renaming a named
  // component allocates no new entry.
  auto entry = component.name_.empty() ? decltype(names_)::node_type() : names_.extract(&component);
  component.name_.swap(name);
  // A component whose name is cleared stays out of the index; the extracted node is dropped here.
  if (component.name_.empty()) return;
  if (entry) {
    names_.insert(std::move(entry));
    return;
  }
  try {
    names_.insert(&component);
  } catch (...) {
    // After the first swap the parameter holds the old name, so swapping again restores it when
    // the insertion fails.
    component.name_.swap(name);
    throw;
  }
}

void TComponent::Unlist(TComponent& component) {
  if (const auto entry = names_.find(&component); entry != names_.end() && *entry == &component) names_.erase(entry);
  const std::size_t index = component.ownerIndex_;
  if (index >= components_.size() || components_[index] != &component) return;
  if ((state_ & csDestroying) != 0) {
    components_[index] = nullptr;
    while (!components_.empty() && components_.back() == nullptr) components_.pop_back();
    return;
  }
  components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < components_.size(); ++i) components_[i]->ownerIndex_ = i;
}

void TComponent::SetDesigning(bool designing) {
  if (designing) {
    state_ |= csDesigning;
  } else {
    state_ &= ~csDesigning;
  }
}

void TComponent::BeginLoading() { state_ |= csLoading; }

void TComponent::EndLoading() {
  // Cleared before Loaded runs, since a Realign called from there is merely put off while the
  // control is loading.
  state_ &= ~csLoading;
  Loaded();
}

void TComponent::SetDesignPosition(int left, int top) {
  designLeft_ = left;
  designTop_ = top;
}

// The link is mutual, so whichever component ends first tells the other; asking twice adds
// nothing.
void TComponent::FreeNotification(TComponent* other) {
  if (other == nullptr || other == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end()) {
    freeNotifies_.push_back(other);
    other->freeNotifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (other == nullptr) return;
  Erase(freeNotifies_, other);
  Erase(other->freeNotifies_, this);
}

void TComponent::DefineExtraValues(TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  // The last argument is false for a position of 0, the value that needs no storing.
  filer.DefineProperty(
      "Left", [this](TReader& r) { designLeft_ = r.ReadInteger(); },
      [this](TWriter& w) { w.WriteInteger(designLeft_); }, designLeft_ != 0);
  filer.DefineProperty(
      "Top", [this](TReader& r) { designTop_ = r.ReadInteger(); }, [this](TWriter& w) { w.WriteInteger(designTop_); },
      designTop_ != 0);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) Erase(freeNotifies_, component);
}

void TComponent::InsertComponent(TComponent* component) {
  component->owner_ = this;
  component->ownerIndex_ = components_.size();
  components_.push_back(component);
  if (AnnouncesToOwned()) {
    for (TComponent* c : components_) {
      if (c != component) c->Notification(component, TOperation::opInsert);
    }
  }
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Unlisted first, so the loop below does not notify the component that is leaving.
  Unlist(*component);
  component->owner_ = nullptr;
  if (AnnouncesToOwned()) {
    for (TComponent* c : components_) c->Notification(component, TOperation::opRemove);
  }
  Notification(component, TOperation::opRemove);
}

void TComponent::DestroyComponents() {
  // Last created first; each one takes itself out of the list as it goes.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    // The loop ends only because the destructor calls RemoveComponent on this owner, which
    // shortens the list.
    Free(c);
  }
}

}  // namespace plat
