# What the components refuse, each with its reason and without changing the data or the
# results: a missing landmark, a single object, requests beyond the computed components, a
# file that cannot be written.
fixture: super_quads.txt
fixture: one_wing.txt
fixture: pca_quads.txt
--- session
[banner]
> open super_quads.txt
  5 2-dimensional objects loaded from ./super_quads.txt.
 
   Points: 20 total. 4 per object.
> pca
<BEL> ERROR: Object 5 (q5): landmark 3 is missing.
 Estimate missing landmarks (pmissing) or delete them first.
> save pca scores s.csv
<BEL> ERROR: No PCA data.
> open one_wing.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  1 2-dimensional object loaded from ./one_wing.txt.
 
   Points: 3 total. 3 per object.

===============================================================================
Embedded CMD: rem not run

> pca
<BEL> ERROR: PCA needs at least 2 objects.
> open pca_quads.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  6 2-dimensional objects loaded from ./pca_quads.txt.
 
   Points: 24 total. 4 per object.
> pca
 Principal components of 6 objects: 4 landmarks in 2 dimensions (8 variables).

  PC         Eigenvalue  % variance  Cumulative %
   1   9.5513075113e-01      89.376        89.376
   2   6.1524491640e-02       5.757        95.133
   3   3.6628640857e-02       3.428        98.561
   4   1.4441352653e-02       1.351        99.912
   5   9.4143038832e-04       0.088       100.000

 Total variance: 1.0686666667e+00; 5 components carry variance.
> pca shape 9=1
<BEL> ERROR: Component 9 is beyond the 5 computed.
> pca shape 2=1 2=3
<BEL> ERROR: Component 2 is given twice.
> pca shape one=1
<BEL> ERROR: Bad component number: one=1
> plot grid g.svg 8
<BEL> ERROR: Component 8 is beyond the 5 computed.
> pca save scores missing/s.csv
<BEL> ERROR: Unable to open file.
> pca save scores
<BEL> ERROR: No filename.
> pca scores
<BEL> ERROR: Unrecognized PCA request. See 'help pca'.
> set pca anything
<BEL> ERROR: PCA has no settings.
> list objects
  6 2-dimensional objects loaded from ./pca_quads.txt.

 Obj1:"a1"
 Obj2:"a2"
 Obj3:"a3"
 Obj4:"b1"
 Obj5:"b2"
 Obj6:"b3"
> list pca
 Principal components of 6 objects: 4 landmarks in 2 dimensions (8 variables).

  PC         Eigenvalue  % variance  Cumulative %
   1   9.5513075113e-01      89.376        89.376
   2   6.1524491640e-02       5.757        95.133
   3   3.6628640857e-02       3.428        98.561
   4   1.4441352653e-02       1.351        99.912
   5   9.4143038832e-04       0.088       100.000

 Total variance: 1.0686666667e+00; 5 components carry variance.
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

