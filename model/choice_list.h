// ChoiceList: an ordered list of texts, each with a selected flag — what a page's list box,
// check list or combo box holds, kept in the model so that generators run without windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/strings.h"

class ChoiceList {
 public:
  enum class Order {
    Insertion,  // entries stay where they were added
    Sorted,     // alphabetical without regard to case, as a sorted list box keeps them
  };

  struct Entry {
    std::string text;
    bool selected = false;
  };

  explicit ChoiceList(Order order = Order::Insertion) : order_(order) {}

  Order order() const { return order_; }
  int Count() const { return int(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const std::string& Text(int position) const { return entries_.at(position).text; }
  bool Selected(int position) const { return entries_.at(position).selected; }
  const std::vector<Entry>& Entries() const { return entries_; }

  // Adds at the end, or for a sorted list at its alphabetical place (after equal entries, as
  // a sorted list box does). Returns the position.
  int Add(std::string text, bool selected = false);
  void Delete(int position);
  void Clear() { entries_.clear(); }

  void Select(int position, bool selected = true) { entries_.at(position).selected = selected; }
  void SelectOnly(int position);  // one chosen entry, the rest cleared
  void ClearSelection();
  int SelectedCount() const;
  std::vector<int> SelectedPositions() const;
  std::vector<std::string> SelectedTexts() const;
  std::vector<std::string> Texts() const;

  // Position of the first entry with exactly this text, or -1.
  int Find(std::string_view text) const;
  // Position of the first entry equal to text without regard to case, or -1.
  int FindNoCase(std::string_view text) const;

 private:
  Order order_;
  std::vector<Entry> entries_;
};

// Case-insensitive comparison of ASCII texts: the order of sorted lists and the test of
// "the same name" throughout the dialogs.
using base::CompareNoCase;
using base::EqualNoCase;
