// The Pascal family's one source file: the whole control as a library, F.pas for Pascal 7.0
// or F.dpr for Delphi. The two differ in their uses clause only.
//
// The file is assembled from texts 1000-1193 and 4000 of the TemplateBank in the order below,
// then the finishing pass puts in %f and %c. What the user typed (parameter profiles and
// enumerated values) goes in as literal text, escaped for a Pascal string, so a % or an
// apostrophe in it comes out as typed.
// Lines longer than Pascal 7.0 reads are folded last.
#include <cstdlib>
#include <ctime>

#include "generation/control_rules.h"
#include "generation/generators.h"
#include "generation/pascal_fold.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "model/validation.h"

namespace {

// Template numbers, by what they write.
constexpr int kHeadingOpen = 1000, kHeadingProgram = 1001, kHeadingDate = 1002,
              kHeadingPurpose = 1003, kHeadingClose = 1004, kLibrary = 1005, kResource = 1006,
              kUsesPascal7 = 1007, kUsesDelphi = 4000;
constexpr int kRecordComment = 1009, kRecordPointer = 1010, kRecordOpen = 1011, kFieldIndent = 1012,
              kRecordEnd = 1027, kConst = 1028, kIndexComment = 1029;
constexpr int kFieldTypeFirst = 1013;  // 1013 + data type: ":Bool;" .. ":Integer;"
constexpr int kIndexName = 1030, kIndexEquals = 1031, kIndexEnd = 1032;
constexpr int kPropComment = 1033, kPropInfo = 1034, kPropInfoType = 1035, kPropNameOpen = 1036,
              kPropNameClose = 1037, kPropFlags = 1038, kPropFlagJoin = 1039, kPropFlagsEnd = 1040,
              kPropOffset = 1041, kPropOffsetEnd = 1042, kPropInfoData = 1043,
              kPropDataDefault = 1044, kPropEnumOpen = 1045, kPropEnumClose = 1046,
              kPropEnumMax = 1047, kPropEnumMaxEnd = 1048;
constexpr int kEventComment = 1049, kParamTypes = 1050, kParamTypesBound = 1051,
              kParamTypesOpen = 1052, kParamTypesJoin = 1059, kParamTypesClose = 1060;
constexpr int kEventInfo = 1061, kEventInfoType = 1062, kEventNameOpen = 1063,
              kEventNameClose = 1064, kEventCount = 1065, kEventCountEnd = 1066,
              kEventNoCount = 1067, kEventSize = 1068, kEventSizeEnd = 1069, kEventNoSize = 1070,
              kEventTypes = 1071, kEventTypesEnd = 1072, kEventNoTypes = 1073,
              kEventProfileOpen = 1074, kEventProfileClose = 1075, kEventFlags = 1076,
              kEventNoUnload = 1077, kEventNoFlags = 1078;
constexpr int kPropListComment = 1079, kPropListOpen = 1080, kPropListType = 1081,
              kPropCustomEntry = 1082, kPropStandardEntry = 1083, kPropCustomComma = 1084,
              kPropStandardComma = 1085, kPropListEnd = 1086;
constexpr int kEventListComment = 1087, kEventListOpen = 1088, kEventListType = 1089,
              kEventCustomEntry = 1090, kEventStandardEntry = 1091, kEventCustomComma = 1092,
              kEventStandardComma = 1093, kEventListEnd = 1094;
constexpr int kAboutProcFirst = 1095, kAboutProcLast = 1104;
constexpr int kMethodsHeadFirst = 1105, kMethodsHeadLast = 1108, kMethodCase = 1109,
              kMethodCaseEnd = 1110, kMethodsEndFirst = 1111, kMethodsEndLast = 1113;
constexpr int kCtlProcHeadFirst = 1114, kCtlProcHeadLast = 1119, kMessageCase = 1120,
              kMessageColon = 1121, kMessageBegin = 1122, kMessageEnd = 1123;
// The cases every control procedure has (the About box, VBM_INITPROPPOPUP), then the one for
// methods.
constexpr int kCtlProcFixedFirst = 1124, kCtlProcFixedLast = 1130;
constexpr int kCtlProcMethodFirst = 1131, kCtlProcMethodLast = 1135;
constexpr int kDefSizeCase = 1136, kDefSizeBegin = 1137, kDefSizeOpen = 1138, kDefSizeComma = 1139,
              kDefSizeClose = 1140, kDefSizeExit = 1141, kDefSizeEnd = 1142;
constexpr int kCtlProcEndFirst = 1143, kCtlProcEndLast = 1145;
constexpr int kModelHeadFirst = 1146, kModelHeadLast = 1149, kModelVersion = 1150,
              kModelVersionFirst = 1151;  // 1151 + version choice: VB100 .. VB300_VERSION
constexpr int kModelFlags = 1154, kModelFlagJoin = 1155, kModelFlagsEnd = 1156,
              kModelCtlProc = 1157, kClassStyle = 1158, kClassStyleJoin = 1159,
              kClassStyleEnd = 1160, kWindowStyle = 1161, kWindowStyleJoin = 1162,
              kWindowStyleEnd = 1163;
constexpr int kModelMiddleFirst = 1164, kModelMiddleLast = 1167;
constexpr int kNoParent = 1168, kParentOpen = 1169, kParentClose = 1170;
constexpr int kModelPropList = 1171, kModelEventList = 1172;
constexpr int kDefaultPropIndent = 1173, kDefaultPropEnd = 1174, kDefaultEventIndent = 1175,
              kDefaultEventEnd = 1176, kValuePropIndent = 1177, kValuePropEnd = 1178;
// 1184 and 1185 are not part of the unit.
constexpr int kInitFirst = 1179, kInitLast = 1183, kExportsFirst = 1186, kExportsLast = 1193;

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
int ParameterTypeCode(std::string_view parameter) {
  std::vector<EventParameter> parsed;
  if (ParseEventParameters(parameter, parsed) || parsed.size() != 1) return 0;
  return TypeCodeTemplate(parsed.front().TypeCode);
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
  Line(b, {kHeadingProgram});
  b.AppendTemplate(kHeadingDate);
  b.AppendNumber(int16_t(date.Day));
  b.AppendText("/");
  b.AppendNumber(int16_t(date.Month));
  b.AppendText("/");
  b.AppendNumber(int16_t(date.Year));
  b.AppendLineEnd();
  Line(b, {kHeadingPurpose});
  Line(b, {kHeadingClose});
  Line(b, {kLibrary});
  Line(b, {kResource});
  Line(b, {s.Compiler == CompilerKind::Pascal7 ? kUsesPascal7 : kUsesDelphi});
}

void WriteRecord(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {kRecordComment});
  Line(b, {kRecordPointer});
  Line(b, {kRecordOpen});
  for (const CustomProperty& p : c.Properties) {
    b.AppendTemplate(kFieldIndent);
    b.AppendText(p.Name);
    b.AppendTemplate(kFieldTypeFirst + int(p.DataType));
    b.AppendLineEnd();
  }
  Line(b, {kRecordEnd});
  Line(b, {kConst});
  Line(b, {kIndexComment});
}

