// The Windows Help project of the control: the project file F.hpj and the RTF topic file
// F.rtf with a contents topic, one topic per custom property, the properties, methods and
// events tables and one topic per custom event.
#include <vector>

#include "generation/control_rules.h"
#include "generation/generators.h"
#include "generation/help_text.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"

namespace {

// Template numbers, by what they write.
// The help project file (there is no 9005).
constexpr int kProjectFirst = 9000, kProjectTitle = 9004, kProjectCitation = 9006,
              kProjectLast = 9015;
// The contents topic.
constexpr int kContentsHeadFirst = 8000, kContentsHeadLast = 8005;
constexpr int kContentsProperties = 8006, kContentsMethods = 8007, kContentsEvents = 8008;
constexpr int kContentsTextFirst = 8010, kContentsTextLast = 8023;
// A custom property's topic.
constexpr int kPropTitleOpen = 8025, kPropTitleClose = 8026, kPropContextOpen = 8027,
              kPropContextClose = 8028, kPropPlain = 8029, kPropHeadingOpen = 8030,
              kPropHeadingClose = 8031;
constexpr int kPropDescriptionFirst = 8032, kPropDescriptionLast = 8035;
constexpr int kPropSyntaxForm = 8036, kPropSyntaxDot = 8037;
constexpr int kPropSyntaxSettingFirst = 8038;  // 8038 + data type: "[=/{True | False/}]" ..
constexpr int kPropRemarksFirst = 8052, kPropRemarksLast = 8054;
constexpr int kSettingsBoolean = 8055, kSettingsEmpty = 8056, kSettingsPicture = 8064;
constexpr int kPropDataTypeHeading = 8071;
constexpr int kPropDataTypeFirst = 8072;  // 8072 + data type: "Integer(Boolean)" ..
constexpr int kPropTopicEnd = 8086;
// The Properties topic and its table.
constexpr int kPropertiesHeadFirst = 8087, kPropertiesHeadLast = 8099;
constexpr int kPropStandardRow = 8100, kPropStandardRowEnd = 8101, kPropJumpOpen = 8102,
              kPropJumpContext = 8103, kPropJumpClose = 8104, kPropTableEnd = 8105,
              kPropTablePage = 8106;
// The Methods topic: one row per standard method, in catalog order.
constexpr int kMethodsHeadFirst = 8107, kMethodsHeadLast = 8118, kMethodRowFirst = 8119,
              kMethodsEnd = 8127;
// The Events topic and its table.
constexpr int kEventsHeadFirst = 8128, kEventsHeadLast = 8140;
constexpr int kEventStandardRow = 8141, kEventStandardRowEnd = 8142, kEventJumpOpen = 8143,
              kEventJumpContext = 8144, kEventJumpClose = 8145, kEventJumpRowEnd = 8146,
              kEventsEnd = 8147;
// A custom event's topic.
constexpr int kEventTitleOpen = 8148, kEventTitleClose = 8149, kEventContextOpen = 8150,
              kEventContextClose = 8151, kEventPlain = 8152, kEventHeadingOpen = 8153,
              kEventHeadingClose = 8154, kEventHeadingGap = 8155;
constexpr int kEventDescriptionFirst = 8156, kEventDescriptionLast = 8158;
constexpr int kEventSubOpen = 8159, kEventParamsOpen = 8160, kEventParamsClose = 8161,
              kEventRemarksGap = 8162, kEventTopicEnd = 8163;

}  // namespace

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
      case '\\':
        ++i;
        break;  // the next character is escaped (or starts a control word)
      case '{':
        ++open;
        break;
      case '}':
        --open;
        break;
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
  b.AppendTemplateLines(kProjectFirst, kProjectTitle);
  b.AppendTemplateLines(kProjectCitation, kProjectLast);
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
  // Templates first..last, each followed by a line end.
  void Lines(int first, int last) {
    for (int n = first; n <= last; ++n) Line(n);
  }

  std::string Finish(const PlaceholderValues& values) const {
    std::string out;
    for (const auto& [kind, text] : runs_) {
      switch (kind) {
        case Kind::Template:
          out += SlashesToBackslashes(ExpandPlaceholderText(text, values));
          break;
        case Kind::Finished:
          out += SlashesToBackslashes(text);
          break;
        case Kind::User:
          out += text;
          break;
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
    case PropertyDataType::Boolean:
      return kSettingsBoolean;
    case PropertyDataType::Picture:
      return kSettingsPicture;
    default:
      return kSettingsEmpty;
  }
}

// The head of the contents topic: the RTF header, the contents footnotes and the toolbox
// bitmap from the project directory. It is expanded here, once, so that the directory's
// backslashes can be written as literal backslashes before the slashes are turned.
std::string ContentsHead(const PlaceholderValues& values) {
  SourceBuffer b;
  b.AppendTemplateLines(kContentsHeadFirst, kContentsHeadLast);
  b.ExpandPlaceholders(values);
  return DoubleBackslashes(b.Text());
}

void PropertyTopic(TopicText& t, const ControlRecord& c, const CustomProperty& p) {
  const int type = int(p.DataType);
  // Title "*N" and context string "_N".
  t.Template(kPropTitleOpen), t.Text(p.Name), t.Template(kPropTitleClose), t.LineEnd();
  t.Template(kPropContextOpen), t.Text(p.Name), t.Template(kPropContextClose),
      t.Template(kPropPlain);
  t.LineEnd();
  t.Template(kPropHeadingOpen), t.Text(p.Name), t.Template(kPropHeadingClose), t.LineEnd();
  t.Lines(kPropDescriptionFirst, kPropDescriptionLast);
  // Syntax: [form.].Control.Name and the setting of the type.
  t.Template(kPropSyntaxForm), t.Text(c.Name), t.Template(kPropSyntaxDot), t.Text(p.Name);
  t.Template(kPropSyntaxSettingFirst + type);
  t.LineEnd();
  t.Lines(kPropRemarksFirst, kPropRemarksLast);
  t.Line(SettingsRow(p.DataType));
  t.Line(kPropDataTypeHeading);
  t.Line(kPropDataTypeFirst + type);
  t.Line(kPropTopicEnd);
}

void PropertiesTable(TopicText& t, const ControlRecord& c) {
  for (const std::string& e : GeneratedPropertyList(c)) {
    if (IsStandardProperty(e)) {
      t.Template(kPropStandardRow), t.Text(e), t.Template(kPropStandardRowEnd), t.LineEnd();
    } else {  // a jump to the custom property's topic "_E"
      t.Template(kPropJumpOpen), t.Text(e), t.Template(kPropJumpContext), t.Text(e);
      t.Template(kPropJumpClose), t.LineEnd();
    }
  }
  t.Template(kPropTableEnd);
  t.Template(kPropTablePage);
}

void MethodsTopic(TopicText& t, const ControlRecord& c) {
  t.Lines(kMethodsHeadFirst, kMethodsHeadLast);
  // The method list holds the eight standard methods in catalog order: position i is the
  // method of template kMethodRowFirst + i.
  const int count = c.MethodList.Count() < 8 ? c.MethodList.Count() : 8;
  for (int i = 0; i < count; ++i)
    if (c.MethodList.Selected(i)) t.Template(kMethodRowFirst + i);
  t.Line(kMethodsEnd);
}

void EventsTopic(TopicText& t, const ControlRecord& c) {
  t.Lines(kEventsHeadFirst, kEventsHeadLast);
  for (const std::string& e : c.EventList.SelectedTexts()) {
    if (IsStandardEvent(e)) {
      t.Template(kEventStandardRow), t.Text(e), t.Template(kEventStandardRowEnd), t.LineEnd();
    } else {
      t.Template(kEventJumpOpen), t.Text(e), t.Template(kEventJumpContext), t.Text(e);
      t.Template(kEventJumpClose), t.Template(kEventJumpRowEnd), t.LineEnd();
    }
  }
  t.Template(kEventsEnd);
}

void EventTopic(TopicText& t, const CustomEvent& e) {
  t.Template(kEventTitleOpen), t.Text(e.Name), t.Template(kEventTitleClose), t.LineEnd();
  t.Template(kEventContextOpen), t.Text(e.Name), t.Template(kEventContextClose), t.LineEnd();
  t.Line(kEventPlain);
  t.Template(kEventHeadingOpen), t.Text(e.Name), t.Template(kEventHeadingClose);
  t.Template(kEventHeadingGap), t.LineEnd();
  t.Lines(kEventDescriptionFirst, kEventDescriptionLast);
  // Sub Control_Name(Parameters), the parameters as the user typed them.
  t.Template(kEventSubOpen), t.Text(e.Name), t.Template(kEventParamsOpen), t.UserText(e.Parameters);
  t.Template(kEventParamsClose), t.Template(kEventRemarksGap), t.Template(kEventTopicEnd);
}

}  // namespace

std::string BuildHelpTopicsText(const ProjectSettings& s, const ControlRecord& c) {
  const PlaceholderValues values = PlaceholderValues::From(s, c);
  const bool methods = HasMethods(c);
  const bool events = c.EventList.SelectedCount() > 0;

  TopicText t;
  t.Finished(ContentsHead(values));

  // The contents topic's links to the Properties, Methods and Events topics, and its text.
  t.Line(kContentsProperties);
  if (methods) t.Template(kContentsMethods);
  if (events) t.Template(kContentsEvents);
  t.Lines(kContentsTextFirst, kContentsTextLast);

  for (const CustomProperty& p : c.Properties) PropertyTopic(t, c, p);

  t.Lines(kPropertiesHeadFirst, kPropertiesHeadLast);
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
