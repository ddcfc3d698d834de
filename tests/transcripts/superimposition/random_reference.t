# A random initial reference follows "set random seed": the seed is reported, and the same seed
# picks the same object again.
fixture: super_quads.txt
--- session
[banner]
> open super_quads.txt
  5 2-dimensional objects loaded from ./super_quads.txt.
 
   Points: 20 total. 4 per object.
> set random seed 11
 Random seed set to: 11
> set super initialrefi random
 Initial reference set to: random
> super gpa
 Initial reference: object 5 (random).
 Random seed: 11
 Superimposition options [possible]...

      intialRefType: local  [local(for now)]
        initialRefI: random  [i|random]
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

 Initial n    :      15
 Initial sumD :  91.988
 Initial sumD2: 773.250

Normalizing...

 Normalized n    :      15
 Normalized sumD :   4.096
 Normalized sumD2:   2.247

Fitting...
 Fitting -> reference has missing data.

 iter1 n    :      15
 iter1 sumD :   0.487
 iter1 sumD2:   0.022
 criterion:  2.2242530896e+00
 Fitting -> object 5 has missing data.

 iter2 n    :      19
 iter2 sumD :   0.433
 iter2 sumD2:   0.011
 criterion:  1.0999474372e-02
 Fitting -> object 5 has missing data.

 iter3 n    :      19
 iter3 sumD :   0.434
 iter3 sumD2:   0.011
 criterion:  5.6698217505e-06

Final scaling...
 Final scaling -> object 5 has missing data.

 Final n    :      19
 Final sumD :   0.434
 Final sumD2:   0.011
> super gpa
 Initial reference: object 5 (random).
 Random seed: 11
 Superimposition options [possible]...

      intialRefType: local  [local(for now)]
        initialRefI: random  [i|random]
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

 Initial n    :      15
 Initial sumD :   0.439
 Initial sumD2:   0.017

Normalizing...

 Normalized n    :      15
 Normalized sumD :   2.334
 Normalized sumD2:   0.519

Fitting...
 Fitting -> reference has missing data.

 iter1 n    :      15
 iter1 sumD :   0.487
 iter1 sumD2:   0.022
 criterion:  4.9608125258e-01
 Fitting -> object 5 has missing data.

 iter2 n    :      19
 iter2 sumD :   0.433
 iter2 sumD2:   0.011
 criterion:  1.0999474372e-02
 Fitting -> object 5 has missing data.

 iter3 n    :      19
 iter3 sumD :   0.434
 iter3 sumD2:   0.011
 criterion:  5.6698217505e-06

Final scaling...
 Final scaling -> object 5 has missing data.

 Final n    :      19
 Final sumD :   0.434
 Final sumD2:   0.011
> set random seed 12
 Random seed set to: 12
> super gpa
 Initial reference: object 4 (random).
 Random seed: 12
 Superimposition options [possible]...

      intialRefType: local  [local(for now)]
        initialRefI: random  [i|random]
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
 Initial sumD :   0.630
 Initial sumD2:   0.030

Normalizing...

 Normalized n    :      19
 Normalized sumD :   1.115
 Normalized sumD2:   0.160

Fitting...
 Fitting -> object 5 has missing data.

 iter1 n    :      19
 iter1 sumD :   0.620
 iter1 sumD2:   0.029
 criterion:  1.3036446538e-01
 Fitting -> object 5 has missing data.

 iter2 n    :      19
 iter2 sumD :   0.434
 iter2 sumD2:   0.012
 criterion:  1.7703711759e-02
 Fitting -> object 5 has missing data.

 iter3 n    :      19
 iter3 sumD :   0.434
 iter3 sumD2:   0.011
 criterion:  6.4485845317e-05

Final scaling...
 Final scaling -> object 5 has missing data.

 Final n    :      19
 Final sumD :   0.434
 Final sumD2:   0.011
> ^D

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

