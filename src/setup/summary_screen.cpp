// The summary screen: the main form's key totals, as they stand in the main-form record.
#include <optional>

#include "files/context.h"
#include "forms/main_record.h"
#include "setup/setup_menu.h"

namespace nj93::setup {

namespace {

namespace mf = forms::mf;

constexpr int kSummaryScreen = 9;

// The members the ten fields show for each main form; none: the field shows zero.
using Line = std::optional<MoneyMember>;
constexpr Line kResident[10] = {
    mf::grossIncome,   mf::totalDeductions, mf::taxableIncome, mf::tax,         mf::otherJurisdictionCredit,
    mf::additionalTax, mf::totalTax,        mf::totalPayments, mf::overpayment, mf::balanceDue};
constexpr Line kNonresident[10] = {
    mf::grossIncomeNj, mf::nrTotalDeductions, mf::nrTaxableIncome, mf::taxOnAllIncome, std::nullopt,
    std::nullopt,      mf::totalTax,          mf::nrTotalPayments, mf::overpayment,    mf::balanceDue};

}  // namespace

void summaryScreen(files::Context& s) {
  s.keys.clearKeyAssignments();
  s.keys.setLabel(10, 4);
  if (!s.forms.useScreenFile("NJSCRN3.S93")) {
    s.forms.useScreenFile("NJSCRN1.S93");
    s.messages.showMessage(Message::programDiskNotInstalled);
    return;
  }
  // The resident form is the main form when the return holds it.
  const Line* lines = s.forms.catalogue[forms::kResidentForm].copiesInReturn != 0 ? kResident : kNonresident;
  auto [first, end] = s.forms.screenFields(kSummaryScreen);
  for (int k = 0; k < 10 && first + k < end; ++k) {
    const Line& line = lines[k];
    if (line) {
      s.forms.bindHolder(first + k, s.forms.mainRecord() + line->offset, 4);
    } else {
      s.forms.bindHolder(first + k, &s.forms.zeroAmount, sizeof s.forms.zeroAmount);
    }
  }
  s.painter.paintKeyBar();
  s.video.attr = s.video.colours.menuColour;
  s.painter.paintScreen(0, kSummaryScreen, true);
  s.keys.readKey();
  s.forms.useScreenFile("NJSCRN1.S93");
}

}  // namespace nj93::setup
