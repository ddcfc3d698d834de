# Principal components of six grouped quadrilaterals: the module needs data, the table lists
# the components that carry variance, the scores file keeps labels, groups and every digit,
# a shape at a point of the space is shown and kept with the results, leaving the data alone,
# goes to a data file, or joins the data when asked (in a group of its own, every other group
# kept), and the results stay for the next request.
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
 Shape at PC1=0.5 PC2=-0.25 (kept with the PCA results: 'pca save shape FILE' writes it, 'pca shape add' adds it to the data):
   1   0.049  -0.114
   2   3.277   0.060
   3   3.534   2.928
   4   0.300   2.713
> pca save shape pc1=-1 shape.txt
 Data saved to ./shape.txt.
> list groups
 Grouped by number.

 narrow: a1, a2, a3

 wide: b1, b2, b3
> pca shape pc1=-1 add
 Object 7 (PC1=-1) added in a group of its own.
> list groups
 Grouped by number.

 narrow: a1, a2, a3

 wide: b1, b2, b3

 PC1=-1: PC1=-1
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
a1,narrow,-0.948525924883914,0.0151510814667985,-0.07574650591259385,-0.20914744457312737,-0.005768211898931952
a2,narrow,-1.109202101005747,0.011934221245696958,0.28955964616484153,0.09197816868483724,0.0011309570058286589
a3,narrow,-0.5619062854091721,0.04155284962157184,-0.2999985091225177,0.13633234659690655,0.007757835571334054
b1,wide,0.908641526353627,-0.02413472950817136,0.04870753584423956,-0.03514262489752926,0.0543915532264756
b2,wide,0.7131820001483739,-0.41209211176326854,0.0031334858629747595,0.013230974074520521,-0.028479696674725496
b3,wide,0.9978107847968302,0.3675886889373732,0.03434434716305601,0.002748580114392718,-0.029032437229981556
--- file shape.txt
DIM 2

LINK 1 2
LINK 1 4
LINK 2 3
LINK 3 4


OBJ "PC1=-1"
 P "1" 0.004674550154556402 0.032199891264920476 
 P "2" 4.039259769351018 -0.04539297728609257 
 P "3" 4.133761227221378 2.1509371892935567 
 P "4" -0.043422789134245715 1.9280804703310666 
ENDOBJ
