// Property names, flags and values of instances (properties.h).
#include "properties.h"

#include "form_file.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/strings.h"

namespace demo {
namespace {

struct StdProperty {
  const char* upper;  // the host's name
  const char* shown;  // as the sheet and the file spell it
  BYTE type;
};

const StdProperty kStandard[] = {
    {"ALIGN", "Align", DT_ENUM},
    {"BACKCOLOR", "BackColor", DT_COLOR},
    {"BORDERSTYLE", "BorderStyle", DT_ENUM},
    {"CAPTION", "Caption", DT_HSZ},
    {"CLIPCONTROLS", "ClipControls", DT_BOOL},
    {"CTLNAME", "CtlName", DT_HSZ},
    {"DATACHANGED", "DataChanged", DT_BOOL},
    {"DATAFIELD", "DataField", DT_HSZ},
    {"DATASOURCE", "DataSource", DT_HSZ},
    {"DRAGICON", "DragIcon", DT_PICTURE},
    {"DRAGMODE", "DragMode", DT_ENUM},
    {"ENABLED", "Enabled", DT_BOOL},
    {"FONTBOLD", "FontBold", DT_BOOL},
    {"FONTITALIC", "FontItalic", DT_BOOL},
    {"FONTNAME", "FontName", DT_HSZ},
    {"FONTSIZE", "FontSize", DT_REAL},
    {"FONTSTRIKE", "FontStrikethru", DT_BOOL},
    {"FONTUNDER", "FontUnderline", DT_BOOL},
    {"FORECOLOR", "ForeColor", DT_COLOR},
    {"HEIGHT", "Height", DT_YSIZE},
    {"HELPCONTEXTID", "HelpContextID", DT_LONG},
    {"HWND", "hWnd", DT_LONG},
    {"IMEMODE", "IMEMode", DT_ENUM},
    {"INDEX", "Index", DT_SHORT},
    {"LAST", "Last", DT_SHORT},
    {"LEFT", "Left", DT_XPOS},
    {"LEFTNORUN", "LeftNoRun", DT_XPOS},
    {"LINKITEM", "LinkItem", DT_HSZ},
    {"LINKMODE", "LinkMode", DT_ENUM},
    {"LINKTIMEOUT", "LinkTimeout", DT_SHORT},
    {"LINKTOPIC", "LinkTopic", DT_HSZ},
    {"MOUSEPOINTER", "MousePointer", DT_ENUM},
    {"NAME", "Name", DT_HSZ},
    {"NONE", "None", DT_SHORT},
    {"PARENT", "Parent", DT_LONG},
    {"TABINDEX", "TabIndex", DT_SHORT},
    {"TABSTOP", "TabStop", DT_BOOL},
    {"TAG", "Tag", DT_HSZ},
    {"TEXT", "Text", DT_HSZ},
    {"TOP", "Top", DT_YPOS},
    {"TOPNORUN", "TopNoRun", DT_YPOS},
    {"VISIBLE", "Visible", DT_BOOL},
    {"WIDTH", "Width", DT_XSIZE},
};

const StdProperty* Standard(LPMODEL model, USHORT index) {
  LPCSTR name = VBHostStdPropertyName(PropertyInfo(model, index));
  if (!name) return nullptr;
  for (const StdProperty& p : kStandard)
    if (std::strcmp(p.upper, name) == 0) return &p;
  return nullptr;
}

// Standard properties that are the host's own business: shown, never set by the user.
bool HostOwned(const std::string& upper) {
  return upper == "HWND" || upper == "PARENT" || upper == "INDEX" || upper == "LAST" ||
         upper == "NONE";
}

bool IsPlace(const std::string& upper) {
  return upper == "LEFT" || upper == "TOP" || upper == "WIDTH" || upper == "HEIGHT";
}

// One picture per file: the host keeps every picture it loads, so a form that runs again
// and again reuses the handle it had.
std::map<std::string, HPIC>& PictureCache() {
  static std::map<std::string, HPIC> cache;
  return cache;
}

bool ParseLong(const std::string& text, long long* out) {
  const std::string t = base::Trim(text, base::kSpaces);
  if (t.empty()) return false;
  char* end = nullptr;
  long long v;
  // Basic's hexadecimal form: &H1F or &H0000FF&.
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
    std::string digits = t.substr(2);
    if (!digits.empty() && digits.back() == '&') digits.pop_back();
    if (digits.empty() || digits.size() > 8) return false;
    v = std::strtoll(digits.c_str(), &end, 16);
  } else
    v = std::strtoll(t.c_str(), &end, 10);
  if (!end || *end) return false;
  *out = v;
  return true;
}

}  // namespace

std::string Instance::Name() const {
  HSZ hsz = 0;
  int i = FindProperty(Model(), "CtlName");
  if (i >= 0) VBGetControlProperty(hctl, static_cast<USHORT>(i), &hsz);
  return VBHostString(hsz);
}

