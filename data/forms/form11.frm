# The supporting statement: supporting form 11, the items behind one amount line of any form.  The
# format is described in data/README.md.  The form's binder table binds field n to its member
# (member=): on each of the three pages the statement's heading, its total and its own title (the
# same three members on every page), then fifteen lines of a description and an amount, so the order
# is fixed.
#
# Layout: one page of fifteen lines per screen, numbered 1 to 45 over the pages, the descriptions at
# 6-35 and the amounts in the outer amount column (68-78).  The heading is written by the editor as
# the parent form's title, " Line " and the line code of the line the statement stands behind, and
# is display-only; so is the total, which the editor rewrites as each line is left and which the
# computation writes into that line.  The first 20 characters of the title describe the copy in the
# lists of copies.
#
# Every amount line may itself be itemised on a statement (F6); the line code of such a statement is
# the line's number, 1 to 45.  No line has a 'C'.
form 11


screen 1  lines 1 to 15
  text   2  2 "{3*h1} SUPPORTING STATEMENT  PAGE 1 OF 3 {40*h1}" style=emphasis
  text   3  3 "Statement for"
  field  3 28 A 41 ro hi member=statementTitle  # field 0
  text   4  3 "Title of this statement"
  field 21 68 $ 11 ro hi member=statementTotal  # field 1 (the total, under the lines)
  field  4 28 A 40 member=statementNote  # field 2
  text   5  6 "Description"
  text   5 73 "Amount"
  text   6  2 " 1"
  field  6  6 A 30 member=description  # field 3
  text   6 37 "..........................."
  field  6 68 $ 11 support=11 edit=1 member=amount  # field 4 (F6)
  text   7  2 " 2"
  field  7  6 A 30 member=description  # field 5
  text   7 37 "..........................."
  field  7 68 $ 11 support=11 edit=2 member=amount  # field 6 (F6)
  text   8  2 " 3"
  field  8  6 A 30 member=description  # field 7
  text   8 37 "..........................."
  field  8 68 $ 11 support=11 edit=3 member=amount  # field 8 (F6)
  text   9  2 " 4"
  field  9  6 A 30 member=description  # field 9
  text   9 37 "..........................."
  field  9 68 $ 11 support=11 edit=4 member=amount  # field 10 (F6)
  text  10  2 " 5"
  field 10  6 A 30 member=description  # field 11
  text  10 37 "..........................."
  field 10 68 $ 11 support=11 edit=5 member=amount  # field 12 (F6)
  text  11  2 " 6"
  field 11  6 A 30 member=description  # field 13
  text  11 37 "..........................."
  field 11 68 $ 11 support=11 edit=6 member=amount  # field 14 (F6)
  text  12  2 " 7"
  field 12  6 A 30 member=description  # field 15
  text  12 37 "..........................."
  field 12 68 $ 11 support=11 edit=7 member=amount  # field 16 (F6)
  text  13  2 " 8"
  field 13  6 A 30 member=description  # field 17
  text  13 37 "..........................."
  field 13 68 $ 11 support=11 edit=8 member=amount  # field 18 (F6)
  text  14  2 " 9"
  field 14  6 A 30 member=description  # field 19
  text  14 37 "..........................."
  field 14 68 $ 11 support=11 edit=9 member=amount  # field 20 (F6)
  text  15  2 "10"
  field 15  6 A 30 member=description  # field 21
  text  15 37 "..........................."
  field 15 68 $ 11 support=11 edit=10 member=amount  # field 22 (F6)
  text  16  2 "11"
  field 16  6 A 30 member=description  # field 23
  text  16 37 "..........................."
  field 16 68 $ 11 support=11 edit=11 member=amount  # field 24 (F6)
  text  17  2 "12"
  field 17  6 A 30 member=description  # field 25
  text  17 37 "..........................."
  field 17 68 $ 11 support=11 edit=12 member=amount  # field 26 (F6)
  text  18  2 "13"
  field 18  6 A 30 member=description  # field 27
  text  18 37 "..........................."
  field 18 68 $ 11 support=11 edit=13 member=amount  # field 28 (F6)
  text  19  2 "14"
  field 19  6 A 30 member=description  # field 29
  text  19 37 "..........................."
  field 19 68 $ 11 support=11 edit=14 member=amount  # field 30 (F6)
  text  20  2 "15"
  field 20  6 A 30 member=description  # field 31
  text  20 37 "..........................."
  field 20 68 $ 11 support=11 edit=15 member=amount  # field 32 (F6)
  text  21  2 "    Total of the statement (lines 1 to 45) ..................."

