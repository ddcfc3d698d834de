# The editing commands: their syntax errors, one object or all, secondary lists, the missing
# value they need, and a save whose reopened listing shows every edit in place.
fixture: edit_points.txt
--- stdin
delete points 1
open edit_points.txt
delete
delete foo 1
delete Points 1
delete points
delete points x
swap points 1
swap points 1 x
delete points 4 0
delete points 1 abc
delete points 1 -2
makemissing points 1
addmissing p 1
please delete points 1 5
delete points 9 2
demote spoints 1 1
demote p 2
swap pts 3 1 2
addmissing c 1
list object 1
set missing -999
makemissing curve 1 1
addmissing p 1 3
addmissing sp 2 2
addmissing sp 1 2
demote points 3 1 2
save as edited.txt
open edited.txt
y
list object 1 verbosely
list object 2 verbosely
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
  3 2-dimensional objects loaded from ./edit_points.txt.
 
   Points: 7 total. 1-3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Syntax error. See help for command syntax.

===============================================================================
Command: 
<BEL> ERROR: Object index out of range.

===============================================================================
Command: 
<BEL> ERROR: Object index out of range.

===============================================================================
Command: 
<BEL> ERROR: Object index out of range.

===============================================================================
Command: 
<BEL> ERROR: Missing-data string not set.

===============================================================================
Command: 
<BEL> ERROR: Missing-data string not set.

===============================================================================
Command: 
<BEL> I'm sorry. Object index 5 out of range: 1-3.

===============================================================================
Command: 
 Deleting primary point 9 in object 2...
<BEL> ERROR: Index 9 out of range: 1-3.

===============================================================================
Command: 
 Promoting secondary point 1 in object 1...

===============================================================================
Command: 
 Demoting primary point 2 in all objects...
<BEL> ERROR: Index 2 out of range: 1-1.

===============================================================================
Command: 
 Swapping primary points 3 and 1 in object 2...
<BEL> ERROR: Index 3 out of range: 1-2.

===============================================================================
Command: 
<BEL> ERROR: Missing-data string not set.

===============================================================================
Command: 
 Object 1:"a"
 
  Point1:"1"
  SecPt1:"2"
  Point2:"3"
  Point3:"s1"
  Curve1:"c1" 2 pts.
 SecCrv1:"e1" 1 pts.

===============================================================================
Command: 
 Missing-data string set to: -999

===============================================================================
Command: 
 Making primary curve 1 in object 1 missing...

===============================================================================
Command: 
 Adding missing point 1 in object 3...

===============================================================================
Command: 
 Adding missing secondary point 2 in object 2...

===============================================================================
Command: 
 Adding missing secondary point 1 in object 2...

===============================================================================
Command: 
 Demoting primary point 3 in object 2...
<BEL> ERROR: Index 3 out of range: 1-2.

===============================================================================
Command: 
 Data saved to ./edited.txt.

===============================================================================
Command: 
<BEL> QUESTION: Data exists. Replace? (y/n)   3 2-dimensional objects loaded from ./edited.txt.
 
   Points: 7 total. 2-3 per object.
   SecPts: 4 total. 0-3 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.

===============================================================================
Command: 
 Object 1:"a"
 
  Point1:"1"
           1.000,    1.000
  SecPt1:"2"
           2.000,    2.000
    Rem1: after two points
  Point2:"3"
           3.000,    3.000
  Point3:"s1"
           9.000,    9.000
  Curve1:"c1" 0 pts.
 SecCrv1:"e1" 1 pts.
           5.000,    5.000
             ...
           5.000,    5.000

===============================================================================
Command: 
 Object 2:"b"
 
  Point1:"1"
           1.000,    2.000
  SecPt1:""
        *MISSING*, *MISSING*
  SecPt2:"2"
           2.000,    3.000
  Point2:"3"
           3.000,    4.000
  SecPt3:""
        *MISSING*, *MISSING*

===============================================================================
Command: 
 Object 3:"c"
 
  Point1:""
        *MISSING*, *MISSING*
  Point2:"1"
           5.000,    5.000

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

