// quillon-pictures: draws every picture of Quillon from its description and writes them as
// 16-colour BMP files (and the program icon as an ICO file), with a resource script that
// names them as the program loads them.
//
//   quillon-pictures DESCRIPTION FONT OUTDIR
//
// The description (resources/pictures/pictures.txt) holds the button table and icons and the
// drawing of every other picture; the font is the dialog font's source, which writes the
// captions. See the description's head for its commands.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/strings.h"
#include "canvas.h"

using namespace pictures;

namespace {

constexpr int FaceWidth = 63, FaceHeight = 39;
constexpr int NormalBase = 1000, PressedBase = 3000, FocusedBase = 5000;

struct Button {
  int id;
  std::string icon;
  std::vector<std::string> caption_lines;  // "|" in the description breaks the caption
};

struct Description {
  std::map<std::string, std::vector<std::string>> icons;
  std::vector<Button> buttons;
  std::vector<std::pair<std::string, Canvas>> pictures;  // in the order described
  // The pictures that are icons, by name: the ICO file each is written to and its resource
  // name (the program icon is quillon.ico, resource 1).
  std::map<std::string, std::pair<std::string, std::string>> icon_pictures;
};

struct Failure {
  std::string message;
};

// Splits a line into words; a word in double quotes may hold blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
    } else if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw Failure{"unclosed quote in: " + line};
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

int Number(const std::string& word) {
  try {
    size_t used = 0;
    int n = std::stoi(word, &used);
    if (used == word.size()) return n;
  } catch (...) {
  }
  throw Failure{"not a number: " + word};
}

uint8_t ColourWord(const std::string& word) {
  int c = word.size() == 1 ? ColourOfLetter(word[0]) : -1;
  if (c < 0) throw Failure{"not a colour letter: " + word};
  return uint8_t(c);
}

class Reader {
 public:
  Reader(const std::string& path, const Font& font) : in_(path), path_(path), font_(font) {
    if (!in_) throw Failure{"cannot read " + path};
  }

  Description Read() {
    Description d;
    std::string line;
    while (Next(line)) {
      auto w = Words(line);
      if (w[0] == "icon" && w.size() == 2) {
        d.icons[w[1]] = Rows();
      } else if (w[0] == "mirror" && w.size() == 3) {
        // mirror NAME FROM: the icon FROM turned left to right
        auto from = d.icons.find(w[2]);
        if (from == d.icons.end()) throw Failure{At() + "unknown icon " + w[2]};
        auto rows = from->second;
        for (auto& row : rows) row.assign(row.rbegin(), row.rend());
        d.icons[w[1]] = rows;
      } else if (w[0] == "button" && w.size() == 4) {
        Button b{Number(w[1]), w[2], {}};
        std::string caption = w[3];
        size_t bar;
        while ((bar = caption.find('|')) != std::string::npos) {
          b.caption_lines.push_back(caption.substr(0, bar));
          caption.erase(0, bar + 1);
        }
        b.caption_lines.push_back(caption);
        if (!d.icons.count(b.icon)) throw Failure{At() + "unknown icon " + b.icon};
        d.buttons.push_back(b);
      } else if (w[0] == "picture" && w.size() == 4) {
        Canvas canvas(Number(w[2]), Number(w[3]));
        Draw(canvas, d);
        d.pictures.emplace_back(w[1], canvas);
      } else if (w[0] == "programicon" && w.size() == 2) {
        d.icon_pictures[w[1]] = {"quillon.ico", "1"};
      } else if (w[0] == "iconfile" && w.size() == 4) {
        d.icon_pictures[w[1]] = {w[2], w[3]};
      } else {
        throw Failure{At() + "cannot read \"" + line + "\""};
      }
    }
    return d;
  }

