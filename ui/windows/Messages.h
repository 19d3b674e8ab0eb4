// The two message forms of the program and the guard that routes every escaping fault to the
// general error report.
#pragma once

#include <exception>
#include <string>
#include <utility>

// Modal notice captioned with the application title, no icon, one "OK" (default and cancel).
void ShowNotice(const std::string& text);

// The general error report: the fault's message with a full stop added where the last
// character sorts above '.', in a message box with the error icon captioned with the
// application title. Releases any mouse grab and gives the focus back afterwards.
void ReportUnhandledError(const std::exception& fault);
void ReportUnhandledError(const std::string& message);

// The text the error report shows for message (UTF-8): a full stop is appended when the last
// character's code is above that of '.'. The last byte of a UTF-8 sequence is always above it,
// as is every character past ASCII, so comparing the last byte gives the same answer.
std::string WithFullStop(const std::string& message);

// The box for a fault that escapes the start-up, before the event loop runs: captioned
// "Application Error", naming the kind of fault and the program file.
void ShowApplicationError(const std::string& kind, const std::string& message);

// Runs handler; a fault escaping it goes to ReportUnhandledError and the program goes on.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& fault) {
    ReportUnhandledError(fault);
  } catch (...) {
    ReportUnhandledError(std::string());
  }
}
