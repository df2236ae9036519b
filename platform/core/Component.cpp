// TComponent: ownership in creation order, names, state flags and removal notifications.
#include "platform/Component.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Filer.h"

namespace plat {
namespace {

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

}  // namespace

const ClassInfo& TComponent::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      IntegerProperty<&TComponent::Tag, &TComponent::SetTag>("Tag", 0),
  };
  static const ClassInfo info = DescribeClass<TComponent>("TComponent", kProperties);
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  // Everyone who asked to hear of this component's end hears it now, then forgets it.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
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
  for (TComponent* c : components_) c->state_ |= csDestroying;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameName(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::SetName(std::string_view name) {
  if (name == name_) return;
  if (!name.empty() && !IsIdentifier(name)) {
    throw Exception("'" + std::string(name) + "' is not a valid component name");
  }
  if (owner_ != nullptr) {
    TComponent* other = owner_->FindComponent(name);
    if (other != nullptr && other != this) {
      throw Exception("A component named " + std::string(name) + " already exists");
    }
  }
  name_ = name;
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
  state_ &= ~csLoading;
  Loaded();
}

void TComponent::SetDesignPosition(int left, int top) {
  designLeft_ = left;
  designTop_ = top;
}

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
  components_.push_back(component);
  for (TComponent* c : components_) {
    if (c != component) c->Notification(component, TOperation::opInsert);
  }
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Erase(components_, component);
  component->owner_ = nullptr;
  for (TComponent* c : components_) c->Notification(component, TOperation::opRemove);
  Notification(component, TOperation::opRemove);
}

void TComponent::DestroyComponents() {
  // Last created first; each one takes itself out of the list as it goes.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    Free(c);
  }
}

}  // namespace plat
