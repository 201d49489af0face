// The form window and the instances on it (form.h).
#include "form.h"
#include "window_class.h"

#include <windowsx.h>

#include <algorithm>

#include "base/strings.h"
#include "base/win32.h"

#include <unordered_set>

namespace demo {
namespace {

const char kClass[] = "DemoForm";
const char kFormProp[] = "Demo.Form";
const char kOldProcProp[] = "Demo.InstanceProc";
constexpr int kHandle = 5;          // selection handles, pixels
constexpr int kGrid = Form::kGrid;  // the design grid the dots show
constexpr int kClickSlop = 3;       // a drag shorter than this is a click

RECT Inflated(RECT r, int by) {
  InflateRect(&r, by, by);
  return r;
}

// The eight handles around a rectangle: corners and edge middles, clockwise from top left.
RECT HandleRect(const RECT& r, int i) {
  int xs[3] = {r.left - kHandle, (r.left + r.right - kHandle) / 2, r.right};
  int ys[3] = {r.top - kHandle, (r.top + r.bottom - kHandle) / 2, r.bottom};
  static const int col[8] = {0, 1, 2, 2, 2, 1, 0, 0};
  static const int row[8] = {0, 0, 0, 1, 2, 2, 2, 1};
  return RECT{xs[col[i]], ys[row[i]], xs[col[i]] + kHandle, ys[row[i]] + kHandle};
}

RECT Normalised(POINT a, POINT b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

Form::~Form() { Clear(); }

bool Form::Register(HINSTANCE instance) { return RegisterPartClass(instance, kClass, WndProc); }

bool Form::Create(HWND parent) {
  hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "Form",
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, 100, 100,
                          parent, reinterpret_cast<HMENU>(1), GetModuleHandleA(nullptr), this);
  return hwnd_ != nullptr;
}

int Form::SelectedIndex() const {
  for (size_t i = 0; i < instances_.size(); ++i)
    if (instances_[i].get() == selected_) return static_cast<int>(i);
  return -1;
}

void Form::Select(Instance* inst) {
  if (inst == selected_ && others_.empty()) return;
  others_.clear();
  if (inst == selected_) {
    InvalidateRect(hwnd_, nullptr, TRUE);
    return;
  }
  selected_ = inst;
  InvalidateRect(hwnd_, nullptr, TRUE);
  owner_.OnSelectionChanged();
}

std::vector<Instance*> Form::Selection() const {
  std::vector<Instance*> all;
  if (selected_) all.push_back(selected_);
  all.insert(all.end(), others_.begin(), others_.end());
  return all;
}

bool Form::IsSelected(const Instance* inst) const {
  return inst &&
         (inst == selected_ || std::find(others_.begin(), others_.end(), inst) != others_.end());
}

void Form::ToggleSelected(Instance* inst) {
  if (!inst) return;
  std::vector<Instance*> all = Selection();
  auto it = std::find(all.begin(), all.end(), inst);
  if (it != all.end())
    all.erase(it);
  else
    all.insert(all.begin(), inst);  // the one clicked last is the sheet's
  others_.assign(all.size() > 1 ? all.begin() + 1 : all.end(), all.end());
  Instance* first = all.empty() ? nullptr : all.front();
  bool changed = first != selected_;
  selected_ = first;
  InvalidateRect(hwnd_, nullptr, TRUE);
  if (changed) owner_.OnSelectionChanged();
}

void Form::DeleteSelected() {
  std::vector<Instance*> all = Selection();
  if (all.empty()) return;
  BeforeChange();
  batch_ = true;
  for (Instance* inst : all) Delete(inst);
  batch_ = false;
}

Instance* Form::Find(HCTL hctl) const {
  for (auto& i : instances_)
    if (i->hctl == hctl) return i.get();
  return nullptr;
}

Instance* Form::FindByName(const std::string& name) const {
  for (auto& i : instances_)
    if (SameName(i->Name(), name)) return i.get();
  return nullptr;
}

Instance* Form::FromWindow(HWND hwnd) const {
  for (auto& i : instances_)
    if (i->Window() == hwnd) return i.get();
  return nullptr;
}

// The instance windows are subclassed so that in design mode the mouse goes to the form
// (the control never sees design-time clicks, as in the real host) and in run mode a click
// can start the form's actions.
void Form::Adopt(Instance* inst) {
  HWND w = inst->Window();
  SetPropA(w, kFormProp, this);
  auto old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InstanceProc)));
  SetPropA(w, kOldProcProp, reinterpret_cast<HANDLE>(old));
}

