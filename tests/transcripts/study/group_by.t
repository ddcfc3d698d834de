# Grouping the beetles by what they are: a refusal that names the objects without a value and
# the command that deletes them, species merged or kept apart by letter case, labels on top,
# the results guard, and groups that come back from a saved file.
fixture: study_beetles.txt
--- session
[banner]
> open study_beetles.txt
  8 2-dimensional objects loaded from ./study_beetles.txt.
 
   Points: 24 total. 3 per object.
 UserVars: 24 total. 3 per object.
> group by
<BEL> ERROR: Syntax: group by VARIABLE
> group by habitat
<BEL> ERROR: No user variable habitat. The objects have: species, sex, trap.
> group by species
<BEL> ERROR: 1 object has no value of species: 6 (b6).
 Delete it first: delete objects 6
> group by trap
<BEL> ERROR: 1 object has no value of trap: 7 (b7).
 Delete it first: delete objects 7
> delete objects 6-7
 Deleted 2 objects: 6 (b6), 7 (b7).
 6 objects remain.
> group by species
 Grouped by variable species: 3 groups.
 Objects reordered into one run per group (their order within a group kept).
   Carabus nemoralis: 3 objects
   Pterostichus niger: 2 objects
   Abax parallelus: 1 object
> list groups
 Grouped by variable species.

 Carabus nemoralis: b1, b3, b8 placeholder

 Pterostichus niger: b2, b5

 Abax parallelus: b4
> set case on
 Use of case-sensitive text/char variables set to ON.
> group by Species
 Grouped by variable species: 4 groups.
 Objects reordered into one run per group (their order within a group kept).
   Carabus nemoralis: 2 objects
   carabus NEMORALIS: 1 object
   Pterostichus niger: 2 objects
   Abax parallelus: 1 object
> label * "C. nemoralis, lower case"
 Grouped by variable species.

 Carabus nemoralis: b1, b8 placeholder

 C. nemoralis, lower case: b3

 Pterostichus niger: b2, b5

 Abax parallelus: b4
> super gpa
<BEL> ERROR: Object 2 cannot be normalized: its landmarks have no extent.
> group by sex
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) n
 Operation cancelled. Results retained.
> list groups
 Grouped by variable species.

 Carabus nemoralis: b1, b8 placeholder

 C. nemoralis, lower case: b3

 Pterostichus niger: b2, b5

 Abax parallelus: b4
> group by sex
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by variable sex: 2 groups.
 Objects reordered into one run per group (their order within a group kept).
   m: 4 objects
   f: 2 objects
> save as by_sex.txt
 Data saved to ./by_sex.txt.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) y
 Data set closed.
> open by_sex.txt
  6 2-dimensional objects loaded from ./by_sex.txt.
 
   Points: 18 total. 3 per object.
 UserVars: 18 total. 3 per object.

===============================================================================
Embedded CMD: group 4 2

 Grouped by number.

 g1:4: b1, b8 placeholder, b5, b4

 g2:2: b3, b2

===============================================================================
Embedded CMD: label "m" "f"

 Grouped by number.

 m: b1, b8 placeholder, b5, b4

 f: b3, b2
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

