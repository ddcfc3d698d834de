# Linear models of shape on eleven snails: objects without a value or with a missing landmark
# are refused with their numbers, as are unknown variables, malformed models and a term that
# adds nothing; after the bad objects go, the model of shape on size and species prints its
# table (the data are not superimposed, and the reply says so), a long model continues on the
# next line, the table is saved with every digit, and list model shows settings and results.
# Df, SS, MS, Rsq and F agree with R's lm and RRPP's lm.rrpp on the same coordinates.
fixture: model_snails.txt
--- session
[banner]
> open model_snails.txt
  11 2-dimensional objects loaded from ./model_snails.txt.
 
   Points: 44 total. 4 per object.
 UserVars: 22 total. 2 per object.
> model shape ~ species
<BEL> ERROR: Objects without a value of species: 11 (s11).
 Give them values or leave them out: delete objects 11
> model shape ~ sex
<BEL> ERROR: Objects with missing landmarks: 10 (s10).
 Estimate them (pmissing impute) or leave them out: delete objects 10
> model shape ~ colour
<BEL> ERROR: No user variable colour. The objects have: species, sex.
> model shape ~ species - sex
<BEL> ERROR: Cannot read the model: Unknown operator '-' at column 9: terms are joined by +, * and :.
 Example: model shape ~ log(CSize) * species
> model shape ~ log(species)
<BEL> ERROR: log(species): species is a TEXT variable; log() takes numbers.
> model
<BEL> ERROR: Syntax: model shape ~ TERMS (see help model).
> delete objects 10-11
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Deleted 2 objects: 10 (s10), 11 (s11).
 9 objects remain.
> set model permutations 99
 Model permutations: 99
> set model seed 7
 Model seed set to: 7
> model shape ~ log(CSize)
<BEL> ERROR: No user variable CSize. The objects have: species, sex.
> csize
 CSize added to 9 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file.
> model shape ~ log(CSize) * species
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 7
 Procrustes ANOVA: shape ~ log(CSize) + species + log(CSize):species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 99 permutations, seed 7.

                     Df        SS        MS      Rsq        F       Z  Pr(>F)
 log(CSize)           1    19.455    19.455  0.87038  59.1517  3.0756  0.0100
 species              1  0.551309  0.551309  0.02466  1.67622  1.1159  0.1600
 log(CSize):species   1  0.701547  0.701547  0.03139    2.133  1.3136  0.0900
 Residuals            5    1.6445  0.328901  0.07357
 Total                8   22.3524
> model shape ~ sex + factor(sex)
<BEL> ERROR: The term factor(sex) adds nothing to the terms before it.
 Its columns are combinations of theirs (a factor of one level, a covariate
 that does not vary, or cells the earlier terms already tell apart).
 Leave it out of the model.
> model shape ~ species*sex +fp
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 7
 Procrustes ANOVA: shape ~ species + sex + species:sex
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 99 permutations, seed 7.

              Df                  SS                  MS                   Rsq                    F                     Z  Pr(>F)
 species       1  0.5671495555555556  0.5671495555555556  0.025373083566044178  0.30609717309997453   -0.4211824133724962    0.69
 sex           1  0.6594121818181821  0.6594121818181821  0.029500720277125074   0.3558923793293181  -0.40874051796727845    0.62
 species:sex   1  11.861640151515154  11.861640151515154    0.5306649433938551    6.401864346259341    1.7946043256279858    0.05
 Residuals     5   9.264207666666666  1.8528415333333332   0.41446125276297574
 Total         8  22.352409555555557
> model shape ~ log(CSize) + \
> species
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 7
 Procrustes ANOVA: shape ~ log(CSize) + species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 99 permutations, seed 7.

             Df        SS        MS      Rsq        F       Z  Pr(>F)
 log(CSize)   1    19.455    19.455  0.87038  49.7561  2.8437  0.0100
 species      1  0.551309  0.551309  0.02466  1.40997  0.8539  0.2400
 Residuals    6   2.34605  0.391008  0.10496
 Total        8   22.3524
> model save table table.csv
 Table saved to ./table.csv.
> list model
 Model options...

 permutations: 99
         seed: 7

 Procrustes ANOVA: shape ~ log(CSize) + species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 99 permutations, seed 7.

             Df        SS        MS      Rsq        F       Z  Pr(>F)
 log(CSize)   1    19.455    19.455  0.87038  49.7561  2.8437  0.0100
 species      1  0.551309  0.551309  0.02466  1.40997  0.8539  0.2400
 Residuals    6   2.34605  0.391008  0.10496
 Total        8   22.3524
> set model permutations -3
<BEL> ERROR: Permutations must be a whole number from 0 to 1000000.
> set model permutations
 Model permutations: 99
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

--- file table.csv
term,Df,SS,MS,Rsq,F,Z,P
log(CSize),1,19.455049246015342,19.455049246015342,0.870378166508671,49.75607956927026,2.843700040399111,1.0000000000e-02
species,1,0.5513094050757549,0.5513094050757549,0.02466442840113093,1.40996788439662,0.8538715519526998,2.4000000000e-01
Residuals,6,2.3460509044644584,0.39100848407740973,0.10495740509019805,,,
Total,8,22.352409555555557,,,,,
