// An instance on the demo form and its properties as the property sheet and the form file
// see them: display names, data types, which ones are shown, kept and writable, and their
// values as text in both directions. Every value is set through VBSetControlProperty and
// read through VBGetControlProperty, so the control sees the host's messages.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vbhost.h"

namespace demo {

struct Instance {
  HCTL hctl = nullptr;
  std::map<USHORT, std::string> pictureFiles;  // the bitmap file behind each Picture value
  // Values the user gave in the sheet or the form file gave, in the file's spelling: kept
  // for properties the control does not ask the host to keep (no PF_fSaveData or
  // PF_fSaveMsg), so a saved form still holds them.
  std::map<USHORT, std::string> designValues;
  // The place in a control array (controls of one name, told apart by their Index, which
  // the host passes to their events first), or -1 for a control of its own.
  int arrayIndex = -1;

  LPMODEL Model() const { return VBHostControlModel(hctl); }
  HWND Window() const { return VBHostControlHwnd(hctl); }
  std::string Name() const;
};

// Where a text value is going: the sheet shows pictures by their file's name and texts as
// they are; the file quotes texts and writes picture paths relative to the form's folder.
enum class ValueUse { Sheet, File };

int PropertyCount(LPMODEL model);
PPROPINFO PropertyInfo(LPMODEL model, USHORT index);
// "Left", "Picture": standard properties in their mixed-case Basic spelling.
std::string PropertyName(LPMODEL model, USHORT index);
// The index of the property named `name` (without regard to case), or -1.
int FindProperty(LPMODEL model, const std::string& name);
// The standard property's upper-case name ("LEFT"), or "" for a custom property.
std::string StandardName(LPMODEL model, USHORT index);
BYTE PropertyType(LPMODEL model, USHORT index);
bool PropertyShown(LPMODEL model, USHORT index);
// True when the user cannot set the property in this mode.
bool PropertyReadOnly(LPMODEL model, USHORT index, USHORT mode);
// True when a saved form holds the property's value.
bool PropertyKept(const Instance& inst, USHORT index);
// The items of an enumerated property's list (empty when it has none).
std::vector<std::string> EnumItems(LPMODEL model, USHORT index);

std::string ValueText(const Instance& inst, USHORT index, ValueUse use, const std::string& baseDir);
// Reads `text` as the property's data type and sets it; on failure `error` says why and
// nothing is set.
bool SetValueText(Instance& inst, USHORT index, const std::string& text, ValueUse use,
                  const std::string& baseDir, std::string* error);

// A value the user sets (the sheet), by the container's rules: not while the mode makes the
// property read-only, not a control name another control has (`nameTaken`), not a value its
// type cannot take. Set, the value is also kept as the design's (in design mode). False with
// the whole message for the user in `error`.
bool SetPropertyByUser(Instance& inst, USHORT index, const std::string& text, USHORT mode,
                       const std::string& baseDir,
                       const std::function<bool(const std::string&)>& nameTaken,
                       std::string* error);

// True when `text` reads as a value of the property (what SetValueText would set, but nothing
// is set); a picture's file name always does.
bool CheckValueText(LPMODEL model, USHORT index, const std::string& text, ValueUse use,
                    std::string* error);

// "&H00BBGGRR&", as Basic writes a colour.
std::string ColorText(COLORREF color);
// A path relative to `baseDir` when it lies inside it.
std::string RelativePath(const std::string& path, const std::string& baseDir);
std::string AbsolutePath(const std::string& path, const std::string& baseDir);
std::string FileName(const std::string& path);
std::string FolderOf(const std::string& path);

// Makes sure the instance's CtlName is unique on the form (`others`), numbering it on from
// its model's default name when it is taken. Members of one control array share a name,
// each with an Index of its own.
void GiveUniqueName(Instance& inst, const std::vector<const Instance*>& others);
// The same with the form's names behind `taken` (true for a name another instance has).
void GiveUniqueName(Instance& inst, const std::function<bool(const std::string&)>& taken);

}  // namespace demo
