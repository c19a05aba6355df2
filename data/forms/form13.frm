# Form 13 ("INFO"): a block of the form file that the program never loads, one screen of text about
# the program.  The format is described in data/README.md.  It has no record and no fields.
form 13

screen 1  about the program
  text   2  2 "{3*h1} NEW JERSEY INCOME TAX, TAX YEAR 1993 {37*h1}" style=emphasis
  text   4  4 "This program prepares the 1993 New Jersey income tax return: the resident"
  text   5  4 "return NJ-1040 or the nonresident return NJ-1040NR, with the forms behind"
  text   6  4 "their lines:"
  text   8  4 "   1994 estimated tax worksheet and vouchers (NJ-1040-ES)"
  text   9  4 "   NJ-2450, excess UI/HC and disability contributions, one per person"
  text  10  4 "   Schedule A, credit for income taxes paid to other jurisdictions"
  text  11  4 "   Schedule B, net gains or income from disposition of property"
  text  12  4 "   Schedule C, net income from rents, royalties, patents and copyrights"
  text  13  4 "   the homestead rebate worksheet for homeowners and tenants"
  text  14  4 "   the pension and other retirement income exclusion worksheets"
  text  15  4 "   supporting statements behind any amount, and a free-form statement"
  text  17  4 "The tax rate schedules, exemptions, exclusions and contribution limits are"
  text  18  4 "those of tax year 1993.  The return is figured again whenever a screen is"
  text  19  4 "shown (F4 recalculates at once); F6 opens the form behind a line, F8 lists"
  text  20  4 "the forms of the return, F2 saves the return and F7 prints it."
