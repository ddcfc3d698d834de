# Group, label and ungroup on the command line: refused sizes and labels, the remainder
# group, labels with "*", and a failed regrouping that leaves the data ungrouped.
fixture: edit_points.txt
--- session
[banner]
> group 1
<BEL> ERROR: No data.
> open edit_points.txt
  3 2-dimensional objects loaded from ./edit_points.txt.
 
   Points: 7 total. 1-3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
> label a
<BEL> ERROR: Data are not grouped.
> group 0 2
<BEL> ERROR: Invalid group size: 0
> group 2x
<BEL> ERROR: Invalid group size: 2x
> group 2 2
<BEL> ERROR: Too many group objects.
> group 1 1
 Grouped by number.

 g1:1: a

 g2:1: b

 g3:1: c
> label first * third
 Grouped by number.

 first: a

 g2:1: b

 third: c
> label "the first" * third fourth
<BEL> ERROR: More labels than groups.
> label * "Group two"
 Grouped by number.

 first: a

 Group two: b

 third: c
> ungroup
 Objects have been ungrouped.
> list groups
 Objects are ungrouped.

> label x
<BEL> ERROR: Data are not grouped.
> group
 Grouped by number.

 g1:3: a, b, c
> group -3
<BEL> ERROR: Invalid group size: -3
> list groups
 Objects are ungrouped.

> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

