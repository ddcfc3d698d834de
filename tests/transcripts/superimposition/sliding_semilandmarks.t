# Curves as sliding semilandmarks: curves with different numbers of points are refused with the
# way out, curves resample refuses before asking and then makes every curve 6 points (the closed
# socket stays closed) and export csv writes the curve points after the landmarks, numbered on,
# the closed one without its repeated end point; the sliding GPA reports what slides and stops
# at its criterion after two slides, the objects come out at unit size with their curves moved,
# opa is refused, and the settings show in the listing once in use and go back with the
# defaults. Run with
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
> export csv jaws.csv curves
 Data exported to csv file ./jaws.csv.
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

--- file jaws.csv
label,group,x1,y1,x2,y2,x3,y3,x4,y4,x5,y5,x6,y6,x7,y7,x8,y8,x9,y9,x10,y10,x11,y11,x12,y12,x13,y13,x14,y14,x15,y15,x16,y16
j1,,0.000,0.000,10.000,0.500,10.500,6.000,-0.500,5.500,1.000,1.000,2.5078894118245394,1.9047336470947238,4.134632867616526,2.5403898602849577,5.838412475043267,2.6323175049913465,7.49211058817546,2.104733647094724,9.000,1.200,4.000,4.000,5.000,4.000,6.000,4.000,6.000,5.000,5.000,5.000,4.000,5.000
j2,,0.300,-0.200,10.400,0.200,10.200,6.300,-0.100,5.200,1.200,0.900,2.626837831968995,1.982077024386048,4.309499817897408,2.646424972684611,6.103201168014092,2.863879591195068,7.819845626577643,2.263054030697825,9.200,1.100,4.200,3.900,5.297106234980399,4.004486308093371,6.283070501637816,4.193112240992009,6.021647777223262,5.20712292934334,4.9264755746310795,5.279947883990294,3.9100260580048527,4.96323778731554
j3,,-0.200,0.100,9.700,-0.300,10.100,5.800,0.200,5.900,0.900,1.100,2.4239743700992484,1.9572355831808272,4.01538771821884,2.671795906072947,5.686660353500678,2.816890572399819,7.321696401731642,2.2165416791919004,8.800,1.300,3.800,4.100,4.884059339413559,3.9451343800837773,5.915472640388339,3.867048108349466,6.161708483583939,4.9340700955304,5.278702157341579,5.019887144116659,4.187753658603282,4.925022057269851
j4,,0.100,0.200,10.200,-0.100,9.800,6.100,-0.300,5.800,1.100,0.800,2.5523045780454976,1.9065177737489505,4.2101395615500765,2.453165240081583,6.03365666985221,2.544459841421534,7.7034199959007505,2.176067371873052,9.100,1.000,4.100,4.000,5.0710751200619875,3.921322536018596,5.997848685325056,4.209680916037251,5.732398500340982,5.103755638869945,4.7541638410174105,5.158102008832366,4.018636762659345,4.976358848087857
