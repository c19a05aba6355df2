// The temporary storage file: the values of the copies of multi-copy forms that are not resident, one
// slot per instance ever put away (the form's data record, then its marks), rewritten in place.
#pragma once

namespace nj93 {
class Session;
}

namespace nj93::storage {

// Writes the values and marks of instance n's form (n being its resident copy) to n's slot.
bool putAway(Session& s, int n);
// Reads instance n's slot back into its form.
bool bringBack(Session& s, int n);

}  // namespace nj93::storage
