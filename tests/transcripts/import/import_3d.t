# Import 3-D landmark files: a Morphologika file with label values, groups, a wireframe and a
# section the program has no use for; markup files by a pattern, in name order, the RAS ones
# converted to LPS with a note; a faulty file among several leaves the loaded data as they were.
fixture: skulls.morphologika.txt
fixture: ant01.fcsv
fixture: ant02.fcsv
fixture: ant03.mrk.json
--- session
[banner]
> import morphologika skulls.morphologika.txt
 Note: the section [polygons] (line 40) was not read.
  3 3-dimensional objects loaded from ./skulls.morphologika.txt.
 
   Points: 12 total. 4 per object.
 UserVars: 9 total. 3 per object.
> list object 2 verbosely
 Object 2:"sk02"
 
  Point1:""
           1.000,    1.000,    1.000
  Point2:""
          11.000,    1.000,    1.000
  Point3:""
        *MISSING*, *MISSING*, *MISSING*
  Point4:""
           1.000,    6.000,    3.000
   Text1:"sex"
        M
   Text2:"site"
        *MISSING*
   Text3:"groups"
        adult
> list links
 3 links currently loaded:
 
 1-2,1-4,2-3
> import fcsv ant*.fcsv
<BEL> QUESTION: Data exists. Replace? (y/n) y
 Note: 1 file in RAS coordinates converted to LPS (x and y negated): ant02.
  2 3-dimensional objects loaded from ./ant*.fcsv.
 
   Points: 6 total. 3 per object.
> list object 2 verbosely
 Object 2:"ant02"
 
  Point1:"nasion"
         -12.500,   30.250,    7.000
  Point2:"bregma"
        *MISSING*, *MISSING*, *MISSING*
  Point3:"lambda"
           4.750,   -8.000,   12.500
> import fcsv ant01.fcsv ant03.mrk.json
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> ERROR: ./ant03.mrk.json, line 1: 1 field, too few for the x column (field 2).
> list objects
  2 3-dimensional objects loaded from ./ant*.fcsv.

 Obj1:"ant01"
 Obj2:"ant02"
> import mrk ant03.mrk.json
<BEL> QUESTION: Data exists. Replace? (y/n) y
 Note: ant03 holds 2 markups; the first point list (markup 2) was read.
 Note: 1 file in RAS coordinates converted to LPS (x and y negated): ant03.
  1 3-dimensional object loaded from ./ant03.mrk.json.
 
   Points: 3 total. 3 per object.
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