screen 2  lines 16 to 30
  text   2  2 "{3*h1} SUPPORTING STATEMENT  PAGE 2 OF 3 {40*h1}" style=emphasis
  text   3  3 "Statement for"
  field  3 28 A 41 ro hi member=statementTitle  # field 33
  text   4  3 "Title of this statement"
  field 21 68 $ 11 ro hi member=statementTotal  # field 34 (the total, under the lines)
  field  4 28 A 40 member=statementNote  # field 35
  text   5  6 "Description"
  text   5 73 "Amount"
  text   6  2 "16"
  field  6  6 A 30 member=description  # field 36
  text   6 37 "..........................."
  field  6 68 $ 11 support=11 edit=16 member=amount  # field 37 (F6)
  text   7  2 "17"
  field  7  6 A 30 member=description  # field 38
  text   7 37 "..........................."
  field  7 68 $ 11 support=11 edit=17 member=amount  # field 39 (F6)
  text   8  2 "18"
  field  8  6 A 30 member=description  # field 40
  text   8 37 "..........................."
  field  8 68 $ 11 support=11 edit=18 member=amount  # field 41 (F6)
  text   9  2 "19"
  field  9  6 A 30 member=description  # field 42
  text   9 37 "..........................."
  field  9 68 $ 11 support=11 edit=19 member=amount  # field 43 (F6)
  text  10  2 "20"
  field 10  6 A 30 member=description  # field 44
  text  10 37 "..........................."
  field 10 68 $ 11 support=11 edit=20 member=amount  # field 45 (F6)
  text  11  2 "21"
  field 11  6 A 30 member=description  # field 46
  text  11 37 "..........................."
  field 11 68 $ 11 support=11 edit=21 member=amount  # field 47 (F6)
  text  12  2 "22"
  field 12  6 A 30 member=description  # field 48
  text  12 37 "..........................."
  field 12 68 $ 11 support=11 edit=22 member=amount  # field 49 (F6)
  text  13  2 "23"
  field 13  6 A 30 member=description  # field 50
  text  13 37 "..........................."
  field 13 68 $ 11 support=11 edit=23 member=amount  # field 51 (F6)
  text  14  2 "24"
  field 14  6 A 30 member=description  # field 52
  text  14 37 "..........................."
  field 14 68 $ 11 support=11 edit=24 member=amount  # field 53 (F6)
  text  15  2 "25"
  field 15  6 A 30 member=description  # field 54
  text  15 37 "..........................."
  field 15 68 $ 11 support=11 edit=25 member=amount  # field 55 (F6)
  text  16  2 "26"
  field 16  6 A 30 member=description  # field 56
  text  16 37 "..........................."
  field 16 68 $ 11 support=11 edit=26 member=amount  # field 57 (F6)
  text  17  2 "27"
  field 17  6 A 30 member=description  # field 58
  text  17 37 "..........................."
  field 17 68 $ 11 support=11 edit=27 member=amount  # field 59 (F6)
  text  18  2 "28"
  field 18  6 A 30 member=description  # field 60
  text  18 37 "..........................."
  field 18 68 $ 11 support=11 edit=28 member=amount  # field 61 (F6)
  text  19  2 "29"
  field 19  6 A 30 member=description  # field 62
  text  19 37 "..........................."
  field 19 68 $ 11 support=11 edit=29 member=amount  # field 63 (F6)
  text  20  2 "30"
  field 20  6 A 30 member=description  # field 64
  text  20 37 "..........................."
  field 20 68 $ 11 support=11 edit=30 member=amount  # field 65 (F6)
  text  21  2 "    Total of the statement (lines 1 to 45) ..................."

