/*
 * Adds RectTransform and the concrete widgets to the registry it is given; a new widget type needs
 * its own add call here before content can name it.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/slider.h"

namespace sky {

void register_ui_components(ComponentRegistry& registry) {
  registry.add<RectTransform>();
  registry.add<Label>();
  registry.add<RichLabel>();
  registry.add<Image>();
  registry.add<Slider>();
  registry.add<Button>();
  registry.add<Dropdown>();
}

}  // namespace sky
