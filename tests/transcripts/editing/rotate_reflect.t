# Rotation and reflection: refusals that leave the data alone, degrees and radians, the axis
# forms of reflect, and the coordinates after each step.
fixture: edit_points.txt
--- session
[banner]
> rotate 90
<BEL> ERROR: No data.
> rotate
<BEL> ERROR: Must specify angle(s).
> reflect x
<BEL> ERROR: No data.
> open edit_points.txt
  3 2-dimensional objects loaded from ./edit_points.txt.
 
   Points: 7 total. 1-3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
> rotate 1 2
<BEL> ERROR: Too many angles.
> rotate pi/
<BEL> ERROR: Invalid rotation angle - pi/
> rotate pi/0
<BEL> ERROR: Invalid rotation angle - pi/0
> list object 3 verbosely
 Object 3:"c"
 
  Point1:"1"
          5.000,    5.000
> set degrees on
 Reporting of angles in degrees set to ON.
> rotate 90
 Data rotated:  90 (degrees)
> list object 3 verbosely
 Object 3:"c"
 
  Point1:"1"
         -5.000,    5.000
> reflect Y
<BEL> ERROR: Invalid axis specification.
> reflect 0
<BEL> ERROR: Invalid axis specification.
> reflect z
<BEL> ERROR: Invalid axis specification.
> reflect x y
<BEL> ERROR: Invalid axis specification.
> reflect y
 Y-axis reflected.
> list object 3 verbosely
 Object 3:"c"
 
  Point1:"1"
         -5.000,   -5.000
> reflect 1
 Axis 1 reflected.
> set radians on
 Reporting of angles in radians set to ON.
> rotate -pi/2
 Data rotated:  -pi/2 (radians)
> list object 3 verbosely
 Object 3:"c"
 
  Point1:"1"
         -5.000,   -5.000
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

