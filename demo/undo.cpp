// Undo and redo (undo.h).
#include "undo.h"

#include <utility>

namespace demo {

void UndoStack::Push(DesignState state) {
  if (undo_.size() >= kSteps) undo_.erase(undo_.begin());
  undo_.push_back(std::move(state));
  redo_.clear();  // a new change ends the line that was undone
}

DesignState UndoStack::Undo(DesignState now) {
  DesignState back = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(now));
  return back;
}

DesignState UndoStack::Redo(DesignState now) {
  DesignState again = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(now));
  return again;
}

void UndoStack::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace demo
