// The toolbox: the pointer and one button per registered model, drawn with the model's own
// toolbox pictures (the shown and pressed pictures; the black-and-white ones on a
// monochrome screen, the low-resolution one on a screen of fewer than 480 lines). Pressing
// a model's button makes it the tool the form places; pressing it again, or the pointer,
// goes back to selecting.
#pragma once

#include <windows.h>

#include <vector>

#include "vbhost.h"

namespace demo {

// What the toolbox asks of whoever holds it (the container).
class ToolboxOwner {
 public:
  virtual void SetTool(LPMODEL model) = 0;  // null: the pointer
  virtual void FocusForm() = 0;

 protected:
  ~ToolboxOwner() = default;
};

class Toolbox {
 public:
  explicit Toolbox(ToolboxOwner& owner) : owner_(owner) {}
  Toolbox(const Toolbox&) = delete;
  Toolbox& operator=(const Toolbox&) = delete;

  static bool Register(HINSTANCE instance);
  bool Create(HWND parent);
  HWND Window() const { return hwnd_; }

  // Makes the buttons again from the host's models (after a library came or went).
  void Rebuild();
  // Shows which tool is chosen (null: the pointer).
  void ShowTool(LPMODEL tool);
  // The button of a model (its window text is the class name), or of the pointer (null).
  HWND ButtonOf(LPMODEL model) const;
  int Width() const;
  int TipCount() const;  // tools that name their control in a tip

  // The toolbox pictures' resource ids, from a model's palette id: shown, pressed,
  // monochrome, low resolution.
  enum class Face { Shown = 0, Pressed = 1, Mono = 3, LowRes = 6 };
  // Which pictures this screen takes (Shown or Mono or LowRes), and a screen of that many
  // bits a pixel and lines.
  static Face ScreenFace();
  static Face FaceFor(int bitsPerPixel, int lines);

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void OnDrawItem(const DRAWITEMSTRUCT* dis);
  void Layout();

  ToolboxOwner& owner_;
  HWND hwnd_ = nullptr;
  std::vector<HWND> buttons_;    // [0] the pointer, then one per model
  std::vector<LPMODEL> models_;  // [0] null
  LPMODEL tool_ = nullptr;
  HWND tips_ = nullptr;  // the tooltip window naming each tool
};

}  // namespace demo