int PropertyCount(LPMODEL model) { return VBHostPropertyCount(model); }

PPROPINFO PropertyInfo(LPMODEL model, USHORT index) {
  return index < PropertyCount(model) ? model->npproplist[index] : nullptr;
}

std::string StandardName(LPMODEL model, USHORT index) {
  LPCSTR name = VBHostStdPropertyName(PropertyInfo(model, index));
  return name ? name : "";
}

std::string PropertyName(LPMODEL model, USHORT index) {
  if (const StdProperty* p = Standard(model, index)) return p->shown;
  PPROPINFO pi = PropertyInfo(model, index);
  return pi && pi->npszName ? pi->npszName : "";
}

int FindProperty(LPMODEL model, const std::string& name) {
  for (int i = 0; i < PropertyCount(model); ++i)
    if (SameName(PropertyName(model, static_cast<USHORT>(i)), name)) return i;
  return -1;
}

BYTE PropertyType(LPMODEL model, USHORT index) {
  if (const StdProperty* p = Standard(model, index)) return p->type;
  PPROPINFO pi = PropertyInfo(model, index);
  return pi ? static_cast<BYTE>(pi->fl & PF_datatype) : 0;
}

bool PropertyShown(LPMODEL model, USHORT index) {
  PPROPINFO pi = PropertyInfo(model, index);
  if (!pi) return false;
  if (!StandardName(model, index).empty()) return true;
  return !(pi->fl & PF_fNoShow);
}

bool PropertyReadOnly(LPMODEL model, USHORT index, USHORT mode) {
  if (mode == MODE_BREAK) mode = MODE_RUN;  // a stopped program keeps its run-time rules
  std::string upper = StandardName(model, index);
  if (!upper.empty()) return HostOwned(upper) || (upper == "CTLNAME" && mode == MODE_RUN);
  PPROPINFO pi = PropertyInfo(model, index);
  if (!pi || PropertyType(model, index) == DT_OBJECT) return true;
  return mode == MODE_RUN && (pi->fl & PF_fNoRuntimeW);
}

bool PropertyKept(const Instance& inst, USHORT index) {
  LPMODEL model = inst.Model();
  std::string upper = StandardName(model, index);
  if (!upper.empty())
    return !HostOwned(upper) && upper != "CTLNAME" &&
           !IsPlace(upper);  // those have places of their own
  PPROPINFO pi = PropertyInfo(model, index);
  if (!pi || !PropertyShown(model, index) || PropertyReadOnly(model, index, MODE_DESIGN))
    return false;
  return (pi->fl & (PF_fSaveData | PF_fSaveMsg)) || inst.designValues.count(index);
}

std::vector<std::string> EnumItems(LPMODEL model, USHORT index) {
  std::vector<std::string> items;
  PPROPINFO pi = PropertyInfo(model, index);
  if (!pi || !StandardName(model, index).empty() || PropertyType(model, index) != DT_ENUM ||
      !pi->npszEnumList)
    return items;
  for (const char* p = pi->npszEnumList; *p; p += std::strlen(p) + 1) items.emplace_back(p);
  return items;
}

std::string ColorText(COLORREF color) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&H%08lX&", static_cast<unsigned long>(color));
  return buf;
}

