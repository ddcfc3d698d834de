# Append assembles one data set from several files: counts, the plural rule, the summary's
# "multiple files.", a plain save back to the opened file (cancelled), and close's question.
fixture: wings.txt
fixture: one_wing.txt
--- session
[banner]
> append wings.txt
<BEL> ERROR: No data.
> open wings.txt
  3 2-dimensional objects loaded from ./wings.txt.
 
     Meas: 3 total. 1 distance. 1 angle. 1 area.
   Points: 9 total. 3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
   Images: 1 total. 0-1 per object.
 UserVars: 12 total. 4 per object.
> append wings.txt
 3 objects appended from ./wings.txt.

  6 2-dimensional objects loaded from multiple files.
 
     Meas: 6 total. 2 distances. 2 angles. 2 areas.
   Points: 18 total. 3 per object.
   SecPts: 2 total. 0-1 per object.
   Curves: 4 total. 0-1 per object.
  SecCrvs: 2 total. 0-1 per object.
   Images: 2 total. 0-1 per object.
 UserVars: 24 total. 4 per object.
> append one_wing.txt
 1 object appended from ./one_wing.txt.
 1 embedded command of the appended file not run.

  7 2-dimensional objects loaded from multiple files.
 
     Meas: 6 total. 2 distances. 2 angles. 2 areas.
   Points: 21 total. 3 per object.
   SecPts: 2 total. 0-1 per object.
   Curves: 4 total. 0-1 per object.
  SecCrvs: 2 total. 0-1 per object.
   Images: 2 total. 0-1 per object.
 UserVars: 24 total. 0-4 per object.
> save
<BEL><BEL> QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c) c
 Operation cancelled.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) n
 Current data retained.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) y
 Data set closed.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

