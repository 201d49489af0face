// The Windows Help project of the control: the project file F.hpj and the RTF topic file
// F.rtf with a contents topic, one topic per custom property, the properties, methods and
// events tables and one topic per custom event.
#include <vector>

#include "generation/generators.h"
#include "generation/help_text.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"

std::string DoubleBackslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    if (ch == '\\')
      out += "//";
    else
      out += ch;
  }
  return out;
}

int OpenGroupCount(std::string_view rtf) {
  int open = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    switch (rtf[i]) {
      case '\\': ++i; break;  // the next character is escaped (or starts a control word)
      case '{': ++open; break;
      case '}': --open; break;
    }
  }
  return open;
}

void BalanceBraces(std::string& rtf) {
  int open = OpenGroupCount(rtf);
  if (open > 0) rtf.append(size_t(open), '}');
}

std::string BuildHelpProjectText(const ProjectSettings& s, const ControlRecord& c) {
  SourceBuffer b;
  // The project file has fifteen lines; there is no 9005.
  b.AppendTemplateLines(9000, 9004);
  b.AppendTemplateLines(9006, 9015);
  b.ExpandPlaceholders(PlaceholderValues::From(s, c));
  return b.Text();
}

namespace {

// The topic file is assembled from three kinds of text, which the finishing steps treat
// differently:
//   template text (templates and names): placeholders expanded, then every slash made a
//     backslash;
//   finished text (the contents topic's head, already expanded): only the slashes turned;
//   user text (an event's parameter text), already escaped for RTF: left exactly as typed,
//     so a % or a slash in it stays what it is.
class TopicText {
 public:
  void Template(int number) { Run(Kind::Template) += TemplateBank::Text(number); }
  void Text(std::string_view text) { Run(Kind::Template) += text; }
  void LineEnd() { Run(Kind::Template) += "\r\n"; }
  void Finished(std::string_view text) { Run(Kind::Finished) += text; }
  void UserText(std::string_view text) {
    if (!text.empty()) Run(Kind::User) += EscapeRtf(text);
  }
  // Template text followed by a line end.
  void Line(int number) {
    Template(number);
    LineEnd();
  }

  std::string Finish(const PlaceholderValues& values) const {
    std::string out;
    for (const auto& [kind, text] : runs_) {
      switch (kind) {
        case Kind::Template:
          out += SlashesToBackslashes(ExpandPlaceholderText(text, values));
          break;
        case Kind::Finished: out += SlashesToBackslashes(text); break;
        case Kind::User: out += text; break;
      }
    }
    BalanceBraces(out);
    return out;
  }

