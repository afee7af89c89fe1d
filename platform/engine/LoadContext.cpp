/*
 * Tracks the reader's position as a set of strings that Where joins into the prefix of each error.
 * The setters run from the outside in: SetObject clears the included part, section, component and
 * field, while SetSection and SetPart clear only what lies below the object. References gathered
 * by Defer wait until ResolveDeferred looks them up and binds them, adding failures to the same
 * error list.
 */
#include "platform/engine/LoadContext.h"

#include "platform/engine/SceneObject.h"

namespace engine {

// Keeps the field's old length for the destructor to cut back to. Narrowings must therefore end in
// reverse order, and the field must not be set anew while one lives: resizing a shorter one would
// pad it with null characters.
LoadContext::Narrowing::Narrowing(LoadContext& context, std::string_view step)
    : context_(context), size_(context.field_.size()) {
  // A member at the top of the data is named without the dot.
  if (context_.field_.empty() && step.starts_with('.')) {
    step.remove_prefix(1);
  }
  context_.field_ += step;
}

LoadContext::Narrowing::~Narrowing() {
  context_.field_.resize(size_);
}

LoadContext::LoadContext(Engine& engine, std::string source)
    : engine_(&engine), source_(std::move(source)) {}

void LoadContext::SetObject(SceneObject* object, std::string path) {
  object_ = object;
  objectPath_ = std::move(path);
  included_.clear();
  SetPart({});
}

void LoadContext::SetPart(std::string component, std::string field) {
  section_.clear();
  component_ = std::move(component);
  field_ = std::move(field);
}

void LoadContext::SetSection(std::string section) {
  SetPart({});
  section_ = std::move(section);
}

std::string LoadContext::Where() const {
  std::string where = source_;
  if (!objectPath_.empty()) {
    where += ", object '" + objectPath_ + "'";
  }
  if (!included_.empty()) {
    where += " (from '" + included_ + "')";
  }
  if (!section_.empty()) {
    where += ", " + section_;
  }
  if (!component_.empty()) {
    where += ", component '" + component_ + "'";
  }
  if (!field_.empty()) {
    where += ", field '" + field_ + "'";
  }
  return where;
}

void LoadContext::Fail(std::string_view message) {
  errors_.push_back(Where() + ": " + std::string(message));
}

void LoadContext::Defer(std::string path, Binder bind) {
  if (path.empty()) {
    return;
  }
  // The place is written out now, since the reader will have moved on by the time the reference is
  // resolved.
  deferred_.push_back({Where(), object_, std::move(path), std::move(bind)});
}

void LoadContext::ResolveDeferred(const PathLookup& lookup) {
  for (Deferred& item : deferred_) {
    SceneObject* target = item.from != nullptr ? lookup(item.path, *item.from) : nullptr;
    if (target == nullptr) {
      errors_.push_back(item.where + ": no object at '" + item.path + "'");
      continue;
    }
    // A binder must not call Defer on this context: growing deferred_ would invalidate the loop
    // running over it.
    const std::string error = item.bind(*target);
    if (!error.empty()) {
      errors_.push_back(item.where + ": " + error);
    }
  }
  deferred_.clear();
}

}  // namespace engine
