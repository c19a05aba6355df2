# Schedule B, net gains or income from the disposition of property: supporting form 6.  The format is
# described in data/README.md.  The form's binder table binds field n to its member (member=): ten
# rows of six fields (kept column by column in the record), then the three lines below them, so the
# order is fixed.
#
# Layout: the ten dispositions of line 1 as a table with the columns (a) to (f), the amounts at
# 47-56, 58-67 and 69-78; then lines 2 to 4 in the outer amount column (68-78) of the main forms.
# Column (f) and line 4 are computed and display-only; line 4 (never below 0) goes to line 17 of
# the NJ-1040, while the NJ-1040NR takes the total of column (f) and lines 2 and 3.  The dates take
# the date check (MDY; a text such as VARIOUS is accepted).  Lines 2 and 3 may be itemised on
# supporting statements (F6, line codes "2" and "3").  No line has a 'C': the computation
# overwrites every computed line.
form 6

screen 1  dispositions of property
  text   2  2 "{3*h1} SCHEDULE B  NET GAINS FROM DISPOSITION OF PROPERTY {23*h1}" style=emphasis
  text   3  2 "1  (a) Kind of property"
  text   3 28 "(b) Date"
  text   3 37 "(c) Date"
  text   3 48 "(d) Gross"
  text   3 60 "(e) Cost"
  text   3 71 "(f) Gain"
  text   4  6 "and description"
  text   4 28 "acquired"
  text   4 37 "sold"
  text   4 46 "sales price"
  text   4 60 "or basis"
  text   4 70 "or (loss)"
  field  5  2 A 25 member=propertyDescription  # field 0
  field  5 28 A  8 edit=MDY member=dateAcquired  # field 1
  field  5 37 A  8 edit=MDY member=dateSold  # field 2
  field  5 47 $ 10 member=salesPrice  # field 3
  field  5 58 $ 10 member=costBasis  # field 4
  field  5 69 $ 10 ro member=rowGain  # field 5
  field  6  2 A 25 member=propertyDescription  # field 6
  field  6 28 A  8 edit=MDY member=dateAcquired  # field 7
  field  6 37 A  8 edit=MDY member=dateSold  # field 8
  field  6 47 $ 10 member=salesPrice  # field 9
  field  6 58 $ 10 member=costBasis  # field 10
  field  6 69 $ 10 ro member=rowGain  # field 11
  field  7  2 A 25 member=propertyDescription  # field 12
  field  7 28 A  8 edit=MDY member=dateAcquired  # field 13
  field  7 37 A  8 edit=MDY member=dateSold  # field 14
  field  7 47 $ 10 member=salesPrice  # field 15
  field  7 58 $ 10 member=costBasis  # field 16
  field  7 69 $ 10 ro member=rowGain  # field 17
  field  8  2 A 25 member=propertyDescription  # field 18
  field  8 28 A  8 edit=MDY member=dateAcquired  # field 19
  field  8 37 A  8 edit=MDY member=dateSold  # field 20
  field  8 47 $ 10 member=salesPrice  # field 21
  field  8 58 $ 10 member=costBasis  # field 22
  field  8 69 $ 10 ro member=rowGain  # field 23
  field  9  2 A 25 member=propertyDescription  # field 24
  field  9 28 A  8 edit=MDY member=dateAcquired  # field 25
  field  9 37 A  8 edit=MDY member=dateSold  # field 26
  field  9 47 $ 10 member=salesPrice  # field 27
  field  9 58 $ 10 member=costBasis  # field 28
  field  9 69 $ 10 ro member=rowGain  # field 29
  field 10  2 A 25 member=propertyDescription  # field 30
  field 10 28 A  8 edit=MDY member=dateAcquired  # field 31
  field 10 37 A  8 edit=MDY member=dateSold  # field 32
  field 10 47 $ 10 member=salesPrice  # field 33
  field 10 58 $ 10 member=costBasis  # field 34
  field 10 69 $ 10 ro member=rowGain  # field 35
  field 11  2 A 25 member=propertyDescription  # field 36
  field 11 28 A  8 edit=MDY member=dateAcquired  # field 37
  field 11 37 A  8 edit=MDY member=dateSold  # field 38
  field 11 47 $ 10 member=salesPrice  # field 39
  field 11 58 $ 10 member=costBasis  # field 40
  field 11 69 $ 10 ro member=rowGain  # field 41
  field 12  2 A 25 member=propertyDescription  # field 42
  field 12 28 A  8 edit=MDY member=dateAcquired  # field 43
  field 12 37 A  8 edit=MDY member=dateSold  # field 44
  field 12 47 $ 10 member=salesPrice  # field 45
  field 12 58 $ 10 member=costBasis  # field 46
  field 12 69 $ 10 ro member=rowGain  # field 47
  field 13  2 A 25 member=propertyDescription  # field 48
  field 13 28 A  8 edit=MDY member=dateAcquired  # field 49
  field 13 37 A  8 edit=MDY member=dateSold  # field 50
  field 13 47 $ 10 member=salesPrice  # field 51
  field 13 58 $ 10 member=costBasis  # field 52
  field 13 69 $ 10 ro member=rowGain  # field 53
  field 14  2 A 25 member=propertyDescription  # field 54
  field 14 28 A  8 edit=MDY member=dateAcquired  # field 55
  field 14 37 A  8 edit=MDY member=dateSold  # field 56
  field 14 47 $ 10 member=salesPrice  # field 57
  field 14 58 $ 10 member=costBasis  # field 58
  field 14 69 $ 10 ro member=rowGain  # field 59
  text  16  2 "2   Capital gain distributions ..............................."
  field 16 68 $ 11 support=11 edit=2 member=extraGain1  # field 60 (F6)
  text  17  2 "3   Other net gains (see instructions) ......................."
  field 17 68 $ 11 support=11 edit=3 member=extraGain2  # field 61 (F6)
  text  18  2 "4   Net gains (column (f) and lines 2 and 3; a loss is 0) ...."
  field 18 68 $ 11 ro hi member=netGain  # field 62
  text  20  6 "Column (f) is (d) minus (e).  Line 4 goes to line 17 of the NJ-1040; the"
  text  21  6 "NJ-1040NR adds column (f) and lines 2 and 3 in its New Jersey column."
