// The Pascal family's one source file: the whole control as a library, F.pas for Pascal 7.0
// or F.dpr for Delphi. The two differ in their uses clause only.
//
// The file is assembled from texts 1000-1193 and 4000 of the TemplateBank in the order below,
// then the finishing pass puts in %f and %c. What the user typed (parameter profiles and
// enumerated values) goes in as literal text, escaped for a Pascal string, so a % or an
// apostrophe in it comes out as typed.
#include <cstdlib>
#include <ctime>

#include "generation/generators.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "model/validation.h"

namespace {

// Text numbers of the unit, named where the code branches on them.
enum : int {
  kHeadingOpen = 1000,
  kUsesPascal7 = 1007,
  kUsesDelphi = 4000,
  kFieldTypeFirst = 1013,  // 1013 + data type: ":Bool;" .. ":Integer;"
  kTypeCodeI2 = 1053,      // 1053-1058: ET_I2, ET_I4, ET_R4, ET_R8, ET_CY, ET_SD
};

// Bytes a property's field takes in the instance data record, by data type; the offsets of
// the property descriptors count them.
constexpr int kDataSize[kDataTypeCount] = {2, 4, 1, 2, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2};

// The About property's enumerated text: one quoted Pascal string, no list placeholders.
constexpr const char* kAboutText = "'Click on \"...\" for About Box'";

// One line made of template texts: each number appended in turn, then the line end.
void Line(SourceBuffer& b, std::initializer_list<int> numbers) {
  for (int n : numbers) b.AppendTemplate(n);
  b.AppendLineEnd();
}

// The template number of a parameter's type code, or 0 when the parameter is none of the six
// event types (such a text is refused where it is typed; an element is left empty for it).
int TypeCodeTemplate(std::string_view parameter) {
  std::vector<EventParameter> parsed;
  if (ParseEventParameters(parameter, parsed) || parsed.size() != 1) return 0;
  for (int n = kTypeCodeI2; n < kTypeCodeI2 + 6; ++n)
    if (TemplateBank::Text(n) == parsed.front().TypeCode) return n;
  return 0;
}

// The parameters of an event's text, cut at every comma; none for an empty text.
std::vector<std::string_view> SplitParameters(std::string_view text) {
  std::vector<std::string_view> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == text.npos ? text.npos : comma - start));
    if (comma == text.npos) return out;
    start = comma + 1;
  }
}

void WriteHeading(SourceBuffer& b, const ProjectSettings& s, const GenerationDate& date) {
  b.Clear();
  Line(b, {kHeadingOpen});
  Line(b, {1001});
  b.AppendTemplate(1002);
  b.AppendNumber(int16_t(date.Day));
  b.AppendText("/");
  b.AppendNumber(int16_t(date.Month));
  b.AppendText("/");
  b.AppendNumber(int16_t(date.Year));
  b.AppendLineEnd();
  Line(b, {1003});
  Line(b, {1004});
  Line(b, {1005});
  Line(b, {1006});
  Line(b, {s.Compiler == CompilerKind::Pascal7 ? kUsesPascal7 : kUsesDelphi});
}

void WriteRecord(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {1009});
  Line(b, {1010});
  Line(b, {1011});
  for (const CustomProperty& p : c.Properties) {
    b.AppendTemplate(1012);
    b.AppendText(p.Name);
    b.AppendTemplate(kFieldTypeFirst + int(p.DataType));
    b.AppendLineEnd();
  }
  Line(b, {1027});
  Line(b, {1028});
  Line(b, {1029});
}

void WriteIndexConstants(SourceBuffer& b, const std::vector<std::string>& properties) {
  for (size_t i = 0; i < properties.size(); ++i) {
    b.AppendTemplate(1030);
    b.AppendText(properties[i]);
    b.AppendTemplate(1031);
    b.AppendNumber(int16_t(i));
    b.AppendTemplate(1032);
    b.AppendLineEnd();
  }
}

