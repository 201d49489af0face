// e2e-compare: what a control library built from a generated project must register, worked
// out from its description, and the check of what the host reports against it.
//
//   e2e-compare variant DESCRIPTION.json COMPILER OUT.json
//       writes the description with its compiler replaced (the same table is built for
//       every compiler)
//   e2e-compare methods DESCRIPTION.json COMPILER VALUES.json
//       prints the VBM_METHOD messages to send, "MSG WP" a line: the first selected method
//       and the first one not selected (none when no method is selected)
//   e2e-compare check DESCRIPTION.json COMPILER VALUES.json MODEL.json DEFSIZE.json POPUP3.json
//                     POPUP4.json METHODS.json
//       compares what vbhost printed (--dump-model, --defsize, --popup LIB 3, --popup LIB 4,
//       and for each method message {"wp": WP, "result": R}, one a line) with the
//       description; prints every difference and exits 1 when there is one
//   e2e-compare random SEED c|pascal OUT.json
//       writes a random description that both compilers of the family accept, the same one
//       for the same seed on every machine
//   e2e-compare static COMPILER PROJECT-DIRECTORY FILE-NAME
//       checks the generated sources of a saved project for what the 16-bit compilers
//       refuse (long Pascal lines and string constants, identifiers alike in their
//       significant length, trigraphs); prints every finding and exits 1 when there is one
//
// VALUES.json maps the words of generated code (CS_..., WS_..., BS_..., MODEL_f..., DT_...,
// PF_f..., ET_..., EF_f...) to their numbers in the platform's headers and vbapi.h; it is
// printed by e2e-values.exe. The expectations are built from the description's meaning
// (the property list with its four fixed entries, the selected events in list order, the
// packed instance data, the parameter types of "[ByVal ]Name As Type"), not from the text
// any generator writes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/strings.h"
#include "description/description_reader.h"
#include "description/input_text.h"
#include "generation/generators.h"
#include "generation/source_check.h"
#include "model/catalogs.h"
#include "tests/e2e/compare/random_description.h"
#include "tests/e2e/compare/static_check.h"

namespace {

using nlohmann::json;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "e2e-compare: cannot read " << path << "\n";
    std::exit(2);
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

json ReadJson(const std::string& path) {
  try {
    return json::parse(ReadFile(path));
  } catch (const std::exception& e) {
    std::cerr << "e2e-compare: " << path << " is not JSON: " << e.what() << "\n";
    std::exit(2);
  }
}

class Expectation {
 public:
  Expectation(const Description& d, const json& values)
      : d_(d), c_(*d.CurrentControl), values_(values) {
    pascal_ = IsPascalFamily(d.Settings.Compiler);
  }

  json Model() {
    json m;
    m["version"] = pascal_ ? 0x100 * (c_.VersionChoice + 1) : Value("VB_VERSION");
    m["flags"] = OrOf(c_.ModelFlagList);
    m["classStyle"] = OrOf(c_.ClassStyleList) & 0xFFFF;
    m["windowStyle"] = OrOf(c_.WindowStyleList) & 0xFFFFFFFF;
    m["paletteBitmap"] = 8000;
    m["defaultName"] = c_.Name;
    m["className"] = c_.Name;
    m["parentClass"] =
        c_.ParentClass() == 0 ? json(nullptr) : json(c_.ParentClassChoice.Text(c_.ParentClass()));

    // The instance data: the custom properties in creation order, packed.
    std::vector<int> offsets;
    int offset = 0;
    for (const CustomProperty& p : c_.Properties) {
      offsets.push_back(offset);
      offset += DataSize(p.DataType);
    }
    m["cbCtlExtra"] = offset;

    json props = json::array();
    for (const std::string& entry : GeneratedPropertyList(c_)) {
      if (IsStandardName(entry, Catalog::StandardPropertiesFirst,
                         Catalog::StandardPropertiesLast)) {
        props.push_back({{"standard", entry}});
        continue;
      }
      size_t k = 0;
      while (k < c_.Properties.size() && c_.Properties[k].Name != entry) ++k;
      if (k == c_.Properties.size()) {
        std::cerr << "e2e-compare: " << entry << " is in the property list but not a property\n";
        std::exit(2);
      }
      props.push_back(Property(c_.Properties[k], k == 0, offsets[k]));
    }
    m["properties"] = props;

    json events = json::array();
    for (const std::string& entry : c_.EventList.SelectedTexts()) {
      if (IsStandardName(entry, Catalog::StandardEventsFirst, Catalog::StandardEventsLast)) {
        events.push_back({{"standard", entry}});
        continue;
      }
      for (const CustomEvent& e : c_.Events)
        if (EqualNoCase(e.Name, entry)) events.push_back(Event(e));
    }
    m["events"] = events;
    // The Preferences dialog stores positions in its own lists, "(none)" first; the model
    // names the chosen entry by its index in the lists the library registers. No choice, no
    // selection (-1) and a position past the end of its list name entry 0.
    m["defaultProperty"] = ChosenProperty();
    m["defaultEvent"] = ChosenEvent();
    m["valueProperty"] = ChosenProperty();
    return m;
  }

