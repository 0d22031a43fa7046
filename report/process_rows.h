#pragma once
// The process table's lines read as rows: the name, process ID, session and
// memory of each process the listing command printed. Lines that are no process
// (headers, rules, notes) give no row; the lines themselves stay as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ProcessRow {
  std::string name;
  std::uint64_t pid = 0;
  std::string sessionName;  // Windows: the session's name; Linux: the terminal ("?" for none)
  std::uint64_t session = 0;
  std::uint64_t memoryKib = 0;
};

// tasklist's table, in whatever language and digit grouping: the columns are
// where the runs of its "=====" rule are, counted in characters; the memory
// figure's group separators (a blank, a non-breaking space, a dot, a comma …)
// and its unit are dropped.
std::vector<ProcessRow> TasklistRows(const std::vector<std::string>& lines);

// `ps -e -o comm,pid,tty,sid,rss`: the last four fields of a line are the
// numbers and the terminal, the name is what comes before them (it may hold blanks).
std::vector<ProcessRow> PsRows(const std::vector<std::string>& lines);
