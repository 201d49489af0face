#include "model/choice_list.h"

#include <algorithm>

int ChoiceList::Add(std::string text, bool selected) {
  auto at = entries_.end();
  if (order_ == Order::Sorted)
    at = std::upper_bound(
        entries_.begin(), entries_.end(), text,
        [](const std::string& t, const Entry& e) { return CompareNoCase(t, e.text) < 0; });
  at = entries_.insert(at, Entry{std::move(text), selected});
  return int(at - entries_.begin());
}

void ChoiceList::Delete(int position) { entries_.erase(entries_.begin() + position); }

void ChoiceList::SelectOnly(int position) {
  ClearSelection();
  Select(position);
}

void ChoiceList::ClearSelection() {
  for (auto& e : entries_) e.selected = false;
}

int ChoiceList::SelectedCount() const {
  return int(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.selected; }));
}

std::vector<int> ChoiceList::SelectedPositions() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); ++i)
    if (entries_[i].selected) out.push_back(i);
  return out;
}

std::vector<std::string> ChoiceList::SelectedTexts() const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.selected) out.push_back(e.text);
  return out;
}

std::vector<std::string> ChoiceList::Texts() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

int ChoiceList::Find(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[i].text == text) return i;
  return -1;
}

int ChoiceList::FindNoCase(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (EqualNoCase(entries_[i].text, text)) return i;
  return -1;
}
