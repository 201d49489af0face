#include "container_test.h"

#include "tests/windows/support/files.h"

namespace demo_test {

std::string Beside(const std::string& file) { return Container::ProgramDir() + "\\" + file; }

std::string DemoDir() { return WindowsPath(QUILLON_DEMO_DIR); }

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

RECT PlaceOn(HWND form, const Instance* inst) {
  RECT r;
  GetWindowRect(inst->Window(), &r);
  MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<std::string> RowNames(const std::vector<std::string>& rows) {
  std::vector<std::string> names;
  for (const std::string& r : rows) names.push_back(r.substr(0, r.find('\t')));
  return names;
}

std::string RowOf(const std::vector<std::string>& rows, const std::string& name) {
  for (const std::string& r : rows)
    if (r.substr(0, r.find('\t')) == name) return r.substr(r.find('\t') + 1);
  return "(no row " + name + ")";
}

void ContainerTest::SetUp() {
  container_ = std::make_unique<Container>();
  ASSERT_TRUE(container_->Create(false));
  container_->SetAsker([this](const std::string& text, UINT) {
    asked_.push_back(text);
    return answer_;
  });
  ShowWindow(container_->Frame(), SW_SHOWNORMAL);
  SetWindowPos(container_->Frame(), HWND_TOP, 0, 0, 900, 640, 0);
}

void ContainerTest::TearDown() {
  container_.reset();
  EXPECT_EQ(VBHostModelCount(), 0);  // every library freed with the container
}

std::string ContainerTest::Asked() const {
  std::string all;
  for (auto& a : asked_) all += a + "\n";
  return all;
}

std::vector<std::string> ContainerTest::LogLines(const std::string& prefix) {
  std::vector<std::string> lines;
  for (int i = 0; i < container_->Log().Count(); ++i)
    if (container_->Log().Line(i).rfind(prefix, 0) == 0) lines.push_back(container_->Log().Line(i));
  return lines;
}

void ContainerTest::TypeValue(const std::string& property, const std::string& text) {
  ASSERT_TRUE(container_->Sheet().ChooseProperty(property)) << property;
  HWND edit = SheetItem(demo::PropertySheet::kEditId);
  ASSERT_TRUE(IsWindowVisible(edit)) << property;
  SetWindowTextA(edit, text.c_str());
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
}

void ContainerTest::ChooseValue(const std::string& property, int item) {
  ASSERT_TRUE(container_->Sheet().ChooseProperty(property)) << property;
  HWND combo = SheetItem(demo::PropertySheet::kComboId);
  ASSERT_TRUE(IsWindowVisible(combo)) << property;
  SendMessageA(combo, CB_SETCURSEL, item, 0);
  SendMessageA(container_->Sheet().Window(), WM_COMMAND,
               MAKEWPARAM(demo::PropertySheet::kComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  Pump();
}

void DemoTest::SetUp() {
  ContainerTest::SetUp();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(container_->AddLibrary(Beside("GIZMO.VBX"))) << Asked();
  gizmo_ = ModelNamed("Gizmo");
  ASSERT_NE(gizmo_, nullptr);
  log_ = gizmo::LogOf(ModuleOf(gizmo_));
  ASSERT_NE(log_, nullptr);
  Pump();
}

void DemoTest::TearDown() {
  ContainerTest::TearDown();
  EXPECT_EQ(VBGetMode(), MODE_DESIGN);
}

void DemoTest::ChooseTool(LPMODEL model) {
  HWND button = container_->TheToolbox().ButtonOf(model);
  ASSERT_NE(button, nullptr);
  SendMessageA(button, BM_CLICK, 0, 0);
  Pump();
}

void DemoTest::MouseOnForm(UINT msg, int x, int y, WPARAM keys) {
  SendMessageA(Form(), msg, keys, At(x, y));
}

std::vector<std::pair<int, LONG>> DemoTest::SetSince(int from) const {
  std::vector<std::pair<int, LONG>> out;
  for (int i = from; i < log_->count; ++i) out.push_back({log_->wp[i], log_->lp[i]});
  return out;
}

}  // namespace demo_test
