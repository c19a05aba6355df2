# NJ-1040NR, the nonresident return: the screens of main form 2.  The format is described in
# data/README.md.  Fields are numbered in file order from 0, and the main forms' binder table binds
# field n to its member of the main-form record (named by member=; "not used by the computation"
# marks the members no computation reads), so the order of the fields below is fixed.  Lines 12a
# and 12b (fields 39 and 40) are shown again on lines 16a and 16b (fields 50 and 52): one member
# each.  That order puts the totals, the tax and the payments (fields 44-79) before Part I, the
# income of both columns (80-105), and the New Jersey column of Schedules B and C with the wage
# allocation (106-118).
#
# Layout: line numbers in column 2, captions from column 6; column A (everywhere) at 52-62 and
# column B (New Jersey) at 68-78, which on the single-amount lines are the inner column (parts of a
# line) and the outer column (the lines themselves).  Three columns left of a field the editor
# writes '*' while a supporting form is attached to the line: that cell is left blank before every
# line that opens one (F6), but for line 48 of column A (below).
#
# Supporting forms (F6), with the line code a copy carries:
#   3  estimated tax worksheet     the worksheet line under line 35 ("ES")
#   4  NJ-2450                     lines 26 and 27 ("26", "27"; one copy feeds both)
#   6  Schedule B                  line a of the New Jersey column screen ("SB")
#   7  Schedule C                  line e of that screen ("SC")
#   9  other retirement exclusion  line 14, column A ("14"; its result goes to both columns)
#   10 pension exclusion           line 44 ("44")
#   12 free-form statement         the explanation line of the header ("EXP")
#   11 statement, behind the amounts a taxpayer may itemise: lines 17a, 18, 24, 25, 36A, 37A, 37B,
#      38A, 38B, 39A, 39B, 40A, 41A, 42A, 42B, 43, 46A, 46B, 47A, 47B, 48A and 48B (A and B name
#      the column); the edit code names the line and becomes the statement's line code.
# The lines of forms 3 and 12 hold no value of their own: they are stops without input.
#
# Computed lines are display-only (ro): 6-8 Number, 12a, 12b, the months of residency, 13, 15, 16a,
# 16b, 16, 17b, 17c, 19-23, 28-30, 33, 34, 40B, 41B, 45, 49 and d, f, j, l, m of the wage
# allocation.  Line 48, column A (field 102) alone has a 'C' before it, in the cell the '*' uses:
# the computation honours its mark, writing "See Statement" into the line's description while a
# statement is attached or F9 has overridden the line, so F9 may turn the C into an O there.  Every
# other computed line is overwritten at each run.  Line 36, column B takes a typed amount unless
# line g of the wage allocation has one; the lines fed by a supporting form (14A, 26, 27, 44 and
# a, b, c, e) take a typed amount while no form is attached.
#
# Edit codes: SSN on the social security numbers, MDY on the birth dates, PH on the telephones, EID
# on the preparer's identification number, X on the check boxes (Elections Fund, exemptions,
# self-employed), UP on the states, 1-5 on the filing status and DT1 on both residency dates (both
# lie in 1993).  The one-character answers are 'Y' fields.  EE, YSJ and SorD are not used: EE and
# YSJ tell whose item a line is (taxpayer, spouse, joint), which no line of the return asks, and no
# line takes an S or D answer; mm would fit the months of residency, but that line is always
# figured from the dates.
form 2

