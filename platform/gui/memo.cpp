#include "platform/gui/memo.h"

namespace gui {

void TStrings::Add(std::string_view line) { memo_.Append(line); }
std::size_t TStrings::Count() const { return memo_.Log().Count(); }
std::string TStrings::operator[](std::size_t index) const { return std::string(memo_.Log().Line(index)); }

void MemoWidget::TextChanged() {
  if (memo_ != nullptr) memo_->WidgetEdited();
}

TMemo::TMemo(std::string name, std::unique_ptr<MemoWidget> widget)
    : TControl(std::move(name)), widget_(std::move(widget)) {
  widget_->memo_ = this;
}

const ReportLogText& TMemo::Log() const {
  if (stale_) {
    log_.Assign(widget_->ReadText());
    stale_ = false;
    shownBytes_ = log_.Text().size();
  }
  return log_;
}

void TMemo::Append(std::string_view line) {
  Log();
  log_.Append(line);
}

void TMemo::Clear() {
  log_.Clear();
  stale_ = false;
  replacePending_ = true;
}

std::string TMemo::Text() const { return Log().Text(); }

void TMemo::SetText(std::string text) {
  log_.Assign(std::move(text));
  stale_ = false;
  replacePending_ = true;
}

void TMemo::Flush() {
  // Edited by the user since: the widget is the truth and lacks nothing.
  if (stale_) return;
  writing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{writing_};
  // Appends only ever add to the end of the text, so what the widget lacks is
  // the text past what it shows, handed over from where the log keeps it.
  const std::string& text = log_.Text();
  if (replacePending_) {
    widget_->ReplaceText(text);
  } else if (shownBytes_ < text.size()) {
    widget_->AppendText(std::string_view(text).substr(shownBytes_));
  }
  shownBytes_ = text.size();
  replacePending_ = false;
}

void TMemo::WidgetEdited() {
  if (writing_) return;
  // A user edit happens between handlers, after every flush; the widget is now
  // the truth.
  stale_ = true;
  replacePending_ = false;
}

}  // namespace gui
