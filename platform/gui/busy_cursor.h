#pragma once
// The busy cursor over a window while a handler works that the user has to wait
// for. It shows from the object's making until End() or its end, whichever way
// the handler leaves; what the handler wrote into the window's log box is on
// screen before the cursor changes back.
namespace gui {

class TForm;

class BusyCursor {
 public:
  explicit BusyCursor(TForm& window);
  ~BusyCursor() { End(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  // The ordinary cursor again, before a box the user answers.
  void End() noexcept;

 private:
  TForm& window_;
  bool shown_ = false;
};

}  // namespace gui
