#pragma once
// The words of the boxes every back end shows, so the builds agree on them.
namespace gui::texts {

inline constexpr char kConfirmationTitle[] = "Confirmation";
inline constexpr char kYes[] = "&Yes";
inline constexpr char kNo[] = "&No";
// The default error report's two choices.
inline constexpr char kContinue[] = "Продолжить";
inline constexpr char kEndProgram[] = "Завершить";

}  // namespace gui::texts