void WriteIndexConstants(SourceBuffer& b, const std::vector<std::string>& properties) {
  for (size_t i = 0; i < properties.size(); ++i) {
    b.AppendTemplate(kIndexName);
    b.AppendText(properties[i]);
    b.AppendTemplate(kIndexEquals);
    b.AppendNumber(int16_t(i));
    b.AppendTemplate(kIndexEnd);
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
  Line(b, {kPropComment});
  int offset = 0;
  for (size_t i = 0; i < c.Properties.size(); ++i) {
    const CustomProperty& p = c.Properties[i];
    const bool about = i == 0 && p.Name == LoadTemplate(Catalog::About);

    b.AppendTemplate(kPropInfo);
    b.AppendText(p.Name);
    b.AppendTemplate(kPropInfoType);
    b.AppendLineEnd();

    b.AppendTemplate(kPropNameOpen);
    b.AppendText(p.Name);
    b.AppendTemplate(kPropNameClose);
    b.AppendLineEnd();

    b.AppendTemplate(kPropFlags);
    b.AppendText(DataTypeName(p.DataType));
    for (int f = 0; f < kPropertyFlagCount; ++f)
      if (p.Flags[f]) {
        b.AppendTemplate(kPropFlagJoin);
        b.AppendText(PropertyFlagName(f));
      }
    b.AppendTemplate(kPropFlagsEnd);
    b.AppendLineEnd();

    b.AppendTemplate(kPropOffset);
    b.AppendNumber(int16_t(offset));
    b.AppendTemplate(kPropOffsetEnd);
    b.AppendLineEnd();
    offset += kDataSize[int(p.DataType)];

    Line(b, {kPropInfoData});
    Line(b, {kPropDataDefault});

    b.AppendTemplate(kPropEnumOpen);
    AppendEnumList(b, p, about);
    b.AppendTemplate(kPropEnumClose);
    b.AppendLineEnd();

    // The highest value index: one less than the number of values, 0 for one value or none.
    const size_t values = about ? 1 : p.EnumItems.size();
    b.AppendTemplate(kPropEnumMax);
    b.AppendNumber(int16_t(values > 0 ? values - 1 : 0));
    b.AppendTemplate(kPropEnumMaxEnd);
    b.AppendLineEnd();
  }
}

void WriteEventDeclarations(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {kEventComment});
  for (const CustomEvent* event : SelectedCustomEvents(c)) {
    const CustomEvent& e = *event;
    const std::vector<std::string_view> parameters = SplitParameters(e.Parameters);
    const int16_t k = int16_t(parameters.size());

    if (k > 0) {
      b.AppendTemplate(kParamTypes);
      b.AppendText(e.Name);
      b.AppendTemplate(kParamTypesBound);
      b.AppendNumber(int16_t(k - 1));
      b.AppendTemplate(kParamTypesOpen);
      for (int j = 0; j < k; ++j) {
        if (j > 0) b.AppendTemplate(kParamTypesJoin);
        if (int code = ParameterTypeCode(parameters[j])) b.AppendTemplate(code);
      }
      b.AppendTemplate(kParamTypesClose);
      b.AppendLineEnd();
    }

    b.AppendTemplate(kEventInfo);
    b.AppendText(e.Name);
    b.AppendTemplate(kEventInfoType);
    b.AppendLineEnd();

    b.AppendTemplate(kEventNameOpen);
    b.AppendText(e.Name);
    b.AppendTemplate(kEventNameClose);
    b.AppendLineEnd();

    b.AppendTemplate(kEventCount);
    if (k > 0) {
      b.AppendNumber(k);
      b.AppendTemplate(kEventCountEnd);
    } else {
      b.AppendTemplate(kEventNoCount);
    }
    b.AppendLineEnd();

    b.AppendTemplate(kEventSize);
    if (k > 0) {
      b.AppendNumber(k);
      b.AppendTemplate(kEventSizeEnd);
    } else {
      b.AppendTemplate(kEventNoSize);
    }
    b.AppendLineEnd();

    if (k > 0) {
      b.AppendTemplate(kEventTypes);
      b.AppendText(e.Name);
      b.AppendTemplate(kEventTypesEnd);
    } else {
      b.AppendTemplate(kEventNoTypes);
    }
    b.AppendLineEnd();

    b.AppendTemplate(kEventProfileOpen);
    b.AppendLiteral(EscapePascal(e.Parameters));
    b.AppendTemplate(kEventProfileClose);
    b.AppendLineEnd();

    b.AppendTemplate(kEventFlags);
    b.AppendTemplate(e.NoUnload ? kEventNoUnload : kEventNoFlags);
    b.AppendLineEnd();
  }
}

