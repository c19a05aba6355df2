/*
 * Switches the menu screen slot to another screen file and returns loadForm's result.
 */
#include "forms/menu_screen_file.h"

#include "forms/context.h"

namespace nj93::forms {

bool useMenuScreenFile(Context& s, const char* name) {
  s.forms.currentScreenFile = name;
  s.forms.forceScreenReload();
  return s.forms.loadForm(kMenuScreenSlot);
}

}  // namespace nj93::forms
