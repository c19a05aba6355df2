// A form of the return kept while nested work loads other forms and makes other copies resident: when
// the scope ends (or at putBack), the form's definition is loaded again and, as it was kept, one of its
// copies is made resident again and the form made current.
#pragma once

#include <cstdint>

namespace nj93::forms {

struct Context;

class KeptForm {
 public:
  // What is put back.
  enum class Keep : uint8_t {
    // The form's definition (loadForm).
    Definition,
    // The form made current again, nothing loaded (selectForm).
    Selection,
    // The definition; when it loads, the form made current.
    Current,
    // The definition; when it loads, the copy made resident (with no copy, none) and the form current.
    Copy,
    // As Copy, the copy found again by its copy number: the nested work may renumber the instances.
    CopyNumber,
    // Instance n made current again (makeCurrent) after its form's definition is loaded, whether or
    // not the definition could be read: the form is the instance's when it is put back, and an
    // instance that no longer holds a form puts nothing back.
    Instance,
  };

  // Keeps form f (with Keep::Copy and Keep::CopyNumber, its instance n; -1 for none).
  KeptForm(Context& s, Keep keep, int f, int n = -1);
  // Keeps the form whose definition is loaded, with its resident copy; nothing when none is loaded.
  static KeptForm loaded(Context& s, Keep keep);
  // Keeps instance n current (Keep::Instance).
  static KeptForm instance(Context& s, int n);

  KeptForm(const KeptForm&) = delete;
  KeptForm& operator=(const KeptForm&) = delete;
  // An exception that ends the work (the end of the run) puts nothing back; an exception of the putting
  // back itself goes on to the caller.
  ~KeptForm() noexcept(false);

  // Puts the form back now rather than at the end of the scope; afterwards nothing more is put back.
  void putBack();
  // Nothing is put back.
  void dismiss() { done_ = true; }
  int form() const { return form_; }

 private:
  KeptForm(Context& s, Keep keep, int f, int n, bool kept);

  Context& s_;
  Keep keep_;
  int form_;
  int instance_;  // Keep::CopyNumber: the copy number
  int exceptions_;
  bool done_ = false;
};

}  // namespace nj93::forms
