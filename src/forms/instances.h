// The form instances of the return: chains of copies, the resident copy of each form, attaching copies
// to parent lines through the attachment table, deleting instances with everything below them, and
// clearing a form's values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/message.h"

namespace nj93::forms {

struct Context;

// One row of the attachment table: a supporting form, its parent main form and the parent's line.
struct AttachmentRow {
  uint8_t form;
  uint8_t parentForm;
  uint8_t parentField;
};
std::span<const AttachmentRow> attachmentTable();

// The instance index of copy k of a form (forms 1 and 2: instance 0), or -1 when there is none.
int instanceOf(Context& s, int form, int copy);
// The index of the instance of this identity, wherever deletions moved it; -1 when it is gone.
int findInstance(const Context& s, uint32_t identity);
// All instance indexes, forms in the order 1 to 12, each form's copies in chain order; the number of
// entries.
int listInstances(Context& s, std::array<uint8_t, 100>& list);
// Makes instance n's values the ones in form f's data record; false when the temporary storage failed.
bool makeResident(Context& s, int f, int n);
// Makes instance i current: its form's tables, marks and data record, with copy i resident.
void makeCurrent(Context& s, int i);
// Empties every field of form n (the form must be loaded and selected) and its marks.  The main forms
// clear every member of the main-form record and start with filing status '1' and the taxpayer's
// exemption box checked.
void clearFormData(Context& s, int n);
// Empties one field of the current form: texts to blanks, characters to a blank, counts and amounts to 0.
void clearField(Context& s, int i);
// Creates a new copy of form f attached through the attachment table (creating missing parents); the
// new instance index, or -1 when f has no row for the return's main form, its definition cannot be read,
// or no copy may be added.  refusal, when given, receives the message that tells why no copy may be
// added (the return is full, the form has all its copies), or stays empty.
int addInstance(Context& s, int f, std::optional<Message>* refusal = nullptr);
// Fills entry n of the instance table as a new copy of form f attached to lines field and field2 of
// instance parent, marks the parent lines and chains it as f's last copy.
void fillNewInstance(Context& s, int n, int f, int parent, int field, int field2);
// Deletes instance n and its subtree at once, without asking.  keepParentLines leaves the values of the
// lines it was attached to as they are (an empty statement left by the user never fed them).
void deleteInstance(Context& s, int n, bool keepParentLines = false);
// Deletes instance n and its subtree as deleteInstance does, but leaves their entries in the table
// marked deleted (form number 0) for one compactInstances after several deletions.
void deleteUncompacted(Context& s, int n, bool keepParentLines = false);
// Removes the entries marked deleted and rebuilds the chains and the parent marks.
void compactInstances(Context& s);

// --- The whole return -----------------------------------------------------------------------------------
// Empties the return in memory before a new or a loaded one: no form has copies, form 4's per-copy
// results are cleared, and the return has no file name and no taxpayer's name.
void clearReturn(Context& s);
// Leaves no return in memory to continue with, as after a load that failed.
void forgetReturn(Context& s);
// The new return on main form 1 or 2: no copies, the main form's definition loaded and its values
// cleared, instance 0 the main form.
void startReturn(Context& s, int mainForm);

}  // namespace nj93::forms
