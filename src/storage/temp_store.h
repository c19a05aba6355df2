// The temporary storage file: the values of the copies of multi-copy forms that are not resident, one
// slot per instance ever put away (the form's data record, then its marks), rewritten in place.
#pragma once

namespace nj93 {
class Session;
}

namespace nj93::storage {

// Free bytes of the drive of the temporary storage file (the first character of tempPath), -1 when
// DOS cannot tell.
long long tempDriveFreeBytes(Session& s);

// Writes the values and marks of instance n's form (n being its resident copy) to n's slot.  They are
// kept in the run's image of the file even when the file cannot take them (message 19, false).
bool putAway(Session& s, int n);
// Brings instance n's values back into its form, as they were last put away (from the image of the
// file that the run keeps: the file is written, never read back).
bool bringBack(Session& s, int n);

}  // namespace nj93::storage
