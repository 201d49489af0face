// The vocabulary catalogs: ranges of the TemplateBank, how the page lists are filled from
// them, and how catalog words are spelled in generated C and Pascal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace Catalog {
// First and last text numbers of each catalog.
constexpr int WindowsMessagesFirst = 16, WindowsMessagesLast = 151;
constexpr int MultiMediaMessagesFirst = 152, MultiMediaMessagesLast = 175;
constexpr int DdeMessagesFirst = 176, DdeMessagesLast = 184;
constexpr int VbMessagesFirst = 185, VbMessagesLast = 238;  // control messages and notifications
constexpr int StandardPropertiesFirst = 300, StandardPropertiesLast = 342;
constexpr int CtlName = 305, Hwnd = 321, Index = 323, About = 343;
constexpr int ChildStyle = 624;  // ws_Child, among the general window styles
constexpr int StandardEventsFirst = 400, StandardEventsLast = 417;
constexpr int StandardMethodsFirst = 418, StandardMethodsLast = 425;
constexpr int ParentClassesFirst = 426, ParentClassesLast = 432;
constexpr int DataTypesFirst = 450, DataTypesLast = 459;
constexpr int PositionDataTypesFirst = 440;  // DT_XPOS, DT_XSIZE, DT_YPOS, DT_YSIZE
constexpr int PropertyFlagsFirst = 460, PropertyFlagsLast = 479;
constexpr int ModelFlagsFirst = 600, ModelFlagsLast = 608;
constexpr int ClassStylesFirst = 610, ClassStylesLast = 622;
constexpr int GeneralWindowStylesFirst = 623, GeneralWindowStylesLast = 632;
constexpr int CompilersFirst = 7007, CompilersLast = 7010;

// The catalog's texts first..last in number order.
std::vector<std::string> Texts(int first, int last);
// The window-style catalog range of a parent class position (0 None .. 6 Static).
std::pair<int, int> WindowStyleRange(int parentClass);
}  // namespace Catalog

// The page lists' first contents.
void FillParentClassChoice(ControlRecord& c);  // 426-432, None chosen
void FillWindowStyleList(ControlRecord& c);    // by ParentClassChoice; ws_Child for None
// A control with no parent class is always a child window, whatever was unchecked: selects
// ws_Child in its window style list. Returns the position of the entry it selected, or -1
// when the control has a parent class.
int ForceChildStyle(ControlRecord& c);
void FillModelFlagList(ControlRecord& c);          // 600-608, none selected
void FillClassStyleList(ControlRecord& c);         // 610-622, cs_HRedraw and cs_VRedraw
void FillAvailablePropertyList(ControlRecord& c);  // 300-342 less CTLNAME, HWND, INDEX
void FillSelectedPropertyList(ControlRecord& c);   // ENABLED HEIGHT LEFT TOP VISIBLE WIDTH
void FillEventList(ControlRecord& c);              // 400-417, none selected
void FillMethodList(ControlRecord& c);             // 418-425, none selected
void FillMessageList(ControlRecord& c);            // by c.Families: Windows, VB, MultiMedia, DDE
// All of the above: the lists of a new control.
void FillControlLists(ControlRecord& c);

// The compiler list's texts in its sorted order: position = CompilerKind value.
std::vector<std::string> CompilerNames();
std::string CompilerName(CompilerKind c);
bool ParseCompilerName(std::string_view text, CompilerKind& out);

// The property list every generator writes: the four fixed entries, then
// SelectedPropertyList in its order.
std::vector<std::string> GeneratedPropertyList(const ControlRecord& c);

// The model's default property and value property, and its default event: the index, in
// the lists the generators write, of the entry that the Preferences dialog's stored position
// names. Position k of the property list is SelectedPropertyList's k-th entry, which follows
// the four fixed entries (k + 3); position k of the event list is the k-th selected event
// (k - 1). "(none)" (0), no selection (-1) and a position past the end of its list, which a
// list that shrank since can leave, name entry 0.
int16_t ModelDefaultProperty(const ControlRecord& c);
int16_t ModelDefaultEvent(const ControlRecord& c);
// The model's value property is its default property: the Preferences dialog has one choice
// for both.
int16_t ModelValueProperty(const ControlRecord& c);

// CTLNAME, HWND, INDEX and About stand in every generated control ahead of the user's
// properties, so no custom property may take one of their names (compared without regard
// to case).
bool IsFixedPropertyName(std::string_view name);

// True when text equals one of the catalog entries first..last exactly (case-sensitive).
bool IsStandardName(std::string_view text, int first, int last);
// An entry of the property list (event list) the generators write that is one of the host's
// standard properties, 300-342 (events, 400-417): the lists name the host's own descriptor
// for it, and the help file's tables give it a row without a jump to a topic.
bool IsStandardProperty(std::string_view name);
bool IsStandardEvent(std::string_view name);

// Words of generated source.
std::string DataTypeName(PropertyDataType t);  // DT_BOOL .. DT_SHORT, DT_XPOS .. DT_YSIZE
std::string PropertyFlagName(int flag);        // PF_fDefVal .. PF_fUpdateOnEdit
// The data type of a radio button's label (Boolean .. YSize).
bool ParseDataTypeLabel(std::string_view label, PropertyDataType& out);
std::string UpperCase(std::string_view text);  // window and class styles in C
