#pragma once
// The date and time as the log's header line shows them: the locale's short date,
// then (unless it is exactly midnight) the time in the locale's hour style. A
// locale without a short date pattern gets "m/d/yy".
#include <string>

#include "platform/system/clock.h"
#include "platform/system/locale_formats.h"

std::string DateTimeText(const sys::LocalDateTime& at, const sys::DateTimeSettings& settings);
