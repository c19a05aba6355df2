// The computed return as text to read: form by form in the order of the return's instances, a line for
// each field that holds a value, with the form's title, the line's number and the label the screens
// give the field, and the value as it is printed:
//
//   NJ-1040 RESIDENT RETURN  13  Wages, salaries, tips, etc.  65,432.10
#pragma once

#include <map>
#include <string>
#include <vector>

#include "screen/field_captions.h"

namespace nj93 {
class Session;
}

namespace nj93::app {

// The report of the return in memory, in UTF-8.
std::string returnAsText(Session& s);

// The captions of the fields of forms, by form number, read off each form's screens once for all its
// copies: added to captions for each form of the return in memory that it does not hold yet, so that a
// run over many returns reads a form's captions once for all of them.
using ReturnCaptions = std::map<int, std::vector<screen::FieldCaption>>;
void readCaptionsOfReturn(Session& s, ReturnCaptions& captions);

}  // namespace nj93::app