// The enumerated list of a property as a Pascal string expression before "+#0+#0": the values
// quoted and joined by "'+#0+'", or '' for a property without values, so the descriptor always
// points at a text. The About property carries its fixed text instead.
void AppendEnumList(SourceBuffer& b, const CustomProperty& p, bool about) {
  if (about) {
    b.AppendText(kAboutText);
    return;
  }
  b.AppendText("%n");
  for (size_t i = 0; i < p.EnumItems.size(); ++i) {
    if (i > 0) b.AppendText("%l");
    b.AppendLiteral(EscapePascal(p.EnumItems[i]));
  }
  b.AppendText("%n");
}

void WritePropertyDeclarations(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {1033});
  int offset = 0;
  for (size_t i = 0; i < c.Properties.size(); ++i) {
    const CustomProperty& p = c.Properties[i];
    const bool about = i == 0 && p.Name == LoadTemplate(Catalog::About);

    b.AppendTemplate(1034);
    b.AppendText(p.Name);
    b.AppendTemplate(1035);
    b.AppendLineEnd();

    b.AppendTemplate(1036);
    b.AppendText(p.Name);
    b.AppendTemplate(1037);
    b.AppendLineEnd();

    b.AppendTemplate(1038);
    b.AppendText(DataTypeName(p.DataType));
    for (int f = 0; f < kPropertyFlagCount; ++f)
      if (p.Flags[f]) {
        b.AppendTemplate(1039);
        b.AppendText(PropertyFlagName(f));
      }
    b.AppendTemplate(1040);
    b.AppendLineEnd();

    b.AppendTemplate(1041);
    b.AppendNumber(int16_t(offset));
    b.AppendTemplate(1042);
    b.AppendLineEnd();
    offset += kDataSize[int(p.DataType)];

    Line(b, {1043});
    Line(b, {1044});

    b.AppendTemplate(1045);
    AppendEnumList(b, p, about);
    b.AppendTemplate(1046);
    b.AppendLineEnd();

    // The highest value index: one less than the number of values, 0 for one value or none.
    const size_t values = about ? 1 : p.EnumItems.size();
    b.AppendTemplate(1047);
    b.AppendNumber(int16_t(values > 0 ? values - 1 : 0));
    b.AppendTemplate(1048);
    b.AppendLineEnd();
  }
}

// A custom event is declared when its entry in EventList is checked, so the declarations are
// exactly the events the event list names.
bool EventChecked(const ControlRecord& c, const CustomEvent& e) {
  int at = c.EventList.FindNoCase(e.Name);
  return at >= 0 && c.EventList.Selected(at);
}

void WriteEventDeclarations(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {1049});
  for (const CustomEvent& e : c.Events) {
    if (!EventChecked(c, e)) continue;
    const std::vector<std::string_view> parameters = SplitParameters(e.Parameters);
    const int16_t k = int16_t(parameters.size());

    if (k > 0) {
      b.AppendTemplate(1050);
      b.AppendText(e.Name);
      b.AppendTemplate(1051);
      b.AppendNumber(int16_t(k - 1));
      b.AppendTemplate(1052);
      for (int j = 0; j < k; ++j) {
        if (j > 0) b.AppendTemplate(1059);
        if (int code = TypeCodeTemplate(parameters[j])) b.AppendTemplate(code);
      }
      b.AppendTemplate(1060);
      b.AppendLineEnd();
    }

    b.AppendTemplate(1061);
    b.AppendText(e.Name);
    b.AppendTemplate(1062);
    b.AppendLineEnd();

    b.AppendTemplate(1063);
    b.AppendText(e.Name);
    b.AppendTemplate(1064);
    b.AppendLineEnd();

    b.AppendTemplate(1065);
    if (k > 0) {
      b.AppendNumber(k);
      b.AppendTemplate(1066);
    } else {
      b.AppendTemplate(1067);
    }
    b.AppendLineEnd();

    b.AppendTemplate(1068);
    if (k > 0) {
      b.AppendNumber(k);
      b.AppendTemplate(1069);
    } else {
      b.AppendTemplate(1070);
    }
    b.AppendLineEnd();

    if (k > 0) {
      b.AppendTemplate(1071);
      b.AppendText(e.Name);
      b.AppendTemplate(1072);
    } else {
      b.AppendTemplate(1073);
    }
    b.AppendLineEnd();

    b.AppendTemplate(1074);
    b.AppendLiteral(EscapePascal(e.Parameters));
    b.AppendTemplate(1075);
    b.AppendLineEnd();

    b.AppendTemplate(1076);
    b.AppendTemplate(e.NoUnload ? 1077 : 1078);
    b.AppendLineEnd();
  }
}

