#include <gtest/gtest.h>

#include "model/model.h"
#include "model/validation.h"

namespace {

TEST(Validation, Names) {
  const std::pair<const char*, int> cases[] = {
      {"Meter", 0},     {"_x9", 0},        {"A", 0},        {"9Lives", 5030}, {"my name", 5030},
      {"a-b", 5030},    {"Caf\xe9", 5030}, {"begin", 5033}, {"BEGIN", 5033},  {"Begin", 5033},
      {"while", 5033},  {"While", 5033},  // a Pascal word in any case
      {"Int", 0},                         // C keywords are case-sensitive, Int is no Pascal word
      {"Object", 5033}, {"far", 5033},
  };
  for (auto [name, message] : cases) EXPECT_EQ(CheckName(name).message, message) << name;
  EXPECT_EQ(CheckName(std::string(79, 'a')).message, 0);
  EXPECT_EQ(CheckName(std::string(80, 'a')).message, 5030);
  Refusal r = CheckName("9x");
  EXPECT_TRUE(r);
  EXPECT_EQ(r.subject, "9x");
}

// What the control's name becomes in the generated source depends on the compiler
// (name_check_test.cpp); the name check itself takes every identifier that is no reserved
// word, whatever the headers declare.
TEST(Validation, ControlNamesAreNamesAndTheFileNameNoUnitsName) {
  for (const char* name : {"Model", "CH", "RECT", "Beep", "Meter"})
    EXPECT_EQ(CheckControlName(name).message, 0) << name;
  EXPECT_EQ(CheckControlName("9x").message, 5030);
  EXPECT_EQ(CheckControlName("begin").message, 5033);
  for (const char* name : {"VBAPI", "WinTypes", "winprocs", "MESSAGES", "System"})
    EXPECT_EQ(CheckFileName(name).message, 5041) << name;
}

TEST(Validation, FileNameAndSubdirectory) {
  EXPECT_EQ(CheckFileName("DIAL").message, 0);
  EXPECT_EQ(CheckFileName("ABCDEFGH").message, 0);
  EXPECT_EQ(CheckFileName("ABCDEFGHI").message, 5031);
  EXPECT_EQ(CheckFileName("").message, 5031);
  EXPECT_EQ(CheckFileName("A.B").message, 5031);
  EXPECT_EQ(CheckFileName("unit").message, 5033);
  EXPECT_EQ(CheckSubdirectory("").message, 0);
  EXPECT_EQ(CheckSubdirectory("my-dir_1").message, 0);
  EXPECT_EQ(CheckSubdirectory("my-dir_12").message, 5032);
  EXPECT_EQ(CheckSubdirectory("a\\b").message, 5032);
  EXPECT_EQ(CheckSubdirectory("..").message, 5032);
  EXPECT_EQ(CheckPathLength(std::string(79, 'a')).message, 0);
  EXPECT_EQ(CheckPathLength(std::string(80, 'a')).message, 5037);
}

TEST(Validation, EnumLimits) {
  EXPECT_EQ(CheckEnumItemCount(32).message, 0);
  EXPECT_EQ(CheckEnumItemCount(33).message, 5034);
  EXPECT_EQ(CheckEnumItemEntry("31 - " + std::string(26, 'x')).message, 0);
  EXPECT_EQ(CheckEnumItemEntry("31 - " + std::string(27, 'x')).message, 5035);
  for (const std::string& bad : std::vector<std::string>{
           "0 - a\nb", "0 - a\rb", std::string("0 - a\0b", 7), "0 - a\tb", "0 - \x7f"})
    EXPECT_EQ(CheckEnumItemEntry(bad).message, 5040) << bad;
  EXPECT_EQ(CheckEnumItemEntry("0 - 100% \"quoted\" \\ {x}").message, 0);
}

TEST(Validation, EventParameters) {
  std::vector<EventParameter> p;
  EXPECT_FALSE(ParseEventParameters("", p));
  EXPECT_TRUE(p.empty());

  ASSERT_FALSE(ParseEventParameters(
      "Button As Integer, Shift As integer,X As Single ,  ByVal Y As SINGLE, A As Long, "
      "B As Double, C As Currency, D As String",
      p));
  ASSERT_EQ(p.size(), 8u);
  const char* codes[] = {"ET_I2", "ET_I2", "ET_R4", "ET_R4", "ET_I4", "ET_R8", "ET_CY", "ET_SD"};
  for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].TypeCode, codes[i]) << i;
  EXPECT_EQ(p[3].Name, "Y");
  EXPECT_TRUE(p[3].ByVal);
  EXPECT_FALSE(p[0].ByVal);
  EXPECT_EQ(p[1].Type, "integer");

  const std::pair<const char*, const char*> refused[] = {
      {"   ", ""},                       // blanks only
      {"X As Variant", "X As Variant"},  // not one of the six types
      {"X Integer", "X Integer"},
      {"X As Integer,", ""},  // an empty parameter after the comma
      {"X As Integer, Y", "Y"},
      {"9X As Integer", "9X As Integer"},
      {"ByVal As Integer", "ByVal As Integer"},
  };
  for (auto [text, subject] : refused) {
    Refusal r = ParseEventParameters(text, p);
    EXPECT_EQ(r.message, 5036) << text;
    if (*subject) {
      EXPECT_EQ(r.subject, subject) << text;
    }
  }
}

}  // namespace

