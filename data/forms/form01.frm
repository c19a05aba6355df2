# NJ-1040, the resident return: the screens of main form 1.  The format is described in
# data/README.md.  Fields are numbered in file order from 0, and the main forms' binder table binds
# field n to its member of the main-form record (named by member=; "not used by the computation"
# marks the members no computation reads), so the order of the fields below is fixed.  Lines 12a
# and 12b (fields 39 and 40) are shown again on lines 24a and 24b (fields 62 and 64): one member each.
#
# Layout: line numbers in column 2, captions from column 6, amounts in two columns, the inner one
# (52-62) for the parts of a line and the outer one (68-78) for the lines themselves.  Three columns
# left of a field the editor writes '*' while a supporting form is attached to the line: that cell
# is left blank before every line that opens one (F6).
#
# Supporting forms (F6), with the line code a copy carries:
#   3  estimated tax worksheet     the worksheet line under line 45 ("ES")
#   4  NJ-2450                     lines 36 and 37 ("36", "37"; one copy feeds both)
#   5  Schedule A                  line 30 ("30")
#   6  Schedule B                  line 17 ("17")
#   7  Schedule C                  line 20a ("20a")
#   8  homestead worksheet         the worksheet line of the homestead screen ("HW")
#   9  other retirement exclusion  line 22 ("22")
#   10 pension exclusion           line 18b ("18b")
#   12 free-form statement         the explanation line of the header ("EXP")
#   11 statement, behind the amounts a taxpayer may itemise: lines 13, 14a, 14b, 15, 16, 18a, 19,
#      20b, 20c, 20d, 25a, 26, 34, 35a-35f and H2; the edit code names the line and becomes the
#      statement's line code.
# The lines of forms 3, 8 and 12 hold no value of their own: they are stops without input.
#
# Computed lines are display-only (ro): 6-8 Number, 12a, 12b, the months of residency, 18c, 20,
# 21, 23, 24a, 24b, 24, 25b, 25c, 27, 28, 29, 31, 33, 35, 38-40, 43, 44, H1, H3 and the H2 mark.
# No line of this form has a 'C' before it: the computation overwrites every computed line at each
# run and honours no override, so F9 has nothing to act on here.  The lines fed by a supporting form
# (17, 18b, 20a, 22, 30, 36, 37 and the homestead amounts H4 and H5) take a typed amount while no
# form is attached.
#
# Edit codes: SSN on the social security numbers, MDY on the birth dates, PH on the telephones, EID
# on the preparer's identification number, X on the check boxes (Elections Fund, exemptions,
# homeowner/tenant, self-employed), UP on the states, 1-5 on the filing status and DT1 on both
# residency dates (both lie in 1993).  The one-character answers are 'Y' fields.  EE, YSJ and SorD
# are not used: EE and YSJ tell whose item a line is (taxpayer, spouse, joint), which no line of the
# return asks, and no line takes an S or D answer; mm would fit the months of residency, but that
# line is always figured from the dates.
form 1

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
  text  19  3 "County/Municipality code (see the table in the instructions)"
  field 19 74 A  4 member=municipalityCode  # field 20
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
  text  20  3 "PART-YEAR RESIDENTS: your period of New Jersey residency" style=emphasis
  text  21  3 "Resident from"
  field 21 17 A  8 edit=DT1 member=residentFrom  # field 41
  text  21 27 "to"
  field 21 30 A  8 edit=DT1 member=residentTo  # field 42
  text  21 44 "Months of residency ......"
  field 21 72 I  2 ro member=monthsResident  # field 43