void WritePropertyList(SourceBuffer& b, const std::vector<std::string>& properties) {
  Line(b, {1079});
  b.AppendTemplate(1080);
  b.AppendNumber(int16_t(properties.size()));
  b.AppendTemplate(1081);
  b.AppendLineEnd();
  for (size_t i = 0; i < properties.size(); ++i) {
    const std::string& name = properties[i];
    if (IsStandardName(name, Catalog::StandardPropertiesFirst, Catalog::StandardPropertiesLast)) {
      b.AppendTemplate(1083);
      b.AppendText(name);
      b.AppendTemplate(1085);
    } else {
      b.AppendTemplate(1082);
      b.AppendText(name);
      b.AppendTemplate(1084);
    }
    if (i + 1 < properties.size()) b.AppendLineEnd();
  }
  b.AppendTemplate(1086);
  b.AppendLineEnd();
}

void WriteEventList(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {1087});
  b.AppendTemplate(1088);
  b.AppendNumber(int16_t(c.EventList.SelectedCount()));
  b.AppendTemplate(1089);
  for (const std::string& name : c.EventList.SelectedTexts()) {
    b.AppendLineEnd();
    if (IsStandardName(name, Catalog::StandardEventsFirst, Catalog::StandardEventsLast)) {
      b.AppendTemplate(1091);
      b.AppendText(name);
      b.AppendTemplate(1093);
    } else {
      b.AppendTemplate(1090);
      b.AppendText(name);
      b.AppendTemplate(1092);
    }
  }
  b.AppendTemplate(1094);
  b.AppendLineEnd();
}

void WriteAboutDialogProcedure(SourceBuffer& b) {
  for (int n = 1095; n <= 1104; ++n) Line(b, {n});
}

void WriteMethodFunction(SourceBuffer& b, const ControlRecord& c) {
  const std::vector<std::string> methods = c.MethodList.SelectedTexts();
  if (methods.empty()) return;
  Line(b, {1105});
  Line(b, {1106});
  Line(b, {1107});
  Line(b, {1108});
  for (const std::string& m : methods) {
    b.AppendTemplate(1109);
    b.AppendText(m);
    b.AppendTemplate(1110);
    b.AppendLineEnd();
  }
  Line(b, {1111});
  Line(b, {1112});
  Line(b, {1113});
}

bool HasDefaultSize(const ControlRecord& c) { return c.DefaultWidth != 0 || c.DefaultHeight != 0; }

// A message the control procedure answers itself gets no empty case of its own: Pascal
// refuses a case label given twice.
bool HandledByProcedure(const ControlRecord& c, std::string_view message) {
  return message == "VBM_INITPROPPOPUP" ||
         (message == "VBM_METHOD" && c.MethodList.SelectedCount() > 0) ||
         (message == "VBM_GETDEFSIZE" && HasDefaultSize(c));
}

void WriteControlProcedure(SourceBuffer& b, const ControlRecord& c) {
  for (int n = 1114; n <= 1119; ++n) Line(b, {n});
  for (const auto& entry : c.SelectedMessageList.Entries()) {
    if (HandledByProcedure(c, entry.text)) continue;
    b.AppendTemplate(1120);
    b.AppendText(entry.text);
    b.AppendTemplate(1121);
    b.AppendLineEnd();
    Line(b, {1122});
    Line(b, {1123});
  }
  for (int n = 1124; n <= 1130; ++n) Line(b, {n});
  if (c.MethodList.SelectedCount() > 0)
    for (int n = 1131; n <= 1135; ++n) Line(b, {n});
  if (HasDefaultSize(c)) {
    Line(b, {1136});
    Line(b, {1137});
    b.AppendTemplate(1138);
    b.AppendNumber(c.DefaultWidth);
    b.AppendTemplate(1139);
    b.AppendNumber(c.DefaultHeight);
    b.AppendTemplate(1140);
    b.AppendLineEnd();
    Line(b, {1141});
    Line(b, {1142});
  }
  Line(b, {1143});
  Line(b, {1144});
  Line(b, {1145});
}

