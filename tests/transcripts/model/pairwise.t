# Pair-wise comparisons after a model of shape on size and species: distances between the
# least-squares means (size at its mean), then the angles and length differences of the
# species' slopes on log size, each saved with every digit; requests that name no factor or
# covariate of the model, or come before any model, are refused. The distances, angles and
# lengths agree with RRPP's pairwise() on the same coordinates.
fixture: model_snails.txt
--- session
[banner]
> open model_snails.txt
  11 2-dimensional objects loaded from ./model_snails.txt.
 
   Points: 44 total. 4 per object.
 UserVars: 22 total. 2 per object.
> delete objects 10-11
 Deleted 2 objects: 10 (s10), 11 (s11).
 9 objects remain.
> model pairwise species
<BEL> ERROR: No model results: fit one first (model shape ~ TERMS).
> csize
 CSize added to 9 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file.
> set model permutations 99
 Model permutations: 99
> set model seed 5
 Model seed set to: 5
> model shape ~ log(CSize) * species
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 5
 Procrustes ANOVA: shape ~ log(CSize) + species + log(CSize):species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 99 permutations, seed 5.

                     Df        SS        MS      Rsq        F       Z  Pr(>F)
 log(CSize)           1    19.455    19.455  0.87038  59.1517  2.8516  0.0100
 species              1  0.551309  0.551309  0.02466  1.67622  1.1225  0.1500
 log(CSize):species   1  0.701547  0.701547  0.03139    2.133  1.4450  0.0500
 Residuals            5    1.6445  0.328901  0.07357
 Total                8   22.3524
> model pairwise sex
<BEL> ERROR: sex is not a factor of the model (shape ~ log(CSize) + species + log(CSize):species).
> model pairwise species slopes sex
<BEL> ERROR: sex is not a covariate of the model (shape ~ log(CSize) + species + log(CSize):species).
> model pairwise species
 Random seed: 5
 Pair-wise distances between the least-squares means of species (covariates at their means).
 Null model: shape ~ log(CSize) + species; 99 permutations, seed 5.

 level1 level2         d        Z  Pr(>d)
 Helix  Cepaea  0.496815  -0.6820  0.7200
> model save pairwise means.csv
 Pair-wise table saved to ./means.csv.
> model pairwise species slopes log(CSize)
 Random seed: 5
 Pair-wise comparisons of the slopes on log(CSize) of the levels of species:
 angles between them (degrees) and differences of their lengths (DL).
 Null model: shape ~ log(CSize) + species; 99 permutations, seed 5.

 level1 level2    angle       Z  Pr(>angle)        DL       Z  Pr(>DL)
 Helix  Cepaea  21.1081  2.5915      0.0100  0.666519  0.0694   0.5300
> model save pairwise slopes.csv
 Pair-wise table saved to ./slopes.csv.
> q
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file means.csv
level1,level2,d,Z_d,P_d
Helix,Cepaea,0.49681451149392647,-0.6820027557041453,7.2000000000e-01
--- file slopes.csv
level1,level2,angle,Z_angle,P_angle,DL,Z_DL,P_DL
Helix,Cepaea,21.10814239804156,2.591503858894781,1.0000000000e-02,0.6665193743085407,0.06936090118806867,5.3000000000e-01
