# The free-form statement: supporting form 12, an explanation attached to the return (F6 on the
# explanation line of either main form's header).  The format is described in data/README.md.  Its
# 36 lines of 70 characters are bound one after the other in the form's 2,556-byte record, which they
# fill.  Two screens of 18 lines; nothing is computed and no line opens a supporting form.
form 12


screen 1  lines 1 to 18
  text   2  2 "{3*h1} FREE-FORM STATEMENT  PAGE 1 OF 2 {41*h1}" style=emphasis
  text   3  3 "Your explanation, printed with the return as an attached statement."
  text   4  2 " 1"
  field  4  6 A 70 member=line  # field 0
  text   5  2 " 2"
  field  5  6 A 70 member=line  # field 1
  text   6  2 " 3"
  field  6  6 A 70 member=line  # field 2
  text   7  2 " 4"
  field  7  6 A 70 member=line  # field 3
  text   8  2 " 5"
  field  8  6 A 70 member=line  # field 4
  text   9  2 " 6"
  field  9  6 A 70 member=line  # field 5
  text  10  2 " 7"
  field 10  6 A 70 member=line  # field 6
  text  11  2 " 8"
  field 11  6 A 70 member=line  # field 7
  text  12  2 " 9"
  field 12  6 A 70 member=line  # field 8
  text  13  2 "10"
  field 13  6 A 70 member=line  # field 9
  text  14  2 "11"
  field 14  6 A 70 member=line  # field 10
  text  15  2 "12"
  field 15  6 A 70 member=line  # field 11
  text  16  2 "13"
  field 16  6 A 70 member=line  # field 12
  text  17  2 "14"
  field 17  6 A 70 member=line  # field 13
  text  18  2 "15"
  field 18  6 A 70 member=line  # field 14
  text  19  2 "16"
  field 19  6 A 70 member=line  # field 15
  text  20  2 "17"
  field 20  6 A 70 member=line  # field 16
  text  21  2 "18"
  field 21  6 A 70 member=line  # field 17

screen 2  lines 19 to 36
  text   2  2 "{3*h1} FREE-FORM STATEMENT  PAGE 2 OF 2 {41*h1}" style=emphasis
  text   3  3 "Continued from page 1."
  text   4  2 "19"
  field  4  6 A 70 member=line  # field 18
  text   5  2 "20"
  field  5  6 A 70 member=line  # field 19
  text   6  2 "21"
  field  6  6 A 70 member=line  # field 20
  text   7  2 "22"
  field  7  6 A 70 member=line  # field 21
  text   8  2 "23"
  field  8  6 A 70 member=line  # field 22
  text   9  2 "24"
  field  9  6 A 70 member=line  # field 23
  text  10  2 "25"
  field 10  6 A 70 member=line  # field 24
  text  11  2 "26"
  field 11  6 A 70 member=line  # field 25
  text  12  2 "27"
  field 12  6 A 70 member=line  # field 26
  text  13  2 "28"
  field 13  6 A 70 member=line  # field 27
  text  14  2 "29"
  field 14  6 A 70 member=line  # field 28
  text  15  2 "30"
  field 15  6 A 70 member=line  # field 29
  text  16  2 "31"
  field 16  6 A 70 member=line  # field 30
  text  17  2 "32"
  field 17  6 A 70 member=line  # field 31
  text  18  2 "33"
  field 18  6 A 70 member=line  # field 32
  text  19  2 "34"
  field 19  6 A 70 member=line  # field 33
  text  20  2 "35"
  field 20  6 A 70 member=line  # field 34
  text  21  2 "36"
  field 21  6 A 70 member=line  # field 35
