// Methods and messages sent to an instance (invoke.h).
#include "invoke.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace demo {
namespace {

// The method's argument array travels in the 32-bit lp of VBM_METHOD, so it must lie below
// 2 GB, where the sign extension of a LONG leaves a pointer as it is.
LONG* LowArguments() {
  static LONG* block = nullptr;
  for (UINT_PTR at = 0x00200000; at < 0x70000000 && !block; at += 0x00100000)
    block = static_cast<LONG*>(VirtualAlloc(reinterpret_cast<void*>(at), 0x1000,
                                            MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  return block;
}

std::string Hex(unsigned long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&H%lX", v);
  return buf;
}

// The host's own part of the standard methods, after the control has had its say.
void StandardPart(Instance& inst, const Invocation& call) {
  HWND w = inst.Window();
  switch (call.method) {
    case METH_MOVE: {
      const char* names[4] = {"Left", "Top", "Width", "Height"};
      for (int k = 0; k < 4; ++k) {
        int index = FindProperty(inst.Model(), names[k]);
        if (index >= 0) VBSetControlProperty(inst.hctl, static_cast<USHORT>(index), call.place[k]);
      }
      break;
    }
    case METH_REFRESH:
      if (w) {
        InvalidateRect(w, nullptr, TRUE);
        UpdateWindow(w);
      }
      break;
    case METH_ZORDER:
      if (w) SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
  }
}

}  // namespace

const std::vector<std::string>& MethodNames() {
  static const std::vector<std::string> names = {"AddItem", "Clear",   "Drag",       "LinkSend",
                                                 "Move",    "Refresh", "RemoveItem", "ZOrder"};
  return names;
}

std::string MethodName(USHORT method) {
  const auto& names = MethodNames();
  return method >= 1 && method <= names.size() ? names[method - 1]
                                               : "Method" + std::to_string(method);
}

bool ReadNumber(const std::string& text, long long lo, long long hi, long long* value) {
  std::string t = text;
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  int base = 10;
  bool negative = !t.empty() && t[0] == '-';
  std::string digits = negative ? t.substr(1) : t;
  if (digits.size() > 2 && (digits[0] == '&' || digits[0] == '0') &&
      (digits[1] == 'H' || digits[1] == 'h' || digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits = digits.substr(2);
    if (!digits.empty() && digits.back() == '&') digits.pop_back();  // Basic's long suffix
  }
  if (digits.empty() || digits.size() > 20 || digits[0] == '-' || digits[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(digits.c_str(), &end, base);
  if (*end || errno) return false;
  if (v > 0x7FFFFFFFFFFFFFFFull) return false;
  long long s = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  if (s < lo || s > hi) return false;
  *value = s;
  return true;
}

LONG Invoke(Instance& inst, const Invocation& call, std::string* line) {
  std::string what = inst.Name();
  LONG answer = 0;
  if (call.method == 0) {
    what += " message " + Hex(call.message) + " (wParam = " + std::to_string(call.wParam) +
            ", lParam = " + std::to_string(call.lParam) + ")";
    answer = VBHostSendControlMessage(inst.hctl, call.message, call.wParam, call.lParam);
  } else {
    what += "." + MethodName(call.method);
    std::vector<LONG> args;
    HSZ text = 0;
    switch (call.method) {
      case METH_ADDITEM:
        text = VBHostCreateString(call.text.c_str());
        args.push_back(text);
        what += " \"" + call.text + "\"";
        if (call.hasIndex) {
          args.push_back(call.index);
          what += ", " + std::to_string(call.index);
        }
        break;
      case METH_REMOVEITEM:
        args.push_back(call.index);
        what += " " + std::to_string(call.index);
        break;
      case METH_MOVE:
        for (int k = 0; k < 4; ++k) {
          args.push_back(call.place[k]);
          what += (k ? ", " : " ") + std::to_string(call.place[k]);
        }
        break;
    }
    LONG* block = LowArguments();
    if (!block) {
      if (line) *line = what + ": no room for the arguments";
      return 0;
    }
    block[0] = static_cast<LONG>(args.size());
    for (size_t i = 0; i < args.size(); ++i) block[i + 1] = args[i];
    answer = VBHostSendControlMessage(inst.hctl, VBM_METHOD, call.method,
                                      static_cast<LONG>(reinterpret_cast<UINT_PTR>(block)));
    StandardPart(inst, call);
  }
  if (line) *line = what + " -> " + std::to_string(answer);
  return answer;
}

}  // namespace demo
