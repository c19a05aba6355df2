/*
 * Measures the text in the buffer and overwrites its terminator with blanks, so a new one is set
 * at the field's width.
 */
#include "files/path_field.h"

#include <cstring>

#include "core/text.h"
#include "files/context.h"

namespace nj93::files {

void bindPathField(Context& s, int i, char* path, size_t capacity) {
  s.forms.bindHolder(i, path, capacity);
  const size_t width = s.forms.field(i).width;
  const size_t length = cText(path, capacity).size();
  if (length >= width || width >= capacity) return;
  std::memset(path + length, ' ', width - length);
  path[width] = '\0';
}

}  // namespace nj93::files
