# Import a TPS file (CR LF line ends, an NA landmark, a doubled IMAGE= key, an ID with a
# trailing blank, a scale for one specimen only, a chain-coded curve) and an NTSYS matrix; a
# faulty command line is refused before the loaded data are at stake; the imported data save
# and reopen with their missing point.
fixture: import_wings.tps
fixture: import_wings.nts
--- stdin
import
import wings.tps
import tps import_wings.tps
list object 1 verbosely
list object 2 verbosely
import tps extra import_wings.tps
import ntsys import_wings.nts
y
list object 2 verbosely
save
save as saved.txt
open saved.txt
y
list object 2 verbosely
quit
y
--- stdout













  TALVEX: geometric morphometrics of landmarks and outlines
  ---------------------------------------------------------------
  Developed by: the Talvex developers
                Procrustes superimposition, elliptic Fourier analysis,
                permutation tests of shape differences and estimation
                of missing landmarks, for researchers of biological form.
                Type 'help' for help and 'list commands' for commands.
                -----------------------
                (revision 1.0, December 2026)


===============================================================================
Command: 
<BEL> ERROR: See 'help import' for command syntax.

===============================================================================
Command: 
<BEL> ERROR: See 'help import' for command syntax.

===============================================================================
Command: 
  2 2-dimensional objects loaded from ./import_wings.tps.
 
   Points: 6 total. 3 per object.
   Curves: 1 total. 0-1 per object.
   Images: 1 total. 0-1 per object.

===============================================================================
Command: 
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

===============================================================================
Command: 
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

===============================================================================
Command: 
<BEL> ERROR: Unrecognized import parameter (extra).

===============================================================================
Command: 
<BEL> QUESTION: Data exists. Replace? (y/n)   2 2-dimensional objects loaded from ./import_wings.nts.
 
   Points: 4 total. 2 per object.
 UserVars: 2 total. 1 per object.

===============================================================================
Command: 
 Object 2:"w2"
 
    Dbl1:""
           2.000
  Point1:""
          12.000,   22.000
  Point2:""
        *MISSING*, *MISSING*

===============================================================================
Command: 
<BEL> ERROR: Use 'save as' or 'export' to save imported data.

===============================================================================
Command: 
 Data saved to ./saved.txt.

===============================================================================
Command: 
<BEL> QUESTION: Data exists. Replace? (y/n)   2 2-dimensional objects loaded from ./saved.txt.
 
   Points: 4 total. 2 per object.
 UserVars: 2 total. 1 per object.

===============================================================================
Command: 
 Object 2:"w2"
 
    Dbl1:""
           2.000
  Point1:""
          12.000,   22.000
  Point2:""
        *MISSING*, *MISSING*

===============================================================================
Command: 
<BEL> QUESTION: Data exists! Quit anyway? (y/n) 
===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