void WritePropertyList(SourceBuffer& b, const std::vector<std::string>& properties) {
  Line(b, {kPropListComment});
  b.AppendTemplate(kPropListOpen);
  b.AppendNumber(int16_t(properties.size()));
  b.AppendTemplate(kPropListType);
  b.AppendLineEnd();
  for (size_t i = 0; i < properties.size(); ++i) {
    const std::string& name = properties[i];
    if (IsStandardProperty(name)) {
      b.AppendTemplate(kPropStandardEntry);
      b.AppendText(name);
      b.AppendTemplate(kPropStandardComma);
    } else {
      b.AppendTemplate(kPropCustomEntry);
      b.AppendText(name);
      b.AppendTemplate(kPropCustomComma);
    }
    if (i + 1 < properties.size()) b.AppendLineEnd();
  }
  b.AppendTemplate(kPropListEnd);
  b.AppendLineEnd();
}

void WriteEventList(SourceBuffer& b, const ControlRecord& c) {
  Line(b, {kEventListComment});
  b.AppendTemplate(kEventListOpen);
  b.AppendNumber(int16_t(c.EventList.SelectedCount()));
  b.AppendTemplate(kEventListType);
  for (const std::string& name : c.EventList.SelectedTexts()) {
    b.AppendLineEnd();
    if (IsStandardEvent(name)) {
      b.AppendTemplate(kEventStandardEntry);
      b.AppendText(name);
      b.AppendTemplate(kEventStandardComma);
    } else {
      b.AppendTemplate(kEventCustomEntry);
      b.AppendText(name);
      b.AppendTemplate(kEventCustomComma);
    }
  }
  b.AppendTemplate(kEventListEnd);
  b.AppendLineEnd();
}

