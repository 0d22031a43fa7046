#pragma once
// The window's controls as the program sees them. Each back end (Qt, Win32,
// headless) derives its controls from these classes; the program itself only
// ever talks to these. A click reaches the program through gui::Click (events.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gui {

// 0x00BBGGRR for a plain colour; a value with the top bit set names a system colour.
using TColor = std::uint32_t;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clDefault = 0x20000000;  // the platform's own colour: nothing set yet

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void()>;

class TComponent : public TObject {
 public:
  explicit TComponent(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A visible control with a background and a text colour.
class TControl : public TComponent {
 public:
  using TComponent::TComponent;
  void SetColor(TColor color) {
    color_ = color;
    ApplyColor(color);
  }
  void SetFontColor(TColor color) {
    fontColor_ = color;
    ApplyFontColor(color);
  }
  TColor Color() const { return color_; }
  TColor FontColor() const { return fontColor_; }

 protected:
  virtual void ApplyColor(TColor color) = 0;
  virtual void ApplyFontColor(TColor color) = 0;

 private:
  TColor color_ = clDefault;
  TColor fontColor_ = clDefault;
};

// Something the user clicks: a push button or a menu item.
class TClickable {
 public:
  virtual ~TClickable() = default;
  TNotifyEvent OnClick;
};

class TButton : public TControl, public TClickable {
 public:
  using TControl::TControl;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

class TMenuItem : public TComponent, public TClickable {
 public:
  using TComponent::TComponent;
};

class TMainMenu : public TComponent {
 public:
  using TComponent::TComponent;
};

}  // namespace gui