screen 1  name, address and social security numbers
  text   2  2 "{3*h1} NAME, ADDRESS AND SOCIAL SECURITY NUMBERS {32*h1}" style=emphasis
  text   3  3 "Taxpayer" style=emphasis
  text   4  3 "First name"
  field  4 28 A 20 member=firstName  # field 0
  text   4 50 "Last name"
  field  4 61 A 20 member=lastName  # field 1
  text   5  3 "Social security no."
  field  5 28 A 11 edit=SSN member=ssn  # field 2
  text   5 50 "Occupation"
  field  5 61 A 20 member=occupation  # field 3 (not used by the computation)
  text   6  3 "Telephone"
  field  6 28 A 12 edit=PH member=telephone  # field 4 (not used by the computation)
  text   6 50 "Birth date"
  field  6 61 A  8 edit=MDY member=birthDate  # field 5
  text   7  3 "Gubernatorial Elections Fund: $1 of your tax to this fund?"
  text   7 66 "Yes"
  field  7 70 B  1 edit=X member=electionsFund  # field 6
  text   7 73 "No"
  field  7 76 B  1 edit=X member=electionsFundNo  # field 7 (not used by the computation)
  text   9  3 "Spouse (joint return)" style=emphasis
  text  10  3 "First name"
  field 10 28 A 20 member=spouseFirstName  # field 8
  text  10 50 "Last name"
  field 10 61 A 20 member=spouseLastName  # field 9
  text  11  3 "Social security no."
  field 11 28 A 11 edit=SSN member=spouseSsn  # field 10
  text  11 50 "Occupation"
  field 11 61 A 20 member=spouseOccupation  # field 11 (not used by the computation)
  text  12  3 "Telephone"
  field 12 28 A 12 edit=PH member=spouseTelephone  # field 12 (not used by the computation)
  text  12 50 "Birth date"
  field 12 61 A  8 edit=MDY member=spouseBirthDate  # field 13
  text  13  3 "Gubernatorial Elections Fund: $1 of your spouse's tax to it?"
  text  13 66 "Yes"
  field 13 70 B  1 edit=X member=spouseElectionsFund  # field 14
  text  13 73 "No"
  field 13 76 B  1 edit=X member=spouseElectionsFundNo  # field 15 (not used by the computation)
  text  15  3 "Home address" style=emphasis
  text  16  3 "Street"
  field 16 28 A 35 member=street  # field 16
  text  17  3 "City, town, post office"
  field 17 28 A 25 member=city  # field 17
  text  18  3 "State"
  field 18 28 A  2 edit=UP member=state  # field 18
  text  18 50 "ZIP code"
  field 18 61 A 10 member=zip  # field 19
  text  19  3 "State or country where you lived during 1993:"
  field 19 61 A 15 member=nonresidentLocality  # field 20
  text  21  3 "Explanation of the return: F6 for the free-form statement ..."
  field 21 68 B  0 support=12 edit=EXP member=explanation  # field 21 (not used by the computation, F6)

screen 2  filing status, exemptions and residency
  text   2  2 "{3*h1} FILING STATUS AND EXEMPTIONS {45*h1}" style=emphasis
  text   3  3 "Filing status: enter the number of one of the lines 1 to 5"
  field  3 76 B  1 edit=1-5 member=filingStatus  # field 22
  text   4  6 "1  Single"
  text   4 44 "4  Head of household"
  text   5  6 "2  Married, filing joint return"
  text   5 44 "5  Qualifying widow(er)"
  text   6  6 "3  Married, filing separate return"
  text   7  9 "On line 3, spouse's name"
  field  7 37 A 15 member=separateSpouseName  # field 23
  text   7 53 "and SSN"
  field  7 61 A 11 edit=SSN member=separateSpouseSsn  # field 24
  text   8  9 "On line 4, qualifying child"
  field  8 37 A 15 member=qualifyingChild  # field 25 (not used by the computation)
  text   8 53 "On line 5, spouse died 19"
  field  8 78 A  2 member=spouseDeathYear  # field 26 (not used by the computation)
  text  10  3 "EXEMPTIONS" style=emphasis
  text  10 50 "Yourself  Spouse   Number"
  text  11  2 "6   Regular ...................................."
  field 11 53 B  1 edit=X member=selfBox  # field 27
  field 11 62 B  1 edit=X member=spouseBox  # field 28
  field 11 72 I  2 ro member=regularCount  # field 29
  text  12  2 "7   Age 65 or over ............................."
  field 12 53 B  1 edit=X member=selfAge65  # field 30
  field 12 62 B  1 edit=X member=spouseAge65  # field 31
  field 12 72 I  2 ro member=age65Count  # field 32
  text  13  2 "8   Blind or disabled .........................."
  field 13 53 B  1 edit=X member=selfBlind  # field 33
  field 13 62 B  1 edit=X member=spouseBlind  # field 34
  field 13 72 I  2 ro member=blindCount  # field 35
  text  14  2 "9   Number of your qualified dependent children ...................."
  field 14 72 I  2 member=dependentChildren  # field 36
  text  15  2 "10  Number of other dependents ....................................."
  field 15 72 I  2 member=otherDependents  # field 37
  text  16  2 "11  Dependents attending colleges (see instructions) ..............."
  field 16 72 I  2 member=collegeDependents  # field 38
  text  17  2 "12a Exemptions at $1,000: lines 6, 7, 8 and 11 ....................."
  field 17 72 I  2 ro hi member=baseExemptionCount  # field 39
  text  18  2 "12b Exemptions at $1,500: lines 9 and 10 ..........................."
  field 18 72 I  2 ro hi member=dependentExemptionCount  # field 40
  text  20  3 "PART-YEAR RESIDENTS: your New Jersey residency in 1993" style=emphasis
  text  21  3 "Resident from"
  field 21 17 A  8 edit=DT1 member=residentFrom  # field 41
  text  21 27 "to"
  field 21 30 A  8 edit=DT1 member=residentTo  # field 42
  text  21 44 "Months of residency ......"
  field 21 72 I  2 ro member=monthsResident  # field 43

