// The form: the window the instances live on. In design mode it places instances with the
// toolbox's tool (a click gives the control's default size, a drag the rectangle dragged),
// selects them (handles), moves and resizes them with the mouse and the keyboard, and
// deletes them; in run mode it leaves the mouse and the keyboard to the controls.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_file.h"
#include "properties.h"

namespace demo {

// What the form asks of whoever holds it (the container).
class FormOwner {
 public:
  virtual LPMODEL Tool() const = 0;  // the model the toolbox has chosen, or null
  virtual void SetTool(LPMODEL model) = 0;
  virtual void OnSelectionChanged() = 0;
  virtual void OnPropertiesChanged(Instance* inst) = 0;
  virtual void OnFormChanged() = 0;
  // Before the user's delete takes the instance off the form.
  virtual void OnDeleting(const Instance& inst) = 0;
  // A click on an instance while the form runs.
  virtual void OnRunClick(Instance& inst) = 0;
  // The user's change of the design is about to begin (kept for Undo).
  virtual void BeforeChange() = 0;
  // A right click on the form (`from` the window under the mouse, `at` in screen points).
  virtual void OnContextMenu(HWND from, POINT at) = 0;

 protected:
  ~FormOwner() = default;
};

class Form {
 public:
  explicit Form(FormOwner& owner) : owner_(owner) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form();

  static bool Register(HINSTANCE instance);
  bool Create(HWND parent);
  HWND Window() const { return hwnd_; }

  const std::vector<std::unique_ptr<Instance>>& Instances() const { return instances_; }
  Instance* Selected() const { return selected_; }
  int SelectedIndex() const;
  void Select(Instance* inst);
  // More than one instance can be selected (Shift+click, a rubber band on the empty form):
  // the one selected last is the sheet's, the others move and are deleted with it.
  std::vector<Instance*> Selection() const;
  // Shift+click: in or out of the selection.
  void ToggleSelected(Instance* inst);
  bool IsSelected(const Instance* inst) const;
  // Deletes every selected instance (one step for Undo).
  void DeleteSelected();
  Instance* Find(HCTL hctl) const;
  Instance* FindByName(const std::string& name) const;
  Instance* FromWindow(HWND hwnd) const;

  // Makes an instance of `model` at (x, y); a width or height below 0 takes the control's
  // default size. The new instance is selected. Null when the host could not make it.
  Instance* Place(LPMODEL model, int x, int y, int cx, int cy);
  void Delete(Instance* inst);
  void Clear();

  // The instances as a form file holds them, and back.
  // A value the control gives back that the form could not read again is left out (its
  // default comes back on opening) and named in `leftOut`.
  std::vector<FormControl> Snapshot(const std::string& baseDir,
                                    std::vector<std::string>* leftOut = nullptr) const;
  FormControl SnapshotOf(const Instance& inst, const std::string& baseDir,
                         std::vector<std::string>* leftOut = nullptr) const;
  // `progress` hears how many of the controls are made, now and then.
  void Build(const std::vector<FormControl>& controls, const std::string& baseDir,
             std::vector<FormProblem>* problems,
             const std::function<void(size_t done)>& progress = {});

  void MoveSelected(int dx, int dy);
  void ResizeSelected(int dx, int dy);
  void SelectNext(bool backwards);

  // A free place for an instance placed from the keyboard.
  POINT NextFreePlace() const;

  // Places and sizes made with the mouse go to the design grid's points (the View menu).
  void SetSnap(bool on) { snap_ = on; }
  bool Snap() const { return snap_; }
  static constexpr int kGrid = 8;
  // The order of the instances' windows, which also is the order the form file keeps.
  void BringToFront(Instance* inst);
  void SendToBack(Instance* inst);
  // Makes the instance a member of a control array with this Index (the host's Index
  // property too, so that the control and the sheet see it).
  static void SetArrayIndex(Instance& inst, int index);
  // The topmost instance at a point of the form, or null.
  Instance* At(POINT pt) const;

 private:
  enum class Drag { None, Place, Move, Size, Band };

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK InstanceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void OnPaint();
  void OnLButtonDown(POINT pt, bool shift);
  void OnMouseMove(POINT pt);
  void OnLButtonUp(POINT pt);
  bool OnKeyDown(UINT key);
  void Adopt(Instance* inst);
  RECT PlaceOf(const Instance* inst) const;
  void SetPlace(Instance* inst, const RECT& r);
  int HandleAt(POINT pt) const;
  void DrawRubber();
  void Changed();
  void BeforeChange();  // the design is about to change: the container keeps it for Undo
  int Snapped(int v) const;
  void Reorder(Instance* inst, bool front);

  FormOwner& owner_;
  HWND hwnd_ = nullptr;
  std::vector<std::unique_ptr<Instance>> instances_;
  Instance* selected_ = nullptr;
  Drag drag_ = Drag::None;
  POINT dragFrom_{};     // where the button went down
  RECT dragStart_{};     // the selected instance's place then
  int dragHandle_ = -1;  // which handle a resize holds (0..7)
  bool moving_ = false;  // a move drag has gone past the click slop
  RECT rubber_{};        // the rectangle drawn while placing
  bool rubberShown_ = false;
  bool snap_ = true;
  bool dragNoted_ = false;                             // the drag's change is kept for Undo already
  std::vector<Instance*> others_;                      // selected besides selected_
  std::vector<std::pair<Instance*, RECT>> dragGroup_;  // each selected place when a move began
  bool batch_ = false;                                 // one Undo step for many changes
};

}  // namespace demo
