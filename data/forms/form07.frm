# Schedule C, net income from rents, royalties, patents and copyrights: supporting form 7.  The
# format is described in data/README.md.  The form's binder table binds field n to its member
# (member=): ten rows of a description and four amounts (kept column by column in the record), the
# four column totals and the net income, so the order is fixed.
#
# Layout: line 1 as a table of ten sources, each with its net income or loss in the column of its
# kind (32-42, 44-54, 56-66, 68-78); line 2 the totals of the columns and line 3 their sum in the
# outer amount column.  Lines 2 and 3 are computed and display-only; line 3 (never below 0) goes to
# line 20a of the NJ-1040 and to the Schedule C line of the NJ-1040NR.  No line opens a supporting
# form, and none has a 'C': the computation overwrites every computed line.
form 7

screen 1  rents, royalties, patents and copyrights
  text   2  2 "{3*h1} SCHEDULE C  NET INCOME FROM RENTS AND ROYALTIES {26*h1}" style=emphasis
  text   3  2 "1  Kind and location of the"
  text   3 43 "Net income or (loss) from"
  text   4  5 "property or the source"
  text   4 38 "Rents"
  text   4 46 "Royalties"
  text   4 60 "Patents"
  text   4 69 "Copyrights"
  field  5  2 A 25 member=sourceDescription  # field 0
  field  5 32 $ 11 member=columnAmount1  # field 1
  field  5 44 $ 11 member=columnAmount2  # field 2
  field  5 56 $ 11 member=columnAmount3  # field 3
  field  5 68 $ 11 member=columnAmount4  # field 4
  field  6  2 A 25 member=sourceDescription  # field 5
  field  6 32 $ 11 member=columnAmount1  # field 6
  field  6 44 $ 11 member=columnAmount2  # field 7
  field  6 56 $ 11 member=columnAmount3  # field 8
  field  6 68 $ 11 member=columnAmount4  # field 9
  field  7  2 A 25 member=sourceDescription  # field 10
  field  7 32 $ 11 member=columnAmount1  # field 11
  field  7 44 $ 11 member=columnAmount2  # field 12
  field  7 56 $ 11 member=columnAmount3  # field 13
  field  7 68 $ 11 member=columnAmount4  # field 14
  field  8  2 A 25 member=sourceDescription  # field 15
  field  8 32 $ 11 member=columnAmount1  # field 16
  field  8 44 $ 11 member=columnAmount2  # field 17
  field  8 56 $ 11 member=columnAmount3  # field 18
  field  8 68 $ 11 member=columnAmount4  # field 19
  field  9  2 A 25 member=sourceDescription  # field 20
  field  9 32 $ 11 member=columnAmount1  # field 21
  field  9 44 $ 11 member=columnAmount2  # field 22
  field  9 56 $ 11 member=columnAmount3  # field 23
  field  9 68 $ 11 member=columnAmount4  # field 24
  field 10  2 A 25 member=sourceDescription  # field 25
  field 10 32 $ 11 member=columnAmount1  # field 26
  field 10 44 $ 11 member=columnAmount2  # field 27
  field 10 56 $ 11 member=columnAmount3  # field 28
  field 10 68 $ 11 member=columnAmount4  # field 29
  field 11  2 A 25 member=sourceDescription  # field 30
  field 11 32 $ 11 member=columnAmount1  # field 31
  field 11 44 $ 11 member=columnAmount2  # field 32
  field 11 56 $ 11 member=columnAmount3  # field 33
  field 11 68 $ 11 member=columnAmount4  # field 34
  field 12  2 A 25 member=sourceDescription  # field 35
  field 12 32 $ 11 member=columnAmount1  # field 36
  field 12 44 $ 11 member=columnAmount2  # field 37
  field 12 56 $ 11 member=columnAmount3  # field 38
  field 12 68 $ 11 member=columnAmount4  # field 39
  field 13  2 A 25 member=sourceDescription  # field 40
  field 13 32 $ 11 member=columnAmount1  # field 41
  field 13 44 $ 11 member=columnAmount2  # field 42
  field 13 56 $ 11 member=columnAmount3  # field 43
  field 13 68 $ 11 member=columnAmount4  # field 44
  field 14  2 A 25 member=sourceDescription  # field 45
  field 14 32 $ 11 member=columnAmount1  # field 46
  field 14 44 $ 11 member=columnAmount2  # field 47
  field 14 56 $ 11 member=columnAmount3  # field 48
  field 14 68 $ 11 member=columnAmount4  # field 49
  text  16  2 "2   Totals of the columns .."
  field 16 32 $ 11 ro member=columnTotal1  # field 50
  field 16 44 $ 11 ro member=columnTotal2  # field 51
  field 16 56 $ 11 ro member=columnTotal3  # field 52
  field 16 68 $ 11 ro member=columnTotal4  # field 53
  text  18  2 "3   Net income (the four totals of line 2; a loss is 0) ......"
  field 18 68 $ 11 ro hi member=netIncome  # field 54
  text  20  6 "Enter each source's income less its expenses, depreciation and depletion"
  text  21  6 "(a loss with a minus sign).  Line 3 goes to line 20a of the NJ-1040 and"
  text  22  6 "to line e of the NJ-1040NR."
