# A specimen table joined to bee wings by their IDs: the table has a byte-order mark, CR LF line
# ends, semicolons with decimal commas and a quoted field; the IDs of the objects end in a blank
# and one of them labels two objects; a key differs in letter case; one row has no object.
# The merged variables save and read back; a second merge, a table with a duplicate key and a
# missing key column are refused and change nothing.
fixture: merge_bees.txt
fixture: merge_bees.csv
fixture: merge_dup_key.csv
--- session
[banner]
> open merge_bees.txt
  5 2-dimensional objects loaded from ./merge_bees.txt.
 
   Points: 10 total. 2 per object.
> merge
<BEL> ERROR: merge needs a table file: merge FILE [key=COLUMN]. See 'help merge'.
> merge merge_bees.csv key=species_id
<BEL> ERROR: No column named species_id in ./merge_bees.csv; its columns are ID, species, wing length, code.
> merge merge_dup_key.csv
<BEL> ERROR: Lines 2 and 4 of ./merge_dup_key.csv have the same key 0: each key may stand in one row only.
> merge merge_bees.csv
 5 of 5 objects matched a row of ./merge_bees.csv by column ID.
 Variables added: species (TEXT), wing length (DBL), code (TEXT).
 1 row has no object: line 6 (99).
 Missing values are written as NA.
> list object 2 verbosely
 Object 2:"1 "
 
  Point1:""
        5117.000,  572.000
  Point2:""
        5147.000,  678.000
   Text1:"species"
        Bombus; terrestris
    Dbl2:"wing length"
           8.500
   Text3:"code"
        12
> list object 4 verbosely
 Object 4:"7 "
 
  Point1:""
        5001.000,  333.000
  Point2:""
        5020.000,  431.000
   Text1:"species"
        Apis mellifera
    Dbl2:"wing length"
        *MISSING*
   Text3:"code"
        *MISSING*
> merge merge_bees.csv
<BEL> ERROR: The objects already have a variable named species: rename column species of ./merge_bees.csv or leave it out.
> save as merged.txt
 Data saved to ./merged.txt.
> open merged.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
  5 2-dimensional objects loaded from ./merged.txt.
 
   Points: 10 total. 2 per object.
 UserVars: 15 total. 3 per object.
> list object 3 verbosely
 Object 3:"0 "
 
  Point1:""
        5155.000,  984.000
  Point2:""
        5168.000, 1095.000
   Text1:"species"
        Apis mellifera
    Dbl2:"wing length"
           9.250
   Text3:"code"
        007
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