LRESULT CALLBACK Form::InstanceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOldProcProp));
  auto* form = static_cast<Form*>(GetPropA(hwnd, kFormProp));
  if (!old) return DefWindowProcA(hwnd, msg, wp, lp);
  bool design = VBGetMode() != MODE_RUN;
  if (form && design) {
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    if (msg == WM_SETCURSOR) {
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return TRUE;
    }
  }
  if (msg == WM_NCDESTROY) {
    RemovePropA(hwnd, kFormProp);
    RemovePropA(hwnd, kOldProcProp);
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    return CallWindowProcA(old, hwnd, msg, wp, lp);
  }
  LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
  if (form && !design && msg == WM_LBUTTONUP && IsWindow(hwnd))
    if (Instance* inst = form->FromWindow(hwnd)) form->owner_.OnRunClick(*inst);
  return r;
}

Instance* Form::Place(LPMODEL model, int x, int y, int cx, int cy) {
  BeforeChange();
  HCTL hctl = VBHostCreateControl(model, hwnd_, x, y, cx, cy);
  if (!hctl) return nullptr;
  auto owned = std::make_unique<Instance>();
  owned->hctl = hctl;
  Instance* inst = owned.get();
  instances_.push_back(std::move(owned));
  std::vector<const Instance*> all;
  for (auto& i : instances_) all.push_back(i.get());
  GiveUniqueName(*inst, all);
  Adopt(inst);
  selected_ = nullptr;
  Select(inst);
  Changed();
  return inst;
}

