# Rotation and reflection: refusals that leave the data alone, degrees and radians, the axis
# forms of reflect, and the coordinates after each step.
fixture: edit_points.txt
--- stdin
rotate 90
rotate
reflect x
open edit_points.txt
rotate 1 2
rotate pi/
rotate pi/0
list object 3 verbosely
set degrees on
rotate 90
list object 3 verbosely
reflect Y
reflect 0
reflect z
reflect x y
reflect y
list object 3 verbosely
reflect 1
set radians on
rotate -pi/2
list object 3 verbosely
x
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
<BEL> ERROR: No data.

===============================================================================
Command: 
<BEL> ERROR: Must specify angle(s).

===============================================================================
Command: 
<BEL> ERROR: No data.

===============================================================================
Command: 
  3 2-dimensional objects loaded from ./edit_points.txt.
 
   Points: 7 total. 1-3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.

===============================================================================
Command: 
<BEL> ERROR: Too many angles.

===============================================================================
Command: 
<BEL> ERROR: Invalid rotation angle - pi/

===============================================================================
Command: 
<BEL> ERROR: Invalid rotation angle - pi/0

===============================================================================
Command: 
 Object 3:"c"
 
  Point1:"1"
          5.000,    5.000

===============================================================================
Command: 
 Reporting of angles in degrees set to ON.

===============================================================================
Command: 
 Data rotated:  90 (degrees)

===============================================================================
Command: 
 Object 3:"c"
 
  Point1:"1"
         -5.000,    5.000

===============================================================================
Command: 
<BEL> ERROR: Invalid axis specification.

===============================================================================
Command: 
<BEL> ERROR: Invalid axis specification.

===============================================================================
Command: 
<BEL> ERROR: Invalid axis specification.

===============================================================================
Command: 
<BEL> ERROR: Invalid axis specification.

===============================================================================
Command: 
 Y-axis reflected.

===============================================================================
Command: 
 Object 3:"c"
 
  Point1:"1"
         -5.000,   -5.000

===============================================================================
Command: 
 Axis 1 reflected.

===============================================================================
Command: 
 Reporting of angles in radians set to ON.

===============================================================================
Command: 
 Data rotated:  -pi/2 (radians)

===============================================================================
Command: 
 Object 3:"c"
 
  Point1:"1"
         -5.000,   -5.000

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

