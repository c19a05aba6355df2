// Where the copies of a multi-copy form rest while another copy of it is resident: the form's record
// holds one copy at a time, and making another copy resident (makeResident) puts the one there away
// and brings the other back.  The storage layer's temporary storage file is the store of the program.
#pragma once

namespace nj93::forms {

class CopyStore {
 public:
  // Puts the values and marks of instance n's form away (n being the copy resident in the form's
  // record); false when the store failed (it has told the user).
  virtual bool putAway(int n) = 0;
  // Brings instance n's values and marks back into its form's record as they were last put away;
  // false when they cannot be had.
  virtual bool bringBack(int n) = 0;

 protected:
  ~CopyStore() = default;
};

}  // namespace nj93::forms
