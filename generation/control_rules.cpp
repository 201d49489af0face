#include "generation/control_rules.h"

#include "texts/template_bank.h"

bool EventSelected(const ControlRecord& c, const CustomEvent& e) {
  int position = c.EventList.FindNoCase(e.Name);
  return position >= 0 && c.EventList.Selected(position);
}

bool HasMethods(const ControlRecord& c) { return c.MethodList.SelectedCount() > 0; }

bool HasDefaultSize(const ControlRecord& c) { return c.DefaultWidth != 0 || c.DefaultHeight != 0; }

bool HasOwnCase(const ControlRecord& c, std::string_view message) {
  return message == "VBM_INITPROPPOPUP" || (message == "VBM_METHOD" && HasMethods(c)) ||
         (message == "VBM_GETDEFSIZE" && HasDefaultSize(c));
}

int TypeCodeTemplate(std::string_view typeCode) {
  for (int n = kTypeCodesFirst; n <= kTypeCodesLast; ++n)
    if (TemplateBank::Text(n) == typeCode) return n;
  return 0;
}