std::string FileName(const std::string& path) {
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string RelativePath(const std::string& path, const std::string& baseDir) {
  if (baseDir.empty()) return path;
  std::string folder = baseDir;
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  if (path.size() > folder.size() && base::StartsWithNoCase(path, folder))
    return path.substr(folder.size());
  return path;
}

std::string AbsolutePath(const std::string& path, const std::string& baseDir) {
  bool absolute =
      (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
  std::string joined = absolute || baseDir.empty() ? path : baseDir + "\\" + path;
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(joined.c_str(), MAX_PATH, full, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(full) : joined;
}

std::string ValueText(const Instance& inst, USHORT index, ValueUse use,
                      const std::string& baseDir) {
  LPMODEL model = inst.Model();
  LONG raw = 0;
  if (VBGetControlProperty(inst.hctl, index, &raw) != VBERR_NONE)
    return use == ValueUse::Sheet ? "(not available)" : "";
  char buf[64];
  switch (PropertyType(model, index)) {
    case DT_HSZ:
    case DT_HLSTR: {
      std::string text = VBHostString(static_cast<HSZ>(raw));
      return use == ValueUse::File ? QuoteText(text) : text;
    }
    case DT_BOOL:
      return static_cast<SHORT>(raw) ? "True" : "False";
    case DT_COLOR:
      return ColorText(static_cast<COLORREF>(raw));
    case DT_ENUM: {
      BYTE v = static_cast<BYTE>(raw);
      std::vector<std::string> items = EnumItems(model, index);
      if (use == ValueUse::Sheet && v < items.size()) return items[v];
      return std::to_string(v);
    }
    case DT_REAL: {
      float f;
      std::memcpy(&f, &raw, sizeof f);
      std::snprintf(buf, sizeof buf, "%g", f);
      return buf;
    }
    case DT_LONG:
      if (StandardName(model, index) == "HWND" || StandardName(model, index) == "PARENT") {
        std::snprintf(buf, sizeof buf, "&H%lX", static_cast<unsigned long>(raw));
        return buf;
      }
      return std::to_string(raw);
    case DT_PICTURE: {
      HPIC hpic = static_cast<HPIC>(raw);
      auto file = inst.pictureFiles.find(index);
      bool known = file != inst.pictureFiles.end() && hpic != 0;
      if (use == ValueUse::File)
        return known ? QuoteText(RelativePath(file->second, baseDir)) : QuoteText("");
      if (!hpic) return "(None)";
      return known ? "(Bitmap) " + FileName(file->second) : "(Bitmap)";
    }
    case DT_OBJECT:
      return use == ValueUse::Sheet ? "(Object)" : "";
    default:  // 16-bit numbers and positions
      return std::to_string(static_cast<SHORT>(raw));
  }
}

namespace {

// Reads `text` as the value of a property of any type but Picture (whose text is a file to
// load). With `make` false nothing is made (no string handle): the text is only checked.
bool ReadValue(LPMODEL model, USHORT index, const std::string& plain, bool make, LONG* value,
               std::string* error) {
  std::string name = PropertyName(model, index);
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  long long n = 0;
  switch (PropertyType(model, index)) {
    case DT_HSZ:
    case DT_HLSTR:
      if (StandardName(model, index) == "CTLNAME") {
        bool ok = !plain.empty() && !std::isdigit(static_cast<unsigned char>(plain[0]));
        for (char c : plain) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!ok)
          return fail("a control name is a letter followed by letters, digits or underscores");
      }
      *value = make ? VBHostCreateString(plain.c_str()) : 0;
      return true;
    case DT_BOOL:
      if (SameName(plain, "True") || plain == "-1" || plain == "1")
        *value = -1;
      else if (SameName(plain, "False") || plain == "0")
        *value = 0;
      else
        return fail(name + " is True or False");
      return true;
    case DT_COLOR:
      if (!ParseLong(plain, &n) || n < 0 || n > 0xFFFFFFFFLL)
        return fail(name + " is a colour such as &H000000FF& (red)");
      *value = static_cast<LONG>(static_cast<unsigned long>(n));
      return true;
    case DT_ENUM: {
      std::vector<std::string> items = EnumItems(model, index);
      int found = -1;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == plain) found = static_cast<int>(i);
      if (found >= 0)
        n = found;
      else if (!ParseLong(plain, &n)) {
        // "2 - Wild": the number the item starts with.
        char* end = nullptr;
        n = std::strtol(plain.c_str(), &end, 10);
        if (end == plain.c_str()) return fail(name + " takes one of its list's values");
      }
      PPROPINFO pi = PropertyInfo(model, index);
      int highest = !items.empty() ? static_cast<int>(items.size()) - 1 : 255;
      if (StandardName(model, index).empty() && pi->enumMax > 0 && items.empty())
        highest = pi->enumMax;
      if (n < 0 || n > highest)
        return fail(name + " takes a value from 0 to " + std::to_string(highest));
      *value = static_cast<LONG>(n);
      return true;
    }
    case DT_REAL: {
      // A single-precision number: what lies beyond its range (1e999, inf, nan) is refused,
      // not turned into an infinity no form can read back.
      char* end = nullptr;
      errno = 0;
      double d = std::strtod(plain.c_str(), &end);
      if (plain.empty() || *end || std::isspace(static_cast<unsigned char>(plain[0])))
        return fail(name + " is a number");
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX || (errno == ERANGE && d != 0))
        return fail(name + " is a number from -3.402823E+38 to 3.402823E+38");
      float f = static_cast<float>(d);
      std::memcpy(value, &f, sizeof f);
      return true;
    }
    case DT_LONG:
      if (!ParseLong(plain, &n) || n < -2147483648LL || n > 2147483647LL)
        return fail(name + " is a whole number from -2147483648 to 2147483647");
      *value = static_cast<LONG>(n);
      return true;
    case DT_OBJECT:
      return fail(name + " cannot be set here");
    default:
      if (!ParseLong(plain, &n) || n < -32768 || n > 32767)
        return fail(name + " is a whole number from -32768 to 32767");
      *value = static_cast<LONG>(n);
      return true;
  }
}

// The text inside a value as the file writes it (quoted texts and pictures).
std::string PlainText(LPMODEL model, USHORT index, const std::string& text, ValueUse use) {
  BYTE type = PropertyType(model, index);
  std::string plain = text;
  if (use == ValueUse::File && (type == DT_HSZ || type == DT_HLSTR || type == DT_PICTURE))
    if (!UnquoteText(text, &plain)) plain = text;  // a bare word is taken as it is
  return plain;
}

}  // namespace

