/*
 * Answers the generators' shared questions from the control record alone, changing nothing, so
 * that separate parts of the output reach the same decision.
 */
#include "generation/control_rules.h"

#include <string>
#include <unordered_map>

#include "base/strings.h"
#include "texts/template_bank.h"

bool EventSelected(const ControlRecord& c, const CustomEvent& e) {
  int position = c.EventList.FindNoCase(e.Name);
  return position >= 0 && c.EventList.Selected(position);
}

// The pointers lead into c.Events, so the record must outlive the result and its events stay
// unchanged meanwhile.
std::vector<const CustomEvent*> SelectedCustomEvents(const ControlRecord& c) {
  // The first entry of each name without regard to case decides, as FindNoCase finds it.
  std::unordered_map<std::string, bool> selected;
  // emplace keeps the value already stored: with "Spin" unselected and a later "SPIN" selected,
  // the map holds false and the event is not declared.
  for (const ChoiceList::Entry& e : c.EventList.Entries())
    selected.emplace(base::LowerAscii(e.text), e.selected);
  std::vector<const CustomEvent*> out;
  for (const CustomEvent& e : c.Events) {
    auto it = selected.find(base::LowerAscii(e.Name));
    if (it != selected.end() && it->second) out.push_back(&e);
  }
  return out;
}

bool HasMethods(const ControlRecord& c) { return c.MethodList.SelectedCount() > 0; }

bool HasDefaultSize(const ControlRecord& c) { return c.DefaultWidth != 0 || c.DefaultHeight != 0; }

bool HasOwnCase(const ControlRecord& c, std::string_view message) {
  return message == "VBM_INITPROPPOPUP" || (message == "VBM_METHOD" && HasMethods(c)) ||
         (message == "VBM_GETDEFSIZE" && HasDefaultSize(c));
}

// The match is exact, case included. 0 can stand for no match because the codes start at 1053.
int TypeCodeTemplate(std::string_view typeCode) {
  for (int n = kTypeCodesFirst; n <= kTypeCodesLast; ++n)
    if (TemplateBank::Text(n) == typeCode) return n;
  return 0;
}
