# The pension exclusion worksheet: supporting form 10.  The format is described in data/README.md.
# The fields are bound one after the other in the form's 14-byte record, so their order and types
# are fixed: each field names the member it fills (member=).
#
# Layout as on the main forms: line numbers in column 2, captions from column 6, the inner amount
# column at 52-62 and the outer one at 68-78.  Lines 1 and 2 are Y/N answers: a person of 62 or
# older is Y whatever is typed; a younger one keeps a typed Y (for a disability), and the spouse's
# answer counts only on a joint return.  Line 5 goes to line 18b of the NJ-1040, or to line 44 of
# the NJ-1040NR.
#
# Lines 3 and 4 are filled from the return's pensions (the spouse's the rest of a joint return's),
# but their 'C' (three columns to the left) lets F9 override them: the computation keeps a line that
# holds an override mark.  Line 5 is computed and display-only.  No line opens a supporting form.
form 10

screen 1  pension exclusion
  text   2  2 "{3*h1} PENSION EXCLUSION WORKSHEET {46*h1}" style=emphasis
  text   4  2 "1   Were you 62 or older, or disabled, in 1993? (Y/N) .................."
  field  4 76 Y  1 member=taxpayerQualifies  # field 0
  text   5  2 "2   Was your spouse 62 or older, or disabled? (joint return, Y/N) ......"
  field  5 76 Y  1 member=spouseQualifies  # field 1
  text   7  2 "3   Your pensions, annuities and IRAs ........"
  text   7 49 "C"
  field  7 52 $ 11 member=taxpayerPensions  # field 2
  text   8  2 "4   Your spouse's pensions (joint return) ...."
  text   8 49 "C"
  field  8 52 $ 11 member=spousePensions  # field 3
  text  10  2 "5   Excludable pensions (lines 3 and 4, up to the limit) ....."
  field 10 68 $ 11 ro hi member=allowedPensionExclusion  # field 4
  text  12  6 "Line 5 counts line 3 when line 1 is Y and line 4 when line 2 is Y, up to"
  text  13  6 "$10,000.00 filing jointly, $5,000.00 filing separately and $7,500.00 with"
  text  14  6 "any other status; for a part-year resident the limit is prorated by the"
  text  15  6 "months of New Jersey residency."
  text  17  6 "C: lines 3 and 4 come from the pensions of the return.  F9 turns the C"
  text  18  6 "into O: the line then keeps the amount you type.  On a joint return, give"
  text  19  6 "line 3 your own pensions that way, and line 4 takes the rest."
