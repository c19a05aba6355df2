// The print setup: the menu on which the user chooses the print job, the printer setup (model, control
// codes, port, initialisation string) and the print options, on the screens of NJSCRN2.S93; and the
// initialisation string turned into the bytes sent at every page start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/options.h"
#include "platform/printed_page.h"

namespace nj93::print {

struct Context;

inline constexpr int kChoseJob = 182;   // printSetupMenu: a print job was chosen
inline constexpr int kLeftSetup = 190;  // printSetupMenu: the user left

// The print setup menu: kChoseJob when the user chose a print job (printJob then says which), kLeftSetup
// when the user left.
int printSetupMenu(Context& s);

// The bytes of an initialisation string: a backslash starts a byte whose decimal digits follow up to a
// blank or the next backslash; blanks are dropped; other characters are bytes themselves; a CR ends the
// bytes when there are any.
std::string parseInitString(std::string_view text);
// parseInitString of the printerInitString into the print state, at the start of every print run.
void parseInitString(Context& s);

// The printer model a printer type of the setup stands for; nothing for a byte that is no type.
std::optional<platform::PrinterModel> printerModel(PrinterType printerType);

// The names the setup screens show.
std::string_view printerName(PrinterType printerType);
std::string printModesText(PrintMode mainFormMode, PrintMode otherFormsMode);

}  // namespace nj93::print
