/*
 * Records which form, and if asked which copy, is in use, and restores it at most once, at the end
 * of the scope or earlier through putBack. Construction only notes numbers; the loading and
 * selecting happen in putBack, so the Context must outlive the object.
 */
#include "forms/kept_form.h"

#include <exception>

#include "forms/context.h"
#include "forms/instances.h"

namespace nj93::forms {

KeptForm::KeptForm(Context& s, Keep keep, int f, int n) : KeptForm(s, keep, f, n, true) {}

KeptForm::KeptForm(Context& s, Keep keep, int f, int n, bool kept)
    : s_(s), keep_(keep), form_(f), instance_(n), exceptions_(std::uncaught_exceptions()), done_(!kept) {
  // From here on instance_ holds a copy number, which putBack turns into an index again through
  // instanceOf.
  if (keep_ == Keep::CopyNumber && n >= 0) instance_ = s.ret.instances[static_cast<size_t>(n)].copyNumber;
}

KeptForm KeptForm::loaded(Context& s, Keep keep) {
  const int f = s.forms.loadedForm();
  if (f <= 0) return KeptForm(s, keep, 0, -1, false);
  return KeptForm(s, keep, f, s.forms.catalogue[static_cast<size_t>(f)].residentInstance, true);
}

KeptForm KeptForm::instance(Context& s, int n) {
  return KeptForm(s, Keep::Instance, s.ret.instances[static_cast<size_t>(n)].formNumber, n, true);
}

KeptForm::~KeptForm() noexcept(false) {
  // A higher count than at construction means a new exception is unwinding this scope; one already
  // in flight then does not count.
  if (std::uncaught_exceptions() == exceptions_) putBack();
}

void KeptForm::putBack() {
  if (done_) return;
  // Set before the work, so a putBack that throws is not repeated by the destructor.
  done_ = true;
  FormStore& fs = s_.forms;
  switch (keep_) {
    case Keep::Definition:
      fs.loadForm(form_);
      return;
    case Keep::Selection:
      fs.selectForm(form_);
      return;
    case Keep::Current:
      if (fs.loadForm(form_)) fs.selectForm(form_);
      return;
    case Keep::Copy:
    case Keep::CopyNumber: {
      if (!fs.loadForm(form_)) return;
      const int n = keep_ == Keep::Copy ? instance_ : instanceOf(s_, form_, instance_);
      if (n >= 0) makeResident(s_, form_, n);
      fs.selectForm(form_);
      return;
    }
    case Keep::Instance: {
      const int f = s_.ret.instances[static_cast<size_t>(instance_)].formNumber;
      if (f == 0) return;
      fs.loadForm(f);
      makeCurrent(s_, instance_);
      return;
    }
  }
}

}  // namespace nj93::forms
