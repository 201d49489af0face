// The C header F.h: toolbox bitmap numbers and version, the control's instance structure, a
// PROPINFO for every custom property, the numbered property list, the EVENTINFO (and its
// parameter-type array) of every selected custom event, the numbered event list and the
// MODEL that VBINITCC registers.
#include <string>
#include <vector>

#include "generation/control_rules.h"
#include "generation/generators.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "model/validation.h"

namespace {

// Template numbers, by what they write.
constexpr int kOpeningFirst = 3000, kOpeningLast = 3030;
constexpr int kFieldIndent = 3031, kTypeWordsFirst = 3032, kFieldGap = 3046, kFieldEnd = 3047;
constexpr int kStructEndFirst = 3048, kStructEndLast = 3053;
constexpr int kPropInfo = 3054, kPropInfoEquals = 3055, kPropOpen = 3056, kPropNameOpen = 3057,
              kPropNameClose = 3058, kPropFlagsIndent = 3059, kPropFlagJoin = 3060,
              kPropFlagsEnd = 3061, kPropOffset = 3062, kPropOffsetEnd = 3063, kPropDefaults = 3064,
              kPropEnumIndent = 3065, kPropNoEnum = 3066, kPropEnumComma = 3067,
              kPropNoEnumMax = 3069, kPropClose = 3070;
constexpr int kPropListHeadFirst = 3071, kPropListHeadLast = 3075;
constexpr int kIPropDefine = 3076, kIPropGap = 3077, kPropArray = 3078, kPropArrayOpen = 3079,
              kPropCustomEntry = 3080, kPropStandardEntry = 3081, kPropCustomComma = 3082,
              kPropStandardComma = 3083;
constexpr int kPropListEndFirst = 3084, kPropListEndLast = 3088;
constexpr int kParamTypes = 3089, kParamTypesOpen = 3090, kParamTypesJoin = 3091,
              kParamTypesClose = 3092, kEventInfo = 3093, kEventInfoEquals = 3094,
              kEventOpen = 3095, kEventNameOpen = 3096, kEventNameClose = 3097,
              kEventCountIndent = 3098, kEventCountEnd = 3099, kEventNoCount = 3100,
              kEventSizeIndent = 3101, kEventSizeEnd = 3102, kEventNoSize = 3103,
              kEventTypesIndent = 3104, kEventTypesEnd = 3105, kEventNoTypes = 3106,
              kEventProfileOpen = 3107, kEventProfileClose = 3108, kEventNoProfile = 3109,
              kEventClose = 3110;
constexpr int kEventListHeadFirst = 3111, kEventListHeadLast = 3115;
constexpr int kIEventDefine = 3116, kIEventGap = 3117, kEventArray = 3118, kEventArrayOpen = 3119,
              kEventCustomEntry = 3120, kEventStandardEntry = 3121, kEventCustomComma = 3122,
              kEventStandardComma = 3123, kEventArrayNull = 3124, kEventArrayClose = 3125;
constexpr int kModelHeadFirst = 3126, kModelHeadLast = 3133;
constexpr int kModelFlags = 3134, kModelFlagJoin = 3135, kModelFlagsEnd = 3136,
              kModelCtlProc = 3137, kClassStyle = 3138, kClassStyleJoin = 3139,
              kClassStyleEnd = 3140, kWindowStyle = 3141, kWindowStyleJoin = 3142;
constexpr int kWindowStyleEndFirst = 3143, kWindowStyleEndLast = 3147;
constexpr int kNoParent = 3148, kParentOpen = 3149, kParentClose = 3150;
constexpr int kParentEndFirst = 3151, kParentEndLast = 3153;
constexpr int kDefaultPropIndent = 3154, kDefaultPropEnd = 3155, kDefaultEventIndent = 3156,
              kDefaultEventEnd = 3157, kValuePropIndent = 3158, kValuePropEnd = 3159;
constexpr int kClosingFirst = 3160, kClosingLast = 3162;

// The About property's list in C: one item, ended by its NUL like every other list, so the
// list ends in two zero bytes. The inner "" pairs close and reopen the literal, so C joins it
// to: Click on ... for About Box.
constexpr const char* kAboutItem = "Click on \"\"...\"\" for About Box";

// The parameter-type codes' texts: ET_I2, ET_I4, ET_R4, ET_R8, ET_CY, ET_SD.
enum TypeCode { kI2 = kTypeCodesFirst, kI4, kR4, kR8, kCY, kSD };

// The type-code templates of each parameter of an event's parameter text, read from the type
// word that ends the parameter. A text the event rules refuse (it can only come from a
// description nobody checked) falls back to testing the letters before each comma, which may
// give a parameter no code or several, so every text still gives a header.
std::vector<std::vector<int>> ParameterTypeCodes(const std::string& parameters) {
  std::vector<std::vector<int>> codes;
  std::vector<EventParameter> parsed;
  if (!ParseEventParameters(parameters, parsed)) {
    for (const EventParameter& p : parsed)
      if (int n = TypeCodeTemplate(p.TypeCode)) codes.push_back({n});
    return codes;
  }
  auto is = [&](size_t i, size_t back, char letter) {
    if (i < back) return false;
    char ch = parameters[i - back];
    return ch == letter || ch == letter - 'a' + 'A';
  };
  for (size_t i = 0; i <= parameters.size(); ++i) {
    if (i < parameters.size() && parameters[i] != ',') continue;
    std::vector<int>& group = codes.emplace_back();
    if (is(i, 1, 'r')) group.push_back(kI2);
    if (is(i, 4, 'l')) group.push_back(kI4);
    if (is(i, 4, 'n')) group.push_back(kR4);
    if (is(i, 3, 'b')) group.push_back(kR8);
    if (is(i, 1, 'y')) group.push_back(kCY);
    if (is(i, 3, 'i')) group.push_back(kSD);
  }
  return codes;
}

void AppendInstanceStructure(SourceBuffer& b, const ControlRecord& c) {
  for (const CustomProperty& p : c.Properties) {
    b.AppendTemplate(kFieldIndent);
    b.AppendTemplate(kTypeWordsFirst + int(p.DataType));
    b.AppendTemplate(kFieldGap);
    b.AppendText(p.Name);
    b.AppendTemplate(kFieldEnd);
    b.AppendLineEnd();
  }
}

// The value list of a property descriptor: the About text for the first property, else the
// property's values as the dialog lists them, each escaped for a C literal and kept away from
// the placeholder pass. The list is built for C whatever compiler was chosen when the
// property was saved. Returns the highest index (0 for a list of one).
int AppendEnumList(SourceBuffer& b, const CustomProperty& p, bool about) {
  b.AppendText("%n");
  if (about) {
    b.AppendText(kAboutItem);
  } else {
    for (size_t i = 0; i < p.EnumItems.size(); ++i) {
      if (i > 0) b.AppendText("%l");
      b.AppendLiteral(EscapeC(p.EnumItems[i]));
    }
  }
  b.AppendText("%o");
  return about ? 0 : int(p.EnumItems.size()) - 1;
}

void AppendPropertyDescriptors(SourceBuffer& b, const ControlRecord& c) {
  for (size_t k = 0; k < c.Properties.size(); ++k) {
    const CustomProperty& p = c.Properties[k];
    const bool about = k == 0;  // the built-in About is always the first property
    b.AppendTemplate(kPropInfo);
    b.AppendText(p.Name);
    b.AppendTemplate(kPropInfoEquals);
    b.AppendLineEnd();
    b.AppendTemplate(kPropOpen);
    b.AppendLineEnd();
    b.AppendTemplate(kPropNameOpen);
    b.AppendText(p.Name);
    b.AppendTemplate(kPropNameClose);
    b.AppendLineEnd();

    b.AppendTemplate(kPropFlagsIndent);
    b.AppendText(DataTypeName(p.DataType));
    for (int flag = 0; flag < kPropertyFlagCount; ++flag) {
      if (!p.Flags[flag]) continue;
      b.AppendTemplate(kPropFlagJoin);
      b.AppendText(PropertyFlagName(flag));
    }
    b.AppendTemplate(kPropFlagsEnd);
    b.AppendLineEnd();

    b.AppendTemplate(kPropOffset);
    b.AppendText(p.Name);
    b.AppendTemplate(kPropOffsetEnd);
    b.AppendLineEnd();

    b.AppendTemplate(kPropDefaults);
    if (!about && p.EnumItems.empty()) {
      b.AppendTemplate(kPropNoEnum);
      b.AppendTemplate(kPropEnumComma);
      b.AppendTemplate(kPropNoEnumMax);
    } else {
      b.AppendLineEnd();
      b.AppendTemplate(kPropEnumIndent);
      int highest = AppendEnumList(b, p, about);
      b.AppendTemplate(kPropEnumComma);
      b.AppendNumber(int16_t(highest));
    }
    b.AppendLineEnd();
    b.AppendTemplate(kPropClose);
    b.AppendLineEnd();
  }
}

// The property list: the four fixed entries, then the Add page's selection, numbered from 0.
void AppendPropertyList(SourceBuffer& b, const ControlRecord& c) {
  const std::vector<std::string> entries = GeneratedPropertyList(c);
  for (size_t k = 0; k < entries.size(); ++k) {
    b.AppendTemplate(kIPropDefine);
    b.AppendText(entries[k]);
    b.AppendTemplate(kIPropGap);
    b.AppendNumber(int16_t(k));
    b.AppendLineEnd();
  }
  b.AppendTemplate(kPropArray);
  b.AppendLineEnd();
  b.AppendTemplate(kPropArrayOpen);
  b.AppendLineEnd();
  for (size_t k = 0; k < entries.size(); ++k) {
    if (k != 0) b.AppendLineEnd();
    if (IsStandardProperty(entries[k])) {
      b.AppendTemplate(kPropStandardEntry);
      b.AppendText(entries[k]);
      b.AppendTemplate(kPropStandardComma);
    } else {
      b.AppendTemplate(kPropCustomEntry);
      b.AppendText(entries[k]);
      b.AppendTemplate(kPropCustomComma);
    }
  }
  b.AppendLineEnd();
}

void AppendEventDescriptors(SourceBuffer& b, const ControlRecord& c) {
  for (const CustomEvent* event : SelectedCustomEvents(c)) {
    const CustomEvent& e = *event;
    const bool parameters = !e.Parameters.empty();
    std::vector<std::vector<int>> codes;
    if (parameters) {
      codes = ParameterTypeCodes(e.Parameters);
      b.AppendTemplate(kParamTypes);
      b.AppendText(e.Name);
      b.AppendTemplate(kParamTypesOpen);
      for (size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) b.AppendTemplate(kParamTypesJoin);
        for (int code : codes[i]) b.AppendTemplate(code);
      }
      b.AppendTemplate(kParamTypesClose);
      b.AppendLineEnd();
    }
    b.AppendTemplate(kEventInfo);
    b.AppendText(e.Name);
    b.AppendTemplate(kEventInfoEquals);
    b.AppendLineEnd();
    b.AppendTemplate(kEventOpen);
    b.AppendLineEnd();
    b.AppendTemplate(kEventNameOpen);
    b.AppendText(e.Name);
    b.AppendTemplate(kEventNameClose);
    b.AppendLineEnd();
    if (parameters) {
      const int16_t count = int16_t(codes.size());
      b.AppendTemplate(kEventCountIndent);
      b.AppendNumber(count);
      b.AppendTemplate(kEventCountEnd);
      b.AppendLineEnd();
      b.AppendTemplate(kEventSizeIndent);
      b.AppendNumber(count);
      b.AppendTemplate(kEventSizeEnd);
      b.AppendLineEnd();
      b.AppendTemplate(kEventTypesIndent);
      b.AppendText(e.Name);
      b.AppendTemplate(kEventTypesEnd);
      b.AppendLineEnd();
      b.AppendTemplate(kEventProfileOpen);
      b.AppendLiteral(EscapeC(e.Parameters));
      b.AppendTemplate(kEventProfileClose);
      b.AppendLineEnd();
    } else {
      b.AppendTemplate(kEventNoCount);
      b.AppendLineEnd();
      b.AppendTemplate(kEventNoSize);
      b.AppendLineEnd();
      b.AppendTemplate(kEventNoTypes);
      b.AppendLineEnd();
      b.AppendTemplate(kEventNoProfile);
      b.AppendLineEnd();
    }
    b.AppendTemplate(kEventClose);
    b.AppendLineEnd();
  }
}

