# Principal components of six grouped quadrilaterals: the module needs data, the table lists
# the components that carry variance, the scores file keeps labels, groups and every digit,
# a shape at a point of the space joins the data (ungrouping them, as every added object
# does) or goes to a data file, and the results stay for the next request.
fixture: pca_quads.txt
--- session
[banner]
> pca
<BEL> ERROR: No data.
> open pca_quads.txt
  6 2-dimensional objects loaded from ./pca_quads.txt.
 
   Points: 24 total. 4 per object.
> group 3
 Grouped by number.

 g1:3: a1, a2, a3

 g2:3: b1, b2, b3
> label narrow wide
 Grouped by number.

 narrow: a1, a2, a3

 wide: b1, b2, b3
> pca
 Principal components of 6 objects: 4 landmarks in 2 dimensions (8 variables).

  PC         Eigenvalue  % variance  Cumulative %
   1   9.5513075113e-01      89.376        89.376
   2   6.1524491640e-02       5.757        95.133
   3   3.6628640857e-02       3.428        98.561
   4   1.4441352653e-02       1.351        99.912
   5   9.4143038832e-04       0.088       100.000

 Total variance: 1.0686666667e+00; 5 components carry variance.
> pca save scores scores.csv
 Scores saved to ./scores.csv.
> pca shape 1=0.5 pc2=-0.25
 Objects have been ungrouped.
 Object 7 (PC1=0.5 PC2=-0.25) added.
> pca save shape pc1=-1 shape.txt
 Data saved to ./shape.txt.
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

--- file scores.csv
object,group,PC1,PC2,PC3,PC4,PC5
a1,narrow,-0.948525924883914,0.015151081466798832,-0.07574650591259427,-0.20914744457312862,-0.005768211898933007
a2,narrow,-1.109202101005747,0.011934221245697485,0.2895596461648414,0.09197816868483473,0.0011309570058265495
a3,narrow,-0.5619062854091721,0.04155284962157184,-0.29999850912251774,0.13633234659690663,0.007757835571332833
b1,wide,0.9086415263536272,-0.024134729508171665,0.04870753584423976,-0.03514262489752802,0.05439155322647715
b2,wide,0.7131820001483739,-0.4120921117632689,0.0031334858629753493,0.013230974074521104,-0.02847969667472261
b3,wide,0.9978107847968303,0.3675886889373728,0.034344347163055816,0.0027485801143945776,-0.029032437229981722
--- file shape.txt
DIM 2

LINK 1 2
LINK 1 4
LINK 2 3
LINK 3 4


OBJ "PC1=-1"
 P "1" 0.004674550154556374 0.03219989126492047 
 P "2" 4.039259769351019 -0.04539297728609253 
 P "3" 4.133761227221378 2.1509371892935567 
 P "4" -0.043422789134245715 1.9280804703310666 
ENDOBJ
