#include <gtest/gtest.h>

#include "model/catalogs.h"
#include "model/model.h"

namespace {

ControlRecord NewRecord() {
  ControlRecord c;
  FillControlLists(c);
  return c;
}

TEST(Catalogs, RangesHaveTheirCountsAndEnds) {
  struct Case {
    int first, last;
    size_t count;
    const char* firstText;
    const char* lastText;
  };
  const Case cases[] = {
      {16, 151, 136, "WM_NULL", "WM_QUERYNEWPALETTE"},
      {152, 175, 24, "MM_MOM_CLOSE", "MM_MOM_OPEN"},
      {176, 184, 9, "WM_DDE_POKE", "WM_DDE_REQUEST"},
      {185, 238, 54, "VBM_WANTSPECIALKEY", "VBN_HSCROLL"},
      {300, 343, 44, "ALIGN", "About"},
      {400, 417, 18, "CLICK", "NONE"},
      {418, 425, 8, "ADDITEM", "ZORDER"},
      {426, 432, 7, "None", "Static"},
      {450, 459, 10, "DT_BOOL", "DT_SHORT"},
      {460, 479, 20, "PF_fDefVal", "PF_fUpdateOnEdit"},
      {480, 556, 77, "bs_3State", "ss_WhiteRect"},
      {600, 608, 9, "MODEL_fArrows", "MODEL_fMnemonic"},
      {610, 622, 13, "cs_ByteAlignClient", "cs_VRedraw"},
      {623, 632, 10, "ws_Border", "ws_VScroll"},
      {7007, 7010, 4, "Pascal 7.0", "Borland C++ 4.x"},
  };
  for (const Case& k : cases) {
    auto texts = Catalog::Texts(k.first, k.last);
    ASSERT_EQ(texts.size(), k.count) << k.first;
    EXPECT_EQ(texts.front(), k.firstText);
    EXPECT_EQ(texts.back(), k.lastText);
  }
}

// Sorted list boxes show the sorted catalogs in catalog order, and the first selections are
// made by position: that only holds while those catalogs are stored sorted.
TEST(Catalogs, SortedCatalogsAreStoredInListOrder) {
  ControlRecord c = NewRecord();
  EXPECT_EQ(c.ModelFlagList.Texts(), Catalog::Texts(600, 608));
  EXPECT_EQ(c.ClassStyleList.Texts(), Catalog::Texts(610, 622));
  EXPECT_EQ(c.MethodList.Texts(), Catalog::Texts(418, 425));
  for (int parent = 0; parent < 7; ++parent) {
    c.ParentClassChoice.SelectOnly(parent);
    FillWindowStyleList(c);
    auto [first, last] = Catalog::WindowStyleRange(parent);
    EXPECT_EQ(c.WindowStyleList.Texts(), Catalog::Texts(first, last)) << parent;
  }
}

TEST(Catalogs, FirstSelectionsOfANewControl) {
  ControlRecord c = NewRecord();
  EXPECT_EQ(c.ParentClassChoice.SelectedTexts(), std::vector<std::string>{"None"});
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(), std::vector<std::string>{"ws_Child"});
  EXPECT_EQ(c.ClassStyleList.SelectedTexts(),
            (std::vector<std::string>{"cs_HRedraw", "cs_VRedraw"}));
  EXPECT_EQ(c.ModelFlagList.SelectedCount(), 0);
  EXPECT_EQ(c.EventList.Count(), 18);
  EXPECT_EQ(c.EventList.SelectedCount(), 0);
  EXPECT_EQ(c.MethodList.SelectedCount(), 0);
  EXPECT_EQ(c.SelectedPropertyList.Texts(),
            (std::vector<std::string>{"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH"}));
  EXPECT_TRUE(c.SelectedMessageList.Empty());
  // The Add page offers 40 standard properties: not CTLNAME, HWND, INDEX, nor About.
  EXPECT_EQ(c.AvailablePropertyList.Count(), 40);
  for (const char* fixed : {"CTLNAME", "HWND", "INDEX", "About"})
    EXPECT_EQ(c.AvailablePropertyList.Find(fixed), -1) << fixed;
  EXPECT_NE(c.AvailablePropertyList.Find("LAST"), -1);
  EXPECT_NE(c.AvailablePropertyList.Find("NONE"), -1);
  // Only the Visual Basic family is on when the Add page opens.
  EXPECT_EQ(c.AvailableMessageList.Count(), 54);
}

