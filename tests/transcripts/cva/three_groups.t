# Canonical variates of twelve triangles in three groups of four: the refusals before the
# data can be compared (no grouping, a group of one), the settings, then the report: the
# components used and why, eigenvalues, D and Procrustes distances with permutation P-values
# and the seed, both classifications; the three files and the figure, and what list cva shows;
# then two groups of two, where n - G - 1 = 1 limits the components and the reply says so.
fixture: cva_triangles.txt
--- session
[banner]
> cva
<BEL> ERROR: No data.
> open cva_triangles.txt
  12 2-dimensional objects loaded from ./cva_triangles.txt.
 
   Points: 36 total. 3 per object.
> cva
<BEL> ERROR: cva compares groups, and the data are not grouped: group them first (`group by VARIABLE` or `group SIZE SIZE ...`).
> group 4 4 3
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:4: a1, a2, a3, a4

 g2:4: b1, b2, b3, b4

 g3:3: c1, c2, c3

 g4:1: c4
> cva
<BEL> ERROR: Group g4:1 has 1 object; cva needs at least two in every group: group the data otherwise (`group by VARIABLE`) or delete the object (`delete objects 12`).
> group 4 4
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:4: a1, a2, a3, a4

 g2:4: b1, b2, b3, b4

 g3:4: c1, c2, c3, c4
> label a b c
 Grouped by number.

 a: a1, a2, a3, a4

 b: b1, b2, b3, b4

 c: c1, c2, c3, c4
> set cva
 CVA options...

          pcs: auto (those that carry variance, at most n - G - 1)
 permutations: 10000
       priors: equal
         seed: off (a fresh seed each run)
> set cva permutations 999
 CVA permutations set to: 999
> set cva seed 7
 CVA seed set to: 7
> set cva pcs 9
 CVA principal components set to: 9
> cva
<BEL> ERROR: set cva pcs 9: only 6 principal components carry variance. Set fewer, or `set cva pcs auto`.
> set cva pcs auto
 CVA principal components set to: auto
> set cva priors often
<BEL> ERROR: set cva priors takes equal or proportional.
> cva save scores s.csv
<BEL> ERROR: No CVA results: run cva first.
> cva
 Canonical variate analysis of 12 objects in 3 groups: 3 landmarks in 2 dimensions.
 Principal components: all 6 that carry variance (eigenvalue above
 realzero times the largest).

   CV  Eigenvalue  % variation  Cumulative %
    1      74.554       65.702        65.702
    2      38.919       34.298       100.000

 Mahalanobis distances (D) between the group means:
                  a         b
 b            7.323
 c            6.565     8.573

 P-values (999 permutations of the groups among the objects):
                  a         b
 b            0.045
 c            0.068     0.020

 Procrustes distances between the group means:
                  a         b
 b            0.742
 c            0.696     1.118

 P-values (999 permutations of the groups among the objects):
                  a         b
 b            0.044
 c            0.068     0.001
 Random seed: 7

 Classification (equal priors): rows are the groups, columns the groups assigned.
 Resubstitution (all objects):
             n     a     b     c   % correct
 a           4     4     0     0       100.0
 b           4     0     4     0       100.0
 c           4     0     0     4       100.0
 Overall    12                         100.0
 Leave-one-out cross-validation:
             n     a     b     c   % correct
 a           4     3     1     0        75.0
 b           4     0     4     0       100.0
 c           4     0     1     3        75.0
 Overall    12                          83.3
> cva save scores s.csv
 Scores saved to ./s.csv.
> cva save classification c.csv
 Classification saved to ./c.csv.
> save cva distances d.csv
 Distances saved to ./d.csv.
> cva save
<BEL> ERROR: Save what? cva save scores|classification|distances FILE.csv
> cva save scores
<BEL> ERROR: No filename.
> cva shape
<BEL> ERROR: Unrecognized cva request. See 'help cva'.
> plot cva f.svg 1 3
<BEL> ERROR: Axis 3 is beyond the 2 canonical axes.
> plot cva f.svg 2
<BEL> ERROR: Give two axes, as in plot cva cva.svg 1 3.
> plot cva f.svg
 Figure saved to ./f.svg.
> list cva
 CVA options...

          pcs: auto (those that carry variance, at most n - G - 1)
 permutations: 999
       priors: equal
         seed: 7

 Canonical variate analysis of 12 objects in 3 groups: 3 landmarks in 2 dimensions.
 Principal components: all 6 that carry variance (eigenvalue above
 realzero times the largest).

   CV  Eigenvalue  % variation  Cumulative %
    1      74.554       65.702        65.702
    2      38.919       34.298       100.000

 Mahalanobis distances (D) between the group means:
                  a         b
 b            7.323
 c            6.565     8.573

 P-values (999 permutations of the groups among the objects):
                  a         b
 b            0.045
 c            0.068     0.020

 Procrustes distances between the group means:
                  a         b
 b            0.742
 c            0.696     1.118

 P-values (999 permutations of the groups among the objects):
                  a         b
 b            0.044
 c            0.068     0.001
 Random seed: 7

 Classification (equal priors): rows are the groups, columns the groups assigned.
 Resubstitution (all objects):
             n     a     b     c   % correct
 a           4     4     0     0       100.0
 b           4     0     4     0       100.0
 c           4     0     0     4       100.0
 Overall    12                         100.0
 Leave-one-out cross-validation:
             n     a     b     c   % correct
 a           4     3     1     0        75.0
 b           4     0     4     0       100.0
 c           4     0     1     3        75.0
 Overall    12                          83.3