screen 3  income
  text   2  2 "{3*h1} INCOME {67*h1}" style=emphasis
  text   4  2 "13  Wages, salaries, tips, etc. .............................."
  field  4 68 $ 11 support=11 edit=13 member=wages  # field 44
  text   5  2 "14a Taxable interest income .................................."
  field  5 68 $ 11 support=11 edit=14a member=taxableInterest  # field 45
  text   6  2 "14b Tax-exempt interest (not on line 14a) ...."
  field  6 52 $ 11 support=11 edit=14b member=exemptInterest  # field 46
  text   7  2 "15  Dividends ................................................"
  field  7 68 $ 11 support=11 edit=15 member=dividends  # field 47
  text   8  2 "16  Net profits from business ................................"
  field  8 68 $ 11 support=11 edit=16 member=businessIncome  # field 48
  text   9  2 "17  Net gains from disposition of property (Schedule B) ......"
  field  9 68 $ 11 support=6 edit=17 member=propertyGains  # field 49
  text  10  2 "18a Pensions, annuities and IRA withdrawals .."
  field 10 52 $ 11 support=11 edit=18a member=pensions  # field 50
  text  11  2 "18b Excludable pensions (worksheet) .........."
  field 11 52 $ 11 support=10 edit=18b member=pensionExclusion  # field 51
  text  12  2 "18c Taxable pensions (line 18a minus line 18b) ..............."
  field 12 68 $ 11 ro member=taxablePensions  # field 52
  text  13  2 "19  Distributive share of partnership income ................."
  field 13 68 $ 11 support=11 edit=19 member=partnershipIncome  # field 53
  text  14  2 "20a Rents, royalties, patents (Schedule C) ..."
  field 14 52 $ 11 support=7 edit=20a member=scheduleCIncome  # field 54
  text  15  2 "20b Net gambling winnings ...................."
  field 15 52 $ 11 support=11 edit=20b member=otherIncome1  # field 55
  text  16  2 "20c Alimony, separate maintenance received ..."
  field 16 52 $ 11 support=11 edit=20c member=otherIncome2  # field 56
  text  17  2 "20d Other income (see instructions) .........."
  field 17 52 $ 11 support=11 edit=20d member=otherIncome3  # field 57
  text  18  2 "20  Total other income (add lines 20a through 20d) ..........."
  field 18 68 $ 11 ro member=otherIncomeTotal  # field 58
  text  19  2 "21  Total income (add lines 13, 14a, 15 through 19, and 20) .."
  field 19 68 $ 11 ro hi member=totalIncome  # field 59
  text  20  2 "22  Other retirement income exclusion (worksheet) ............"
  field 20 68 $ 11 support=9 edit=22 member=otherRetirementExclusion  # field 60
  text  21  2 "23  New Jersey gross income (line 21 minus line 22) .........."
  field 21 68 $ 11 ro hi member=grossIncome  # field 61

screen 4  exemptions, deductions and tax
  text   2  2 "{3*h1} EXEMPTIONS, DEDUCTIONS AND TAX {43*h1}" style=emphasis
  text   4  2 "24a Exemptions on line 12a"
  field  4 31 I  2 ro member=baseExemptionCount  # field 62 (line 12a again)
  text   4 34 "x $1,000 ....."
  field  4 52 $ 11 ro member=baseExemptionAmount  # field 63
  text   5  2 "24b Exemptions on line 12b"
  field  5 31 I  2 ro member=dependentExemptionCount  # field 64 (line 12b again)
  text   5 34 "x $1,500 ....."
  field  5 52 $ 11 ro member=dependentExemptionAmount  # field 65
  text   6  2 "24  Total exemption amount (part-year: prorated by months) ..."
  field  6 68 $ 11 ro member=totalExemptions  # field 66
  text   8  2 "25a Medical expenses (see instructions) ......"
  field  8 52 $ 11 support=11 edit=25a member=medicalExpenses  # field 67
  text   9  2 "25b 2% of line 23 ............................"
  field  9 52 $ 11 ro member=medicalFloor  # field 68
  text  10  2 "25c Medical deduction (line 25a minus line 25b) .............."
  field 10 68 $ 11 ro member=medicalDeduction  # field 69
  text  11  2 "26  Alimony and separate maintenance payments ................"
  field 11 68 $ 11 support=11 edit=26 member=otherDeduction  # field 70
  text  12  2 "27  Total exemptions and deductions (lines 24, 25c and 26) ..."
  field 12 68 $ 11 ro member=totalDeductions  # field 71
  text  14  2 "28  Taxable income (line 23 minus line 27) ..................."
  field 14 68 $ 11 ro hi member=taxableIncome  # field 72
  text  15  2 "29  Tax on line 28 (Tax Table or Tax Rate Schedules) ........."
  field 15 68 $ 11 ro member=tax  # field 73
  text  16  2 "30  Credit for taxes paid to other jurisdictions (Sch. A) ...."
  field 16 68 $ 11 support=5 edit=30 member=otherJurisdictionCredit  # field 74
  text  17  2 "31  Balance of tax (line 29 minus line 30) ..................."
  field 17 68 $ 11 ro member=taxAfterCredit  # field 75
  text  18  2 "32  Additional tax (see instructions) ........................"
  field 18 68 $ 11 member=additionalTax  # field 76
  text  19  2 "33  Total tax (add lines 31 and 32) .........................."
  field 19 68 $ 11 ro hi member=totalTax  # field 77

