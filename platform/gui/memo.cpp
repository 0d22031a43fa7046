#include "platform/gui/memo.h"

namespace gui {

void TStrings::Add(std::string_view line) { memo_.Append(line); }
std::size_t TStrings::Count() const { return memo_.Log().Count(); }
std::string TStrings::operator[](std::size_t index) const { return std::string(memo_.Log().Line(index)); }

TMemo::TMemo(std::string name, std::unique_ptr<MemoWidget> widget)
    : TControl(std::move(name)), widget_(std::move(widget)) {}

const ReportLogText& TMemo::Log() const {
  if (stale_) {
    log_.Assign(widget_->ReadText());
    stale_ = false;
  }
  return log_;
}

void TMemo::Append(std::string_view line) {
  Log();
  const std::string_view added = log_.Append(line);
  if (!replacePending_) pending_ += added;
}

void TMemo::Clear() {
  log_.Clear();
  stale_ = false;
  pending_.clear();
  replacePending_ = true;
}

std::string TMemo::Text() const { return Log().Text(); }

void TMemo::SetText(std::string text) {
  log_.Assign(std::move(text));
  stale_ = false;
  pending_.clear();
  replacePending_ = true;
}

void TMemo::Flush() {
  writing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{writing_};
  if (replacePending_) {
    widget_->ReplaceText(log_.Text());
  } else if (!pending_.empty()) {
    widget_->AppendText(pending_);
  }
  pending_.clear();
  replacePending_ = false;
}

void TMemo::WidgetEdited() {
  if (writing_) return;
  // A user edit happens between handlers, after every flush; the widget is now
  // the truth.
  stale_ = true;
  pending_.clear();
  replacePending_ = false;
}

}  // namespace gui
