// The demo form file: a readable text of the libraries a form needs, its instances with
// their places and property values, and the small actions that make a form do something
// when it runs (a click that toggles a lamp). This part only reads and writes the text; the
// form turns it into instances.
//
//     ' A comment
//     Library "ZOETROPE.VBX"
//     Begin Zoetrope Zoetrope1
//         Left = 16
//         Picture = "strip.bmp"
//     End
//     On Beacon1 Click Toggle Beacon1 Value
//     Log Off Zoetrope Paint
//     Log Times
//
// Names are compared without regard to case. Values are kept as written (a quoted text stays
// quoted) and are read by data type when they are applied.
#pragma once

#include <string>
#include <vector>

namespace demo {

struct FormProperty {
  std::string name;
  std::string value;
  int line = 0;  // where it stood in the file (0: made in memory)
};

struct FormControl {
  std::string className;  // the model's class name
  std::string name;       // the instance's CtlName
  std::vector<FormProperty> properties;
  int line = 0;
};

// When `source` fires `event` (or is clicked, for "Click") while the form runs, the Boolean
// property `property` of `target` is turned over.
struct FormAction {
  std::string source;
  std::string event;
  std::string target;
  std::string property;
  int line = 0;
};

struct FormDocument {
  std::vector<std::string> libraries;
  std::vector<int> libraryLines;  // where each stood in the file (read forms only)
  std::vector<FormControl> controls;
  std::vector<FormAction> actions;
  // The event log's options the form keeps: the events it leaves out ("Zoetrope.Paint",
  // class and event), and whether each line shows the time.
  std::vector<std::string> logOff;
  bool logTimes = false;
};

struct FormProblem {
  int line = 0;
  std::string text;
};

// Reads a form file's text. A line that cannot be read is reported in `problems` and left
// out; everything else is kept.
FormDocument ParseForm(const std::string& text, std::vector<FormProblem>* problems);
std::string WriteForm(const FormDocument& form);

// A text value as the file writes it: in double quotes, a quote inside doubled.
std::string QuoteText(const std::string& text);
// The text inside a quoted value; false when `value` is not a whole quoted text.
bool UnquoteText(const std::string& value, std::string* text);

bool SameName(const std::string& a, const std::string& b);

}  // namespace demo