TEST(Catalogs, ParentClassSwitchDiscardsTheStyleSelection) {
  ControlRecord c = NewRecord();
  c.WindowStyleList.Select(c.WindowStyleList.Find("ws_Border"));
  c.ParentClassChoice.SelectOnly(3);  // Edit
  FillWindowStyleList(c);
  EXPECT_EQ(c.WindowStyleList.Count(), 11);
  EXPECT_EQ(c.WindowStyleList.SelectedCount(), 0);
  c.ParentClassChoice.SelectOnly(0);  // None
  FillWindowStyleList(c);
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(), std::vector<std::string>{"ws_Child"});
}

// Both front ends apply these rules: the pages and dialogs, and the description reader.
TEST(Catalogs, RulesBothFrontEndsApply) {
  // Without a parent class the control stays a child window, whatever was unchecked; with
  // one, nothing is forced.
  ControlRecord c = NewRecord();
  c.WindowStyleList.ClearSelection();
  int forced = ForceChildStyle(c);
  ASSERT_GE(forced, 0);
  EXPECT_EQ(c.WindowStyleList.Text(forced), "ws_Child");
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(), std::vector<std::string>{"ws_Child"});
  c.ParentClassChoice.SelectOnly(1);  // Button
  FillWindowStyleList(c);
  EXPECT_EQ(ForceChildStyle(c), -1);
  EXPECT_EQ(c.WindowStyleList.SelectedCount(), 0);

  // The four fixed property names are taken, in any case; a standard or new name is not.
  for (const char* name :
       {"CTLNAME", "ctlname", "HWND", "hWnd", "INDEX", "Index", "About", "ABOUT"})
    EXPECT_TRUE(IsFixedPropertyName(name)) << name;
  for (const char* name : {"", "LEFT", "Abouts", "CTL", "Colour"})
    EXPECT_FALSE(IsFixedPropertyName(name)) << name;

  // A new custom property: Boolean with GetData, SaveData, SetData and SetMsg, nothing else.
  const CustomProperty fresh = NewCustomProperty();
  EXPECT_EQ(fresh.DataType, PropertyDataType::Boolean);
  std::vector<std::string> on;
  for (int i = 0; i < kPropertyFlagCount; ++i)
    if (fresh.Flags[i]) on.push_back(PropertyFlagName(i));
  EXPECT_EQ(on,
            (std::vector<std::string>{"PF_fGetData", "PF_fSaveData", "PF_fSetData", "PF_fSetMsg"}));
  EXPECT_TRUE(fresh.Name.empty());
  EXPECT_TRUE(fresh.EnumItems.empty());
}

TEST(Catalogs, MessageFamilies) {
  ControlRecord c = NewRecord();
  c.Families = MessageFamilies{false, false, false, false};
  FillMessageList(c);
  EXPECT_TRUE(c.AvailableMessageList.Empty());

  c.Families.DDE = true;
  FillMessageList(c);
  ASSERT_EQ(c.AvailableMessageList.Count(), 9);
  for (const auto& text : c.AvailableMessageList.Texts())
    EXPECT_EQ(text.rfind("WM_DDE_", 0), 0u) << text;

  // Windows and DDE share the WM_ prefix: in the sorted list they mix.
  c.Families.Windows = true;
  FillMessageList(c);
  auto texts = c.AvailableMessageList.Texts();
  EXPECT_EQ(texts.size(), 145u);
  EXPECT_TRUE(std::is_sorted(
      texts.begin(), texts.end(),
      [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }));
  int dde = c.AvailableMessageList.Find("WM_DDE_ACK");
  EXPECT_EQ(c.AvailableMessageList.Text(dde - 1), "WM_CUT");
  EXPECT_EQ(c.AvailableMessageList.Text(dde + 9), "WM_DEADCHAR");

  // A refill leaves the chosen messages alone.
  c.SelectedMessageList.Add("WM_PAINT");
  c.Families = MessageFamilies{false, false, false, false};
  FillMessageList(c);
  EXPECT_EQ(c.SelectedMessageList.Count(), 1);
}

