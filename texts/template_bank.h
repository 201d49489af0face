// TemplateBank: the program's numbered texts (catalog words, source templates, messages),
// compiled in from resources/texts. QUILLON.EXE carries the same texts as its string table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace TemplateBank {

// The text of a number. An unknown number is a programmer's error and aborts.
std::string_view Text(int number);
bool Has(int number);
// Every number of the bank, ascending.
std::vector<int> Numbers();

}  // namespace TemplateBank

// The text of a number, as the generators and dialogs say it.
inline std::string LoadTemplate(int number) { return std::string(TemplateBank::Text(number)); }

// The text of a message with "%1" replaced by an argument (the refusal messages name the
// offending text), "%2" by a second one where a message names two, and "%3" by a third.
std::string FormatMessageText(int number, std::string_view argument, std::string_view other = {},
                              std::string_view third = {});
// The same for a message's text at hand (Quillon reads its messages from its string table).
// One pass, so an argument that holds "%2" stays as given.
std::string FillMessageText(std::string_view text, std::string_view argument,
                            std::string_view other = {}, std::string_view third = {});
