# A GPA session on grouped data with a missing landmark: the module word needs data, results
# exist from the first superimposition line, the run reports every stage, the means file holds
# the group means and the grand mean, and after restoring the scale every factor is 1.
fixture: super_quads.txt
--- session
[banner]
> super gpa
<BEL> ERROR: No data.
> open super_quads.txt
  5 2-dimensional objects loaded from ./super_quads.txt.
 
   Points: 20 total. 4 per object.
> save super means m.txt
<BEL> ERROR: No superimposition data.
> super
<BEL> ERROR: Unrecognized request. See 'help list superimposition'.
> group 3
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:3: q1, q2, q3

 g2:2: q4, q5
> label left right
 Grouped by number.

 left: q1, q2, q3

 right: q4, q5
> super gpa
 Superimposition options [possible]...

      intialRefType: local  [local(for now)]
        initialRefI: 1  [i|random]
 initialRefFileName: ""
   allowReflections: OFF
        glsCritical:  1.0000000000e-03
        grfCritical:  1.0000000000e-03
      maxIterations: 4
     finalLSScaling: unity  [cos(rho)|unity|inv(cos(rho))]
     finalRFScaling: none  [none|unity]
   booksteinScaling: unity  [none|unity]
   finalOrientation: none  [none|pca]
          strictFit: OFF
        grpScaleInd: ON
       grpRotateInd: ON
    grpTranslateInd: ON

 Initial n    :      19
 Initial sumD :  94.198
 Initial sumD2:1100.070

Normalizing...

 Normalized n    :      19
 Normalized sumD :   3.830
 Normalized sumD2:   2.152

Fitting...
 Fitting -> object 5 has missing data.

 iter1 n    :      19
 iter1 sumD :   0.390
 iter1 sumD2:   0.016
 criterion:  2.1360072946e+00
 Fitting -> object 5 has missing data.

 iter2 n    :      19
 iter2 sumD :   0.432
 iter2 sumD2:   0.011
 criterion:  4.8074079503e-03
 Fitting -> object 5 has missing data.

 iter3 n    :      19
 iter3 sumD :   0.434
 iter3 sumD2:   0.011
 criterion:  1.3259874693e-05

Final scaling...
 Final scaling -> object 5 has missing data.

 Final n    :      19
 Final sumD :   0.434
 Final sumD2:   0.011
> save super means means.txt
 Data saved to ./means.txt.
> super restore scale
Residuals to current reference. 

    n    :      19
    sumD :   0.434
    sumD2:   0.011

Computing mean configuration... 
Residuals to mean... 

    n    :      19
    sumD :   0.433
    sumD2:   0.011

Restoring scale... 

Computing new mean configuration... 
Residuals to new mean... 

    n    :      19
    sumD :  15.783
    sumD2:  23.286
> super save scale scales.txt
 Data saved to ./scales.txt.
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

--- file means.txt
DIM 2
MISSING -999



OBJ "left"
 P "" -0.44713845797267837 -0.2234663303220672 
 P "" 0.4390847465511436 -0.2116120379290494 
 P "" 0.4611193155907221 0.21543309631127272 
 P "" -0.45306560416918723 0.2196452719398438 
ENDOBJ

OBJ "right"
 P "" -0.41225936721450834 -0.25535726045745777 
 P "" 0.41048697331507594 -0.23890527822272611 
 P "" 0.45193867047714725 0.2528129122099504 
 P "" -0.4537457915134079 0.2553652730553799 
ENDOBJ

OBJ "Grand Mean"
 P "" -0.43378339401281996 -0.23656719953469024 
 P "" 0.42834449716899436 -0.2228535213524346 
 P "" 0.45941080052105643 0.2250868014818556 
 P "" -0.45397190367723084 0.2343339194052692 
ENDOBJ
--- file scales.txt
DIM 2
MISSING -999



OBJ "q1"
 USERDBL "Scale"    1.000 
ENDOBJ

OBJ "q2"
 USERDBL "Scale"    1.000 
ENDOBJ

OBJ "q3"
 USERDBL "Scale"    1.000 
ENDOBJ

OBJ "q4"
 USERDBL "Scale"    1.000 
ENDOBJ

OBJ "q5"
 USERDBL "Scale"    1.000 
ENDOBJ
