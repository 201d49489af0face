#include <gtest/gtest.h>

#include "model/catalogs.h"
#include "model/model.h"

namespace {

TEST(Model, NewControlHasItsDefaultsAndTheAboutProperty) {
  Description d;
  ASSERT_TRUE(d.NewControl());
  const ControlRecord& c = *d.CurrentControl;
  EXPECT_EQ(c.DefaultWidth, 81);
  EXPECT_EQ(c.DefaultHeight, 33);
  EXPECT_EQ(c.DefaultPropertyIndex, 0);
  EXPECT_EQ(c.DefaultEventIndex, 0);
  EXPECT_TRUE(c.CopyApiUnit && c.CopyApiHeader && c.CopyApiLibrary);
  EXPECT_EQ(c.VersionChoice, 2);
  ASSERT_EQ(c.Properties.size(), 1u);
  const CustomProperty& about = c.Properties[0];
  EXPECT_EQ(about.Name, "About");
  EXPECT_EQ(about.DataType, PropertyDataType::Enum);
  EXPECT_TRUE(about.EnumItems.empty());
  for (int i = 0; i < kPropertyFlagCount; ++i)
    EXPECT_EQ(about.Flags[i], i == PF_fGetData || i == PF_fSetData || i == PF_fSetMsg) << i;
  EXPECT_TRUE(c.Events.empty());
  EXPECT_EQ(d.Controls.size(), 1u);
}

TEST(Model, AppendReturnsTheCountBeforeAndKeepsCreationOrder) {
  Description d;
  EXPECT_EQ(d.CurrentControl, nullptr);  // no control yet, so nothing to append to
  d.NewControl();
  EXPECT_EQ(d.CurrentControl->AppendProperty(), 1);
  d.CurrentControl->CurrentProperty()->Name = "Speed";
  EXPECT_EQ(d.CurrentControl->AppendProperty(), 2);
  d.CurrentControl->CurrentProperty()->Name = "Mode";
  EXPECT_EQ(d.CurrentControl->AppendEvent(), 0);
  EXPECT_EQ(d.CurrentControl->AppendEvent(), 1);
  const auto& props = d.CurrentControl->Properties;
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0].Name, "About");
  EXPECT_EQ(props[1].Name, "Speed");
  EXPECT_EQ(props[2].Name, "Mode");
}

TEST(Model, FindPropertyIsCaseSensitive) {
  Description d;
  d.NewControl();
  EXPECT_FALSE(d.FindProperty("about"));
  EXPECT_EQ(d.CurrentControl->CurrentProperty(), nullptr);
  EXPECT_TRUE(d.FindProperty("About"));
  EXPECT_EQ(d.CurrentControl->CurrentProperty(), &d.CurrentControl->Properties[0]);
}

TEST(Model, DeletingProperties) {
  Description d;
  d.NewControl();
  d.CurrentControl->AppendProperty();
  d.CurrentControl->CurrentProperty()->Name = "Speed";
  EXPECT_FALSE(d.DeleteProperty("Missing"));
  EXPECT_FALSE(d.DeleteProperty("speed"));
  EXPECT_EQ(d.CurrentControl->Properties.size(), 2u);
  EXPECT_TRUE(d.DeleteProperty("Speed"));
  ASSERT_EQ(d.CurrentControl->Properties.size(), 1u);
  EXPECT_EQ(d.CurrentControl->Properties[0].Name, "About");
  EXPECT_EQ(d.CurrentControl->CurrentProperty(), nullptr);
}

TEST(Model, FreeControlsLeavesNothing) {
  Description d;
  d.NewControl();
  d.CurrentControl->AppendEvent();
  d.FreeControls();
  EXPECT_TRUE(d.Controls.empty());
  EXPECT_EQ(d.CurrentControl, nullptr);
}

TEST(Model, EnumItemEntriesAndTheirValues) {
  EXPECT_EQ(EnumItemEntry(0, "Red"), "0 - Red");
  EXPECT_EQ(EnumItemEntry(11, "Eleven - more"), "11 - Eleven - more");
  EXPECT_EQ(EnumItemValue("11 - Eleven - more"), "Eleven - more");
}

TEST(Model, ACopyWorksOnItsOwnControl) {
  Description d;
  d.NewControl();
  d.CurrentControl->Name = "Meter";
  Description copy = d;
  ASSERT_NE(copy.CurrentControl, nullptr);
  EXPECT_NE(copy.CurrentControl, d.CurrentControl);
  copy.CurrentControl->Name = "Dial";
  EXPECT_EQ(d.CurrentControl->Name, "Meter");
  Description none;
  copy = none;
  EXPECT_EQ(copy.CurrentControl, nullptr);
}

TEST(Model, CompilerFamilies) {
  EXPECT_TRUE(IsPascalFamily(CompilerKind::Delphi));
  EXPECT_TRUE(IsPascalFamily(CompilerKind::Pascal7));
  EXPECT_TRUE(IsCFamily(CompilerKind::BorlandCpp4));
  EXPECT_TRUE(IsCFamily(CompilerKind::VisualCpp1));
}

}  // namespace
