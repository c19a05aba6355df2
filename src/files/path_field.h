// Dialog fields that edit a directory text in place (the picker's change-directory panel, the source
// of a copy or move).
#pragma once

#include <cstddef>

namespace nj93::files {

struct Context;

// Binds field i of the menu screen file (form 0, which must be current) to the path buffer (capacity bytes)
// and fills the rest of the field's width with blanks, so that the field shows its whole width and the field
// editor, which starts from the cells on the screen, finds blanks after the path.  A path as long as the
// field or longer is left as it is.
void bindPathField(Context& s, int i, char* path, size_t capacity);

}  // namespace nj93::files