  // The index in the registered property list of the entry chosen as default property.
  int ChosenProperty() const {
    const int k = c_.DefaultPropertyIndex;
    if (k < 1 || k > c_.SelectedPropertyList.Count()) return 0;
    const std::vector<std::string> list = GeneratedPropertyList(c_);
    const std::string& chosen = c_.SelectedPropertyList.Text(k - 1);
    for (size_t i = 4; i < list.size(); ++i)  // after CTLNAME, HWND, INDEX and About
      if (list[i] == chosen) return int(i);
    return 0;
  }

  // The index in the registered event list (the selected events in list order) of the entry
  // chosen as default event.
  int ChosenEvent() const {
    const int k = c_.DefaultEventIndex;
    const std::vector<std::string> selected = c_.EventList.SelectedTexts();
    if (k < 1 || k > int(selected.size())) return 0;
    return k - 1;
  }

  // WP of VBM_METHOD and what the control answers: 0 for a selected method, -1 for another.
  std::vector<std::pair<long long, long long>> MethodProbes() {
    std::vector<std::pair<long long, long long>> probes;
    if (c_.MethodList.SelectedCount() == 0) return probes;  // VBM_METHOD is the host's then
    int selected = c_.MethodList.SelectedPositions().front();
    probes.push_back({Value("METH_" + c_.MethodList.Text(selected)), 0});
    for (int i = 0; i < c_.MethodList.Count(); ++i)
      if (!c_.MethodList.Selected(i)) {
        probes.push_back({Value("METH_" + c_.MethodList.Text(i)), -1});
        break;
      }
    return probes;
  }

  // The instance data: each property's field (About and the custom ones, listed or not) and
  // its offset in creation order, packed; the size of the whole last.
  std::vector<std::pair<std::string, int>> Fields() const {
    std::vector<std::pair<std::string, int>> fields;
    int offset = 0;
    for (const CustomProperty& p : c_.Properties) {
      fields.push_back({p.Name, offset});
      offset += DataSize(p.DataType);
    }
    fields.push_back({"size", offset});
    return fields;
  }

  bool HasDefaultSize() const { return c_.DefaultWidth != 0 || c_.DefaultHeight != 0; }
  int Width() const { return c_.DefaultWidth; }
  int Height() const { return c_.DefaultHeight; }
  bool Pascal() const { return pascal_; }

  long long Value(const std::string& word) {
    // Window and class styles are looked up as generated C spells them, in upper case.
    auto it = values_.find(word);
    if (it == values_.end()) it = values_.find(base::UpperAscii(word));
    if (it == values_.end() || !it->is_number_integer()) {
      missing_.push_back(word);
      return 0;
    }
    return it->get<long long>();
  }
  const std::vector<std::string>& Missing() const { return missing_; }

 private:
  long long OrOf(const ChoiceList& list) {
    long long v = 0;
    for (const std::string& word : list.SelectedTexts()) v |= Value(word);
    return v;
  }

  // Bytes a property takes in the instance data. The Pascal record's field types are the
  // 16-bit ones (Bool a WordBool, Integer 2 bytes in TP mode); the C structure's BOOL is
  // the platform's, 4 bytes on Win32.
  int DataSize(PropertyDataType t) const {
    switch (t) {
      case PropertyDataType::Boolean:
        return pascal_ ? 2 : 4;
      case PropertyDataType::Color:
      case PropertyDataType::LongInt:
      case PropertyDataType::Real:
        return 4;
      case PropertyDataType::Enum:
        return 1;
      default:
        return 2;
    }
  }

