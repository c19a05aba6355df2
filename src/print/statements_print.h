// The attached statements: every marked supporting statement (form 11) of the return printed as plain
// text pages of 80 columns, each page headed by a title, the return's name and the taxpayer's social
// security number, each statement with its title lines, its detail lines and its total.
#pragma once

namespace nj93::print {

struct Context;

// Prints every statement of the return that is marked for the run and not printed yet in this pass.
void printAttachedStatements(Context& s);

}  // namespace nj93::print
