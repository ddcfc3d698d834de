# Deleting and keeping objects by number, by emptiness and by the values of a variable: quoted
# values with blanks and commas, letter case, groups that shrink and disappear, refusals that
# change nothing, and a file whose empty placeholders stop a superimposition until deleted.
fixture: study_beetles.txt
fixture: study_forams.tps
--- session
[banner]
> open study_beetles.txt
  8 2-dimensional objects loaded from ./study_beetles.txt.
 
   Points: 24 total. 3 per object.
 UserVars: 24 total. 3 per object.
> group 2 2 2
 Grouped by number.

 g1:2: b1, b2

 g2:2: b3, b4

 g3:2: b5, b6

 g4:2: b7, b8 placeholder
> label * * Lake
 Grouped by number.

 g1:2: b1, b2

 g2:2: b3, b4

 Lake: b5, b6

 g4:2: b7, b8 placeholder
> delete objects
<BEL> ERROR: Syntax: delete objects LIST|empty|where VARIABLE=VALUE[,VALUE...]
> delete objects abc
<BEL> ERROR: Syntax: delete objects LIST|empty|where VARIABLE=VALUE[,VALUE...]
> keep objects empty
<BEL> ERROR: Syntax: keep objects LIST|where VARIABLE=VALUE[,VALUE...]
> delete objects 0
<BEL> ERROR: No object 0: the data hold 8 objects.
> delete objects 3,9
<BEL> ERROR: No object 9: the data hold 8 objects.
> delete objects 1-8
<BEL> ERROR: Refused: that would delete all 8 objects (close drops the data set).
> keep objects where sex=x
<BEL> ERROR: No object has sex=x; keeping none is refused.
> delete objects where habitat=wood
<BEL> ERROR: No user variable habitat. The objects have: species, sex, trap.
> delete objects where trap=one
<BEL> ERROR: trap holds numbers: "one" is not a number.
> delete objects where sex=m f
<BEL> ERROR: Unexpected "f" after the values: a value with blanks or commas goes in double quotes.
> delete objects where species="Abax parallelus
<BEL> ERROR: Unmatched quote!
> list groups
 Grouped by number.

 g1:2: b1, b2

 g2:2: b3, b4

 Lake: b5, b6

 g4:2: b7, b8 placeholder
> delete objects where sex=x
 No object has sex=x; nothing was deleted.
> delete objects empty
 Deleted 1 object: 8 (b8 placeholder).
 7 objects remain.
> delete objects where species = "carabus nemoralis" , "Pterostichus  niger"
 Deleted 2 objects: 1 (b1), 3 (b3).
 5 objects remain.
> delete objects where species="Pterostichus niger",Abax
 Deleted 2 objects: 1 (b2), 3 (b5).
 3 objects remain.
> list groups
 Grouped by number.

 g1:1: b4

 Lake: b6

 g3:1: b7
> keep objects where trap=1,12
 Deleted 1 object: 3 (b7).
 2 objects remain.
> list groups
 Grouped by number.

 g1:1: b4

 Lake: b6
> delete object 2
 Deleted 1 object: 2 (b6).
 1 object remains.
> list objects
  1 2-dimensional object loaded from ./study_beetles.txt.

 Obj1:"b4"
> import tps study_forams.tps
<BEL> QUESTION: Data exists. Replace? (y/n) y
  5 2-dimensional objects loaded from ./study_forams.tps.
 
   Points: 20 total. 4 per object.
> super gpa
<BEL> ERROR: Object 1 cannot be normalized: its landmarks have no extent.
> delete objects empty
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Deleted 2 objects: 1 (f1 placeholder), 4 (f4 placeholder).
 3 objects remain.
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

 Initial n    :      12
 Initial sumD :  61.916
 Initial sumD2: 886.220

Normalizing...

 Normalized n    :      12
 Normalized sumD :   0.403
 Normalized sumD2:   0.023

Fitting...

 iter1 n    :      12
 iter1 sumD :   0.392
 iter1 sumD2:   0.022
 criterion:  4.2680532704e-04

Final scaling...

 Final n    :      12
 Final sumD :   0.387
 Final sumD2:   0.014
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

