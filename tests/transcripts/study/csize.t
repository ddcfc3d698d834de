# Centroid size as a variable: missing where too few landmarks are present, the same after a
# superimposition has scaled the objects (whose results it keeps, asking nothing: the question
# of the edit after it shows them still there), refreshed after an edit, saved with the data.
fixture: study_beetles.txt
--- session
[banner]
> open study_beetles.txt
  8 2-dimensional objects loaded from ./study_beetles.txt.
 
   Points: 24 total. 3 per object.
 UserVars: 24 total. 3 per object.
> csize now
<BEL> ERROR: Syntax: csize (it takes no parameters).
> csize
 CSize added to 8 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file.
 Missing where fewer than two landmarks are present: 8 (b8 placeholder).
> list object 7 +v
 Object 7:"b7"
 
   Text1:"species"
        Abax parallelus
   Char2:"sex"
        f
    Int3:"trap"
        *MISSING*
  Point1:"1"
        *MISSING*, *MISSING*
  Point2:"2"
           0.000,    0.000
  Point3:"3"
           2.000,    0.000
    Dbl4:"CSize"
           1.414
> list object 8 +v
 Object 8:"b8 placeholder"
 
   Text1:"species"
        Carabus nemoralis
   Char2:"sex"
        m
    Int3:"trap"
        3
  Point1:"1"
        *MISSING*, *MISSING*
  Point2:"2"
        *MISSING*, *MISSING*
  Point3:"3"
        *MISSING*, *MISSING*
    Dbl4:"CSize"
        *MISSING*
> delete objects 7-8
 Deleted 2 objects: 7 (b7), 8 (b8 placeholder).
 6 objects remain.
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

 Initial n    :      18
 Initial sumD :  26.768
 Initial sumD2:  92.000

Normalizing...

 Normalized n    :      18
 Normalized sumD :   3.158
 Normalized sumD2:   1.246

Fitting...

 iter1 n    :      18
 iter1 sumD :   2.299
 iter1 sumD2:   0.560
 criterion:  6.8548745030e-01

 iter2 n    :      18
 iter2 sumD :   2.147
 iter2 sumD2:   0.305
 criterion:  2.5490536371e-01

 iter3 n    :      18
 iter3 sumD :   2.167
 iter3 sumD2:   0.305
 criterion:  7.6607757496e-04

Final scaling...

 Final n    :      18
 Final sumD :   2.204
 Final sumD2:   0.310
> csize
 CSize refreshed on 6 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file, before the superimposition's scaling.
> list object 4 +v
 Object 4:"b4"
 
   Text1:"species"
        Abax parallelus
   Char2:"sex"
        m
    Int3:"trap"
        12
  Point1:"1"
          -0.388,   -0.126
  Point2:"2"
           0.213,   -0.549
  Point3:"3"
           0.176,    0.675
    Dbl4:"CSize"
           8.165
> delete points 3
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Deleting primary point 3 in object 1...
 Deleting primary point 3 in object 2...
 Deleting primary point 3 in object 3...
 Deleting primary point 3 in object 4...
 Deleting primary point 3 in object 5...
 Deleting primary point 3 in object 6...
> csize
 CSize refreshed on 6 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file, before the superimposition's scaling.
> list object 4 +v
 Object 4:"b4"
 
   Text1:"species"
        Abax parallelus
   Char2:"sex"
        m
    Int3:"trap"
        12
  Point1:"1"
          -0.388,   -0.126
  Point2:"2"
           0.213,   -0.549
    Dbl4:"CSize"
           4.243
> save as sizes.txt
 Data saved to ./sizes.txt.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) y
 Data set closed.
> open sizes.txt
  6 2-dimensional objects loaded from ./sizes.txt.
 
   Points: 12 total. 2 per object.
 UserVars: 24 total. 4 per object.
> list object 4 +v
 Object 4:"b4"
 
   Text1:"species"
        Abax parallelus
   Char2:"sex"
        m
    Int3:"trap"
        12
  Point1:"1"
          -0.388,   -0.126
  Point2:"2"
           0.213,   -0.549
    Dbl4:"CSize"
           4.243
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

