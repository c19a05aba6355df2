# NJ-2450, the claim for excess unemployment and health care (UI/HC) and disability contributions:
# supporting form 4, one copy per person.  The format is described in data/README.md.  The form's
# binder table binds field n to its member (member=): the person mark, five employer rows of seven
# fields (kept column by column in the record), then the six totals, so the order is fixed.
#
# Layout: each employer takes two rows, its texts on the first and its three amounts on the second,
# the amounts in the columns of the lines below (wages 36-46, UI/HC 52-62, disability 68-78).  Line 7
# counts each employer's contributions up to the 1993 limits of line 8; line 9 is the excess the
# return claims on its lines 36 and 37 (NJ-1040) or 26 and 27 (NJ-1040NR).
#
# The person mark takes the edit code EE: left blank it becomes 1 (the taxpayer); 2 (the spouse) is
# refused unless the return is a joint one.  The copy is described by that person's first name.  The
# federal identification numbers take EID.  Line 6, the contributions of further employers or other
# sources, may be itemised on a supporting statement in both columns (F6, line codes "6a" and "6b").
# Lines 7 and 9 are computed and display-only; nothing here has a 'C', since the computation
# overwrites every computed line.
form 4

screen 1  employers and excess contributions
  text   2  2 "{3*h1} NJ-2450 EXCESS UI/HC AND DISABILITY CONTRIBUTIONS {24*h1}" style=emphasis
  text   3  3 "Claim of: 1 the taxpayer, 2 the spouse (joint return only) ............"
  field  3 76 B  1 edit=EE member=personMark  # field 0
  text   4  3 "Contributions withheld in 1993 by each of your employers:"
  text   5  5 "Employer's name"
  text   5 33 "Federal EIN"
  text   5 47 "N.J. ID no."
  text   5 61 "Employed from-to"
  text   6 37 "Wages paid"
  text   6 58 "UI/HC"
  text   6 69 "Disability"
  text   7  2 "1"
  field  7  5 A 25 member=employerName  # field 1
  field  7 33 A 11 edit=EID member=employerId1  # field 2
  field  7 47 A 11 member=employerId2  # field 3
  field  7 61 A 11 member=employerId3  # field 4
  field  8 36 $ 11 member=employerWages  # field 5
  field  8 52 $ 11 member=uiHcWithheld  # field 6
  field  8 68 $ 11 member=disabilityWithheld  # field 7
  text   9  2 "2"
  field  9  5 A 25 member=employerName  # field 8
  field  9 33 A 11 edit=EID member=employerId1  # field 9
  field  9 47 A 11 member=employerId2  # field 10
  field  9 61 A 11 member=employerId3  # field 11
  field 10 36 $ 11 member=employerWages  # field 12
  field 10 52 $ 11 member=uiHcWithheld  # field 13
  field 10 68 $ 11 member=disabilityWithheld  # field 14
  text  11  2 "3"
  field 11  5 A 25 member=employerName  # field 15
  field 11 33 A 11 edit=EID member=employerId1  # field 16
  field 11 47 A 11 member=employerId2  # field 17
  field 11 61 A 11 member=employerId3  # field 18
  field 12 36 $ 11 member=employerWages  # field 19
  field 12 52 $ 11 member=uiHcWithheld  # field 20
  field 12 68 $ 11 member=disabilityWithheld  # field 21
  text  13  2 "4"
  field 13  5 A 25 member=employerName  # field 22
  field 13 33 A 11 edit=EID member=employerId1  # field 23
  field 13 47 A 11 member=employerId2  # field 24
  field 13 61 A 11 member=employerId3  # field 25
  field 14 36 $ 11 member=employerWages  # field 26
  field 14 52 $ 11 member=uiHcWithheld  # field 27
  field 14 68 $ 11 member=disabilityWithheld  # field 28
  text  15  2 "5"
  field 15  5 A 25 member=employerName  # field 29
  field 15 33 A 11 edit=EID member=employerId1  # field 30
  field 15 47 A 11 member=employerId2  # field 31
  field 15 61 A 11 member=employerId3  # field 32
  field 16 36 $ 11 member=employerWages  # field 33
  field 16 52 $ 11 member=uiHcWithheld  # field 34
  field 16 68 $ 11 member=disabilityWithheld  # field 35
  text  18  2 "6   Other employers and contributions ........"
  field 18 52 $ 11 support=11 edit=6a member=extraUiHc  # field 36 (F6)
  field 18 68 $ 11 support=11 edit=6b member=extraDisability  # field 37 (F6)
  text  19  2 "7   Total (each employer up to line 8) ......."
  field 19 52 $ 11 ro member=totalUiHc  # field 38
  field 19 68 $ 11 ro member=totalDisability  # field 39
  text  20  2 "8   Limit for 1993 ..........................."
  text  20 57 "100.63"
  text  20 74 "80.50"
  text  21  2 "9   Excess (line 7 minus line 8) ............."
  field 21 52 $ 11 ro hi member=excessUiHc  # field 40
  field 21 68 $ 11 ro hi member=excessDisability  # field 41
