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
  // `progress` hears how many of the controls are made, now and then.
  void Build(const std::vector<FormControl>& controls, const std::string& baseDir,
             std::vector<FormProblem>* problems,
             const std::function<void(size_t done)>& progress = {});

  void MoveSelected(int dx, int dy);
  void ResizeSelected(int dx, int dy);
  void SelectNext(bool backwards);

  // A free place for an instance placed from the keyboard.
  POINT NextFreePlace() const;

 private:
  enum class Drag { None, Place, Move, Size };

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK InstanceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void OnPaint();
  void OnLButtonDown(POINT pt);
  void OnMouseMove(POINT pt);
  void OnLButtonUp(POINT pt);
  bool OnKeyDown(UINT key);
  void Adopt(Instance* inst);
  RECT PlaceOf(const Instance* inst) const;
  void SetPlace(Instance* inst, const RECT& r);
  int HandleAt(POINT pt) const;
  void DrawRubber();
  void Changed();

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
};

}  // namespace demo