  json Property(const CustomProperty& p, bool about, int offset) {
    long long fl = Value(DataTypeName(p.DataType));
    for (int i = 0; i < kPropertyFlagCount; ++i)
      if (p.Flags[i]) fl |= Value(PropertyFlagName(i));
    json items = json::array();
    if (about) {
      items.push_back(pascal_ ? "Click on \"...\" for About Box" : "Click on ... for About Box");
    } else {
      // The host writes its dump in UTF-8, converted from the ANSI code page (1252 here).
      for (const std::string& item : p.EnumItems) items.push_back(Windows1252ToUtf8(item));
    }
    json j;
    j["name"] = p.Name;
    j["dataType"] = fl & 0xFF;
    j["flags"] = fl;
    j["offset"] = offset;
    j["infoData"] = 0;
    j["default"] = 0;
    // Without values the C header stores NULL, the Pascal unit a pointer to an empty text.
    j["enumList"] = items.empty() && !pascal_ ? json(nullptr) : items;
    j["enumMax"] = items.empty() ? 0 : int(items.size()) - 1;
    return j;
  }

  json Event(const CustomEvent& e) {
    json types = json::array();
    std::string text = e.Parameters;
    if (!base::Trim(text, base::kWhiteSpace).empty()) {
      std::stringstream in(text);
      std::string parameter;
      while (std::getline(in, parameter, ',')) {
        std::string declaration = base::UpperAscii(base::Trim(parameter, base::kWhiteSpace));
        std::string type =
            base::Trim(declaration.substr(declaration.rfind(" AS ") + 4), base::kWhiteSpace);
        static const std::pair<const char*, const char*> kTypes[] = {
            {"INTEGER", "ET_I2"}, {"LONG", "ET_I4"},     {"SINGLE", "ET_R4"},
            {"DOUBLE", "ET_R8"},  {"CURRENCY", "ET_CY"}, {"STRING", "ET_SD"}};
        bool known = false;
        for (auto [word, code] : kTypes)
          if (type == word) types.push_back(Value(code)), known = true;
        if (!known) {
          std::cerr << "e2e-compare: parameter \"" << parameter << "\" of " << e.Name
                    << " has no type\n";
          std::exit(2);
        }
      }
    }
    int count = int(types.size());
    json j;
    j["name"] = e.Name;
    j["parameterCount"] = count;
    j["parameterWords"] = 2 * count;
    j["parameterTypes"] = count ? types : json(nullptr);
    // The C header has no profile without parameters and no event flags (NoUnload is a
    // Pascal choice); the Pascal unit has both.
    j["profile"] = text.empty() && !pascal_ ? json(nullptr) : json(text);
    j["flags"] = pascal_ && e.NoUnload ? Value("EF_fNoUnload") : 0;
    return j;
  }

  const Description& d_;
  const ControlRecord& c_;
  const json& values_;
  bool pascal_ = false;
  std::vector<std::string> missing_;
};

// Every difference between expected and actual JSON, with its path.
void Diff(const std::string& path, const json& expected, const json& actual,
          std::vector<std::string>& out) {
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      if (!actual.contains(key)) {
        out.push_back(path + "." + key + ": missing, expected " + value.dump());
        continue;
      }
      Diff(path + "." + key, value, actual[key], out);
    }
    return;
  }
  if (expected.is_array() && actual.is_array()) {
    size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i)
      Diff(path + "[" + std::to_string(i) + "]", expected[i], actual[i], out);
    if (expected.size() != actual.size())
      out.push_back(path + ": " + std::to_string(actual.size()) + " entries, expected " +
                    std::to_string(expected.size()));
    return;
  }
  if (expected != actual)
    out.push_back(path + ": " + actual.dump() + ", expected " + expected.dump());
}

bool Load(const std::string& path, const std::string& compiler, Description& d, std::string& text) {
  text = ReadFile(path);
  json j = json::parse(text);
  j["compiler"] = compiler;
  text = j.dump(2);
  ReadResult r = ReadDescription(text, "C:\\E2E", "", d);
  if (!r.ok) std::cerr << "e2e-compare: " << path << ": " << r.error << "\n";
  return r.ok;
}

