# The 1994 estimated tax worksheet (NJ-1040-ES), supporting form 3: the worksheet for next year's
# estimated tax and the four installment vouchers.  The format is described in data/README.md.  The
# fields are bound one after the other in the form's 120-byte record, so their order and types are
# fixed: each field names the member it fills (member=).
#
# Layout as on the main forms: line numbers in column 2, captions from column 6, the inner amount
# column at 52-62 and the outer one at 68-78.  The worksheet hangs from the estimated-tax line of the
# return (F6 there); an X in the first field fills lines 1, 2, 4-6, 8, 10 and 14 from this year's
# return once, after which they keep what is typed.
#
# Computed lines are display-only (ro): 3, 7, 9, 11-13, 15, 17-19 and, in the voucher table, the
# credit applied and the amount to pay.  The four installments are computed too, but their 'C' (three
# columns to the left) lets F9 override them: the computation keeps an installment whose line holds
# an override mark, and only the last installment takes the rest of the estimated tax.
#
# Line 16 (the tax expected to be withheld) may be itemised on a supporting statement (F6, line code
# "16"); the lines filled from the return are itemised on the return itself.  Line 6 takes the
# months check (mm).
form 3

screen 1  the worksheet
  text   2  2 "{3*h1} 1994 ESTIMATED TAX WORKSHEET {45*h1}" style=emphasis
  text   3  3 "Enter X to fill lines 1, 2, 4-6, 8, 10 and 14 from this return ........"
  field  3 76 B  1 edit=X member=refreshMark  # field 0
  text   5  2 "1   Total income expected in 1994 ............................"
  field  5 68 $ 11 member=esIncome  # field 1
  text   6  2 "2   Retirement income exclusions expected ...................."
  field  6 68 $ 11 member=esExclusion  # field 2
  text   7  2 "3   Gross income (line 1 minus line 2) ......................."
  field  7 68 $ 11 ro member=esGrossIncome  # field 3
  text   8  2 "4   Number of exemptions at $1,000 ................................."
  field  8 72 I  2 member=esBaseCount  # field 4
  text   9  2 "5   Number of exemptions at $1,500 ................................."
  field  9 72 I  2 member=esDependentCount  # field 5
  text  10  2 "6   Months of New Jersey residency (as on the return) .............."
  field 10 72 I  2 edit=mm member=esMonths  # field 6
  text  11  2 "7   Exemption amount (lines 4 and 5, prorated by line 6) ....."
  field 11 68 $ 11 ro member=esExemptions  # field 7
  text  12  2 "8   Medical expenses expected ................"
  field 12 52 $ 11 member=esMedicalExpenses  # field 8
  text  13  2 "9   Medical deduction (line 8 minus 2% of line 3) ............"
  field 13 68 $ 11 ro member=esMedicalDeduction  # field 9
  text  14  2 "10  Alimony and separate maintenance payments ................"
  field 14 68 $ 11 member=esOtherDeduction  # field 10
  text  15  2 "11  Total exemptions and deductions (lines 7, 9 and 10) ......"
  field 15 68 $ 11 ro member=esTotalDeductions  # field 11
  text  16  2 "12  Taxable income (line 3 minus line 11) ...................."
  field 16 68 $ 11 ro hi member=esTaxableIncome  # field 12
  text  17  2 "13  Tax on line 12 (Tax Rate Schedules) ......................"
  field 17 68 $ 11 ro member=esTax  # field 13
  text  18  2 "14  Credit for taxes paid to other jurisdictions ............."
  field 18 68 $ 11 member=esCredit  # field 14
  text  19  2 "15  Balance of tax (line 13 minus line 14) ..................."
  field 19 68 $ 11 ro member=esTaxAfterCredit  # field 15
  text  20  2 "16  New Jersey income tax expected to be withheld ............"
  field 20 68 $ 11 support=11 edit=16 member=esWithholding  # field 16 (F6)
  text  21  2 "17  1994 estimated tax (line 15 minus line 16) ..............."
  field 21 68 $ 11 ro hi member=estimatedTax  # field 17

screen 2  installments
  text   2  2 "{3*h1} 1994 ESTIMATED TAX INSTALLMENTS {42*h1}" style=emphasis
  text   4  2 "18  1993 overpayment credited to 1994 (line 41, NR line 31) .."
  field  4 68 $ 11 ro member=esOverpaymentCredit  # field 18
  text   5  2 "19  Balance of estimated tax (line 17 minus line 18) ........."
  field  5 68 $ 11 ro hi member=esBalance  # field 19
  text   6  6 "No estimated tax is due when line 19 is less than $100."
  text   8 36 "Installment"
  text   8 52 "Credit from"
  text   8 69 "Amount due"
  text   9  6 "Voucher and due date"
  text   9 38 "(line 17)"
  text   9 52 "overpayment"
  text   9 67 "with voucher"
  text  11  2 "20  1st  April 15, 1994 ......"
  text  11 33 "C"  # F9 may override the installment
  field 11 36 $ 11 member=installment1  # field 20
  field 11 52 $ 11 ro member=creditApplied1  # field 21
  field 11 68 $ 11 ro hi member=amountDue1  # field 22
  text  13  2 "21  2nd  June 15, 1994 ......."
  text  13 33 "C"  # F9 may override the installment
  field 13 36 $ 11 member=installment2  # field 23
  field 13 52 $ 11 ro member=creditApplied2  # field 24
  field 13 68 $ 11 ro hi member=amountDue2  # field 25
  text  15  2 "22  3rd  September 15, 1994 .."
  text  15 33 "C"  # F9 may override the installment
  field 15 36 $ 11 member=installment3  # field 26
  field 15 52 $ 11 ro member=creditApplied3  # field 27
  field 15 68 $ 11 ro hi member=amountDue3  # field 28
  text  17  2 "23  4th  January 15, 1995 ...."
  text  17 33 "C"  # F9 may override the installment
  field 17 36 $ 11 member=installment4  # field 29
  field 17 52 $ 11 ro member=creditApplied4  # field 30
  field 17 68 $ 11 ro hi member=amountDue4  # field 31
  text  19  6 "C: figured by the worksheet, a quarter each and the rest in the last one."
  text  20  6 "F9 turns the C into O: the installment then keeps the amount you type."
