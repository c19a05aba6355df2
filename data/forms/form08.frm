# The homestead rebate worksheet for homeowners and tenants: supporting form 8 (NJ-1040 only).  The
# format is described in data/README.md.  The form's binder table binds field n to its member
# (member=): three owner rows (the first with one field more), the owner totals, three landlords, three
# tenant rows (the first with one field more), the tenant totals and three persons who shared the
# homestead, so the order is fixed.
#
# Layout: screen 1 the homeowner's table, screen 2 the tenant's.  A homestead's share of the taxes is
# the percentage times the taxes (the second percentage, when given, replaces the first); a rental's
# share is the rent divided by the tenants who shared it.  The shares, the totals and their days are
# computed and display-only; the totals go to lines H4 and H5 of the return's homestead screen.  The
# persons who shared the homestead take the social security number check (SSN).  No line opens a
# supporting form, and none has a 'C': the computation overwrites every computed line.
form 8

screen 1  homeowners
  text   2  2 "{3*h1} HOMESTEAD REBATE WORKSHEET  HOMEOWNERS {35*h1}" style=emphasis
  text   3  3 "Each home in New Jersey you owned and lived in as your main home in 1993:"
  text   5 30 "Days"
  text   5 37 "%"
  text   5 42 "%"
  text   5 46 "Property"
  text   5 60 "Your"
  text   5 65 "Owned"
  text   5 76 "Units"
  text   6  2 "Address of the homestead"
  text   6 29 "owned"
  text   6 36 "own"
  text   6 41 "adj"
  text   6 49 "taxes"
  text   6 59 "share"
  text   6 65 "from"
  text   6 71 "to"
  field  7  2 A 28 member=ownerProperty  # field 0
  field  7 31 I  3 member=ownerDays  # field 1
  field  7 36 N  3 member=firstPercent  # field 2
  field  7 41 N  3 member=secondPercent  # field 3
  field  7 45 $  9 member=propertyTax  # field 4
  field  7 55 $  9 ro member=ownerShare  # field 5
  field  7 65 A  5 member=ownerFrom  # field 6
  field  7 71 A  5 member=ownerTo  # field 7
  field  7 78 I  2 member=ownerRowCount  # field 8
  field  8  2 A 28 member=ownerProperty  # field 9
  field  8 31 I  3 member=ownerDays  # field 10
  field  8 36 N  3 member=firstPercent  # field 11
  field  8 41 N  3 member=secondPercent  # field 12
  field  8 45 $  9 member=propertyTax  # field 13
  field  8 55 $  9 ro member=ownerShare  # field 14
  field  8 65 A  5 member=ownerFrom  # field 15
  field  8 71 A  5 member=ownerTo  # field 16
  field  9  2 A 28 member=ownerProperty  # field 17
  field  9 31 I  3 member=ownerDays  # field 18
  field  9 36 N  3 member=firstPercent  # field 19
  field  9 41 N  3 member=secondPercent  # field 20
  field  9 45 $  9 member=propertyTax  # field 21
  field  9 55 $  9 ro member=ownerShare  # field 22
  field  9 65 A  5 member=ownerFrom  # field 23
  field  9 71 A  5 member=ownerTo  # field 24
  text  11  2 "Totals (to line H4) ......."
  field 11 31 I  3 ro member=ownerDaysTotal  # field 25
  field 11 45 $  9 ro member=propertyTaxTotal8  # field 26
  field 11 55 $  9 ro hi member=ownerShareTotal  # field 27
  text  13  3 "Days: the days of 1993 you owned the home and lived in it (365 at most)."
  text  14  3 "% own: your share of the ownership, 100 when the home is all yours."
  text  15  3 "% adj: the share of the taxes to count instead, when it is not your share of"
  text  16  3 "the ownership (a home partly rented out or used for business, for instance)."
  text  17  3 "Your share is the percentage times the property taxes paid for 1993."
  text  18  3 "Period owned: the first and last day, as MM-DD.  Units: the number of"
  text  19  3 "dwelling units in the building of the first line."

screen 2  tenants
  text   2  2 "{3*h1} HOMESTEAD REBATE WORKSHEET  TENANTS {38*h1}" style=emphasis
  text   3  5 "Name and address of the landlord"
  text   3 43 "Landlord's ID"
  text   4  2 "1"
  field  4  5 A 35 member=landlordName  # field 28
  field  4 43 A 11 member=landlordId  # field 29
  text   5  2 "2"
  field  5  5 A 35 member=landlordName  # field 30
  field  5 43 A 11 member=landlordId  # field 31
  text   6  2 "3"
  field  6  5 A 35 member=landlordName  # field 32
  field  6 43 A 11 member=landlordId  # field 33
  text   8  3 "Each home in New Jersey you rented and lived in as your main home in 1993:"
  text   9 30 "Days"
  text   9 35 "Tenants"
  text   9 44 "Rent paid"
  text   9 63 "Your"
  text   9 69 "Units"
  text  10  2 "Address of the home"
  text  10 28 "rented"
  text  10 35 "sharing"
  text  10 46 "in 1993"
  text  10 62 "share"
  field 11  2 A 28 member=rentedProperty  # field 34
  field 11 31 I  3 member=tenantDays8  # field 35
  field 11 37 I  2 member=tenantCount  # field 36
  field 11 42 $ 11 member=rent  # field 37
  field 11 56 $ 11 ro member=rentShare  # field 38
  field 11 71 I  2 member=tenantRowCount  # field 39
  field 12  2 A 28 member=rentedProperty  # field 40
  field 12 31 I  3 member=tenantDays8  # field 41
  field 12 37 I  2 member=tenantCount  # field 42
  field 12 42 $ 11 member=rent  # field 43
  field 12 56 $ 11 ro member=rentShare  # field 44
  field 13  2 A 28 member=rentedProperty  # field 45
  field 13 31 I  3 member=tenantDays8  # field 46
  field 13 37 I  2 member=tenantCount  # field 47
  field 13 42 $ 11 member=rent  # field 48
  field 13 56 $ 11 ro member=rentShare  # field 49
  text  14  2 "Totals (to line H5) ......."
  field 14 31 I  3 ro member=tenantDaysTotal  # field 50
  field 14 42 $ 11 ro member=rentTotal8  # field 51
  field 14 56 $ 11 ro hi member=rentShareTotal  # field 52
  text  15  3 "Your share is the rent divided by the tenants who shared it, you included."
  text  17  3 "Others who shared the homestead or its rent with you in 1993:"
  text  18  5 "Name"
  text  18 43 "Social security no."
  text  19  2 "1"
  field 19  5 A 35 member=sharerName  # field 53
  field 19 43 A 11 edit=SSN member=sharerId  # field 54
  text  20  2 "2"
  field 20  5 A 35 member=sharerName  # field 55
  field 20 43 A 11 edit=SSN member=sharerId  # field 56
  text  21  2 "3"
  field 21  5 A 35 member=sharerName  # field 57
  field 21 43 A 11 edit=SSN member=sharerId  # field 58
