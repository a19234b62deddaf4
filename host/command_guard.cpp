/*
 * Runs a callable and turns what it throws into a reported line and a status. CommandError returns
 * its own status, while the other handlers fall through to the shared failure return.
 */
#include "host/command_guard.h"

#include "host/command.h"
#include "host/messages.h"

#include <platform/platform.h>

#include <exception>
#include <new>
#include <string>

int RunGuarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const CommandError& e) {
    ReportError(e.name, e.message);
    return e.status;
  } catch (CException* e) {
    const std::string text = e->GetErrorText().ToUtf8();
    // The text is copied first because Delete may free the exception.
    e->Delete();
    ReportError("", "unexpected failure: " + text);
  } catch (const std::bad_alloc&) {
    ReportError("", "unexpected failure: out of memory");
  } catch (const std::exception& e) {
    ReportError("", std::string("unexpected failure: ") + e.what());
  } catch (...) {
    ReportError("", "unexpected failure of an unknown kind");
  }
  return kExitFailure;
}