> keep objects 1-4
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Deleted 8 objects: 5 (b1), 6 (b2), 7 (b3), 8 (b4), 9 (c1), 10 (c2), 11 (c3), 12 (c4).
 4 objects remain.
> group 2
 Grouped by number.

 g1:2: a1, a2

 g2:2: a3, a4
> cva
 Canonical variate analysis of 4 objects in 2 groups: 3 landmarks in 2 dimensions.
 Principal components: the first 1 of the 3 that carry variance: at most n - G - 1 = 1,
 so that the pooled covariance stays invertible with any object left out.

   CV  Eigenvalue  % variation  Cumulative %
    1      13.657      100.000       100.000

 Mahalanobis distances (D) between the group means:
               g1:2
 g2:2         3.695

 P-values (999 permutations of the groups among the objects):
               g1:2
 g2:2         0.339

 Procrustes distances between the group means:
               g1:2
 g2:2         0.435

 P-values (999 permutations of the groups among the objects):
               g1:2
 g2:2         0.339
 Random seed: 7

 Discriminant function g1:2 - g2:2: score = (x - midpoint of the means) . a,
 the log posterior odds of g1:2 under equal priors.
 Coefficients a by landmark:
   Landmark         x         y
          1    21.455     9.810
          2    -0.004    11.925
          3    12.916    13.550

 Hotelling's T-square: 13.657   F: 13.657 (df 1, 2)
   P (F distribution): 0.066   P (999 permutations): 0.339

 Discriminant scores (positive: g1:2):
 Object  Group     Score  Cross-validated
 a1      g1:2      3.377            8.086
 a2      g1:2     10.279           35.055
 a3      g2:2     -5.506           -3.047
 a4      g2:2     -8.150           -4.563

 Classification (equal priors): rows are the groups, columns the groups assigned.
 Resubstitution (all objects):
             n  g1:2  g2:2   % correct
 g1:2        2     2     0       100.0
 g2:2        2     0     2       100.0
 Overall     4                   100.0
 Leave-one-out cross-validation:
             n  g1:2  g2:2   % correct
 g1:2        2     2     0       100.0
 g2:2        2     0     2       100.0
 Overall     4                   100.0
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file d.csv
group1,group2,mahalanobis,p_mahalanobis,procrustes,p_procrustes
b,a,7.3225386818894735,0.045,0.7421421696683191,0.044
c,a,6.5652806055188195,0.068,0.6957055770942185,0.068
c,b,8.572500702477544,0.020,1.1184112615670498,0.001
--- file c.csv
label,group,assigned,cv_assigned,p_a,p_b,p_c,cvp_a,cvp_b,cvp_c
a1,a,a,a,0.9999999999998554,3.1385819302740944e-16,1.4432261838527374e-13,1.000,4.4906251275493873e-48,3.305597442510326e-40
a2,a,a,a,0.9999999923653763,7.631226124670738e-09,3.3976841031945918e-12,0.9999249368452702,7.50631547241078e-05,5.669139941203916e-15
a3,a,a,a,0.999999994761652,1.4784280831136785e-14,5.238333114458999e-09,0.9990933873293464,6.874201703008088e-18,0.0009066126706536523
a4,a,a,b,0.9999858226522081,7.542176794720354e-10,1.4176593574075184e-05,1.2033169945983269e-08,0.8954136976244713,0.10458629034235879
b1,b,b,b,5.037382015185233e-07,0.9999994961577411,1.0405746836368393e-10,5.469915596380909e-05,0.9999453008230517,2.0984417259844212e-11
b2,b,b,b,5.739656226275115e-12,0.9999999999942601,1.144735446449874e-16,4.994665413438153e-09,0.9999999950051968,1.3782325225665248e-13
b3,b,b,b,3.523627532212097e-15,0.9999999999999964,1.7871765721505413e-19,1.993285412618075e-17,1.000,3.404764202564502e-21
b4,b,b,b,2.621500139125731e-15,0.9999999999999973,6.93728308890796e-20,1.6746782719223e-17,1.000,3.145823572515068e-22
c1,c,c,b,2.2093751719045762e-05,1.6149182417725282e-12,0.9999779062466662,4.3310497507036403e-19,1.000,1.7793403592168844e-191
c2,c,c,c,1.7908339064414049e-13,6.1292437329139865e-18,0.9999999999998208,2.4701992805690147e-16,1.697126342599487e-16,0.9999999999999996
c3,c,c,c,1.0643268705256027e-10,2.5137137534118257e-17,0.9999999998935674,1.9482234415760977e-09,2.3863998345713037e-15,0.9999999980517742
c4,c,c,c,8.647272838907714e-11,5.935436136157556e-19,0.9999999999135272,1.5400245707591185e-08,1.3709828800394521e-24,0.9999999845997543
--- file s.csv
label,group,CV1,CV2
a1,a,-1.1574666259328716,-5.06403798423559
a2,a,0.6553926216629327,-3.6099584697121787
a3,a,-1.749673874767278,-3.571533837022293
a4,a,-1.1978949472097682,-1.944508532488185
b1,b,2.98840295684335,0.6258058470970208
b2,b,4.658060884441861,1.069772032084915
b3,b,5.491551521217653,1.649765900531857
b4,b,5.595391476516512,1.5911819475413966
c1,c,-2.8664009976042535,0.9471645547139799
c2,c,-4.003534343945303,3.551972529346272
c3,c,-3.97400093258403,2.477043102202417
c4,c,-4.43982773863881,2.2773329099403905
