// The members of a form's data record as JSON: written by name in offset order, and set by name from a
// JSON object, each value checked against its member's kind and size.
#pragma once

#include <string>

#include "compute/json.h"
#include "core/record.h"

namespace nj93::compute {

// Writes an object of the members of form's record (every named member for the main forms).
void writeMembers(json::Writer& w, RecordView rec, int form);
// Sets the members a JSON object names.  False with a message "PATH.NAME: what is wrong" when a key
// names no member of the form or a value does not fit its member (the members before it are set);
// path names the object in the messages ("members", "instances[2].members").
bool readMembers(RecordView rec, int form, const json::Value& members, const std::string& path,
                 std::string& error);
// The program's text (code page 437) of a JSON string; false with the message "\"C\" has no place in
// the DOS character set" for a character C the PC does not have.
bool dosText(const json::Value& v, std::string& text, std::string& error);

}  // namespace nj93::compute
