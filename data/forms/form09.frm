# The other retirement income exclusion worksheet: supporting form 9.  The format is described in
# data/README.md.  The fields are bound one after the other in the form's 44-byte record, so their
# order and types are fixed: each field names the member it fills (member=).
#
# Layout as on the main forms: line numbers in column 2, captions from column 6, the inner amount
# column at 52-62 and the outer one at 68-78.  Part I is the part of the pension exclusion left
# unused, for those whose earned income is $3,000 or less; Part II the special exclusion for those
# not eligible for social security or railroad retirement benefits.  Line 11 goes to line 22 of the
# NJ-1040, or to line 14 of the NJ-1040NR in both columns.
#
# Lines 1 to 3 are filled from the return's wages, business and partnership income, but their 'C'
# (three columns to the left) lets F9 override them: the computation keeps a line that holds an
# override mark.  The age mark and lines 4 to 8, 10 and 11 are computed and display-only.  Line 9
# is a Y/N answer: anything but N counts as Y.  No line opens a supporting form.
form 9

screen 1  other retirement income exclusion
  text   2  2 "{3*h1} OTHER RETIREMENT INCOME EXCLUSION WORKSHEET {30*h1}" style=emphasis
  text   3  3 "X when you, or your spouse on a joint return, were 62 or older ........"
  field  3 76 B  1 ro member=seniorMark  # field 0
  text   4  2 "PART I  UNCLAIMED PENSION EXCLUSION" style=emphasis
  text   5  2 "1   Wages, salaries, tips ...................."
  text   5 49 "C"
  field  5 52 $ 11 member=earnedWages  # field 1
  text   6  2 "2   Net profits from business ................"
  text   6 49 "C"
  field  6 52 $ 11 member=earnedBusiness  # field 2
  text   7  2 "3   Distributive share of partnership income ."
  text   7 49 "C"
  field  7 52 $ 11 member=earnedPartnership  # field 3
  text   8  2 "4   Total earned income (lines 1 to 3) ......................."
  field  8 68 $ 11 ro member=earnedTotal  # field 4
  text   9  6 "With more than $3,000.00 on line 4, lines 5 to 8 are 0."
  text  10  2 "5   Pension exclusion for your filing status ."
  field 10 52 $ 11 ro member=maxPensionExclusion  # field 5
  text  11  2 "6   Pension exclusion claimed on the return .."
  field 11 52 $ 11 ro member=pensionExclusionUsed  # field 6
  text  12  2 "7   Unclaimed (line 5 minus line 6) .........."
  field 12 52 $ 11 ro member=remainingExclusion  # field 7
  text  13  2 "8   Unclaimed pension exclusion (line 7) ....................."
  field 13 68 $ 11 ro member=remainingExclusionCopy  # field 8
  text  15  2 "PART II  SPECIAL EXCLUSION" style=emphasis
  text  16  2 "9   Are you eligible for social security or railroad retirement"
  text  17  2 "    benefits? (Y/N) ...................................................."
  field 17 76 Y  1 member=socialSecurityEligible  # field 9
  text  18  2 "10  Special exclusion (0 when line 9 is Y) ..................."
  field 18 68 $ 11 ro member=specialExclusion  # field 10
  text  19  6 "$3,000.00 filing single or separately, $6,000.00 with any other status."
  text  21  2 "11  Other retirement income exclusion (lines 8 and 10) ......."
  field 21 68 $ 11 ro hi member=retirementExclusion  # field 11
  text  22  6 "Line 11 goes to line 22 of the NJ-1040 (line 14 of the NJ-1040NR)."
