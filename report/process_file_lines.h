#pragma once
// The process table's output file read as lines: its byte-order mark, its
// decoding into UTF-8 and its line ends.
#include <functional>
#include <string>
#include <string_view>

#include "common/text_encoding.h"

// Drops a leading byte-order mark and decodes the rest from the encoding it
// names (UTF-16 LE FF FE, UTF-16 BE FE FF, UTF-8 EF BB BF, tested in that
// order); bytes without a mark are decoded from UNMARKED.
std::string DecodeProcessFile(std::string_view bytes, TextEncoding unmarked);

// Whether a file was read to its end, or its reading broke off: then only lines
// whose end was read count, since the piece after the last line end may be cut
// anywhere.
enum class FileRead { Whole, BrokenOff };

// Hands each line of an output file, decoded as above, to VISIT in order, in one
// pass. A line ends at CR or LF; after it one CR and then one LF are skipped, so
// CR LF ends one line and LF CR ends one plus an empty one. A line end at the
// very end adds no empty line; a last line without an end is still a line; an
// empty file has no lines. A line that is already valid UTF-8 is handed over from
// BYTES itself; the view is valid during the call only.
void ForEachProcessFileLine(std::string_view bytes, TextEncoding unmarked, FileRead read,
                            const std::function<void(std::string_view line)>& visit);

// Whether the file holds anything after its last LF (text, or a CR alone):
// its last line was cut short when the command writing it failed.
bool EndsInsideALine(std::string_view bytes);