void WriteAboutDialogProcedure(SourceBuffer& b) {
  b.AppendTemplateLines(kAboutProcFirst, kAboutProcLast);
}

void WriteMethodFunction(SourceBuffer& b, const ControlRecord& c) {
  const std::vector<std::string> methods = c.MethodList.SelectedTexts();
  if (methods.empty()) return;
  b.AppendTemplateLines(kMethodsHeadFirst, kMethodsHeadLast);
  for (const std::string& m : methods) {
    b.AppendTemplate(kMethodCase);
    b.AppendText(m);
    b.AppendTemplate(kMethodCaseEnd);
    b.AppendLineEnd();
  }
  b.AppendTemplateLines(kMethodsEndFirst, kMethodsEndLast);
}

void WriteControlProcedure(SourceBuffer& b, const ControlRecord& c) {
  b.AppendTemplateLines(kCtlProcHeadFirst, kCtlProcHeadLast);
  for (const auto& entry : c.SelectedMessageList.Entries()) {
    if (HasOwnCase(c, entry.text)) continue;
    b.AppendTemplate(kMessageCase);
    b.AppendText(entry.text);
    b.AppendTemplate(kMessageColon);
    b.AppendLineEnd();
    Line(b, {kMessageBegin});
    Line(b, {kMessageEnd});
  }
  b.AppendTemplateLines(kCtlProcFixedFirst, kCtlProcFixedLast);
  if (HasMethods(c)) b.AppendTemplateLines(kCtlProcMethodFirst, kCtlProcMethodLast);
  if (HasDefaultSize(c)) {
    Line(b, {kDefSizeCase});
    Line(b, {kDefSizeBegin});
    b.AppendTemplate(kDefSizeOpen);
    b.AppendNumber(c.DefaultWidth);
    b.AppendTemplate(kDefSizeComma);
    b.AppendNumber(c.DefaultHeight);
    b.AppendTemplate(kDefSizeClose);
    b.AppendLineEnd();
    Line(b, {kDefSizeExit});
    Line(b, {kDefSizeEnd});
  }
  b.AppendTemplateLines(kCtlProcEndFirst, kCtlProcEndLast);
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
  b.AppendTemplateLines(kModelHeadFirst, kModelHeadLast);
  const int version = c.VersionChoice >= 0 && c.VersionChoice <= 2 ? c.VersionChoice : 2;
  Line(b, {kModelVersion, kModelVersionFirst + version});
  WriteOrLine(b, kModelFlags, kModelFlagJoin, kModelFlagsEnd, c.ModelFlagList);
  Line(b, {kModelCtlProc});
  WriteOrLine(b, kClassStyle, kClassStyleJoin, kClassStyleEnd, c.ClassStyleList);
  WriteOrLine(b, kWindowStyle, kWindowStyleJoin, kWindowStyleEnd, c.WindowStyleList);
  b.AppendTemplateLines(kModelMiddleFirst, kModelMiddleLast);
  const int parent = c.ParentClass();
  if (parent == 0) {
    Line(b, {kNoParent});
  } else {
    b.AppendTemplate(kParentOpen);
    b.AppendText(c.ParentClassChoice.Text(parent));
    b.AppendTemplate(kParentClose);
    b.AppendLineEnd();
  }
  Line(b, {kModelPropList});
  Line(b, {kModelEventList});
  // The Preferences dialog stores positions in its own lists; the model names entries of
  // the lists written above.
  b.AppendTemplate(kDefaultPropIndent);
  b.AppendNumber(ModelDefaultProperty(c));
  b.AppendTemplate(kDefaultPropEnd);
  b.AppendLineEnd();
  b.AppendTemplate(kDefaultEventIndent);
  b.AppendNumber(ModelDefaultEvent(c));
  b.AppendTemplate(kDefaultEventEnd);
  b.AppendLineEnd();
  b.AppendTemplate(kValuePropIndent);
  b.AppendNumber(ModelValueProperty(c));
  b.AppendTemplate(kValuePropEnd);
  b.AppendLineEnd();
}

void WriteInitialisationAndExports(SourceBuffer& b) {
  b.AppendTemplateLines(kInitFirst, kInitLast);
  b.AppendTemplateLines(kExportsFirst, kExportsLast);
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

std::string BuildPascalText(const ProjectSettings& s, const ControlRecord& c,
                            const GenerationDate& date) {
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
  // Names, lists and profiles make lines of any length; Pascal 7.0 reads 127 characters.
  return FoldPascalLines(b.Text());
}