screen 5  payments and credits
  text   2  2 "{3*h1} PAYMENTS AND CREDITS {53*h1}" style=emphasis
  text   4  2 "34  New Jersey income tax withheld (enclose W-2s) ............"
  field  4 68 $ 11 support=11 edit=34 member=withholding  # field 78
  text   5  2 "35a 1993 estimated tax payments .............."
  field  5 52 $ 11 support=11 edit=35a member=otherPayment1  # field 79
  text   6  2 "35b Credit from your 1992 return ............."
  field  6 52 $ 11 support=11 edit=35b member=otherPayment2  # field 80
  text   7  2 "35c Paid with an extension request ..........."
  field  7 52 $ 11 support=11 edit=35c member=otherPayment3  # field 81
  text   8  2 "35d Other payments and credits ..............."
  field  8 52 $ 11 support=11 edit=35d member=otherPayment4  # field 82
  text   9  2 "35e Other payments and credits ..............."
  field  9 52 $ 11 support=11 edit=35e member=otherPayment5  # field 83
  text  10  2 "35f Other payments and credits ..............."
  field 10 52 $ 11 support=11 edit=35f member=otherPayment6  # field 84
  text  11  2 "35  Total estimated payments and credits (35a through 35f) ..."
  field 11 68 $ 11 ro member=otherPaymentsTotal  # field 85
  text  12  2 "36  Excess N.J. UI/HC withheld (NJ-2450) ....................."
  field 12 68 $ 11 support=4 edit=36 member=excessUiHcContributions  # field 86
  text  13  2 "37  Excess N.J. disability insurance withheld (NJ-2450) ......"
  field 13 68 $ 11 support=4 edit=37 member=excessDisabilityContributions  # field 87
  text  15  2 "38  Total payments and credits (add lines 34 through 37) ....."
  field 15 68 $ 11 ro hi member=totalPayments  # field 88

screen 6  balance due or refund
  text   2  2 "{3*h1} BALANCE DUE OR REFUND {52*h1}" style=emphasis
  text   4  2 "39  Balance due (line 33 minus 38, plus 42a-42c and 45) ......"
  field  4 68 $ 11 ro hi member=balanceDue  # field 89
  text   5  2 "40  Overpayment (line 38 minus line 33) ......................"
  field  5 68 $ 11 ro hi member=overpayment  # field 90
  text   6  2 "41  Part of line 40 credited to your 1994 estimated tax ......"
  field  6 68 $ 11 member=creditForward  # field 91
  text   7  2 "42  Contributions, from the overpayment or added to a balance due:"
  text   8  2 "42a N.J. Endangered Wildlife Fund ............"
  field  8 52 $ 11 member=contribution1  # field 92
  text   9  2 "42b Children's Trust Fund ...................."
  field  9 52 $ 11 member=contribution2  # field 93
  text  10  2 "42c Vietnam Veterans' Memorial Fund .........."
  field 10 52 $ 11 member=contribution3  # field 94
  text  11  2 "43  Total deductions from overpayment (lines 41 and 42) ......"
  field 11 68 $ 11 ro member=overpaymentApplied  # field 95
  text  12  2 "44  Refund (line 40 minus line 43) ..........................."
  field 12 68 $ 11 ro hi member=refund  # field 96
  text  13  6 "Number of W-2 forms enclosed ..................................."
  field 13 72 I  2 member=w2Count  # field 97 (not used by the computation)
  text  14  2 "45  Interest and penalty (added to a balance due) ............"
  field 14 68 $ 11 member=balanceDueAddition  # field 98
  text  15  6 "1994 estimated tax worksheet and vouchers (F6) ..........."
  field 15 68 B  0 support=3 edit=ES member=estimatedTaxWorksheet  # field 99 (not used by the computation, F6)

