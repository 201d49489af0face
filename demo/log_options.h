// Log Options (View > Log Options, the log's Events... button): a modal dialog with every
// event of every loaded control class, "Zoetrope.Paint", selected when the log shows it, and
// whether lines show their time. OK applies both to the log.
#pragma once

#include <windows.h>

#include <functional>

#include "event_log.h"

namespace demo {

// `opened`, when given, is called with the dialog once it is up (the tests drive it so).
// True when the user pressed OK.
bool RunLogOptions(HWND owner, EventLog& log, const std::function<void(HWND)>& opened);

constexpr int kLogEventsId = 401;
constexpr int kLogTimesId = 402;
constexpr int kLogAllId = 403;
constexpr int kLogNoneId = 404;

}  // namespace demo