// The generators put the four fixed properties ahead of the selected ones without touching
// the selected list.
TEST(Catalogs, GeneratedPropertyListPutsTheFixedPropertiesFirst) {
  ControlRecord c = NewRecord();
  c.SelectedPropertyList.Add("Speed");
  auto before = c.SelectedPropertyList.Texts();
  auto generated = GeneratedPropertyList(c);
  ASSERT_EQ(generated.size(), before.size() + 4);
  EXPECT_EQ(std::vector<std::string>(generated.begin(), generated.begin() + 4),
            (std::vector<std::string>{"CTLNAME", "HWND", "INDEX", "About"}));
  EXPECT_EQ(std::vector<std::string>(generated.begin() + 4, generated.end()), before);
  EXPECT_EQ(c.SelectedPropertyList.Texts(), before);
}

TEST(Catalogs, StandardOrCustomIsExactAndCaseSensitive) {
  EXPECT_TRUE(IsStandardName("TAG", 300, 342));
  EXPECT_FALSE(IsStandardName("Tag", 300, 342));
  EXPECT_FALSE(IsStandardName("About", 300, 342));
  EXPECT_FALSE(IsStandardName("TA", 300, 342));
  EXPECT_TRUE(IsStandardName("LINKOPEN", 400, 417));
  EXPECT_FALSE(IsStandardName("Click", 400, 417));
}

TEST(Catalogs, SourceSpellings) {
  const std::pair<PropertyDataType, const char*> names[] = {
      {PropertyDataType::Boolean, "DT_BOOL"}, {PropertyDataType::HLString, "DT_HLSTR"},
      {PropertyDataType::Short, "DT_SHORT"},  {PropertyDataType::XPos, "DT_XPOS"},
      {PropertyDataType::XSize, "DT_XSIZE"},  {PropertyDataType::YPos, "DT_YPOS"},
      {PropertyDataType::YSize, "DT_YSIZE"},
  };
  for (auto [type, name] : names) EXPECT_EQ(DataTypeName(type), name);
  EXPECT_EQ(PropertyFlagName(PF_fSetMsg), "PF_fSetMsg");
  EXPECT_EQ(UpperCase("ws_Child"), "WS_CHILD");
  EXPECT_EQ(UpperCase("cs_DblClks"), "CS_DBLCLKS");
  PropertyDataType t;
  ASSERT_TRUE(ParseDataTypeLabel("YSize", t));
  EXPECT_EQ(t, PropertyDataType::YSize);
  EXPECT_FALSE(ParseDataTypeLabel("ysize", t));
}

TEST(Catalogs, CompilerListIsSortedAndPositionIsTheKind) {
  EXPECT_EQ(CompilerNames(), (std::vector<std::string>{"Borland C++ 4.x", "Delphi", "Pascal 7.0",
                                                       "Visual C++ 1.x"}));
  CompilerKind k;
  ASSERT_TRUE(ParseCompilerName("Visual C++ 1.x", k));
  EXPECT_EQ(k, CompilerKind::VisualCpp1);
  EXPECT_FALSE(ParseCompilerName("delphi", k));
  EXPECT_EQ(CompilerName(CompilerKind::Delphi), "Delphi");
}

}  // namespace
