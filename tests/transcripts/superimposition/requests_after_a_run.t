# The other requests after an OPA: sums of squares, Bookstein registration, normalization of
# the reference, means and scales saved into one file in one write, strict fitting after a run,
# and an object whose landmarks coincide stopping the run with an error.
fixture: super_quads.txt
fixture: super_flat.txt
--- session
[banner]
> open super_quads.txt
  5 2-dimensional objects loaded from ./super_quads.txt.
 
   Points: 20 total. 4 per object.
> super ss
<BEL> ERROR: SS to what?
> super ss ref
Loading reference configuration... 
Residuals... 

    n    :      19
    sumD :  94.198
    sumD2:1100.070
> super opa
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

 Superimposition n    :      19
 Superimposition sumD :   0.390
 Superimposition sumD2:   0.016

Final scaling...
 Final scaling -> object 5 has missing data.

 Final n    :      19
 Final sumD :   0.390
 Final sumD2:   0.016
> super ss mean
Computing mean configuration... 
Residuals... 

    n    :      19
    sumD :   0.430
    sumD2:   0.012
> super book 1 2
Residuals to current reference. 

    n    :      19
    sumD :   0.390
    sumD2:   0.016

Computing mean configuration... 
Residuals to mean... 

    n    :      19
    sumD :   0.430
    sumD2:   0.012

Computing new mean configuration... 
Residuals to new mean... 

    n    :      19
    sumD :   0.610
    sumD2:   0.048
> super norm lsref
Using existing reference configuration... 
Initial residuals... 

    n    :      19
    sumD :   0.610
    sumD2:   0.048

Normalizing...
Recomputing group means... 
Final residuals... 

    n    :      19
    sumD :   0.528
    sumD2:   0.036
> save super means scale both.txt
 Data saved to ./both.txt.
> set super strictfit on
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Strict fitting set to ON.
> super opa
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
          strictFit: ON
        grpScaleInd: ON
       grpRotateInd: ON
    grpTranslateInd: ON

 Initial n    :      19
 Initial sumD :   0.444
 Initial sumD2:   0.050

Normalizing...

 Normalized n    :      19
 Normalized sumD :   0.879
 Normalized sumD2:   0.138

Fitting...
 Fitting -> object 5 has missing data.

 Superimposition n    :      19
 Superimposition sumD :   0.390
 Superimposition sumD2:   0.016

Final scaling...
 Final scaling -> object 5 has missing data.

 Final n    :      19
 Final sumD :   0.390
 Final sumD2:   0.016

Strict fitting...

Residuals to current reference. 

    n    :      19
    sumD :   0.390
    sumD2:   0.016

Computing mean configuration... 
Residuals to mean... 

    n    :      19
    sumD :   0.430
    sumD2:   0.012

Applying strict-fitting parameters ... 

Computing new mean configuration... 
Residuals to new mean... 

    n    :      19
    sumD :   0.416
    sumD2:   0.011
> open super_flat.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  3 2-dimensional objects loaded from ./super_flat.txt.
 
   Points: 9 total. 3 per object.
> super gpa
<BEL> ERROR: Object 2 cannot be normalized: its landmarks have no extent.
> list super opt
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
          strictFit: ON
        grpScaleInd: ON
       grpRotateInd: ON
    grpTranslateInd: ON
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

--- file both.txt
DIM 2
MISSING -999



OBJ "Reference"
 P "" -0.43678399050221806 -0.23052088049074854 
 P "" 0.4282766820978401 -0.23052088049074854 
 P "" 0.45859992463890464 0.21744284975875214 
 P "" -0.4500926162345266 0.2435989112227449 
ENDOBJ

OBJ "q1"
 USERDBL "Scale" 4.6239531245565155 
ENDOBJ

OBJ "q2"
 USERDBL "Scale" 9.247906249113031 
ENDOBJ

OBJ "q3"
 USERDBL "Scale" 2.3235076889843147 
ENDOBJ

OBJ "q4"
 USERDBL "Scale" 4.659937738278133 
ENDOBJ

OBJ "q5"
 USERDBL "Scale" 4.623953124556516 
ENDOBJ
