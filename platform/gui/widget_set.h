#pragma once
// The GUI platform behind the components: the back end the entry point makes
// (Qt or Win32; tests make the headless one) and hands to the window.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/gui/form.h"
#include "platform/gui/layout.h"

namespace gui {

enum class ErrorChoice { Continue, EndProgram };

class WidgetSet {
 public:
  virtual ~WidgetSet() = default;

  // Pixels per inch of the screen the window is built for.
  virtual int ScreenPPI() = 0;
  // Builds the window, its controls and menu from the layout, scaled to ScreenPPI().
  virtual std::unique_ptr<TForm> CreateForm(const FormLayout& layout) = 0;
  // Shows the window and dispatches events until it is closed.
  virtual void Run(TForm& mainForm) = 0;

  // Modal boxes, over OWNER (none: no window is open). The simple box's title is
  // the executable's name without extension.
  virtual void ShowMessage(TForm* owner, std::string_view text) = 0;
  // Yes/No confirmation titled "Confirmation"; true only for Yes.
  virtual bool Confirm(TForm* owner, std::string_view question) = 0;
  // The default report for an error that escaped a handler.
  virtual ErrorChoice ReportError(TForm* owner, std::string_view message) = 0;
  // The busy cursor over the program's windows from BeginBusy until the matching
  // EndBusy (busy_cursor.h); the calls nest, and EndBusy never fails.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() noexcept = 0;
  // Ends the process at once, with exit code 0.
  [[noreturn]] virtual void EndProgram() = 0;
};

// Called instead of a return when the back end finds no display to open a window
// on (an ssh session, a cron job); it ends the process.
using NoDisplayHandler = std::function<void()>;

// The back end this build is made with, set up for the program's command line.
std::unique_ptr<WidgetSet> CreatePlatformWidgets(int& argc, char** argv, NoDisplayHandler onNoDisplay);

}  // namespace gui
