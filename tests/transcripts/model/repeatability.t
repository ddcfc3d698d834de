# Replicates within individuals: the repeatability of a one-factor model beside its table
# (its value and n0 agree with the mean squares R's lm gives on the same coordinates); a
# batch file continues a model on its next line. The fitted shapes of the one-factor model are
# each individual's mean shape; the residuals are saved added to the mean shape.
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
> model save fitted fitted.txt
 Data saved to ./fitted.txt.
> model save residuals residuals.txt
 Data saved to ./residuals.txt.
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

--- file fitted.txt
DIM 2


OBJ "b1-1"
 P "1"   -0.326 -0.3579999999999999 
 P "2" 3.2343333333333333 -0.6559999999999999 
 P "3" 2.948666666666667 1.3270000000000002 
 P "4" 0.34533333333333327 2.0426666666666664 
ENDOBJ

OBJ "b1-2"
 P "1"   -0.326 -0.3579999999999999 
 P "2" 3.2343333333333333 -0.6559999999999999 
 P "3" 2.948666666666667 1.3270000000000002 
 P "4" 0.34533333333333327 2.0426666666666664 
ENDOBJ

OBJ "b1-3"
 P "1"   -0.326 -0.3579999999999999 
 P "2" 3.2343333333333333 -0.6559999999999999 
 P "3" 2.948666666666667 1.3270000000000002 
 P "4" 0.34533333333333327 2.0426666666666664 
ENDOBJ

OBJ "b2-1"
 P "1" -0.13300000000000003 0.7299999999999998 
 P "2"   2.5415 -0.08000000000000004 
 P "3" 3.2175000000000002   2.6665 
 P "4"  -0.3075 1.3299999999999998 
ENDOBJ

OBJ "b2-2"
 P "1" -0.13300000000000003 0.7299999999999998 
 P "2"   2.5415 -0.08000000000000004 
 P "3" 3.2175000000000002   2.6665 
 P "4"  -0.3075 1.3299999999999998 
ENDOBJ

OBJ "b3-1"
 P "1" 0.0020000000000000573 -0.1310000000000001 
 P "2" 3.099333333333333 0.012333333333333276 
 P "3" 3.001333333333334 1.4623333333333335 
 P "4" 0.5266666666666667 2.0796666666666663 
ENDOBJ

OBJ "b3-2"
 P "1" 0.0020000000000000573 -0.1310000000000001 
 P "2" 3.099333333333333 0.012333333333333276 
 P "3" 3.001333333333334 1.4623333333333335 
 P "4" 0.5266666666666667 2.0796666666666663 
ENDOBJ

OBJ "b3-3"
 P "1" 0.0020000000000000573 -0.1310000000000001 
 P "2" 3.099333333333333 0.012333333333333276 
 P "3" 3.001333333333334 1.4623333333333335 
 P "4" 0.5266666666666667 2.0796666666666663 
ENDOBJ

OBJ "b4-1"
 P "1" -0.4355000000000001 0.47050000000000014 
 P "2" 2.7294999999999994 -0.05850000000000004 
 P "3" 3.0065000000000004 2.1875000000000004 
 P "4" 0.16349999999999987   2.0965 
ENDOBJ

OBJ "b4-2"
 P "1" -0.4355000000000001 0.47050000000000014 
 P "2" 2.7294999999999994 -0.05850000000000004 
 P "3" 3.0065000000000004 2.1875000000000004 
 P "4" 0.16349999999999987   2.0965 
ENDOBJ

OBJ "mean shape"
 P "1"  -0.2109 0.09340000000000001 
 P "2"   2.9543 -0.22080000000000002 
 P "3" 3.0298000000000003   1.8076 
 P "4" 0.23279999999999998    1.922 
ENDOBJ
--- file residuals.txt
DIM 2


OBJ "b1-1"
 P "1" -0.17089999999999997 0.08139999999999989 
 P "2" 2.9409666666666667 -0.26680000000000004 
 P "3" 3.001133333333333   1.8106 
 P "4" 0.15446666666666672 1.9223333333333337 
ENDOBJ

OBJ "b1-2"
 P "1"  -0.2039 0.10939999999999991 
 P "2" 2.899966666666667 -0.14380000000000007 
 P "3" 3.0411333333333332   1.7746 
 P "4" 0.22546666666666673 1.9143333333333337 
ENDOBJ

OBJ "b1-3"
 P "1"  -0.2579 0.0893999999999999 
 P "2" 3.0219666666666667 -0.25180000000000013 
 P "3" 3.0471333333333335   1.8376 
 P "4" 0.3184666666666667 1.9293333333333333 
ENDOBJ

OBJ "b2-1"
 P "1" -0.23189999999999997 0.07940000000000022 
 P "2"   2.9558 -0.22779999999999997 
 P "3"   3.0233 1.8411000000000002 
 P "4" 0.23330000000000004 1.9280000000000002 
ENDOBJ

OBJ "b2-2"
 P "1" -0.18989999999999996 0.10740000000000025 
 P "2"   2.9528 -0.21379999999999996 
 P "3"   3.0363   1.7741 
 P "4" 0.23230000000000003 1.9160000000000001 
ENDOBJ

OBJ "b3-1"
 P "1" -0.28590000000000004 0.17440000000000008 
 P "2" 2.933966666666667 -0.2421333333333333 
 P "3" 3.0804666666666662 1.8792666666666666 
 P "4" 0.2581333333333333 1.9813333333333334 
ENDOBJ

OBJ "b3-2"
 P "1" -0.13390000000000007 0.0744000000000001 
 P "2" 2.8929666666666667 -0.2041333333333333 
 P "3" 2.9424666666666663 1.7522666666666666 
 P "4" 0.29513333333333325 1.9543333333333337 
ENDOBJ

OBJ "b3-3"
 P "1" -0.21290000000000006 0.03140000000000012 
 P "2" 3.035966666666667 -0.21613333333333332 
 P "3" 3.066466666666666 1.7912666666666666 
 P "4" 0.14513333333333325 1.8303333333333336 
ENDOBJ

OBJ "b4-1"
 P "1" -0.2033999999999999 0.04089999999999991 
 P "2" 2.9838000000000005  -0.2213 
 P "3" 3.0082999999999998 1.7860999999999996 
 P "4" 0.1893000000000001   1.9265 
ENDOBJ

OBJ "b4-2"
 P "1" -0.2183999999999999 0.1458999999999999 
 P "2" 2.9248000000000007  -0.2203 
 P "3"   3.0513 1.8290999999999997 
 P "4" 0.2763000000000001 1.9175000000000002 
ENDOBJ

OBJ "mean shape"
 P "1"  -0.2109 0.09340000000000001 
 P "2"   2.9543 -0.22080000000000002 
 P "3" 3.0298000000000003   1.8076 
 P "4" 0.23279999999999998    1.922 
ENDOBJ
