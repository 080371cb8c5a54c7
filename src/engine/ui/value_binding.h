#pragma once
// Bindings of widgets that change a value (Slider, Dropdown). A binding with an authored argument
// is called with it, as a button's is. A binding authored with no argument whose operation takes
// one gets the widget's new value instead: a real operation the value as a real, an integer
// operation the value rounded to the nearest whole number. Text and boolean operations need an
// authored argument.

#include <vector>

#include "engine/core/binding.h"

namespace sky {

// `value` holds an int or a float.
bool invoke_with_value(const Binding& binding, const OpArg& value, Log& log);
bool invoke_all_with_value(const std::vector<Binding>& bindings, const OpArg& value, Log& log);

}  // namespace sky
