// Undo and redo of the design: each change the user makes (a control placed, moved, resized,
// deleted, pasted, brought forward, a property set) first keeps the form as it was, the
// controls as a form file holds them, so that Undo makes that form again and Redo the one it
// replaced. Keeping whole forms costs a little memory per step and makes every kind of change
// undoable the same way, whatever the control does with its properties.
#pragma once

#include <string>
#include <vector>

#include "form_file.h"

namespace demo {

struct DesignState {
  std::vector<FormControl> controls;
  std::vector<FormAction> actions;
  int selected = -1;
};

class UndoStack {
 public:
  static constexpr size_t kSteps = 100;  // the oldest steps go beyond this

  void Push(DesignState state);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The state to make, given the one there is now (which Redo, or Undo, then gives back).
  DesignState Undo(DesignState now);
  DesignState Redo(DesignState now);
  void Clear();

 private:
  std::vector<DesignState> undo_, redo_;
};

}  // namespace demo
