// Steps shared by the page tests.
#pragma once

#include "harness.h"
#include "ui/program.h"

inline bool ProjectUp() { return Visible(Pages.ProjectPage); }
inline bool ControlUp() { return Visible(Pages.ControlPage) && !FindMessageBox(); }
inline bool AddUp() { return Visible(Pages.AddPage); }

// From the Project page to the Control page with a file name.
inline Script& ToControlPage(Script& s, const char* fileName = "Meter") {
  return s.When("the Project page", ProjectUp, [=] {
    Type(Pages.ProjectPage, 100, fileName);
    Click(Pages.ProjectPage, 997);
  });
}

// Ends the run from the Project page.
inline Script& ExitFromProject(Script& s) {
  return s.When("the Project page to exit from", ProjectUp, [] { Click(Pages.ProjectPage, 994); });
}

// Ends the run from the Control page: Exit, then Yes to 6003.
inline Script& ExitFromControl(Script& s) {
  s.When("the Control page to exit from", ControlUp, [] { Click(Pages.ControlPage, 994); });
  return s.When(
      "6003", [] { return MessageShown(6003); }, [] { Click(FindMessageBox(), 6); });
}

// Answers the message box showing `number` with button `id`; records that it was shown.
inline Script& Answer(Script& s, int number, int id) {
  return s.When(
      "message " + std::to_string(number), [=] { return MessageShown(number); },
      [=] { Click(FindMessageBox(), id); });
}
