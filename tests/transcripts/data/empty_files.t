# An empty or comment-only file is an error, whether opened or imported, and the data loaded
# before stay as they were.
fixture: wings.txt
fixture: empty.txt
fixture: comments_only.txt
--- session
[banner]
> set asktoreplace off
 Ask to replace set to OFF.
> open wings.txt
  3 2-dimensional objects loaded from ./wings.txt.
 
     Meas: 3 total. 1 distance. 1 angle. 1 area.
   Points: 9 total. 3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
   Images: 1 total. 0-1 per object.
 UserVars: 12 total. 4 per object.
> open empty.txt
<BEL> ERROR: No objects in ./empty.txt: the file is empty or holds only comments. The loaded data are kept.
> open comments_only.txt
<BEL> ERROR: No objects in ./comments_only.txt: the file is empty or holds only comments. The loaded data are kept.
> import tps empty.txt
<BEL> ERROR: No objects in ./empty.txt: the file is empty or holds only comments. The loaded data are kept.
> import tps comments_only.txt
<BEL> ERROR: No objects in ./comments_only.txt: the file is empty or holds only comments. The loaded data are kept.
> list data
  3 2-dimensional objects loaded from ./wings.txt.
 
     Meas: 3 total. 1 distance. 1 angle. 1 area.
   Points: 9 total. 3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
   Images: 1 total. 0-1 per object.
 UserVars: 12 total. 4 per object.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

