/*
 * Turns the program's arguments into one CommandLine, and builds the usage, help and version texts
 * printed from the command line. ParseCommandLine reads the arguments once, left to right, and
 * collects flags. It picks the action only after the loop, so help beats version and version beats
 * report. A section option or --json without --report makes the run misused. The section options
 * sit in a table of pointers to ReportChoice members, so a new section needs one row there.
 * OnWindows decides the executable name, the /? help switch and the line ending the help text
 * describes.
 */
#include "app/command_line.h"

#include "platform/system/os_info.h"

namespace {

// A section's option, and the box of the window it stands for.
struct SectionOption {
  std::string_view name;
  // The ReportChoice flag this option sets, reached through command.sections.*section.
  bool ReportChoice::*section;
};
constexpr SectionOption kSectionOptions[] = {
    {"--localization", &ReportChoice::localization},
    {"--processes", &ReportChoice::processes},
    {"--services", &ReportChoice::services},
};

bool OnWindows() { return sys::PlatformOsFamily() == sys::OsFamily::Windows; }

}  // namespace

std::string_view CommandName() { return OnWindows() ? "Quorvane.exe" : "quorvane"; }

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  // Flags are held until the loop ends, so their order on the line does not matter: "--version
  // --help" and "--help --version" both give Help.
  bool report = false, help = false, version = false;
  // The last section option or --json seen; it only names the option in the misuse message. For
  // example, "--json --services" without --report names --services.
  std::string_view reportOnlyOption;
  for (const std::string& argument : arguments) {
    // Everything after "--" is ignored, options included, so "quorvane -- --bogus" opens the
    // window.
    if (argument == "--") break;
    const bool windowsHelp = OnWindows() && argument == "/?";
    // A lone "-" names standard input by custom: no option, like a file name.
    if (!windowsHelp && (!argument.starts_with("-") || argument == "-")) continue;
    if (argument == "--report") {
      report = true;
    } else if (argument == "--help" || argument == "-h" || windowsHelp) {
      help = true;
    } else if (argument == "--json") {
      command.json = true;
      reportOnlyOption = "--json";
    } else if (argument == "--version") {
      version = true;
    } else {
      const SectionOption* known = nullptr;
      // There is no break here; the names are distinct, so at most one row matches.
      for (const SectionOption& option : kSectionOptions)
        if (argument == option.name) known = &option;
      // An unknown option ends parsing at once, before an earlier --help can count: "--help
      // --bogus" gives Misused.
      if (known == nullptr) {
        command.action = CommandLine::Action::Misused;
        command.problem = "Неизвестный параметр: " + argument;
        return command;
      }
      command.sections.*(known->section) = true;
      reportOnlyOption = known->name;
    }
  }
  if (help) {
    command.action = CommandLine::Action::Help;
  } else if (version) {
    command.action = CommandLine::Action::Version;
  } else if (report) {
    command.action = CommandLine::Action::Report;
  } else if (!reportOnlyOption.empty()) {
    command.action = CommandLine::Action::Misused;
    command.problem = "Параметр " + std::string(reportOnlyOption) + " действует только вместе с --report";
  }
  return command;
}

std::string UsageText() {
  const std::string name(CommandName());
  // The second line's leading spaces put its name under the name on the first line.
  return "Использование: " + name + " --report [--json] [--localization] [--processes] [--services]\n" +
         "               " + name + " --help | --version\n";
}

std::string HelpText() {
  // Only the line ending and the help switches differ by platform; the rest of the text is the
  // same everywhere.
  const bool windows = OnWindows();
  return UsageText() +
         "\n"
         "Без параметров открывает окно программы. Аргументы, которые не начинаются\n"
         "с «-» (например, перетащенный на программу файл), и всё после «--»\n"
         "не учитываются.\n"
         "\n"
         "  --report        вывести отчёт в стандартный вывод, не открывая окна: те же\n"
         "                  строки, что и в окне, в UTF-8, каждая оканчивается " +
         (windows ? "CR LF" : "LF") +
         "\n"
         "                  (в терминале управляющие символы показаны как \\xNN)\n"
         "  --json          вывести отчёт одним документом JSON (UTF-8): program,\n"
         "                  created, system, а также localization, processes и\n"
         "                  services для выбранных разделов\n"
         "  --localization  добавить к отчёту язык и страну пользователя\n"
         "  --processes     добавить к отчёту запущенные процессы\n"
         "  --services      добавить к отчёту активные службы\n" +
         (windows ? "  --help, -h, /?  показать эту справку\n" : "  --help, -h      показать эту справку\n") +
         "  --version       показать версию программы\n"
         "\n"
         "Коды завершения:\n"
         "  0  готово; отчёт построен целиком\n"
         "  1  отчёт выведен, но раздел закончился строкой ошибки («Ошибка запуска …»,\n"
         "     «Ошибка чтения файла процессов.», «Исключение: …»,\n"
         "     «Ошибка получения списка служб: …»; в JSON — поле error раздела)\n"
         "  2  неизвестный параметр или параметр отчёта без --report\n"
         "  3  отчёт, справку или версию не удалось построить или вывести целиком\n"
         "     (причина — в стандартном потоке ошибок); без параметров: окно не открылось,\n"
         "     нет дисплея\n";
}

// The build gives the version of project(), which the packages and the version
// resource carry too.
std::string VersionText() { return std::string("Quorvane ") + QUORVANE_VERSION + "\n"; }