bool CheckValueText(LPMODEL model, USHORT index, const std::string& text, ValueUse use,
                    std::string* error) {
  if (!PropertyInfo(model, index)) {
    if (error) *error = "the control has no such property";
    return false;
  }
  if (PropertyType(model, index) == DT_PICTURE) return true;  // a file name, loaded when set
  LONG value = 0;
  return ReadValue(model, index, PlainText(model, index, text, use), false, &value, error);
}

bool SetValueText(Instance& inst, USHORT index, const std::string& text, ValueUse use,
                  const std::string& baseDir, std::string* error) {
  LPMODEL model = inst.Model();
  std::string name = PropertyName(model, index);
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!PropertyInfo(model, index)) return fail("the control has no such property");
  BYTE type = PropertyType(model, index);
  std::string plain = PlainText(model, index, text, use);
  LONG value = 0;
  if (type == DT_PICTURE) {
    if (!plain.empty() && plain != "(None)") {
      std::string path = AbsolutePath(plain, baseDir);
      HPIC& hpic = PictureCache()[base::LowerAscii(path)];
      if (!hpic) hpic = VBHostLoadPicture(path.c_str());
      if (!hpic) {
        PictureCache().erase(base::LowerAscii(path));
        return fail(path + " is not a picture file (a bitmap or an icon) that can be loaded");
      }
      ERR e = VBSetControlProperty(inst.hctl, index, hpic);
      if (e != VBERR_NONE)
        return fail("the control refused the picture (error " + std::to_string(e) + ")");
      inst.pictureFiles[index] = path;
      return true;
    }
  } else if (!ReadValue(model, index, plain, true, &value, error)) {
    return false;
  }
  ERR e = VBSetControlProperty(inst.hctl, index, value);
  if (e == VBERR_READONLY) return fail(name + " cannot be set");
  if (e != VBERR_NONE)
    return fail("the control refused the value (error " + std::to_string(e) + ")");
  if (type == DT_PICTURE) inst.pictureFiles.erase(index);
  return true;
}

bool SetPropertyByUser(Instance& inst, USHORT index, const std::string& text, USHORT mode,
                       const std::string& baseDir,
                       const std::function<bool(const std::string&)>& nameTaken,
                       std::string* error) {
  LPMODEL model = inst.Model();
  std::string name = PropertyName(model, index);
  if (PropertyReadOnly(model, index, mode)) {
    bool designOnly = !PropertyReadOnly(model, index, MODE_DESIGN);
    *error = name + (designOnly ? " cannot be set while the form runs." : " cannot be set.");
    return false;
  }
  if (StandardName(model, index) == "CTLNAME" && !SameName(text, inst.Name()) && nameTaken(text)) {
    *error = "Another control on the form is named " + text + ".";
    return false;
  }
  std::string why;
  if (!SetValueText(inst, index, text, ValueUse::Sheet, baseDir, &why)) {
    *error = name + ": " + why + ".";
    return false;
  }
  // A form keeps what the user typed, except texts and pictures, which it keeps quoted
  // and relative to its folder.
  if (mode == MODE_DESIGN) {
    BYTE type = PropertyType(model, index);
    bool quoted = type == DT_HSZ || type == DT_HLSTR || type == DT_PICTURE;
    inst.designValues[index] = quoted ? ValueText(inst, index, ValueUse::File, baseDir) : text;
  }
  return true;
}

void GiveUniqueName(Instance& inst, const std::vector<const Instance*>& others) {
  GiveUniqueName(inst, [&](const std::string& name) {
    for (const Instance* o : others)
      if (o != &inst && SameName(o->Name(), name) &&
          !(inst.arrayIndex >= 0 && o->arrayIndex >= 0 && o->arrayIndex != inst.arrayIndex))
        return true;
    return false;
  });
}

void GiveUniqueName(Instance& inst, const std::function<bool(const std::string&)>& taken) {
  if (!taken(inst.Name())) return;
  LPMODEL model = inst.Model();
  std::string stem = model->npszDefCtlName ? model->npszDefCtlName : model->npszClassName;
  int ctlName = FindProperty(model, "CtlName");
  for (int n = 1; ctlName >= 0; ++n)
    if (!taken(stem + std::to_string(n))) {
      VBSetControlProperty(inst.hctl, static_cast<USHORT>(ctlName),
                           VBHostCreateString((stem + std::to_string(n)).c_str()));
      return;
    }
}

}  // namespace demo