 private:
  bool Next(std::string& line) {
    while (std::getline(in_, line)) {
      ++lineno_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line = base::TrimStart(line, base::kSpacesAndTabs);
      if (line.empty() || line[0] == '#') continue;
      return true;
    }
    return false;
  }
  std::string At() const { return path_ + ":" + std::to_string(lineno_) + ": "; }

  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    std::string line;
    while (Next(line) && line != "end") rows.push_back(line);
    return rows;
  }

  void Need(const std::vector<std::string>& w, size_t n) {
    if (w.size() != n) throw Failure{At() + w[0] + " takes " + std::to_string(n - 1) + " words"};
  }

  void Draw(Canvas& c, const Description& d) {
    std::string line;
    while (Next(line) && line != "end") {
      auto w = Words(line);
      const std::string& op = w[0];
      auto n = [&](size_t i) { return Number(w.at(i)); };
      if (op == "fill") {
        Need(w, 2);
        c.Fill(0, 0, c.width, c.height, ColourWord(w[1]));
      } else if (op == "rect") {
        Need(w, 6);
        c.Fill(n(1), n(2), n(3), n(4), ColourWord(w[5]));
      } else if (op == "frame") {
        Need(w, 6);
        c.Frame(n(1), n(2), n(3), n(4), ColourWord(w[5]));
      } else if (op == "dotted") {
        Need(w, 6);
        c.DottedFrame(n(1), n(2), n(3), n(4), ColourWord(w[5]));
      } else if (op == "raised" || op == "sunken") {
        Need(w, 5);
        op == "raised" ? c.Raised(n(1), n(2), n(3), n(4)) : c.Sunken(n(1), n(2), n(3), n(4));
      } else if (op == "hatch") {
        Need(w, 6);
        c.Hatch(n(1), n(2), n(3), n(4), ColourWord(w[5]));
      } else if (op == "line") {
        Need(w, 6);
        c.Line(n(1), n(2), n(3), n(4), ColourWord(w[5]));
      } else if (op == "disc") {
        Need(w, 5);
        c.Disc(n(1), n(2), n(3), ColourWord(w[4]));
      } else if (op == "poly") {
        if (w.size() < 8 || w.size() % 2) throw Failure{At() + "poly takes a colour and points"};
        std::vector<std::pair<int, int>> points;
        for (size_t i = 2; i < w.size(); i += 2) points.emplace_back(n(i), n(i + 1));
        c.Polygon(points, ColourWord(w[1]));
      } else if (op == "text" || op == "boldtext" || op == "centred" || op == "boldcentred") {
        // text X Y COLOUR SCALE "string"; centred X0 X1 Y COLOUR SCALE "string"
        bool bold = op.find("bold") == 0;
        bool centred = op.find("centred") != std::string::npos;
        Need(w, centred ? 7 : 6);
        size_t k = centred ? 2 : 1;
        int scale = n(k + 3);
        int x = n(1);
        if (centred) x = (n(1) + n(2) + 1 - font_.Width(w[k + 4], scale, bold)) / 2;
        font_.Draw(c, x, n(k + 1), w[k + 4], ColourWord(w[k + 2]), scale, bold);
      } else if (op == "grid") {
        Need(w, 3);
        c.Grid(n(1), n(2), Rows());
      } else if (op == "put") {
        // put ICON X Y [SCALE]
        if (w.size() != 4 && w.size() != 5) throw Failure{At() + "put takes ICON X Y [SCALE]"};
        int scale = w.size() == 5 ? n(4) : 1;
        auto icon = d.icons.find(w[1]);
        if (icon != d.icons.end()) {
          c.Grid(n(2), n(3), icon->second, scale);
          continue;
        }
        // An earlier picture, its fuchsia transparent.
        auto picture = std::find_if(d.pictures.begin(), d.pictures.end(),
                                    [&](const auto& p) { return p.first == w[1]; });
        if (picture == d.pictures.end()) throw Failure{At() + "unknown icon or picture " + w[1]};
        const Canvas& from = picture->second;
        for (int y = 0; y < from.height; ++y)
          for (int x = 0; x < from.width; ++x)
            if (from.At(x, y) != Fuchsia)
              c.Fill(n(2) + x * scale, n(3) + y * scale, scale, scale, from.At(x, y));
      } else {
        throw Failure{At() + "unknown command " + op};
      }
    }
  }

  std::ifstream in_;
  std::string path_;
  const Font& font_;
  int lineno_ = 0;
};

enum class Face { Normal, Pressed, Focused };