// "<first>" then " or <entry>" for every checked entry of a list, then "<last>".
void WriteOrLine(SourceBuffer& b, int first, int separator, int last, const ChoiceList& list) {
  b.AppendTemplate(first);
  for (const std::string& entry : list.SelectedTexts()) {
    b.AppendTemplate(separator);
    b.AppendText(entry);
  }
  b.AppendTemplate(last);
  b.AppendLineEnd();
}

void WriteModel(SourceBuffer& b, const ControlRecord& c) {
  for (int n = 1146; n <= 1149; ++n) Line(b, {n});
  const int version = c.VersionChoice >= 0 && c.VersionChoice <= 2 ? c.VersionChoice : 2;
  Line(b, {1150, 1151 + version});
  WriteOrLine(b, 1154, 1155, 1156, c.ModelFlagList);
  Line(b, {1157});
  WriteOrLine(b, 1158, 1159, 1160, c.ClassStyleList);
  WriteOrLine(b, 1161, 1162, 1163, c.WindowStyleList);
  for (int n = 1164; n <= 1167; ++n) Line(b, {n});
  const int parent = c.ParentClass();
  if (parent == 0) {
    Line(b, {1168});
  } else {
    b.AppendTemplate(1169);
    b.AppendText(c.ParentClassChoice.Text(parent));
    b.AppendTemplate(1170);
    b.AppendLineEnd();
  }
  Line(b, {1171});
  Line(b, {1172});
  b.AppendTemplate(1173);
  b.AppendNumber(c.DefaultPropertyIndex);
  b.AppendTemplate(1174);
  b.AppendLineEnd();
  b.AppendTemplate(1175);
  b.AppendNumber(c.DefaultEventIndex);
  b.AppendTemplate(1176);
  b.AppendLineEnd();
  b.AppendTemplate(1177);
  b.AppendNumber(c.DefaultPropertyIndex);
  b.AppendTemplate(1178);
  b.AppendLineEnd();
}

void WriteInitialisationAndExports(SourceBuffer& b) {
  for (int n : {1179, 1180, 1181, 1182, 1183, 1186, 1187, 1188, 1189, 1190, 1191, 1192, 1193})
    Line(b, {n});
}

}  // namespace

GenerationDate GenerationDate::Today() {
  std::time_t now = std::time(nullptr);
  bool utc = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && seconds >= 0) {
      now = std::time_t(seconds);
      utc = true;
    }
  }
  // One thread reads the clock: the library's shared result is read before anything else can.
  const std::tm* parts = utc ? std::gmtime(&now) : std::localtime(&now);
  if (!parts) {  // a moment the library cannot break down: today it is
    now = std::time(nullptr);
    parts = std::localtime(&now);
  }
  return GenerationDate{parts->tm_year + 1900, parts->tm_mon + 1, parts->tm_mday};
}

std::string BuildPascalText(const ProjectSettings& s, const ControlRecord& c) {
  return BuildPascalText(s, c, GenerationDate::Today());
}

std::string BuildPascalText(const ProjectSettings& s, const ControlRecord& c, const GenerationDate& date) {
  const std::vector<std::string> properties = GeneratedPropertyList(c);

  SourceBuffer b;
  WriteHeading(b, s, date);
  WriteRecord(b, c);
  WriteIndexConstants(b, properties);
  WritePropertyDeclarations(b, c);
  WriteEventDeclarations(b, c);
  WritePropertyList(b, properties);
  WriteEventList(b, c);
  WriteAboutDialogProcedure(b);
  WriteMethodFunction(b, c);
  WriteControlProcedure(b, c);
  WriteModel(b, c);
  WriteInitialisationAndExports(b);

  // The list quotes are Pascal's whatever compiler is chosen: this text is Pascal.
  PlaceholderValues values = PlaceholderValues::From(s, c);
  if (!IsPascalFamily(values.Compiler)) values.Compiler = CompilerKind::Delphi;
  b.ExpandPlaceholders(values);
  return b.Text();
}
