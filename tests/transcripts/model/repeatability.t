# Replicates within individuals: the repeatability of a one-factor model beside its table
# (its value and n0 agree with the mean squares R's lm gives on the same coordinates); a
# batch file continues a model on its next line.
fixture: model_replicates.txt
fixture: model_continued.btc
--- session
[banner]
> open model_replicates.txt
  10 2-dimensional objects loaded from ./model_replicates.txt.
 
   Points: 40 total. 4 per object.
 UserVars: 10 total. 1 per object.
> set model permutations 99
 Model permutations: 99
> set model seed 11
 Model seed set to: 11
> model repeatability
<BEL> ERROR: Syntax: model repeatability VARIABLE (the individuals' variable).
> model repeatability id
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 11
 Procrustes ANOVA: shape ~ factor(id)
 10 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 99 permutations, seed 11.

             Df        SS         MS      Rsq        F       Z  Pr(>F)
 factor(id)   3    8.3888    2.79627  0.98430  125.389  4.6179  0.0100
 Residuals    6  0.133805  0.0223008  0.01570
 Total        9   8.52261
 Repeatability: 0.980555 (4 individuals, n0 = 2.46667 replicates each)
> batch model_continued.btc
Batch processing...

===============================================================================
Command: set model permutations 9

 Model permutations: 9

===============================================================================
Command: set model seed 3

 Model seed set to: 3

===============================================================================
Command: model shape ~ factor(id)

 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 3
 Procrustes ANOVA: shape ~ factor(id)
 10 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 9 permutations, seed 3.

             Df        SS         MS      Rsq        F       Z  Pr(>F)
 factor(id)   3    8.3888    2.79627  0.98430  125.389  2.5615  0.1000
 Residuals    6  0.133805  0.0223008  0.01570
 Total        9   8.52261

===============================================================================

...end batch processing.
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