int Variant(const std::string& path, const std::string& compiler, const std::string& out) {
  Description d;
  std::string text;
  if (!Load(path, compiler, d, text)) return 2;
  std::ofstream o(out, std::ios::binary);
  o << text << "\n";
  return o ? 0 : 2;
}

int Methods(char** argv) {
  Description d;
  std::string text;
  if (!Load(argv[2], argv[3], d, text)) return 2;
  json values = ReadJson(argv[4]);
  Expectation e(d, values);
  long long message = e.Value("VBM_METHOD");
  for (auto [wp, result] : e.MethodProbes()) std::cout << message << " " << wp << "\n";
  return e.Missing().empty() ? 0 : 2;
}

int Check(char** argv) {
  Description d;
  std::string text;
  if (!Load(argv[2], argv[3], d, text)) return 2;
  json values = ReadJson(argv[4]);
  json model = ReadJson(argv[5]);
  json defsize = ReadJson(argv[6]);
  json popup = ReadJson(argv[7]);
  json otherPopup = ReadJson(argv[8]);
  // One JSON object a line.
  json answers = json::object();
  {
    std::istringstream lines(ReadFile(argv[9]));
    std::string line;
    while (std::getline(lines, line))
      if (!base::Trim(line, base::kWhiteSpace).empty()) {
        json a = json::parse(line);
        answers[std::to_string(a.value("wp", -1LL))] = a.value("result", json());
      }
  }

  Expectation e(d, values);
  std::vector<std::string> diffs;
  // The numbers of the host API that Part of the samples' tables fixes.
  if ((e.Value("DT_ENUM") | e.Value("PF_fSetMsg") | e.Value("PF_fGetData")) != 0x2406 ||
      (e.Value("DT_PICTURE") | e.Value("PF_fSetData") | e.Value("PF_fSetMsg") |
       e.Value("PF_fGetData") | e.Value("PF_fSaveData")) != 0x1260C ||
      (e.Value("DT_SHORT") | e.Value("PF_fSetData")) != 0x202 || e.Value("DT_BOOL") != 4)
    diffs.push_back("values: the DT_ and PF_ numbers differ from the host's");

  Diff("model", e.Model(), model, diffs);

  // VBM_GETDEFSIZE: the generated case answers the description's size; without one the
  // host's default answer stands, which is never the 0 by 0 the control asked for.
  if (e.HasDefaultSize()) {
    Diff("defsize.width", e.Width(), defsize.value("width", json()), diffs);
    Diff("defsize.height", e.Height(), defsize.value("height", json()), diffs);
  } else if (defsize.value("width", 0) == 0 && defsize.value("height", 0) == 0) {
    diffs.push_back("defsize: the host's default size was replaced by 0 by 0");
  }

  // VBM_INITPROPPOPUP for the About property (index 3): the About dialog opens, from the
  // library's "ABOUT" template, and ends on Cancel by itself.
  Diff("popup.dialogs", json::array({"ABOUT"}), popup.value("dialogs", json()), diffs);
  Diff("popup.closed", true, popup.value("closed", json()), diffs);
  if (popup.value("result", 0) == 0) diffs.push_back("popup.result: 0, the popup was not taken");
  // Any other property's popup (4, the first after About) is not the About box's.
  Diff("popup4.dialogs", json::array(), otherPopup.value("dialogs", json()), diffs);

  // VBM_METHOD: the Methods routine answers 0 for its own methods and -1 for any other.
  for (auto [wp, result] : e.MethodProbes())
    Diff("method[" + std::to_string(wp) + "]", result, answers.value(std::to_string(wp), json()),
         diffs);

  for (const std::string& word : e.Missing()) diffs.push_back("values: no number for " + word);
  for (const std::string& line : diffs)
    std::cout << argv[2] << " (" << argv[3] << "): " << line << "\n";
  return diffs.empty() ? 0 : 1;
}