void Form::Delete(Instance* inst) {
  auto it =
      std::find_if(instances_.begin(), instances_.end(), [&](auto& i) { return i.get() == inst; });
  if (it == instances_.end()) return;
  int index = static_cast<int>(it - instances_.begin());
  BeforeChange();
  std::erase(others_, inst);
  owner_.OnDeleting(*inst);
  VBHostDestroyControl(inst->hctl);
  instances_.erase(it);
  if (selected_ == inst) {
    selected_ = nullptr;
    Instance* next = nullptr;
    if (!instances_.empty())
      next = instances_[std::min<size_t>(index, instances_.size() - 1)].get();
    Select(next);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  Changed();
}

void Form::Clear() {
  for (auto& i : instances_) VBHostDestroyControl(i->hctl);
  instances_.clear();
  bool had = selected_ != nullptr;
  selected_ = nullptr;
  others_.clear();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  if (had) owner_.OnSelectionChanged();
}

RECT Form::PlaceOf(const Instance* inst) const {
  RECT r{};
  if (HWND w = inst->Window()) {
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

// Every move and resize goes to the control as the user's setting of Left, Top, Width and
// Height, so that it sees VBM_SETPROPERTY for each.
void Form::SetPlace(Instance* inst, const RECT& r) {
  RECT old = PlaceOf(inst);
  struct {
    const char* name;
    LONG now, want;
  } parts[] = {
      {"Left", old.left, r.left},
      {"Top", old.top, r.top},
      {"Width", old.right - old.left, r.right - r.left},
      {"Height", old.bottom - old.top, r.bottom - r.top},
  };
  for (auto& p : parts)
    if (p.now != p.want) {
      int index = FindProperty(inst->Model(), p.name);
      if (index >= 0) VBSetControlProperty(inst->hctl, static_cast<USHORT>(index), p.want);
    }
  InvalidateRect(hwnd_, nullptr, TRUE);
  owner_.OnPropertiesChanged(inst);
}

std::vector<FormControl> Form::Snapshot(const std::string& baseDir,
                                        std::vector<std::string>* leftOut) const {
  std::vector<FormControl> out;
  for (auto& inst : instances_) out.push_back(SnapshotOf(*inst, baseDir, leftOut));
  return out;
}

FormControl Form::SnapshotOf(const Instance& inst, const std::string& baseDir,
                             std::vector<std::string>* leftOut) const {
  LPMODEL model = inst.Model();
  FormControl c;
  c.className = model->npszClassName;
  c.name = inst.Name();
  RECT r = PlaceOf(&inst);
  c.properties.push_back({"Left", std::to_string(r.left)});
  c.properties.push_back({"Top", std::to_string(r.top)});
  c.properties.push_back({"Width", std::to_string(r.right - r.left)});
  c.properties.push_back({"Height", std::to_string(r.bottom - r.top)});
  if (inst.arrayIndex >= 0) c.properties.push_back({"Index", std::to_string(inst.arrayIndex)});
  for (USHORT i = 0; i < PropertyCount(model); ++i) {
    if (!PropertyKept(inst, i)) continue;
    PPROPINFO pi = PropertyInfo(model, i);
    // Pictures are written from the file behind them, relative to the form's folder.
    bool hostKeeps = StandardName(model, i).size() || (pi->fl & (PF_fSaveData | PF_fSaveMsg)) ||
                     PropertyType(model, i) == DT_PICTURE;
    auto given = inst.designValues.find(i);
    std::string value = hostKeeps || given == inst.designValues.end()
                            ? ValueText(inst, i, ValueUse::File, baseDir)
                            : given->second;
    std::string why;
    if (!CheckValueText(model, i, value, ValueUse::File, &why)) {
      if (leftOut)
        leftOut->push_back(c.name + "." + PropertyName(model, i) + " (the control gave back " +
                           (value.empty() ? std::string("no value") : value) + ": " + why + ")");
      continue;
    }
    c.properties.push_back({PropertyName(model, i), value});
  }
  return c;
}

void Form::Build(const std::vector<FormControl>& controls, const std::string& baseDir,
                 std::vector<FormProblem>* problems,
                 const std::function<void(size_t done)>& progress) {
  auto problem = [&](int line, const std::string& text) {
    if (problems) problems->push_back({line, text});
  };
  // The names on the form, kept as the controls come, so that a big form is made in time
  // linear in its controls.
  // A control array's members share a name: each is kept as "name(index)", and the name
  // itself in `arrays`, so that only another member with the same index, or a control of its
  // own, takes it.
  std::unordered_set<std::string> names, arrays;
  auto key = [](const std::string& name, int index) {
    std::string k = base::LowerAscii(name);
    return index < 0 ? k : k + "(" + std::to_string(index) + ")";
  };
  auto keep = [&](const Instance& i) {
    names.insert(key(i.Name(), i.arrayIndex));
    if (i.arrayIndex >= 0) arrays.insert(base::LowerAscii(i.Name()));
  };
  for (auto& i : instances_) keep(*i);
  int building = -1;  // the array index of the control being made
  auto taken = [&](const std::string& name) {
    if (building >= 0) return names.count(key(name, -1)) + names.count(key(name, building)) != 0;
    return names.count(key(name, -1)) + arrays.count(base::LowerAscii(name)) != 0;
  };
  size_t done = 0;
  for (const FormControl& c : controls) {
    if (progress && ++done % 64 == 0) progress(done);
    LPMODEL model = nullptr;
    for (int m = 0; m < VBHostModelCount() && !model; ++m)
      if (SameName(VBHostGetModel(m)->npszClassName, c.className)) model = VBHostGetModel(m);
    if (!model) {
      problem(c.line, c.name + ": no loaded library has the control " + c.className);
      continue;
    }
    // The place first: the window is made there, at the size the form gives.
    int place[4] = {0, 0, -1, -1};
    const char* placeNames[4] = {"Left", "Top", "Width", "Height"};
    std::vector<const FormProperty*> rest;
    int arrayIndex = -1;
    for (const FormProperty& p : c.properties) {
      int k = 0;
      while (k < 4 && !SameName(p.name, placeNames[k])) ++k;
      if (k == 4 && SameName(p.name, "Index")) {
        // A member of a control array: the container keeps its Index.
        char* end = nullptr;
        long v = std::strtol(p.value.c_str(), &end, 10);
        if (*end || p.value.empty() || v < 0 || v > 32767)
          problem(p.line, c.name + ".Index: " + p.value + " is not an index from 0 to 32767");
        else
          arrayIndex = static_cast<int>(v);
        continue;
      }
      if (k == 4) {
        rest.push_back(&p);
        continue;
      }
      char* end = nullptr;
      long v = std::strtol(p.value.c_str(), &end, 10);
      if (*end || v < -32768 || v > 32767 || (k >= 2 && v < 0))
        problem(p.line, c.name + "." + p.name + ": " + p.value + " is not a place in pixels");
      else
        place[k] = static_cast<int>(v);
    }
    HCTL hctl = VBHostCreateControl(model, hwnd_, place[0], place[1], place[2], place[3]);
    if (!hctl) {
      problem(c.line, c.name + ": the host could not make a " + c.className);
      continue;
    }
    auto owned = std::make_unique<Instance>();
    owned->hctl = hctl;
    Instance* inst = owned.get();
    instances_.push_back(std::move(owned));
    int ctlName = FindProperty(model, "CtlName");
    if (ctlName >= 0)
      VBSetControlProperty(hctl, static_cast<USHORT>(ctlName), VBHostCreateString(c.name.c_str()));
    if (arrayIndex >= 0) SetArrayIndex(*inst, arrayIndex);
    building = arrayIndex;
    if (taken(c.name)) {
      GiveUniqueName(*inst, taken);
      problem(c.line, "the name " + c.name + " is taken by another control: this one is named " +
                          inst->Name());
    }
    keep(*inst);
    Adopt(inst);
    for (const FormProperty* p : rest) {
      int index = FindProperty(model, p->name);
      if (index < 0) {
        problem(p->line, c.name + ": the control " + c.className + " has no property " + p->name);
        continue;
      }
      USHORT i = static_cast<USHORT>(index);
      if (PropertyReadOnly(model, i, MODE_DESIGN) || SameName(p->name, "CtlName")) {
        problem(p->line, c.name + "." + p->name + " cannot be set");
        continue;
      }
      std::string error;
      if (!SetValueText(*inst, i, p->value, ValueUse::File, baseDir, &error))
        problem(p->line, c.name + "." + p->name + ": " + error);
      else
        inst->designValues[i] = p->value;
    }
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form::MoveSelected(int dx, int dy) {
  if (!selected_) return;
  BeforeChange();
  for (Instance* inst : Selection()) {
    RECT r = PlaceOf(inst);
    OffsetRect(&r, dx, dy);
    SetPlace(inst, r);
  }
}

void Form::ResizeSelected(int dx, int dy) {
  if (!selected_) return;
  BeforeChange();
  RECT r = PlaceOf(selected_);
  r.right = std::max(r.left + 1, r.right + dx);
  r.bottom = std::max(r.top + 1, r.bottom + dy);
  SetPlace(selected_, r);
}

void Form::SelectNext(bool backwards) {
  if (instances_.empty()) return;
  int n = static_cast<int>(instances_.size());
  int i = SelectedIndex();
  i = i < 0 ? (backwards ? n - 1 : 0) : (i + (backwards ? n - 1 : 1)) % n;
  Select(instances_[i].get());
}

POINT Form::NextFreePlace() const {
  // Down a diagonal from the top left, past every instance already there.
  POINT p{kGrid * 2, kGrid * 2};
  for (bool moved = true; moved;) {
    moved = false;
    for (auto& i : instances_) {
      RECT r = PlaceOf(i.get());
      if (r.left == p.x && r.top == p.y) {
        p.x += kGrid * 3;
        p.y += kGrid * 3;
        moved = true;
      }
    }
  }
  return p;
}

int Form::HandleAt(POINT pt) const {
  if (!selected_) return -1;
  RECT r = PlaceOf(selected_);
  for (int i = 0; i < 8; ++i) {
    RECT h = Inflated(HandleRect(r, i), 1);
    if (PtInRect(&h, pt)) return i;
  }
  return -1;
}

void Form::Changed() { owner_.OnFormChanged(); }

void Form::BeforeChange() {
  if (VBGetMode() == MODE_DESIGN && !batch_) owner_.BeforeChange();
}

int Form::Snapped(int v) const {
  if (!snap_) return v;
  int down = v >= 0 ? v / kGrid : -((-v + kGrid - 1) / kGrid);  // floor
  return (v - down * kGrid) * 2 >= kGrid ? (down + 1) * kGrid : down * kGrid;
}

Instance* Form::At(POINT pt) const {
  for (HWND w = GetWindow(hwnd_, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    Instance* inst = FromWindow(w);
    RECT r = inst ? PlaceOf(inst) : RECT{};
    if (inst && PtInRect(&r, pt)) return inst;
  }
  return nullptr;
}

// The window goes to the top or the bottom of its siblings, and the instance to the place in
// the list that makes the same order when the form is made again: a window made later lies
// under those made before it.
void Form::Reorder(Instance* inst, bool front) {
  auto it =
      std::find_if(instances_.begin(), instances_.end(), [&](auto& i) { return i.get() == inst; });
  if (it == instances_.end()) return;
  BeforeChange();
  std::unique_ptr<Instance> owned = std::move(*it);
  instances_.erase(it);
  if (front)
    instances_.insert(instances_.begin(), std::move(owned));
  else
    instances_.push_back(std::move(owned));
  SetWindowPos(inst->Window(), front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
  Changed();
}

void Form::SetArrayIndex(Instance& inst, int index) {
  inst.arrayIndex = index;
  int prop = FindProperty(inst.Model(), "Index");
  if (prop >= 0) VBSetControlProperty(inst.hctl, static_cast<USHORT>(prop), index);
}

void Form::BringToFront(Instance* inst) { Reorder(inst, true); }

void Form::SendToBack(Instance* inst) { Reorder(inst, false); }

// ---- Window --------------------------------------------------------------------------------

LRESULT CALLBACK Form::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!form) return DefWindowProcA(hwnd, msg, wp, lp);
  if (!form->hwnd_) form->hwnd_ = hwnd;
  // Notifications of the instances go back to them as the host's VBN_ messages.
  LRESULT reflected;
  if (VBHostReflectMessage(hwnd, msg, wp, lp, &reflected)) return reflected;
  return form->Handle(msg, wp, lp);
}

LRESULT Form::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // In break mode the mouse reaches the form, as in design mode, but only selects.
  bool design = VBGetMode() == MODE_DESIGN;
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a quick second press starts a drag like the first
      if (design)
        OnLButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, (wp & MK_SHIFT) != 0);
      else if (VBGetMode() == MODE_BREAK)
        Select(At(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    case WM_CONTEXTMENU:
      owner_.OnContextMenu(reinterpret_cast<HWND>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSEMOVE:
      if (design) OnMouseMove(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_LBUTTONUP:
      if (design) OnLButtonUp(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_CAPTURECHANGED:
      if (rubberShown_) DrawRubber();
      drag_ = Drag::None;
      return 0;
    case WM_SETCURSOR:
      if (design && LOWORD(lp) == HTCLIENT && owner_.Tool()) {
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
      }
      break;
    case WM_GETDLGCODE:
      // In design mode the arrows, Tab and Delete work on the selected instance.
      return design ? DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB : 0;
    case WM_KEYDOWN:
      if (design && OnKeyDown(static_cast<UINT>(wp))) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

void Form::OnPaint() {
  gdi::PaintDC dc(hwnd_);
  if (VBGetMode() == MODE_RUN) return;
  if (VBGetMode() == MODE_BREAK) {
    // The program's form, stopped: no grid, and the selected control framed in grey.
    RECT area = dc.Paint().rcPaint;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    if (selected_) {
      RECT r = Inflated(PlaceOf(selected_), 2);
      FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    return;
  }
  // The design grid, as dots: one brush of an 8 x 8 cell with a dot in its corner.
  gdi::Bitmap cell(CreateCompatibleBitmap(dc, kGrid, kGrid));
  {
    gdi::MemoryDC memory(dc);
    gdi::Select keep(memory, cell);
    RECT all{0, 0, kGrid, kGrid};
    FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
    SetPixel(memory, 0, 0, GetSysColor(COLOR_BTNSHADOW));
  }
  gdi::Brush grid(CreatePatternBrush(cell));
  SetBrushOrgEx(dc, 0, 0, nullptr);
  RECT area = dc.Paint().rcPaint;
  FillRect(dc, &area, grid);
  if (selected_) {
    RECT r = PlaceOf(selected_);
    HBRUSH brush = GetSysColorBrush(GetFocus() == hwnd_ ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    for (int i = 0; i < 8; ++i) {
      RECT h = HandleRect(r, i);
      FillRect(dc, &h, brush);
    }
  }
  // The others of a multiple selection: hollow handles, which do not resize.
  for (Instance* inst : others_) {
    RECT r = PlaceOf(inst);
    for (int i = 0; i < 8; ++i) {
      RECT h = HandleRect(r, i);
      FrameRect(dc, &h, GetSysColorBrush(COLOR_BTNSHADOW));
    }
  }
}

void Form::DrawRubber() {
  // Over the instances too: a cache context without the form's clipping of its children.
  gdi::WindowDC dc(hwnd_, nullptr, DCX_CACHE);
  DrawFocusRect(dc, &rubber_);
  rubberShown_ = !rubberShown_;
}

void Form::OnLButtonDown(POINT pt, bool shift) {
  SetFocus(hwnd_);
  dragFrom_ = pt;
  dragNoted_ = false;
  if (owner_.Tool()) {
    drag_ = Drag::Place;
    if (snap_) dragFrom_ = POINT{Snapped(pt.x), Snapped(pt.y)};
    rubber_ = RECT{dragFrom_.x, dragFrom_.y, dragFrom_.x, dragFrom_.y};
    SetCapture(hwnd_);
    return;
  }
  int handle = shift ? -1 : HandleAt(pt);
  if (handle >= 0) {
    drag_ = Drag::Size;
    dragHandle_ = handle;
    dragStart_ = PlaceOf(selected_);
    SetCapture(hwnd_);
    return;
  }
  Instance* hit = At(pt);
  if (shift)
    ToggleSelected(hit);
  else if (!IsSelected(hit))
    Select(hit);  // a press on one of a selection moves them all
  if (hit && IsSelected(hit)) {
    drag_ = Drag::Move;
    moving_ = false;
    dragStart_ = PlaceOf(hit);
    dragGroup_.clear();
    for (Instance* inst : Selection()) dragGroup_.push_back({inst, PlaceOf(inst)});
    SetCapture(hwnd_);
  } else if (!hit) {
    // A rubber band from the empty form selects what it touches.
    drag_ = Drag::Band;
    rubber_ = RECT{pt.x, pt.y, pt.x, pt.y};
    SetCapture(hwnd_);
  }
}

void Form::OnMouseMove(POINT pt) {
  int dx = pt.x - dragFrom_.x, dy = pt.y - dragFrom_.y;
  switch (drag_) {
    case Drag::Place:
      if (rubberShown_) DrawRubber();
      rubber_ = Normalised(dragFrom_, POINT{Snapped(pt.x), Snapped(pt.y)});
      DrawRubber();
      break;
    case Drag::Band:
      if (rubberShown_) DrawRubber();
      rubber_ = Normalised(dragFrom_, pt);
      DrawRubber();
      break;
    case Drag::Move:
      if (std::abs(dx) >= kClickSlop || std::abs(dy) >= kClickSlop) moving_ = true;
      if (selected_ && moving_) {
        // The held control's corner goes to a grid point, wherever in it the mouse took
        // hold; the others of the selection keep their distance from it.
        int mx = Snapped(dragStart_.left + dx) - dragStart_.left;
        int my = Snapped(dragStart_.top + dy) - dragStart_.top;
        if (!dragNoted_) BeforeChange();
        dragNoted_ = true;
        for (auto& [inst, start] : dragGroup_) {
          RECT r = start;
          OffsetRect(&r, mx, my);
          SetPlace(inst, r);
        }
      }
      break;
    case Drag::Size:
      if (selected_) {
        RECT r = dragStart_;
        static const int sx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};  // which edge each handle holds
        static const int sy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
        if (sx[dragHandle_] < 0) r.left = std::min(r.left + dx, r.right - 1);
        if (sx[dragHandle_] > 0) r.right = std::max(r.right + dx, r.left + 1);
        if (sy[dragHandle_] < 0) r.top = std::min(r.top + dy, r.bottom - 1);
        if (sy[dragHandle_] > 0) r.bottom = std::max(r.bottom + dy, r.top + 1);
        // The edges the handle holds go to grid points.
        if (sx[dragHandle_] < 0) r.left = std::min<LONG>(Snapped(r.left), r.right - 1);
        if (sx[dragHandle_] > 0) r.right = std::max<LONG>(Snapped(r.right), r.left + 1);
        if (sy[dragHandle_] < 0) r.top = std::min<LONG>(Snapped(r.top), r.bottom - 1);
        if (sy[dragHandle_] > 0) r.bottom = std::max<LONG>(Snapped(r.bottom), r.top + 1);
        RECT now = PlaceOf(selected_);
        if (EqualRect(&now, &r)) break;
        if (!dragNoted_) BeforeChange();
        dragNoted_ = true;
        SetPlace(selected_, r);
      }
      break;
    case Drag::None: {
      // The cursor tells what a press would do here.
      int h = HandleAt(pt);
      if (h >= 0 && !owner_.Tool()) {
        static const LPCSTR cursors[8] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                          IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
        SetCursor(LoadCursor(nullptr, cursors[h]));
      }
      break;
    }
  }
}

void Form::OnLButtonUp(POINT pt) {
  Drag was = drag_;
  drag_ = Drag::None;
  if (rubberShown_) DrawRubber();
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (was == Drag::Band) {
    RECT band = Normalised(dragFrom_, pt);
    std::vector<Instance*> touched;
    for (auto& inst : instances_) {
      RECT r = PlaceOf(inst.get()), both;
      if (IntersectRect(&both, &r, &band)) touched.push_back(inst.get());
    }
    Select(nullptr);
    for (auto it = touched.rbegin(); it != touched.rend(); ++it) ToggleSelected(*it);
    return;
  }
  if (was != Drag::Place) return;
  LPMODEL model = owner_.Tool();
  if (!model) return;
  RECT r = Normalised(dragFrom_, POINT{Snapped(pt.x), Snapped(pt.y)});
  bool click = r.right - r.left < kClickSlop && r.bottom - r.top < kClickSlop;
  owner_.SetTool(nullptr);  // the pointer again, as after every placing
  if (click)
    Place(model, dragFrom_.x, dragFrom_.y, -1, -1);
  else
    Place(model, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool Form::OnKeyDown(UINT key) {
  bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  int step = control ? kGrid : 1;
  int dx = 0, dy = 0;
  switch (key) {
    case VK_LEFT:
      dx = -step;
      break;
    case VK_RIGHT:
      dx = step;
      break;
    case VK_UP:
      dy = -step;
      break;
    case VK_DOWN:
      dy = step;
      break;
    case VK_DELETE:
      DeleteSelected();
      return true;
    case VK_TAB:
      SelectNext(shift);
      return true;
    case VK_ESCAPE:
      owner_.SetTool(nullptr);
      return true;
    default:
      return false;
  }
  if (shift)
    ResizeSelected(dx, dy);
  else
    MoveSelected(dx, dy);
  return true;
}

}  // namespace demo
