// Texts between a description file and the program: the file is UTF-8, the program keeps its
// texts in the Windows code page (1252) as the dialogs hand them over; and a text echoed in
// a message is quoted short and with its control characters shown, so that no input can
// flood standard error or print lines of its own.
#pragma once

#include <string>
#include <string_view>

// False when the text is not UTF-8 or holds a character code page 1252 does not have.
bool Utf8ToWindows1252(std::string_view in, std::string& out);
// Every byte of code page 1252 has its character; an unused byte becomes U+FFFD.
std::string Windows1252ToUtf8(std::string_view in);

// The text in double quotes, cut after kEchoLength characters with "..." before the closing
// quote, control characters (C0, DEL, C1) and the direction overrides shown as escapes
// (\n, \r, \t, \xHH, \uHHHH), bytes that are not UTF-8 as \xHH.
constexpr size_t kEchoLength = 60;
std::string EchoText(std::string_view utf8);
// A path as a message names it: whole (the command line bounds it), plain when nothing in it
// needs an escape, else quoted with its escapes.
std::string EchoPath(std::string_view path);
// A key, or a word a rule names, as a message shows it: plain when it is short printable
// ASCII without a double quote, else echoed as above.
std::string EchoKey(std::string_view utf8);

// Bytes of any kind as a UTF-8 text and back, one character a byte (ISO 8859-1): how F.qln
// keeps the text of a file exactly as it was written, whatever its bytes.
std::string BytesToLatin1Utf8(std::string_view bytes);
// False when the text holds a character past U+00FF or is not UTF-8.
bool Latin1Utf8ToBytes(std::string_view utf8, std::string& bytes);
