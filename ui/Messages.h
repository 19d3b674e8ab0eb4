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
