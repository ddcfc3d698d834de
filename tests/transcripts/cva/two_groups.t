# Two groups (the four triangles of form a against the eight others): the discriminant function
# landmark by landmark, Hotelling's T-square with its F test and permutation P, each object's
# discriminant score with all objects and cross-validated, proportional priors, the histogram
# figure of the one axis; without permutations no permutation P-values (their fields left
# empty in the distances file); and the refusals of a group of one, of a missing landmark and
# of a single group.
fixture: cva_triangles.txt
fixture: cva_missing.txt
--- session
[banner]
> open cva_triangles.txt
  12 2-dimensional objects loaded from ./cva_triangles.txt.
 
   Points: 36 total. 3 per object.
> group 4
 Grouped by number.

 g1:4: a1, a2, a3, a4

 g2:8: b1, b2, b3, b4, c1, c2, c3, c4
> label a bc
 Grouped by number.

 a: a1, a2, a3, a4

 bc: b1, b2, b3, b4, c1, c2, c3, c4
> set cva permutations 99
 CVA permutations set to: 99
> set cva seed 3
 CVA seed set to: 3
> set cva priors proportional
 CVA priors set to: proportional
> cva
 Canonical variate analysis of 12 objects in 2 groups: 3 landmarks in 2 dimensions.
 Principal components: all 6 that carry variance (eigenvalue above
 realzero times the largest).

   CV  Eigenvalue  % variation  Cumulative %
    1      87.807      100.000       100.000

 Mahalanobis distances (D) between the group means:
                  a
 bc           5.738

 P-values (99 permutations of the groups among the objects):
                  a
 bc           0.020

 Procrustes distances between the group means:
                  a
 bc           0.452

 P-values (99 permutations of the groups among the objects):
                  a
 bc           0.230
 Random seed: 3

 Discriminant function a - bc: score = (x - midpoint of the means) . a,
 the log posterior odds of a under equal priors.
 Coefficients a by landmark:
   Landmark         x         y
          1    25.847    33.499
          2   -43.489    23.221
          3   -16.335   -35.920

 Hotelling's T-square: 87.807   F: 7.317 (df 6, 5)
   P (F distribution): 0.023   P (99 permutations): 0.020

 Discriminant scores (positive: a):
 Object  Group     Score  Cross-validated
 a1      a        25.789          101.041
 a2      a        15.623           12.163
 a3      a        17.318           12.829
 a4      a         7.125          -19.019
 b1      bc      -11.630           -8.645
 b2      bc      -15.627          -11.036
 b3      bc      -19.770          -21.106
 b4      bc      -19.502          -20.006
 c1      bc       -8.871            5.385
 c2      bc      -23.572          -31.264
 c3      bc      -17.154          -15.035
 c4      bc      -15.584           -5.767

 Classification (priors: the group proportions): rows are the groups, columns the groups assigned.
 Resubstitution (all objects):
             n     a    bc   % correct
 a           4     4     0       100.0
 bc          8     0     8       100.0
 Overall    12                   100.0
 Leave-one-out cross-validation:
             n     a    bc   % correct
 a           4     3     1        75.0
 bc          8     1     7        87.5
 Overall    12                    83.3
> plot cva f.svg 2
<BEL> ERROR: There is one canonical axis: plot cva FILE.svg draws it.
> plot cva f.svg
 Figure saved to ./f.svg.
> set cva permutations 0
 CVA permutations set to: 0
> cva
 Canonical variate analysis of 12 objects in 2 groups: 3 landmarks in 2 dimensions.
 Principal components: all 6 that carry variance (eigenvalue above
 realzero times the largest).

   CV  Eigenvalue  % variation  Cumulative %
    1      87.807      100.000       100.000

 Mahalanobis distances (D) between the group means:
                  a
 bc           5.738

 Procrustes distances between the group means:
                  a
 bc           0.452
 No permutations (set cva permutations N), no P-values.

 Discriminant function a - bc: score = (x - midpoint of the means) . a,
 the log posterior odds of a under equal priors.
 Coefficients a by landmark:
   Landmark         x         y
          1    25.847    33.499
          2   -43.489    23.221
          3   -16.335   -35.920

 Hotelling's T-square: 87.807   F: 7.317 (df 6, 5)
   P (F distribution): 0.023

 Discriminant scores (positive: a):
 Object  Group     Score  Cross-validated
 a1      a        25.789          101.041
 a2      a        15.623           12.163
 a3      a        17.318           12.829
 a4      a         7.125          -19.019
 b1      bc      -11.630           -8.645
 b2      bc      -15.627          -11.036
 b3      bc      -19.770          -21.106
 b4      bc      -19.502          -20.006
 c1      bc       -8.871            5.385
 c2      bc      -23.572          -31.264
 c3      bc      -17.154          -15.035
 c4      bc      -15.584           -5.767

 Classification (priors: the group proportions): rows are the groups, columns the groups assigned.
 Resubstitution (all objects):
             n     a    bc   % correct
 a           4     4     0       100.0
 bc          8     0     8       100.0
 Overall    12                   100.0
 Leave-one-out cross-validation:
             n     a    bc   % correct
 a           4     3     1        75.0
 bc          8     1     7        87.5
 Overall    12                    83.3
> cva save distances d.csv
 Distances saved to ./d.csv.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Data set closed.
> open cva_missing.txt
  4 2-dimensional objects loaded from ./cva_missing.txt.
 
   Points: 12 total. 3 per object.
> group 3
 Grouped by number.

 g1:3: t1, t2, t3

 g2:1: t4
> cva
<BEL> ERROR: Group g2:1 has 1 object; cva needs at least two in every group: group the data otherwise (`group by VARIABLE`) or delete the object (`delete objects 4`).
> group 2
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:2: t1, t2

 g2:2: t3, t4
> cva
<BEL> ERROR: cva needs every landmark: object 3 has 1 missing landmark. Estimate the missing landmarks (`pmissing impute`) or delete the object (`delete objects 3`).
> group 4
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:4: t1, t2, t3, t4
> cva
<BEL> ERROR: cva needs at least two groups, and the data form one: group them by another variable (`group by VARIABLE`).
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
bc,a,5.738249401317823,,0.45241539264264663,
