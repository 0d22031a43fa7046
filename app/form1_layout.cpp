#include <array>

#include "app/main_window.h"
#include "report/sections.h"

namespace {
using gui::ControlKind;

// In creation order. Left, top, width, height in design pixels. The services
// box is named for the services the platform has, known once the program runs.
// The log box and the search box, which show no caption, carry the name a screen
// reader says for them, in the window's own words.
std::array<gui::ControlLayout, 9> Controls() {
  return {
    gui::ControlLayout{"Memo1", ControlKind::Memo, {16, 16, 1120, 280}, "Memo1", 0, "", "Лог"},
    gui::ControlLayout{"EditSearch", ControlKind::Edit, {16, 304, 700, 31}, "", 1, "", "Текст для поиска"},
    gui::ControlLayout{"ButtonSearch", ControlKind::Button, {724, 304, 412, 31}, "Найти", 2, "ButtonSearchClick", ""},
    gui::ControlLayout{"Button1", ControlKind::Button, {16, 344, 350, 31}, "Получить информацию", 3, "Button1Click", ""},
    gui::ControlLayout{"Button2", ControlKind::Button, {374, 344, 362, 31}, "Сохранить лог в файл", 4, "Button2Click", ""},
    gui::ControlLayout{"ButtonClear", ControlKind::Button, {744, 344, 392, 31}, "Очистить", 5, "ButtonClearClick", ""},
    gui::ControlLayout{"CheckBox2", ControlKind::CheckBox, {16, 384, 222, 24}, "Список процессов в системе", 6, "", ""},
    gui::ControlLayout{"CheckBox1", ControlKind::CheckBox, {16, 432, 113, 24}, "Локализация", 7, "", ""},
    gui::ControlLayout{"CheckBox3", ControlKind::CheckBox, {16, 408, 251, 24}, ServicesCheckBoxCaption(sys::PlatformOsFamily()), 8, "", ""},
  };
}

// The theme items are bound crosswise to the handlers' numbers.
constexpr std::array kMenu{
    gui::MenuItemLayout{"MenuItem1", "", "Файл", ""},
    gui::MenuItemLayout{"MenuItem2", "MenuItem1", "Выход", "MenuItem2Click"},
    gui::MenuItemLayout{"MenuItem3", "", "Вид", ""},
    gui::MenuItemLayout{"MenuItem4", "MenuItem3", "Светлая тема", "MenuItem5Click"},
    gui::MenuItemLayout{"MenuItem5", "MenuItem3", "Тёмная тема", "MenuItem4Click"},
};

gui::FormLayout Form1WithControls(std::span<const gui::ControlLayout> controls) {
  return {
    .name = "Form1",
    .caption = "Quorvane 2.0",
    .left = 352,
    .top = 32,
    .clientWidth = 1171,
    .clientHeight = 580,
    .designPPI = 120,
    .fontHeight = -15,
    .menuName = "MainMenu1",
    .onCreate = "FormCreate",
    .controls = controls,
    .menu = kMenu,
  };
}
}  // namespace

const gui::FormLayout& Form1Layout() {
  static const std::array controls = Controls();
  static const gui::FormLayout form = Form1WithControls(controls);
  return form;
}
