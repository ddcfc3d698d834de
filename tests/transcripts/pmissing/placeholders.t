# A placeholder object whose every landmark is missing (as in published foraminifera files)
# cannot be estimated: the imputation is refused before any work, naming the object and the
# way out, and the batch goes on with the next command.
fixture: pmissing_placeholder.txt
--- session
[banner]
> open pmissing_placeholder.txt
  4 2-dimensional objects loaded from ./pmissing_placeholder.txt.
 
   Points: 16 total. 4 per object.
> pmissing impute
<BEL> ERROR: 1 object has no landmark with coordinates, so nothing to estimate from: Object 3 (slide 3). Remove it with 'delete objects empty', then run pmissing impute again.
> list object 2 verbosely
 Object 2:"q2"
 
  Point1:"1"
        *MISSING*, *MISSING*
  Point2:"2"
           5.000,    1.000
  Point3:"3"
           5.000,    3.000
  Point4:"4"
           1.000,    3.000
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) ^D
> ^D

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

