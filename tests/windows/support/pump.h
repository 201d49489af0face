// Handling the test thread's messages while a test waits: what is queued now, for a while,
// or until a condition holds. Each message is translated and dispatched as a message loop
// does it; a quit request met in the queue is taken and dropped (a test that expects one
// looks for it before it pumps).
#pragma once

#include <windows.h>

#include <functional>

// Handles what is queued, then returns.
void Pump();
// Handles messages for `ms` milliseconds.
void PumpFor(DWORD ms);
// Handles messages until `done` says so or `ms` milliseconds pass; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000);