// A program that prints the size of the control's record and the offset of each of its
// fields, as the compiler of the build lays them out: "size N", then "FIELD N" a line. The C
// one includes the project's header (and defines the control procedure the model names);
// the Pascal one declares the record as the generated library declares it.
int Probe(char** argv) {
  Description d;
  std::string text;
  if (!Load(argv[2], argv[3], d, text)) return 2;
  const ControlRecord& c = *d.CurrentControl;
  const std::string file = d.Settings.FileName, directory = argv[4];
  std::ostringstream o;
  if (IsPascalFamily(d.Settings.Compiler)) {
    const std::string source = ReadFile(
        directory + "/" + file + (d.Settings.Compiler == CompilerKind::Delphi ? ".dpr" : ".pas"));
    const std::string type = "T" + c.Name;
    std::string lower = base::LowerAscii(source);
    size_t start = lower.find(base::LowerAscii(type) + "=record");
    size_t end = start == std::string::npos ? start : lower.find("end;", start);
    if (end == std::string::npos) {
      std::cerr << "e2e-compare probe: no record " << type << " in the source\n";
      return 2;
    }
    o << "program Probe;\nuses VBApi;\ntype\n  " << source.substr(start, end + 4 - start)
      << "\nvar R: " << type << ";\nbegin\n  WriteLn('size ', SizeOf(" << type << "));\n";
    for (const CustomProperty& p : c.Properties)
      o << "  WriteLn('" << p.Name << " ', PtrUInt(@R." << p.Name << ") - PtrUInt(@R));\n";
    o << "end.\n";
  } else {
    o << "#include <windows.h>\n#include <stdio.h>\n#include <stddef.h>\n#include \"vbapi.h\"\n"
      << "#include \"" << file << ".h\"\n"
      << "LONG FAR PASCAL _export " << c.Name
      << "CtlProc(HCTL c, HWND w, USHORT m, USHORT wp, LONG lp)\n"
      << "{\n    (void)c, (void)w, (void)m, (void)wp, (void)lp;\n    return 0;\n}\n"
      << "int main(void)\n{\n    printf(\"size %u\\n\", (unsigned)sizeof(" << c.Name << "));\n";
    for (const CustomProperty& p : c.Properties)
      o << "    printf(\"" << p.Name << " %u\\n\", (unsigned)offsetof(" << c.Name << ", " << p.Name
        << "));\n";
    o << "    return 0;\n}\n";
  }
  std::ofstream out(argv[5], std::ios::binary);
  out << o.str();
  return out ? 0 : 2;
}

// The probe's lines against the model's instance data: the record's size and each field's
// offset as the library registers them.
int CheckLayout(char** argv) {
  Description d;
  std::string text;
  if (!Load(argv[2], argv[3], d, text)) return 2;
  json values = ReadJson(argv[4]);
  // The probe's field offsets must be those the model registers (Model() gives each listed
  // property the offset of Fields()) and its size the model's cbCtlExtra.
  Expectation e(d, values);
  std::map<std::string, long long> expected;
  for (const auto& [field, offset] : e.Fields()) expected[field] = offset;
  std::map<std::string, long long> actual;
  std::istringstream lines(ReadFile(argv[5]));
  std::string name;
  long long value;
  while (lines >> name >> value) actual[name] = value;
  std::vector<std::string> diffs;
  for (const auto& [field, want] : expected) {
    auto it = actual.find(field);
    if (it == actual.end())
      diffs.push_back("layout." + field + ": not printed by the probe");
    else if (it->second != want)
      diffs.push_back("layout." + field + ": " + std::to_string(it->second) + " in the build, " +
                      std::to_string(want) + " in the model");
  }
  for (const std::string& line : diffs)
    std::cout << argv[2] << " (" << argv[3] << "): " << line << "\n";
  return diffs.empty() ? 0 : 1;
}

const char* const kFamilyCompilers[2][2] = {{"Visual C++ 1.x", "Borland C++ 4.x"},
                                            {"Pascal 7.0", "Delphi"}};

