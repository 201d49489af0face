// ShowMessage: every notice, question and error Quillon shows, in one of its own three
// boxes ("MsgBox_1" to "MsgBox_3"), with the text of a numbered message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "model/validation.h"

enum class MessageKind : uint8_t {
  Exclamation = 0,  // OK
  Question = 1,     // Yes, No
  Hand = 2,         // OK
};

// What a box returns.
namespace MessageResult {
constexpr uint8_t Ok = 1;
constexpr uint8_t Cancel = 2;  // closed with Escape or the system menu
constexpr uint8_t Yes = 6;
constexpr uint8_t No = 7;
}  // namespace MessageResult

// The numbers of the messages the pages and dialogs show themselves. Save names its own
// (output/project_writer.h), the input rules carry theirs in each Refusal.
namespace MessageNumber {
constexpr int EnterFileName = 5000;
constexpr int EnterControlName = 5001;
constexpr int EnterPropertyName = 5002;
constexpr int EnterEventName = 5003;
constexpr int NotEnoughMemory = 5005;
constexpr int EventNameTaken = 5021;
constexpr int PropertyNameTaken = 5022;
constexpr int NotCustomProperty = 5024;
constexpr int SelectPropertyToEdit = 5025;
constexpr int SelectItemToChange = 5026;
constexpr int SelectItemToDelete = 5027;
constexpr int DeleteMessage = 6000;
constexpr int DeleteProperty = 6001;
constexpr int QuitQuillon = 6003;
}  // namespace MessageNumber

// Ids in the boxes' templates.
constexpr int MessageTextId = 34;
constexpr int MessageOkId = 21;

// Shows message `number` in a modal box owned by `owner` (may be null) and returns what
// closed it: 1 OK, 6 Yes, 7 No, 2 Escape or close. Callers that ask treat only 6 as yes.
uint8_t ShowMessage(HWND owner, int number, MessageKind kind);
// The same for a message with "%1", which is replaced by `argument`.
uint8_t ShowMessage(HWND owner, int number, MessageKind kind, std::string_view argument);
// A refusal of the input rules, as an exclamation box naming the refused text.
uint8_t ShowRefusal(HWND owner, const Refusal& refusal);

// The text of message `number` from the program's string table.
std::string LoadMessageText(int number);
