# Curves as sliding semilandmarks: curves with different numbers of points are refused with the
# way out, curves resample refuses before asking and then makes every curve 6 points (the closed
# socket stays closed), the sliding GPA reports what slides and stops at its criterion after
# two slides, the objects come out at unit size with their curves moved, opa is refused, and
# the settings show in the listing once in use and go back with the defaults. Run with
# slidecritical 0 and maxslides 2, this fit's coordinates agree with geomorph's gpagen
# (max.iter = 3, tol = 0) to 1.4e-16.
fixture: slide_curves.txt
--- session
[banner]
> open slide_curves.txt
  4 2-dimensional objects loaded from ./slide_curves.txt.
 
   Points: 16 total. 4 per object.
   Curves: 8 total. 2 per object.
> list super semilandmarks
 Superimposition options [possible]...

      semilandmarks: off  [off|bending|procd]
      slideCritical:  1.0000000000e-04
          maxSlides: 10
         projection: none  [none|tangent]
> set super semilandmarks sideways
<BEL> ERROR: Semilandmarks are off, bending or procd. See 'help semilandmarks'.
> set super semilandmarks bending
 Semilandmarks set to: bending
> set super maxslides 3
 Max. number of sliding iterations set to 3.
> super gpa
<BEL> ERROR: object 2, curve 1 has 6 points, the first object's 5: every object needs the same number of points on each curve ('curves resample N' makes them equal).
> curves resample 2
<BEL> ERROR: A resampled curve needs 3 or more points; 2 is too few.
> curves resample 6 3
<BEL> ERROR: Object 1 has 2 primary curves: there is no curve 3 to resample. Nothing was changed.
> curves resample 6
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 8 curves of 4 objects resampled to 6 points equally spaced along them.
 4 of them closed: 6 points around each, the first repeated at the end.
> list object 1 verbosely
 Object 1:"j1"
 
  Point1:"1"
           0.000,    0.000
  Point2:"2"
          10.000,    0.500
  Point3:"3"
          10.500,    6.000
  Point4:"4"
          -0.500,    5.500
  Curve1:"edge" 6 pts.
           1.000,    1.000
             ...
           9.000,    1.200
  Curve2:"socket" 7 pts.
           4.000,    4.000
             ...
           4.000,    4.000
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
      semilandmarks: bending  [off|bending|procd]
      slideCritical:  1.0000000000e-04
          maxSlides: 3
         projection: none  [none|tangent]
 Semilandmarks: 12 after 4 landmarks, 10 of them sliding (bending energy).

Normalizing...

Sliding...
 start criterion:  2.1900134066e-03
 slide1 criterion:  1.8496484187e-03
 slide2 criterion:  1.8435439328e-03

Final scaling...

 Final n    :      64
 Final sumD :   0.558
 Final sumD2:   0.007
> list object 1 verbosely
 Object 1:"j1"
 
  Point1:"1"
          -0.341,   -0.214
  Point2:"2"
           0.340,   -0.180
  Point3:"3"
           0.374,    0.194
  Point4:"4"
          -0.375,    0.161
  Curve1:"edge" 6 pts.
          -0.273,   -0.146
             ...
           0.272,   -0.133
  Curve2:"socket" 7 pts.
          -0.071,    0.061
             ...
          -0.071,    0.061
> super opa
<BEL> ERROR: Semilandmarks slide in a generalized fit only: use super gpa, or set super semilandmarks off.
> set super projection tangent
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Projection set to: tangent
> set super defaults
 Resetting to defaults.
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
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