screen 3  income totals, exemptions, deductions and tax
  text   2  2 "{3*h1} TOTAL INCOME, EXEMPTIONS, DEDUCTIONS AND TAX {29*h1}" style=emphasis
  text   3 52 " Column A"
  text   3 68 " Column B"
  text   4 52 "Everywhere"
  text   4 68 "New Jersey"
  text   5  2 "13  Total income (from line 49) .............."
  field  5 52 $ 11 ro member=totalIncomeAll  # field 44
  field  5 68 $ 11 ro member=totalIncomeNj  # field 45
  text   6  2 "14  Other retirement income exclusion ........"
  field  6 52 $ 11 support=9 edit=14 member=retirementExclusionAll  # field 46
  field  6 68 $ 11 member=retirementExclusionNj  # field 47
  text   7  2 "15  New Jersey gross income (13 minus 14) ...."
  field  7 52 $ 11 ro hi member=grossIncomeAll  # field 48
  field  7 68 $ 11 ro hi member=grossIncomeNj  # field 49
  text   9  2 "16a Exemptions on line 12a"
  field  9 31 I  2 ro member=baseExemptionCount  # field 50 (line 12a again)
  text   9 34 "x $1,000 ....."
  field  9 52 $ 11 ro member=nrBaseExemptionAmount  # field 51
  text  10  2 "16b Exemptions on line 12b"
  field 10 31 I  2 ro member=dependentExemptionCount  # field 52 (line 12b again)
  text  10 34 "x $1,500 ....."
  field 10 52 $ 11 ro member=nrDependentExemptionAmount  # field 53
  text  11  2 "16  Exemptions, prorated by months not resident in N.J. ......"
  field 11 68 $ 11 ro member=nrTotalExemptions  # field 54
  text  12  2 "17a Medical expenses (see instructions) ......"
  field 12 52 $ 11 support=11 edit=17a member=nrMedicalExpenses  # field 55
  text  13  2 "17b 2% of line 15, column A .................."
  field 13 52 $ 11 ro member=nrMedicalFloor  # field 56
  text  14  2 "17c Medical deduction (line 17a minus line 17b) .............."
  field 14 68 $ 11 ro member=nrMedicalDeduction  # field 57
  text  15  2 "18  Alimony and separate maintenance payments ................"
  field 15 68 $ 11 support=11 edit=18 member=nrOtherDeduction  # field 58
  text  16  2 "19  Total exemptions and deductions (lines 16, 17c and 18) ..."
  field 16 68 $ 11 ro member=nrTotalDeductions  # field 59
  text  17  2 "20  Taxable income (line 15, column A minus line 19) ........."
  field 17 68 $ 11 ro hi member=nrTaxableIncome  # field 60
  text  18  2 "21  Tax on line 20 (Tax Table or Tax Rate Schedules) ........."
  field 18 68 $ 11 ro member=taxOnAllIncome  # field 61
  text  19  2 "22  Income percentage (line 15, column B / column A) .............."
  field 19 72 %  6 ro member=incomePercentage  # field 62
  text  19 78 "%"
  text  20  2 "23  New Jersey tax (line 21 times line 22) ..................."
  field 20 68 $ 11 ro hi member=totalTax  # field 63

