#pragma once
// The report log's box: the memo keeps the log's text itself, with the log's line
// rules, and hands the widget large pieces, since per-line appends are the slow
// path of every text widget. Appends made while a handler runs are written when
// it returns or before a modal box shows.
#include <memory>
#include <string>
#include <string_view>

#include "common/line_sink.h"
#include "common/report_log_text.h"
#include "platform/gui/controls.h"

namespace gui {

class TMemo;

// The back end's log box: each back end implements this once (QtMemoWidget,
// Win32MemoWidget, HeadlessMemoWidget), and TMemo, the same on all of them, owns it.
class MemoWidget {
 public:
  virtual ~MemoWidget() = default;
  virtual std::string ReadText() = 0;  // UTF-8, lines separated by CR LF
  virtual void ReplaceText(std::string_view text) = 0;
  virtual void AppendText(std::string_view text) = 0;
  virtual void ApplyColor(TColor color) = 0;
  virtual void ApplyFontColor(TColor color) = 0;

 protected:
  // The back end calls it whenever the widget's text changed, by the program's
  // writes or the user's; the memo tells the two apart.
  void TextChanged();

 private:
  friend class TMemo;
  TMemo* memo_ = nullptr;  // the memo that owns this widget
};

// The memo's lines, with the report log's rules.
class TStrings final : public LineSink {
 public:
  explicit TStrings(TMemo& memo) : memo_(memo) {}
  void Add(std::string_view line) override;
  std::size_t Count() const;
  std::string operator[](std::size_t index) const;

 private:
  TMemo& memo_;
};

class TMemo final : public TControl {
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
  MemoWidget& Widget() { return *widget_; }

 protected:
  void ApplyColor(TColor color) override { widget_->ApplyColor(color); }
  void ApplyFontColor(TColor color) override { widget_->ApplyFontColor(color); }

 private:
  friend class TStrings;
  friend class MemoWidget;
  void Append(std::string_view line);
  // The widget's text changed; the program's own writes (Flush) are told apart
  // here, so every other change is the user's.
  void WidgetEdited();

  std::unique_ptr<MemoWidget> widget_;
  mutable ReportLogText log_;
  mutable bool stale_ = false;  // the user edited the widget since log_ was read
  // How much of log_'s text the widget shows, unless it needs the whole text.
  mutable std::size_t shownBytes_ = 0;
  bool replacePending_ = false; // the widget needs the whole text, not an append
  bool writing_ = false;        // Flush is writing into the widget
};

}  // namespace gui