// The event list: every selected entry of EventList, numbered from 0.
void AppendEventList(SourceBuffer& b, const ControlRecord& c) {
  if (c.EventList.Empty()) return;
  const std::vector<std::string> selected = c.EventList.SelectedTexts();
  for (size_t n = 0; n < selected.size(); ++n) {
    b.AppendTemplate(kIEventDefine);
    b.AppendText(selected[n]);
    b.AppendTemplate(kIEventGap);
    b.AppendNumber(int16_t(n));
    b.AppendLineEnd();
  }
  b.AppendTemplate(kEventArray);
  b.AppendLineEnd();
  b.AppendTemplate(kEventArrayOpen);
  b.AppendLineEnd();
  for (const std::string& entry : selected) {
    if (IsStandardEvent(entry)) {
      b.AppendTemplate(kEventStandardEntry);
      b.AppendText(entry);
      b.AppendTemplate(kEventStandardComma);
    } else {
      b.AppendTemplate(kEventCustomEntry);
      b.AppendText(entry);
      b.AppendTemplate(kEventCustomComma);
    }
    b.AppendLineEnd();
  }
  b.AppendTemplate(kEventArrayNull);
  b.AppendLineEnd();
  b.AppendTemplate(kEventArrayClose);
  b.AppendLineEnd();
}