screen 4  payments, balance due or refund
  text   2  2 "{3*h1} PAYMENTS, BALANCE DUE OR REFUND {42*h1}" style=emphasis
  text   4  2 "24  New Jersey income tax withheld (enclose W-2s) ............"
  field  4 68 $ 11 support=11 edit=24 member=withholding  # field 64
  text   5  2 "25  Estimated payments, 1992 credit, extension payment ......."
  field  5 68 $ 11 support=11 edit=25 member=nrOtherPayment  # field 65
  text   6  2 "26  Excess N.J. UI/HC withheld (NJ-2450) ....................."
  field  6 68 $ 11 support=4 edit=26 member=nrExcessUiHcContributions  # field 66
  text   7  2 "27  Excess N.J. disability insurance withheld (NJ-2450) ......"
  field  7 68 $ 11 support=4 edit=27 member=nrExcessDisabilityContributions  # field 67
  text   8  2 "28  Total payments and credits (add lines 24 through 27) ....."
  field  8 68 $ 11 ro hi member=nrTotalPayments  # field 68
  text  10  2 "29  Balance due (line 23 minus 28, plus 32a-32c and 35) ......"
  field 10 68 $ 11 ro hi member=balanceDue  # field 69
  text  11  2 "30  Overpayment (line 28 minus line 23) ......................"
  field 11 68 $ 11 ro hi member=overpayment  # field 70
  text  12  2 "31  Part of line 30 credited to your 1994 estimated tax ......"
  field 12 68 $ 11 member=creditForward  # field 71
  text  13  2 "32  Contributions, from the overpayment or added to a balance due:"
  text  14  2 "32a N.J. Endangered Wildlife Fund ............"
  field 14 52 $ 11 member=contribution1  # field 72
  text  15  2 "32b Children's Trust Fund ...................."
  field 15 52 $ 11 member=contribution2  # field 73
  text  16  2 "32c Vietnam Veterans' Memorial Fund .........."
  field 16 52 $ 11 member=contribution3  # field 74
  text  17  2 "33  Total deductions from overpayment (lines 31 and 32) ......"
  field 17 68 $ 11 ro member=nrOverpaymentApplied  # field 75
  text  18  2 "34  Refund (line 30 minus line 33) ..........................."
  field 18 68 $ 11 ro hi member=refund  # field 76
  text  19  6 "Number of W-2 forms enclosed ..................................."
  field 19 72 I  2 member=w2Count  # field 77 (not used by the computation)
  text  20  2 "35  Interest and penalty (added to a balance due) ............"
  field 20 68 $ 11 member=balanceDueAddition  # field 78
  text  21  6 "1994 estimated tax worksheet and vouchers (F6) ..........."
  field 21 68 B  0 support=3 edit=ES member=estimatedTaxWorksheet  # field 79 (not used by the computation, F6)

screen 5  part I, income in both columns
  text   2  2 "{3*h1} PART I  INCOME {59*h1}" style=emphasis
  text   3 52 " Column A"
  text   3 68 " Column B"
  text   4 52 "Everywhere"
  text   4 68 "New Jersey"
  text   5  2 "36  Wages, salaries, tips, etc. .............."
  field  5 52 $ 11 support=11 edit=36A member=wagesAll  # field 80
  field  5 68 $ 11 member=wagesNj  # field 81
  text   6  2 "37  Interest ................................."
  field  6 52 $ 11 support=11 edit=37A member=interestAll  # field 82
  field  6 68 $ 11 support=11 edit=37B member=interestNj  # field 83
  text   7  2 "38  Dividends ................................"
  field  7 52 $ 11 support=11 edit=38A member=dividendsAll  # field 84
  field  7 68 $ 11 support=11 edit=38B member=dividendsNj  # field 85
  text   8  2 "39  Net profits from business ................"
  field  8 52 $ 11 support=11 edit=39A member=businessAll  # field 86
  field  8 68 $ 11 support=11 edit=39B member=businessNj  # field 87
  text   9  2 "40  Net gains from disposition (Sch. B) ......"
  field  9 52 $ 11 support=11 edit=40A member=propertyGainsAll  # field 88
  field  9 68 $ 11 ro member=propertyGainsNj  # field 89
  text  10  2 "41  Rents, royalties, patents (Sch. C) ......."
  field 10 52 $ 11 support=11 edit=41A member=scheduleCAll  # field 90
  field 10 68 $ 11 ro member=scheduleCNj  # field 91
  text  11  2 "42  Net gambling winnings ...................."
  field 11 52 $ 11 support=11 edit=42A member=incomeLine7All  # field 92
  field 11 68 $ 11 support=11 edit=42B member=incomeLine7Nj  # field 93
  text  12  2 "43  Pensions, annuities, IRA withdrawals ....."
  field 12 52 $ 11 support=11 edit=43 member=pensionsAll  # field 94
  text  13  2 "44  Excludable pensions (worksheet) .........."
  field 13 52 $ 11 support=10 edit=44 member=nrPensionExclusion  # field 95
  text  14  2 "45  Taxable pensions (43 minus 44) ..........."
  field 14 52 $ 11 ro member=nrTaxablePensions  # field 96
  text  15  2 "46  Partnership income (distributive share) .."
  field 15 52 $ 11 support=11 edit=46A member=partnershipAll  # field 97
  field 15 68 $ 11 support=11 edit=46B member=partnershipNj  # field 98
  text  16  2 "47  Alimony, separate maintenance rec'd ......"
  field 16 52 $ 11 support=11 edit=47A member=incomeLine10All  # field 99
  field 16 68 $ 11 support=11 edit=47B member=incomeLine10Nj  # field 100
  text  17  2 "48  Other:"
  field 17 13 A 25 member=otherIncomeDescription  # field 101 ("See Statement" while 48A is marked)
  text  17 49 "C"
  field 17 52 $ 11 support=11 edit=48A member=otherIncomeAll  # field 102 (C: F9 override)
  field 17 68 $ 11 support=11 edit=48B member=otherIncomeNj  # field 103
  text  18  2 "49  Total income (add lines 36 through 48) ..."
  field 18 52 $ 11 ro hi member=sumAll  # field 104
  field 18 68 $ 11 ro hi member=sumNj  # field 105
  text  20  3 "Column A: income from all sources, as if you were a New Jersey resident."
  text  21  3 "Column B: the part of it from New Jersey sources."

