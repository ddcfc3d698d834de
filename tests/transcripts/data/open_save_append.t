# Open a file with embedded commands and a real image, save it elsewhere, append a file that
# carries commands of its own (they are not run); a failed append keeps the data loaded.
fixture: all_items_3d.txt
fixture: photo.bmp
fixture: wings.txt
fixture: broken.txt
--- session
[banner]
> open
<BEL> ERROR: File not specified and no data files open.
> open all_items_3d.txt
  3 3-dimensional objects loaded from ./all_items_3d.txt.
 
     Meas: 4 total. 1 angle. 1 triarea. 1 perimeter. 1 arc length.
   Points: 6 total. 0-3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
   Images: 2 total. 0-2 per object.
 UserVars: 2 total. 0-2 per object.

===============================================================================
Embedded CMD: rem run after load

> save as copy.txt
 Data saved to ./copy.txt.
> append wings.txt
<BEL> ERROR: Dimension change after first object around line 2.
 Current data retained.
> append all_items_3d.txt
 3 objects appended from ./all_items_3d.txt.
 1 embedded command of the appended file not run.

  6 3-dimensional objects loaded from multiple files.
 
     Meas: 8 total. 2 angles. 2 triareas. 2 perimeters. 2 arc lengths.
   Points: 12 total. 0-3 per object.
   SecPts: 2 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.
  SecCrvs: 2 total. 0-1 per object.
   Images: 4 total. 0-2 per object.
 UserVars: 4 total. 0-2 per object.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) y
 Data set closed.
> open broken.txt
<BEL> ERROR: Problem reading coordinate data around line 3.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

