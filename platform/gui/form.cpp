#include "platform/gui/form.h"

#include "platform/gui/memo.h"

namespace gui {

void TForm::FlushMemos() {
  for (const auto& component : components_)
    if (auto* memo = dynamic_cast<TMemo*>(component.get())) memo->Flush();
}

void TForm::Adopt(std::vector<std::unique_ptr<TComponent>> components) {
  for (auto& component : components) components_.push_back(std::move(component));
}

}  // namespace gui
