# The initial reference of the superimposition, set as an object number, follows its object
# when objects are deleted or reordered; when the object itself goes, the first object takes
# its place and the reply says so.
fixture: study_beetles.txt
--- session
[banner]
> open study_beetles.txt
  8 2-dimensional objects loaded from ./study_beetles.txt.
 
   Points: 24 total. 3 per object.
 UserVars: 24 total. 3 per object.
> set super initialrefi 5
 Initial reference set to 5.
> delete objects 1
 Deleted 1 object: 1 (b1).
 7 objects remain.
 Initial reference of the superimposition: object 4 (was 5).
> delete objects 5
 Deleted 1 object: 5 (b6).
 6 objects remain.
> group by species
 Grouped by variable species: 3 groups.
 Objects reordered into one run per group (their order within a group kept).
   Pterostichus niger: 2 objects
   carabus NEMORALIS: 2 objects
   Abax parallelus: 2 objects
 Initial reference of the superimposition: object 2 (was 4).
> delete objects 2
 Deleted 1 object: 2 (b5).
 5 objects remain.
 Initial reference object 2 was deleted: the superimposition starts from object 1 now.
> list super opts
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
> ^D

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

