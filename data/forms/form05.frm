# Schedule A, the credit for income taxes paid to other jurisdictions: supporting form 5 (NJ-1040
# only).  The format is described in data/README.md.  The fields are bound one after the other in
# the form's 40-byte record, so their order and types are fixed: each field names the member it fills
# (member=).
#
# Layout as on the main forms: line numbers in column 2, captions from column 6, amounts at 68-78.
# Lines 2, 3, 4 and 6 are computed and display-only; line 6 goes to line 30 of the return.  Lines 1
# and 5 may be itemised on supporting statements (F6, line codes "1" and "5").  No line has a 'C':
# the computation overwrites every computed line.
form 5

screen 1  credit for taxes paid to other jurisdictions
  text   2  2 "{3*h1} SCHEDULE A  CREDIT FOR TAXES PAID TO OTHER JURISDICTIONS {17*h1}" style=emphasis
  text   4  3 "Name of the other state or political subdivision .........."
  field  4 64 A 15 member=jurisdiction  # field 0
  text   6  2 "1   Income properly taxed by the other jurisdiction .........."
  field  6 68 $ 11 support=11 edit=1 member=otherStateIncome  # field 1 (F6)
  text   7  2 "2   Income subject to tax (return lines 21 and 18b) .........."
  field  7 68 $ 11 ro member=creditBaseIncome  # field 2
  text   8  2 "3   New Jersey tax (line 29 of the return) ..................."
  field  8 68 $ 11 ro member=njTax  # field 3
  text   9  2 "4   Maximum credit (line 3 times line 1, divided by line 2) .."
  field  9 68 $ 11 ro member=maximumCredit  # field 4
  text  10  2 "5   Income tax paid to the other jurisdiction ................"
  field 10 68 $ 11 support=11 edit=5 member=otherStateTax  # field 5 (F6)
  text  11  2 "6   Credit allowed (the smaller of lines 4 and 5) ............"
  field 11 68 $ 11 ro hi member=allowedCredit  # field 6
  text  13  6 "Line 1 counts only income that both the other jurisdiction and New Jersey"
  text  14  6 "tax; line 5 the income tax you paid the other jurisdiction on it.  Line 6"
  text  15  6 "goes to line 30 of the return.  Enclose a copy of the other return."
