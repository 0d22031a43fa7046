#pragma once
// The long tables the fakes print (process tables) or serve (services) and
// the tests expect, line by line, from one place: line i is the same in both.
// Each line carries its own number, so a line lost, doubled or moved shows.
#include <cstddef>
#include <cstdio>
#include <string>

namespace testsupport {

// As `ps -e -o comm,pid,tty,sid,rss` prints them (UTF-8), header first.
inline std::string PsHeader() { return "COMMAND             PID TT          SID   RSS"; }
inline std::string PsLine(std::size_t i) {
  static const char* const kNames[] = {"systemd", "kworker/0:1", "служба", "bash", "Xvfb", "процесс-ёж"};
  char line[128];
  std::snprintf(line, sizeof line, "%-15s %7zu %-8s %7zu %5zu", kNames[i % 6], i + 1, i % 3 ? "?" : "pts/0",
                i / 7 + 1, 1000 + i % 90000);
  return line;
}

// As the Russian tasklist.exe prints them, in UTF-8 here: an empty line, the
// header and its rule, then one line per process. Every character is in code
// page 1251, so the program reads back exactly these lines.
inline std::string TasklistLine(std::size_t i) {
  if (i == 0) return "";
  if (i == 1) return "Имя образа                     PID Имя сессии          № сеанса       Память";
  if (i == 2) return "========================= ======== ================ =========== ============";
  static const char* const kNames[] = {"svchost.exe", "Проводник.exe", "Блокнот.exe", "chrome.exe", "служба_№5.exe"};
  const std::size_t n = i - 3;
  char line[160];
  // The name is padded by characters, not bytes: Cyrillic letters take two bytes here.
  std::string name = kNames[n % 5];
  std::size_t characters = 0;
  for (const char c : name) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  name.append(characters < 25 ? 25 - characters : 0, ' ');
  std::snprintf(line, sizeof line, "%s %8zu %-16s %11zu %9zu КБ", name.c_str(), 4 * n + 8, n % 2 ? "Console" : "Services",
                n % 2, 1000 + n % 500000);
  return line;
}

// The running services the fake systemd makes up (--generate), numbered from 1.
inline std::string GeneratedServiceName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "svc-%05zu", i);
  return name;
}
inline std::string GeneratedServiceDescription(std::size_t i) { return "Служба номер " + std::to_string(i); }

}  // namespace testsupport