// Whether every compiler of the family takes the description: the reader accepts it and the
// generated sources hold nothing the compiler would refuse. `names` tells that the names
// were the trouble (too alike or too long).
bool AcceptedByFamily(json description, bool pascal, std::string& why, bool& names) {
  for (const char* compiler : kFamilyCompilers[pascal]) {
    description["compiler"] = compiler;
    Description d;
    ReadResult r = ReadDescription(description.dump(), "C:\\E2E", "", d);
    if (!r.ok) {
      why = std::string(compiler) + ": " + r.error;
      return false;
    }
    if (Refusal refused = CheckGeneratedSources(d.Settings, *d.CurrentControl)) {
      why = std::string(compiler) + ": " + RefusalText(refused);
      // Too alike or too long to fold: shorter names help. A name that meets a word of its
      // scope is drawn again with the rest.
      names = refused.message >= 5051 && refused.message <= 5053;
      return false;
    }
  }
  return true;
}

int Random(const std::string& seedText, const std::string& family, const std::string& out) {
  char* end = nullptr;
  unsigned long seed = std::strtoul(seedText.c_str(), &end, 10);
  if (seedText.empty() || *end || (family != "c" && family != "pascal")) {
    std::cerr << "e2e-compare random: SEED is a number, the family c or pascal\n";
    return 2;
  }
  RandomDescription random(uint32_t(seed & 0xFFFFFFFFu));
  size_t maxName = kMaxNameLength;
  std::string why;
  for (int attempt = 0; attempt < 400; ++attempt) {
    json d = random.Next(maxName);
    bool names = false;
    if (AcceptedByFamily(d, family == "pascal", why, names)) {
      std::ofstream o(out, std::ios::binary);
      o << d.dump(2) << "\n";
      return o ? 0 : 2;
    }
    // Long names make identifiers alike in the compiler's significant length, or lines too
    // long to fold: shorter ones.
    if (names) maxName = std::max<size_t>(8, maxName * 2 / 3);
  }
  std::cerr << "e2e-compare random: seed " << seed
            << " gave no description the family takes: " << why << "\n";
  return 1;
}

int Static(const std::string& compilerName, const std::string& directory, const std::string& file) {
  CompilerKind compiler;
  if (!ParseCompilerName(compilerName, compiler)) {
    std::cerr << "e2e-compare static: no compiler " << compilerName << "\n";
    return 2;
  }
  auto read = [&](const std::string& ext) { return ReadFile(directory + "/" + file + "." + ext); };
  std::vector<std::string> findings;
  if (compiler == CompilerKind::Pascal7)
    findings = StaticFindings(file + ".pas", read("pas"), compiler);
  else if (compiler == CompilerKind::Delphi)
    findings = StaticFindings(file + ".dpr", read("dpr"), compiler);
  else
    findings = StaticFindings(file + ".h and " + file + ".c", read("h") + read("c"), compiler);
  const std::string sources = IsPascalFamily(compiler)
                                  ? read(compiler == CompilerKind::Delphi ? "dpr" : "pas")
                                  : read("h") + read("c");
  for (std::string& f :
       NearDataFindings(sources, IsPascalFamily(compiler) ? "" : read("def"), compiler))
    findings.push_back(std::move(f));
  for (const std::string& f : findings) std::cout << f << "\n";
  return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "variant" && argc == 5) return Variant(argv[2], argv[3], argv[4]);
  if (cmd == "methods" && argc == 5) return Methods(argv);
  if (cmd == "check" && argc == 10) return Check(argv);
  if (cmd == "random" && argc == 5) return Random(argv[2], argv[3], argv[4]);
  if (cmd == "static" && argc == 5) return Static(argv[2], argv[3], argv[4]);
  if (cmd == "probe" && argc == 6) return Probe(argv);
  if (cmd == "layout" && argc == 6) return CheckLayout(argv);
  std::cerr << "usage: e2e-compare variant DESCRIPTION COMPILER OUT\n"
               "       e2e-compare methods DESCRIPTION COMPILER VALUES\n"
               "       e2e-compare check DESCRIPTION COMPILER VALUES MODEL DEFSIZE POPUP3 POPUP4 "
               "METHODS\n"
               "       e2e-compare random SEED c|pascal OUT\n"
               "       e2e-compare static COMPILER PROJECT-DIRECTORY FILE-NAME\n"
               "       e2e-compare probe DESCRIPTION COMPILER PROJECT-DIRECTORY OUT\n"
               "       e2e-compare layout DESCRIPTION COMPILER VALUES PROBE-OUTPUT\n";
  return 2;
}