screen 3  lines 31 to 45
  text   2  2 "{3*h1} SUPPORTING STATEMENT  PAGE 3 OF 3 {40*h1}" style=emphasis
  text   3  3 "Statement for"
  field  3 28 A 41 ro hi member=statementTitle  # field 66
  text   4  3 "Title of this statement"
  field 21 68 $ 11 ro hi member=statementTotal  # field 67 (the total, under the lines)
  field  4 28 A 40 member=statementNote  # field 68
  text   5  6 "Description"
  text   5 73 "Amount"
  text   6  2 "31"
  field  6  6 A 30 member=description  # field 69
  text   6 37 "..........................."
  field  6 68 $ 11 support=11 edit=31 member=amount  # field 70 (F6)
  text   7  2 "32"
  field  7  6 A 30 member=description  # field 71
  text   7 37 "..........................."
  field  7 68 $ 11 support=11 edit=32 member=amount  # field 72 (F6)
  text   8  2 "33"
  field  8  6 A 30 member=description  # field 73
  text   8 37 "..........................."
  field  8 68 $ 11 support=11 edit=33 member=amount  # field 74 (F6)
  text   9  2 "34"
  field  9  6 A 30 member=description  # field 75
  text   9 37 "..........................."
  field  9 68 $ 11 support=11 edit=34 member=amount  # field 76 (F6)
  text  10  2 "35"
  field 10  6 A 30 member=description  # field 77
  text  10 37 "..........................."
  field 10 68 $ 11 support=11 edit=35 member=amount  # field 78 (F6)
  text  11  2 "36"
  field 11  6 A 30 member=description  # field 79
  text  11 37 "..........................."
  field 11 68 $ 11 support=11 edit=36 member=amount  # field 80 (F6)
  text  12  2 "37"
  field 12  6 A 30 member=description  # field 81
  text  12 37 "..........................."
  field 12 68 $ 11 support=11 edit=37 member=amount  # field 82 (F6)
  text  13  2 "38"
  field 13  6 A 30 member=description  # field 83
  text  13 37 "..........................."
  field 13 68 $ 11 support=11 edit=38 member=amount  # field 84 (F6)
  text  14  2 "39"
  field 14  6 A 30 member=description  # field 85
  text  14 37 "..........................."
  field 14 68 $ 11 support=11 edit=39 member=amount  # field 86 (F6)
  text  15  2 "40"
  field 15  6 A 30 member=description  # field 87
  text  15 37 "..........................."
  field 15 68 $ 11 support=11 edit=40 member=amount  # field 88 (F6)
  text  16  2 "41"
  field 16  6 A 30 member=description  # field 89
  text  16 37 "..........................."
  field 16 68 $ 11 support=11 edit=41 member=amount  # field 90 (F6)
  text  17  2 "42"
  field 17  6 A 30 member=description  # field 91
  text  17 37 "..........................."
  field 17 68 $ 11 support=11 edit=42 member=amount  # field 92 (F6)
  text  18  2 "43"
  field 18  6 A 30 member=description  # field 93
  text  18 37 "..........................."
  field 18 68 $ 11 support=11 edit=43 member=amount  # field 94 (F6)
  text  19  2 "44"
  field 19  6 A 30 member=description  # field 95
  text  19 37 "..........................."
  field 19 68 $ 11 support=11 edit=44 member=amount  # field 96 (F6)
  text  20  2 "45"
  field 20  6 A 30 member=description  # field 97
  text  20 37 "..........................."
  field 20 68 $ 11 support=11 edit=45 member=amount  # field 98 (F6)
  text  21  2 "    Total of the statement (lines 1 to 45) ..................."