// A button face: a raised (or, pressed, sunken) grey face inside a black border with cut
// corners, the icon at the left and the caption at the right; pressed and focused faces have a
// dotted frame round the caption, and the pressed face has its content one pixel down-right.
Canvas ButtonFace(const Button& b, const std::vector<std::string>& icon, const Font& font,
                  Face face) {
  Canvas c(FaceWidth, FaceHeight, Silver);
  c.Frame(0, 0, FaceWidth, FaceHeight, Black);
  if (face == Face::Pressed) {
    c.HLine(1, 1, FaceWidth - 2, Grey);
    c.VLine(1, 1, FaceHeight - 2, Grey);
  } else {
    for (int k = 1; k <= 2; ++k) {
      c.HLine(k, k, FaceWidth - 2 * k - 1, White);
      c.VLine(k, k, FaceHeight - 2 * k - 1, White);
      c.HLine(k, FaceHeight - 1 - k, FaceWidth - 2 * k, Grey);
      c.VLine(FaceWidth - 1 - k, k, FaceHeight - 2 * k, Grey);
    }
  }
  // Cut corners: the dialog's grey shows at the four corner pixels.
  for (auto [x, y] :
       {std::pair{0, 0}, {FaceWidth - 1, 0}, {0, FaceHeight - 1}, {FaceWidth - 1, FaceHeight - 1}})
    c.Set(x, y, Silver);

  int shift = face == Face::Pressed ? 1 : 0;
  // The icon's inked columns decide where the caption's room begins.
  int icon_h = int(icon.size()), icon_w = 0;
  for (const auto& row : icon)
    for (int i = 0; i < int(row.size()); ++i)
      if (row[i] != '.') icon_w = std::max(icon_w, i + 1);
  int icon_x = 5 + shift, icon_y = (FaceHeight - icon_h) / 2 + shift;
  c.Grid(icon_x, icon_y, icon);

  // The caption is centred in the room right of the icon.
  int left = icon_x + icon_w + 2 - shift, right = FaceWidth - 4;
  int line_h = font.height - 2;  // the font's two blank top rows overlap between lines
  int lines = int(b.caption_lines.size());
  int text_top = (FaceHeight - (lines * line_h + 2)) / 2 + shift - 1;
  int box_l = FaceWidth, box_r = 0;
  for (int i = 0; i < lines; ++i) {
    const std::string& text = b.caption_lines[i];
    int width = font.Width(text);
    int x = left + (right - left - width + 1) / 2 + shift;
    font.Draw(c, x, text_top + i * line_h, text, Black);
    box_l = std::min(box_l, x);
    box_r = std::max(box_r, x + width);
  }
  if (face != Face::Normal) {
    // Round the ink: cap rows start two rows into the cell, descenders end at its bottom.
    int top = text_top + 1, bottom = text_top + (lines - 1) * line_h + font.height;
    // One pixel clear of the ink, and never over the bevel.
    int l = std::max(box_l - 2, 3 + shift), r = std::min(box_r + 1, FaceWidth - 4 + shift);
    c.DottedFrame(l, top, r - l + 1, bottom - top, Black);
  }
  return c;
}

std::string Join(const std::string& dir, const std::string& name) { return dir + "/" + name; }

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!WriteFile(path, bytes)) throw Failure{"cannot write " + path};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quillon-pictures DESCRIPTION FONT OUTDIR\n");
    return 2;
  }
  try {
    Font font;
    std::string error;
    if (!LoadFont(argv[2], font, error)) throw Failure{error};
    Description d = Reader(argv[1], font).Read();
    std::string out = argv[3];
    std::ostringstream rc;
    rc << "// Made by quillon-pictures from " << argv[1] << "; do not edit.\n";
    for (const Button& b : d.buttons) {
      const auto& icon = d.icons.at(b.icon);
      for (auto [base, face] : {std::pair{NormalBase, Face::Normal},
                                {PressedBase, Face::Pressed},
                                {FocusedBase, Face::Focused}}) {
        int id = b.id + base;
        std::string file = Join(out, "face" + std::to_string(id) + ".bmp");
        Write(file, BmpFile(ButtonFace(b, icon, font, face)));
        rc << id << " BITMAP \"" << file << "\"\n";
      }
    }
    for (const auto& [name, canvas] : d.pictures) {
      auto icon = d.icon_pictures.find(name);
      if (icon != d.icon_pictures.end()) {
        // Fuchsia is the icon's transparent colour.
        std::string ico = Join(out, icon->second.first);
        Write(ico, IcoFile(canvas, Fuchsia));
        rc << icon->second.second << " ICON \"" << ico << "\"\n";
        continue;
      }
      std::string file = Join(out, name + ".bmp");
      Write(file, BmpFile(canvas));
      rc << name << " BITMAP \"" << file << "\"\n";
    }
    std::ofstream script(Join(out, "pictures.rc"), std::ios::binary);
    script << rc.str();
    if (!script.flush()) throw Failure{"cannot write " + Join(out, "pictures.rc")};
  } catch (const Failure& f) {
    std::fprintf(stderr, "quillon-pictures: %s\n", f.message.c_str());
    return 1;
  }
  return 0;
}
