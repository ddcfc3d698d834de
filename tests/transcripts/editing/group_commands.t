# Group, label and ungroup on the command line: refused sizes and labels, the remainder
# group, labels with "*", and a failed regrouping that leaves the data ungrouped.
fixture: edit_points.txt
--- stdin
group 1
open edit_points.txt
label a
group 0 2
group 2x
group 2 2
group 1 1
label first * third
label "the first" * third fourth
label * "Group two"
ungroup
list groups
label x
group
group -3
list groups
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
<BEL> ERROR: Data are not grouped.

===============================================================================
Command: 
<BEL> ERROR: Invalid group size: 0

===============================================================================
Command: 
<BEL> ERROR: Invalid group size: 2x

===============================================================================
Command: 
<BEL> ERROR: Too many group objects.

===============================================================================
Command: 
 Grouped by number.

 g1:1: a

 g2:1: b

 g3:1: c

===============================================================================
Command: 
 Grouped by number.

 first: a

 g2:1: b

 third: c

===============================================================================
Command: 
<BEL> ERROR: More labels than groups.

===============================================================================
Command: 
 Grouped by number.

 first: a

 Group two: b

 third: c

===============================================================================
Command: 
 Objects have been ungrouped.

===============================================================================
Command: 
 Objects are ungrouped.


===============================================================================
Command: 
<BEL> ERROR: Data are not grouped.

===============================================================================
Command: 
 Grouped by number.

 g1:3: a, b, c

===============================================================================
Command: 
<BEL> ERROR: Invalid group size: -3

===============================================================================
Command: 
 Objects are ungrouped.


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

