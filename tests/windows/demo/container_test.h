// What the demo's container tests share: DEMO.EXE's container made in-process, shown at the
// top left of the screen, its questions answered from the test; with GIZMO.VBX loaded
// (DemoTest), the toolbox, the form, the property sheet and the event log driven as a user
// drives them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "container.h"
#include "tests/windows/support/host.h"
#include "tests/windows/support/pump.h"

namespace demo_test {

using demo::Container;
using demo::Instance;

// A file beside the program (the test controls are built there).
std::string Beside(const std::string& file);
// The folder of the shipped demo form and the sample controls.
std::string DemoDir();

LPARAM At(int x, int y);
// An instance's place on its form, in the form's client coordinates.
RECT PlaceOn(HWND form, const Instance* inst);
// The name of each row of the sheet ("Speed" of "Speed\t77"), and the value of one.
std::vector<std::string> RowNames(const std::vector<std::string>& rows);
std::string RowOf(const std::vector<std::string>& rows, const std::string& name);

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Form() { return container_->TheForm().Window(); }
  HWND SheetItem(int id) { return GetDlgItem(container_->Sheet().Window(), id); }
  std::vector<std::string> Rows() { return container_->Sheet().Rows(); }
  Instance* Named(const char* name) { return container_->TheForm().FindByName(name); }
  // Every question and message so far, one a line.
  std::string Asked() const;
  // The lines of the event log (those that begin with `prefix`).
  std::vector<std::string> LogLines(const std::string& prefix = "");

  // Types into the sheet's edit and presses Enter; chooses an item of the sheet's list.
  void TypeValue(const std::string& property, const std::string& text);
  void ChooseValue(const std::string& property, int item);

  std::unique_ptr<Container> container_;
  std::vector<std::string> asked_;
  int answer_ = IDOK;  // what the user answers
};

// The container with the host's test control Gizmo loaded.
class DemoTest : public ContainerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A click on the toolbox button of `model`, as the button sends it.
  void ChooseTool(LPMODEL model);
  void MouseOnForm(UINT msg, int x, int y, WPARAM keys = 0);
  // The messages VBM_SETPROPERTY brought the control since `from`: (index, value) pairs.
  std::vector<std::pair<int, LONG>> SetSince(int from) const;

  LPMODEL gizmo_ = nullptr;
  gizmo::Log* log_ = nullptr;
};

}  // namespace demo_test