screen 7  homestead rebate application
  text   2  2 "{3*h1} HOMESTEAD REBATE APPLICATION {45*h1}" style=emphasis
  text   3  3 "Apply for the 1993 homestead rebate? (Y/N)"
  field  3 76 Y  1 member=homesteadApplication  # field 100
  text   4  2 "H1  New Jersey gross income (line 23) ........................"
  field  4 68 $ 11 ro member=homesteadGrossIncome  # field 101
  text   5  2 "H2  Other income (see instructions) .................."
  field  5 58 B  1 ro member=homesteadOtherIncomeMark  # field 102 (X when line H2 is above 0)
  field  5 68 $ 11 support=11 edit=H2 member=homesteadOtherIncome  # field 103
  text   6  2 "H3  Total income (add lines H1 and H2) ......................."
  field  6 68 $ 11 ro hi member=homesteadTotalIncome  # field 104
  text   7  3 "Homestead address, if not the home address of the return:"
  text   8  6 "Street"
  field  8 20 A 30 member=homesteadStreet  # field 105 (not used by the computation)
  text   9  6 "Municipality"
  field  9 20 A 30 member=homesteadMunicipality  # field 106 (not used by the computation)
  text  10  6 "On October 1, 1993 you were a"
  text  10 38 "Homeowner"
  field 10 48 B  1 edit=X member=homesteadOwnerMark  # field 107
  text  10 52 "Tenant"
  field 10 59 B  1 edit=X member=homesteadTenantMark  # field 108 (not used by the computation)
  text  10 63 "Both"
  field 10 68 B  1 edit=X member=homesteadBothMark  # field 109 (not used by the computation)
  text  11  6 "Block"
  field 11 12 A 10 member=homesteadBlock  # field 110 (not used by the computation)
  text  11 25 "Lot"
  field 11 29 A 10 member=homesteadLot  # field 111 (not used by the computation)
  text  11 42 "Qualifier"
  field 11 52 A  5 member=homesteadQualifier  # field 112 (not used by the computation)
  text  12  2 "Q1  Were you domiciled in New Jersey on October 1, 1993? (Y/N) ........."
  field 12 76 Y  1 member=homesteadAnswer1  # field 113
  text  13  2 "Q2  Was the homestead your principal residence that day? (Y/N) ........."
  field 13 76 Y  1 member=homesteadAnswer2  # field 114
  text  14  2 "Q3  Were you or your spouse 65 or older on December 31, 1993? (Y/N) ...."
  field 14 76 Y  1 member=homesteadAnswer3  # field 115
  text  15  2 "Q4  Were you or your spouse disabled on December 31, 1993? (Y/N) ......."
  field 15 76 Y  1 member=homesteadAnswer4  # field 116
  text  17  6 "Homestead rebate worksheet, owners and tenants (F6) ......"
  field 17 68 B  0 support=8 edit=HW member=homesteadWorksheet  # field 117 (not used by the computation, F6)
  text  18 37 "Your share"
  text  18 48 "Homestead total"
  text  18 75 "Days"
  text  19  2 "H4  Homeowner: property taxes .."
  field 19 36 $ 11 member=homeownerShareTotal  # field 118
  field 19 52 $ 11 member=propertyTaxTotal  # field 119
  field 19 76 I  3 member=homeownerDays  # field 120
  text  20  2 "H5  Tenant: rent ..............."
  field 20 36 $ 11 member=tenantShareTotal  # field 121
  field 20 52 $ 11 member=rentTotal  # field 122
  field 20 76 I  3 member=tenantDays  # field 123

screen 8  paid preparer
  text   2  2 "{3*h1} PAID PREPARER {60*h1}" style=emphasis
  text   4  3 "Fill this block from the preparer of the setup (Y/N)"
  field  4 76 Y  1 member=usePreparer  # field 124
  text   5  3 "With Y the block is filled from the setup's preparer (Alt-S) at"
  text   6  3 "every recalculation; with N it keeps what you type here."
  text   8  3 "Self-employed (X)"
  field  8 40 B  1 edit=X member=preparerSelfEmployed  # field 125
  text   9  3 "Firm's name (yours if self-employed)"
  field  9 40 A 30 member=preparerFirm  # field 126
  text  10  3 "Employer identification number"
  field 10 40 A 11 edit=EID member=preparerEin  # field 127
  text  11  3 "Preparer's name"
  field 11 40 A 30 member=preparerName  # field 128
  text  12  3 "Address"
  field 12 40 A 30 member=preparerAddress  # field 129
  text  13  3 "City"
  field 13 40 A 20 member=preparerCity  # field 130
  text  14  3 "State"
  field 14 40 A  2 edit=UP member=preparerState  # field 131
  text  15  3 "ZIP code"
  field 15 40 A 10 member=preparerZip  # field 132
  text  16  3 "Preparer's social security number"
  field 16 40 A 11 edit=SSN member=preparerSsn  # field 133
  text  17  3 "Telephone"
  field 17 40 A 12 edit=PH member=preparerPhone  # field 134
  text  18  3 "Preparer's code"
  field 18 40 A  6 member=preparerOther  # field 135
