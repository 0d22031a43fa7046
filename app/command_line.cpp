#include "app/command_line.h"

#include "platform/system/os_info.h"

namespace {

// A section's option, and the box of the window it stands for.
struct SectionOption {
  std::string_view name;
  bool ReportChoice::*section;
};
constexpr SectionOption kSectionOptions[] = {
    {"--localization", &ReportChoice::localization},
    {"--processes", &ReportChoice::processes},
    {"--services", &ReportChoice::services},
};

// The program's name as a user types it.
std::string_view CommandName() {
  return sys::PlatformOsFamily() == sys::OsFamily::Windows ? "Quorvane.exe" : "quorvane";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool report = false, help = false, version = false;
  std::string_view sectionOption;
  for (const std::string& argument : arguments) {
    if (!argument.starts_with("--")) continue;
    if (argument == "--report") {
      report = true;
    } else if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else {
      const SectionOption* known = nullptr;
      for (const SectionOption& option : kSectionOptions)
        if (argument == option.name) known = &option;
      if (known == nullptr) {
        command.action = CommandLine::Action::Misused;
        command.problem = "Неизвестный параметр: " + argument;
        return command;
      }
      command.sections.*(known->section) = true;
      sectionOption = known->name;
    }
  }
  if (help) {
    command.action = CommandLine::Action::Help;
  } else if (version) {
    command.action = CommandLine::Action::Version;
  } else if (report) {
    command.action = CommandLine::Action::Report;
  } else if (!sectionOption.empty()) {
    command.action = CommandLine::Action::Misused;
    command.problem = "Параметр " + std::string(sectionOption) + " действует только вместе с --report";
  }
  return command;
}

std::string UsageText() {
  const std::string name(CommandName());
  return "Использование: " + name + " --report [--localization] [--processes] [--services]\n" +
         "               " + name + " --help | --version\n";
}

std::string HelpText() {
  return UsageText() +
         "\n"
         "Без параметров открывает окно программы. Аргументы, которые не начинаются\n"
         "с «--» (например, перетащенный на программу файл), не учитываются.\n"
         "\n"
         "  --report        вывести отчёт в стандартный вывод, не открывая окна: те же\n"
         "                  строки, что и в окне, в UTF-8, каждая оканчивается CR LF\n"
         "  --localization  добавить к отчёту язык и страну пользователя\n"
         "  --processes     добавить к отчёту запущенные процессы\n"
         "  --services      добавить к отчёту активные службы\n"
         "  --help          показать эту справку\n"
         "  --version       показать версию программы\n"
         "\n"
         "Коды завершения:\n"
         "  0  готово; отчёт построен целиком\n"
         "  1  отчёт выведен, но раздел закончился строкой ошибки («Ошибка запуска …»,\n"
         "     «Ошибка чтения файла процессов.», «Исключение: …»,\n"
         "     «Ошибка получения списка служб: …»)\n"
         "  2  неизвестный параметр или параметр раздела без --report\n"
         "  3  отчёт не удалось построить или вывести целиком (причина — в стандартном\n"
         "     потоке ошибок); без параметров: окно не открылось, нет дисплея\n";
}

// The build gives the version of project(), which the packages and the version
// resource carry too.
std::string VersionText() { return std::string("Quorvane ") + QUORVANE_VERSION + "\n"; }