// A value made of a first template and " | word" for each selected entry of a list.
void AppendOrList(SourceBuffer& b, int first, int join, const ChoiceList& list, bool upper) {
  b.AppendTemplate(first);
  for (const std::string& entry : list.SelectedTexts()) {
    b.AppendTemplate(join);
    b.AppendText(upper ? UpperCase(entry) : entry);
  }
}

void AppendModel(SourceBuffer& b, const ControlRecord& c) {
  b.AppendTemplateLines(kModelHeadFirst, kModelHeadLast);
  AppendOrList(b, kModelFlags, kModelFlagJoin, c.ModelFlagList, false);
  b.AppendTemplate(kModelFlagsEnd);
  b.AppendLineEnd();
  b.AppendTemplate(kModelCtlProc);
  b.AppendLineEnd();
  AppendOrList(b, kClassStyle, kClassStyleJoin, c.ClassStyleList, true);
  b.AppendTemplate(kClassStyleEnd);
  b.AppendLineEnd();
  AppendOrList(b, kWindowStyle, kWindowStyleJoin, c.WindowStyleList, true);
  b.AppendTemplateLines(kWindowStyleEndFirst, kWindowStyleEndLast);

  const int parent = c.ParentClass();
  if (parent == 0) {
    b.AppendTemplate(kNoParent);
  } else {
    b.AppendTemplate(kParentOpen);
    b.AppendText(c.ParentClassChoice.Text(parent));
    b.AppendTemplate(kParentClose);
  }
  b.AppendTemplateLines(kParentEndFirst, kParentEndLast);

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
  b.AppendTemplateLines(kClosingFirst, kClosingLast);
}

}  // namespace

std::string BuildHeaderText(const ProjectSettings& s, const ControlRecord& c) {
  SourceBuffer b;
  b.AppendTemplateLines(kOpeningFirst, kOpeningLast);
  AppendInstanceStructure(b, c);
  b.AppendTemplateLines(kStructEndFirst, kStructEndLast);
  AppendPropertyDescriptors(b, c);
  b.AppendTemplateLines(kPropListHeadFirst, kPropListHeadLast);
  AppendPropertyList(b, c);
  b.AppendTemplateLines(kPropListEndFirst, kPropListEndLast);
  AppendEventDescriptors(b, c);
  b.AppendTemplateLines(kEventListHeadFirst, kEventListHeadLast);
  AppendEventList(b, c);
  AppendModel(b, c);
  b.ExpandPlaceholders(PlaceholderValues::From(s, c));
  return b.Text();
}