 private:
  enum class Kind { Template, Finished, User };
  std::string& Run(Kind kind) {
    if (runs_.empty() || runs_.back().first != kind) runs_.emplace_back(kind, std::string());
    return runs_.back().second;
  }
  std::vector<std::pair<Kind, std::string>> runs_;
};

// The settings row of a property topic by data type: True and False for a Boolean, the
// "no picture" default for a Picture, an empty row for every other type.
int SettingsRow(PropertyDataType t) {
  switch (t) {
    case PropertyDataType::Boolean: return 8055;
    case PropertyDataType::Picture: return 8064;
    default: return 8056;
  }
}

// The head of the contents topic: the RTF header, the contents footnotes and the toolbox
// bitmap from the project directory. It is expanded here, once, so that the directory's
// backslashes can be written as literal backslashes before the slashes are turned.
std::string ContentsHead(const PlaceholderValues& values) {
  SourceBuffer b;
  b.AppendTemplateLines(8000, 8005);
  b.ExpandPlaceholders(values);
  return DoubleBackslashes(b.Text());
}

void PropertyTopic(TopicText& t, const ControlRecord& c, const CustomProperty& p) {
  const int type = int(p.DataType);
  // Title "*N" and context string "_N".
  t.Template(8025), t.Text(p.Name), t.Template(8026), t.LineEnd();
  t.Template(8027), t.Text(p.Name), t.Template(8028), t.Template(8029), t.LineEnd();
  t.Template(8030), t.Text(p.Name), t.Template(8031), t.LineEnd();
  for (int n = 8032; n <= 8035; ++n) t.Line(n);
  // Syntax: [form.].Control.Name and the setting of the type.
  t.Template(8036), t.Text(c.Name), t.Template(8037), t.Text(p.Name), t.Template(8038 + type);
  t.LineEnd();
  for (int n = 8052; n <= 8054; ++n) t.Line(n);
  t.Line(SettingsRow(p.DataType));
  t.Line(8071);
  t.Line(8072 + type);
  t.Line(8086);
}

void PropertiesTable(TopicText& t, const ControlRecord& c) {
  for (const std::string& e : GeneratedPropertyList(c)) {
    if (IsStandardName(e, Catalog::StandardPropertiesFirst, Catalog::StandardPropertiesLast)) {
      t.Template(8100), t.Text(e), t.Template(8101), t.LineEnd();
    } else {  // a jump to the custom property's topic "_E"
      t.Template(8102), t.Text(e), t.Template(8103), t.Text(e), t.Template(8104), t.LineEnd();
    }
  }
  t.Template(8105);
  t.Template(8106);
}

void MethodsTopic(TopicText& t, const ControlRecord& c) {
  for (int n = 8107; n <= 8118; ++n) t.Line(n);
  // The method list holds the eight standard methods in catalog order: position i is the
  // method of template 8119 + i.
  const int count = c.MethodList.Count() < 8 ? c.MethodList.Count() : 8;
  for (int i = 0; i < count; ++i)
    if (c.MethodList.Selected(i)) t.Template(8119 + i);
  t.Line(8127);
}

void EventsTopic(TopicText& t, const ControlRecord& c) {
  for (int n = 8128; n <= 8140; ++n) t.Line(n);
  for (const std::string& e : c.EventList.SelectedTexts()) {
    if (IsStandardName(e, Catalog::StandardEventsFirst, Catalog::StandardEventsLast)) {
      t.Template(8141), t.Text(e), t.Template(8142), t.LineEnd();
    } else {
      t.Template(8143), t.Text(e), t.Template(8144), t.Text(e), t.Template(8145);
      t.Template(8146), t.LineEnd();
    }
  }
  t.Template(8147);
}

void EventTopic(TopicText& t, const CustomEvent& e) {
  t.Template(8148), t.Text(e.Name), t.Template(8149), t.LineEnd();
  t.Template(8150), t.Text(e.Name), t.Template(8151), t.LineEnd();
  t.Line(8152);
  t.Template(8153), t.Text(e.Name), t.Template(8154), t.Template(8155), t.LineEnd();
  for (int n = 8156; n <= 8158; ++n) t.Line(n);
  // Sub Control_Name(Parameters), the parameters as the user typed them.
  t.Template(8159), t.Text(e.Name), t.Template(8160), t.UserText(e.Parameters);
  t.Template(8161), t.Template(8162), t.Template(8163);
}

}  // namespace

std::string BuildHelpTopicsText(const ProjectSettings& s, const ControlRecord& c) {
  const PlaceholderValues values = PlaceholderValues::From(s, c);
  const bool methods = c.MethodList.SelectedCount() > 0;
  const bool events = c.EventList.SelectedCount() > 0;

  TopicText t;
  t.Finished(ContentsHead(values));

  // The contents topic's links to the Properties, Methods and Events topics, and its text.
  t.Line(8006);
  if (methods) t.Template(8007);
  if (events) t.Template(8008);
  for (int n = 8010; n <= 8023; ++n) t.Line(n);

  for (const CustomProperty& p : c.Properties) PropertyTopic(t, c, p);

  for (int n = 8087; n <= 8099; ++n) t.Line(n);
  PropertiesTable(t, c);

  if (methods) MethodsTopic(t, c);
  if (events) {
    EventsTopic(t, c);
    // Every custom event gets its topic, selected or not: the events table is the only
    // place the selection shows.
    for (const CustomEvent& e : c.Events) EventTopic(t, e);
  }
  return t.Finish(values);
}
