# A model given in a file (its "shape ~" and a continued line included), a file that is not
# there, and a run without permutations, whose table has no Z or P. Deleting an object clears
# the model's results (after the question), and list model says so.
fixture: model_snails.txt
fixture: model_terms.txt
--- session
[banner]
> open model_snails.txt
  11 2-dimensional objects loaded from ./model_snails.txt.
 
   Points: 44 total. 4 per object.
 UserVars: 22 total. 2 per object.
> delete objects 10-11
 Deleted 2 objects: 10 (s10), 11 (s11).
 9 objects remain.
> csize
 CSize added to 9 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file.
> set model permutations 0
 Model permutations: 0
> model shape ~ @nothing.txt
<BEL> ERROR: Unable to open input file - ./nothing.txt
> model shape ~ @model_terms.txt
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Procrustes ANOVA: shape ~ log(CSize) + species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 No permutations (set model permutations N): no Z or P.

             Df        SS        MS      Rsq        F  Z  Pr(>F)
 log(CSize)   1    19.455    19.455  0.87038  49.7561
 species      1  0.551309  0.551309  0.02466  1.40997
 Residuals    6   2.34605  0.391008  0.10496
 Total        8   22.3524
> delete objects 9
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Deleted 1 object: 9 (s9).
 8 objects remain.
> list model
 Model options...

 permutations: 0
         seed: off (a fresh seed each run)

 No model results yet.
> q
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