// A device name opens the device on Windows, whatever extension follows: never a file name
// or a folder of the project.
TEST(Validation, DeviceNamesAreNeitherFileNameNorSubdirectory) {
  for (const char* name : {"CON", "con", "Nul", "AUX", "PRN", "COM1", "com9", "LPT1", "lpt9"}) {
    EXPECT_EQ(CheckFileName(name).message, 5060) << name;
    EXPECT_EQ(CheckSubdirectory(name).message, 5060) << name;
  }
  EXPECT_TRUE(IsDeviceName("CLOCK$"));
  for (const char* name : {"COM0", "COM10", "LPT", "CONS", "NULL", "AUX1", "COMA"}) {
    EXPECT_FALSE(IsDeviceName(name)) << name;
    EXPECT_EQ(CheckFileName(name).message, 0) << name;
  }
}

TEST(Validation, ProjectDirectoryHasNoControlCharacters) {
  EXPECT_EQ(CheckProjectDirectory("C:\\WORK\\DIAL").message, 0);
  EXPECT_EQ(CheckProjectDirectory("Z:\\tmp\\a b\\caf\xe9").message, 0);
  for (const std::string& bad : std::vector<std::string>{
           "C:\\A\r\n!CMDSWITCHES", "C:\\A\nPROJ = evil", std::string("C:\\A\0B", 6), "C:\\A\tB",
           "C:\\A\x7f", "C:\\A\x1b[2J"})
    EXPECT_EQ(CheckProjectDirectory(bad).message, 5061) << bad;
  EXPECT_EQ(CheckProjectDirectory(std::string(80, 'a')).message, 5037);
}

// What would change the meaning of F.rtf or F.mak, or what Windows refuses in a path, is
// refused naming the character; what Windows takes stays allowed.
TEST(Validation, ProjectDirectoryHoldsNothingTheFilesOrWindowsReadOtherwise) {
  for (const char* good : {"C:\\WORK\\A-B_C", "Z:\\tmp\\a user\\My (2) Projects", "C:\\A&B;C=D,E'F",
                           "C:\\A!B@C%D+E~F[G]", "C:\\", "\\\\server\\share\\X"})
    EXPECT_EQ(CheckProjectDirectory(good).message, 0) << good;
  for (char ch : std::string("{}#$^\"<>|?*")) {
    std::string path = std::string("C:\\WORK\\A") + ch + "B";
    Refusal r = CheckProjectDirectory(path);
    EXPECT_EQ(r.message, 5210) << path;
    EXPECT_EQ(r.subject, std::string(1, ch));
    EXPECT_EQ(r.other, path);
    EXPECT_NE(RefusalText(r).find(std::string(" holds ") + ch + ": " + path), std::string::npos)
        << RefusalText(r);
  }
  // A control character is named as before, and the length comes first.
  EXPECT_EQ(CheckProjectDirectory("C:\\A#\tB").message, 5061);
  EXPECT_EQ(CheckProjectDirectory(std::string(80, '#')).message, 5037);
}

// The default property and event are kept in a byte of the model: a position whose written
// index does not fit is refused, never cut; positions that are written as 0 always pass.
TEST(Validation, ControlNumbersFitTheirFields) {
  Description d;
  ASSERT_TRUE(d.NewControl());
  ControlRecord& c = *d.CurrentControl;
  c.SelectedPropertyList.Clear();
  for (int i = 0; i < 300; ++i) c.SelectedPropertyList.Add("P" + std::to_string(i));
  for (int i = 0; i < 300; ++i) c.EventList.Add("E" + std::to_string(i), true);
  int events = c.EventList.SelectedCount();
  struct Case {
    int16_t property, event;
    const char* refused;
  };
  const Case cases[] = {
      {0, 0, nullptr},
      {-1, -1, nullptr},
      {252, 256, nullptr},
      {253, 0, "DefaultPropertyIndex 253"},
      {0, 257, "DefaultEventIndex 257"},
      {-2, 0, "DefaultPropertyIndex -2"},
      {0, -5, "DefaultEventIndex -5"},
      {301, int16_t(events + 1), nullptr},  // past the end: written as 0
  };
  for (const Case& k : cases) {
    c.DefaultPropertyIndex = k.property;
    c.DefaultEventIndex = k.event;
    Refusal r = CheckControlNumbers(c);
    if (!k.refused) {
      EXPECT_FALSE(r) << k.property << " " << k.event << ": " << r.subject;
    } else {
      EXPECT_EQ(r.message, 5062) << k.refused;
      EXPECT_EQ(r.subject, k.refused);
    }
  }
  c.DefaultPropertyIndex = c.DefaultEventIndex = 0;
  c.DefaultWidth = -1;
  EXPECT_EQ(CheckControlNumbers(c).subject, "DefaultWidth -1");
  EXPECT_EQ(MaxDefaultPropertyPosition(6), 6);
  EXPECT_EQ(MaxDefaultEventPosition(40000), 256);
}
