# Import a TPS file (CR LF line ends, an NA landmark, a doubled IMAGE= key, an ID with a
# trailing blank, a scale for one specimen only, a chain-coded curve) and an NTSYS matrix. The
# one scale is applied only when asked (scale=apply): one sample stays in one unit. A
# faulty command line is refused before the loaded data are at stake; the imported data save
# and reopen with their missing point.
fixture: import_wings.tps
fixture: import_wings.nts
--- session
[banner]
> import
<BEL> ERROR: See 'help import' for command syntax.
> import wings.tps
<BEL> ERROR: See 'help import' for command syntax.
> import tps import_wings.tps
 SCALE on 1 of 2 specimens: no scale applied; coordinates are in the file's units
  2 2-dimensional objects loaded from ./import_wings.tps.
 
   Points: 6 total. 3 per object.
   Curves: 1 total. 0-1 per object.
   Images: 1 total. 0-1 per object.
> list object 1 verbosely
 Object 1:"W01"
 
  Point1:""
          10.000,   20.000
  Point2:""
          30.000,   40.000
  Point3:""
        *MISSING*, *MISSING*
  Image1:""
        c:\wings\w01.jpg (UNSUPPORTED)
        scale= 1.0000000000e+00
         xOff=   0.000
         yOff=   0.000
        theta=   0.000
> list object 2 verbosely
 Object 2:"W02"
 
  Point1:""
          12.000,   22.000
  Point2:""
          32.000,   42.000
  Point3:""
          52.000,   62.000
  Curve1:"" 3 pts.
           0.000,    0.000
             ...
           2.000,    1.000
> import tps scale=apply import_wings.tps
<BEL> QUESTION: Data exists. Replace? (y/n) y
 SCALE on 1 of 2 specimens: applied to that one only; the other 1 is in the file's units
  2 2-dimensional objects loaded from ./import_wings.tps.
 
   Points: 6 total. 3 per object.
   Curves: 1 total. 0-1 per object.
   Images: 1 total. 0-1 per object.
> list object 1 verbosely
 Object 1:"W01"
 
  Point1:""
           5.000,   10.000
  Point2:""
          15.000,   20.000
  Point3:""
        *MISSING*, *MISSING*
  Image1:""
        c:\wings\w01.jpg (UNSUPPORTED)
        scale= 5.0000000000e-01
         xOff=   0.000
         yOff=   0.000
        theta=   0.000
> import tps extra import_wings.tps
<BEL> ERROR: Unrecognized import parameter (extra).
> import ntsys import_wings.nts
<BEL> QUESTION: Data exists. Replace? (y/n) y
  2 2-dimensional objects loaded from ./import_wings.nts.
 
   Points: 4 total. 2 per object.
 UserVars: 2 total. 1 per object.
> list object 2 verbosely
 Object 2:"w2"
 
    Dbl1:""
           2.000
  Point1:""
          12.000,   22.000
  Point2:""
        *MISSING*, *MISSING*
> save
<BEL> ERROR: Use 'save as' or 'export' to save imported data.
> save as saved.txt
 Data saved to ./saved.txt.
> open saved.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
  2 2-dimensional objects loaded from ./saved.txt.
 
   Points: 4 total. 2 per object.
 UserVars: 2 total. 1 per object.
> list object 2 verbosely
 Object 2:"w2"
 
    Dbl1:""
           2.000
  Point1:""
          12.000,   22.000
  Point2:""
        *MISSING*, *MISSING*
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

