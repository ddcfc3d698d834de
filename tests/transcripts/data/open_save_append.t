# Open a file with embedded commands and a real image, save it elsewhere, append a file that
# carries commands of its own (they are not run); a failed append keeps the data loaded.
fixture: all_items_3d.txt
fixture: photo.bmp
fixture: wings.txt
fixture: broken.txt
--- stdin
open
open all_items_3d.txt
save as copy.txt
append wings.txt
append all_items_3d.txt
close
y
open broken.txt
quit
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
<BEL> ERROR: File not specified and no data files open.

===============================================================================
Command: 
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


===============================================================================
Command: 
 Data saved to ./copy.txt.

===============================================================================
Command: 
<BEL> ERROR: Dimension change after first object around line 2.
 Current data retained.

===============================================================================
Command: 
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

===============================================================================
Command: 
<BEL> QUESTION: Close! Are you sure? (y/n)  Data set closed.

===============================================================================
Command: 
<BEL> ERROR: Problem reading coordinate data around line 3.

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

