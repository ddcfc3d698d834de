# Tidy tables: merged and grouped bee wings exported a row for each specimen and imported back
# (the groups become runs, texts such as 007 stay texts, the missing values stay missing); a
# table written by R with row names and a size column is refused until landmarks=N says which
# columns are coordinates.
fixture: merge_bees.txt
fixture: merge_bees.csv
fixture: csv_r_table.csv
--- session
[banner]
> open merge_bees.txt
  5 2-dimensional objects loaded from ./merge_bees.txt.
 
   Points: 10 total. 2 per object.
> merge merge_bees.csv
 5 of 5 objects matched a row of ./merge_bees.csv by column ID.
 Variables added: species (TEXT), wing length (DBL), code (TEXT).
 1 row has no object: line 6 (99).
 Missing values are written as NA.
> group 2
 Grouped by number.

 g1:2: 0 , 1 

 g2:3: 0 , 7 , Q12
> label "first batch" second
 Grouped by number.

 first batch: 0 , 1 

 second: 0 , 7 , Q12
> export csv bees.csv
 Data exported to csv file ./bees.csv.
> import csv bees.csv
<BEL> QUESTION: Data exists. Replace? (y/n) y
 Labels from column label; 2 groups from column group.
 2 2-dimensional landmarks from columns x1 to y2.
 Variables: species (TEXT), wing length (DBL), code (TEXT).
  5 2-dimensional objects loaded from ./bees.csv.
 
   Points: 10 total. 2 per object.
 UserVars: 15 total. 3 per object.
> list groups
 Grouped by the table's group column.

 first batch: 0 , 1 

 second: 0 , 7 , Q12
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
> import csv csv_r_table.csv
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> ERROR: No landmark columns in ./csv_r_table.csv: name them x1, y1[, z1], x2, ... or give landmarks=N [dim=3] to take the last N x dim numeric columns (they are size, age, a1, a2, b1, b2).
> import csv landmarks=2 csv_r_table.csv
<BEL> QUESTION: Data exists. Replace? (y/n) y
 Labels from column specimen; row numbers left out.
 2 2-dimensional landmarks from columns a1 to b2.
 Variables: size (DBL), age (DBL).
  2 2-dimensional objects loaded from ./csv_r_table.csv.
 
   Points: 4 total. 2 per object.
 UserVars: 4 total. 2 per object.
> list object 2 verbosely
 Object 2:"s2"
 
  Point1:""
           1.100,    1.200
  Point2:""
           1.300,    1.400
    Dbl1:"size"
          13.000
    Dbl2:"age"
           4.000
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file bees.csv
label,group,species,wing length,code,x1,y1,x2,y2
"0 ",first batch,Apis mellifera,9.250,"007",5184.000,363.000,5223.000,468.000
"1 ",first batch,Bombus; terrestris,8.500,"12",5117.000,572.000,5147.000,678.000
"0 ",second,Apis mellifera,9.250,"007",5155.000,984.000,5168.000,1095.000
"7 ",second,Apis mellifera,,,5001.000,333.000,5020.000,431.000
Q12,second,Apis cerana,7.750,"3",4990.000,350.000,5011.000,460.000
