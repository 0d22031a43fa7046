#pragma once
// The component layer: the window's controls as the program sees them. Each back
// end (Qt, Win32, headless) derives its widgets from these classes; the program
// itself only ever talks to these.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/report_log_text.h"
#include "platform/gui/layout.h"

namespace gui {

class NativeControls;

// 0x00BBGGRR for a plain colour; a value with the top bit set names a system colour.
using TColor = std::uint32_t;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clDefault = 0x20000000;  // the platform's own colour: nothing set yet

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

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
  // Runs the bound handler the way a user's click does, error report included.
  void Click();

 protected:
  virtual TObject* Sender() = 0;
};

class TButton : public TControl, public TClickable {
 public:
  using TControl::TControl;

 protected:
  TObject* Sender() override { return this; }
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

 protected:
  TObject* Sender() override { return this; }
};

class TMainMenu : public TComponent {
 public:
  using TComponent::TComponent;
};

// What a memo back end does with the real widget. The memo keeps the text itself
// and hands the widget large pieces, since per-line appends are the slow path of
// every text widget.
class MemoWidget {
 public:
  virtual ~MemoWidget() = default;
  virtual std::string ReadText() = 0;  // UTF-8, lines separated by CR LF
  virtual void ReplaceText(std::string_view text) = 0;
  virtual void AppendText(std::string_view text) = 0;
  virtual void ApplyColor(TColor color) = 0;
  virtual void ApplyFontColor(TColor color) = 0;
};

class TMemo;

// The memo's lines, with the report log's rules.
class TStrings {
 public:
  explicit TStrings(TMemo& memo) : memo_(memo) {}
  void Add(std::string_view line);
  std::size_t Count() const;
  std::string operator[](std::size_t index) const;

 private:
  TMemo& memo_;
};

class TMemo : public TControl {
 public:
  TMemo(std::string name, std::unique_ptr<MemoWidget> widget);

  TStrings Lines{*this};
  void Clear();
  std::string Text() const;
  void SetText(std::string text);

  // The whole log as the program last knew it; refreshed from the widget once
  // the user has edited it.
  const ReportLogText& Log() const;
  // Writes what the program appended since the last call into the widget.
  void Flush();
  // Called by the back end whenever the widget's text changed; the program's own
  // writes (Flush) are told apart here, so every change that reaches the memo
  // otherwise is the user's.
  void WidgetEdited();

 protected:
  void ApplyColor(TColor color) override { widget_->ApplyColor(color); }
  void ApplyFontColor(TColor color) override { widget_->ApplyFontColor(color); }

 private:
  friend class TStrings;
  void Append(std::string_view line);

  std::unique_ptr<MemoWidget> widget_;
  mutable ReportLogText log_;
  mutable bool stale_ = false;  // the user edited the widget since log_ was read
  // How much of log_'s text the widget shows, unless it needs the whole text.
  mutable std::size_t shownBytes_ = 0;
  bool replacePending_ = false; // the widget needs the whole text, not an append
  bool writing_ = false;        // Flush is writing into the widget
};

// The top-level window. The back end builds it with all its components from a
// stored layout; the program finds them by name.
class TForm : public TControl {
 public:
  using TControl::TControl;

  template <class T>
  T* Find(std::string_view name) const {
    for (const auto& component : components_)
      if (component->Name() == name) return dynamic_cast<T*>(component.get());
    return nullptr;
  }

  void Close() { CloseWindow(); }
  // Runs when the system says its settings (the regional formats among them)
  // changed; the program decides what to read again.
  std::function<void()> OnSettingsChange;
  // Writes every memo's pending text into its widget.
  void FlushMemos();

 protected:
  virtual void CloseWindow() = 0;
  // Builds the window's components from the layout through the back end's
  // native controls (platform/gui/form_builder.h).
  void Build(const FormLayout& layout, int ppi, NativeControls& natives);
  void Adopt(std::unique_ptr<TComponent> component) { components_.push_back(std::move(component)); }

 private:
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace gui