screen 6  schedule B and C amounts, wage allocation
  text   2  2 "{3*h1} NEW JERSEY COLUMN OF LINES 40 AND 41, WAGE ALLOCATION {20*h1}" style=emphasis
  text   3  2 "a   Net gains of the property sold (Schedule B) .............."
  field  3 68 $ 11 support=6 edit=SB member=scheduleBRowsTotal  # field 106
  text   4  2 "b   Other net gains (Schedule B) ............................."
  field  4 68 $ 11 member=scheduleBExtra1  # field 107
  text   5  2 "c   Other net gains (Schedule B) ............................."
  field  5 68 $ 11 member=scheduleBExtra2  # field 108
  text   6  2 "d   Net gains: a + b + c, not below 0 (line 40, col. B) ......"
  field  6 68 $ 11 ro member=scheduleBNet  # field 109
  text   7  2 "e   Net rents, royalties, patents (Schedule C) ..............."
  field  7 68 $ 11 support=7 edit=SC member=scheduleCNet  # field 110
  text   8  2 "f   Schedule C income (line 41, column B) ...................."
  field  8 68 $ 11 ro member=scheduleCNetCopy  # field 111
  text  10  3 "WAGE ALLOCATION: wages earned both in and outside New Jersey" style=emphasis
  text  11  2 "g   Wages to be allocated ...................................."
  field 11 68 $ 11 member=wagesToAllocate  # field 112
  text  12  2 "h   Total days in the year ..........................................."
  field 12 76 I  3 member=totalDays  # field 113
  text  13  2 "i   Non-working days (weekends, holidays, vacation, sick) ............"
  field 13 76 I  3 member=nonWorkingDays  # field 114
  text  14  2 "j   Days worked (line h minus line i) ................................"
  field 14 76 I  3 ro member=daysWorked  # field 115
  text  15  2 "k   Days worked outside New Jersey ..................................."
  field 15 76 I  3 member=daysOutsideNj  # field 116
  text  16  2 "l   Days worked in New Jersey (line j minus line k) .................."
  field 16 76 I  3 ro member=daysInNj  # field 117
  text  17  2 "m   New Jersey wages: g x l / j (line 36, column B) .........."
  field 17 68 $ 11 ro hi member=allocatedWages  # field 118
  text  19  3 "With an amount on line g, line 36 of column B is figured from the days."

screen 7  paid preparer
  text   2  2 "{3*h1} PAID PREPARER {60*h1}" style=emphasis
  text   4  3 "Fill this block from the preparer of the setup (Y/N)"
  field  4 76 Y  1 member=usePreparer  # field 119
  text   5  3 "With Y the block is filled from the setup's preparer (Alt-S) at"
  text   6  3 "every recalculation; with N it keeps what you type here."
  text   8  3 "Self-employed (X)"
  field  8 40 B  1 edit=X member=preparerSelfEmployed  # field 120
  text   9  3 "Firm's name (yours if self-employed)"
  field  9 40 A 30 member=preparerFirm  # field 121
  text  10  3 "Employer identification number"
  field 10 40 A 11 edit=EID member=preparerEin  # field 122
  text  11  3 "Preparer's name"
  field 11 40 A 30 member=preparerName  # field 123
  text  12  3 "Address"
  field 12 40 A 30 member=preparerAddress  # field 124
  text  13  3 "City"
  field 13 40 A 20 member=preparerCity  # field 125
  text  14  3 "State"
  field 14 40 A  2 edit=UP member=preparerState  # field 126
  text  15  3 "ZIP code"
  field 15 40 A 10 member=preparerZip  # field 127
  text  16  3 "Preparer's social security number"
  field 16 40 A 11 edit=SSN member=preparerSsn  # field 128
  text  17  3 "Telephone"
  field 17 40 A 12 edit=PH member=preparerPhone  # field 129
  text  18  3 "Preparer's code"
  field 18 40 A  6 member=preparerOther  # field 130
