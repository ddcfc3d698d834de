# The superimposition settings: listing, every kind of reply, fall-back values, refusals and
# the return to the defaults.
--- session
[banner]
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
          strictFit: OFF
        grpScaleInd: ON
       grpRotateInd: ON
    grpTranslateInd: ON
> set super prescaling area+1
 Prescaling set to: area+1
> set super finalorientation baseline
 Final orientation set to: pca
> set super initialreftype file
 Reference file type set to: local
> set super finallsscaling Cos
 Final least-squares scaling set to: cos(rho)
> set super initialrefi random
 Initial reference set to: random
> set super maxiterations 10
 Max. number of iterations set to 10.
> set super glscritical
 GLS criterion is currently:  1.0000000000e-03
> list super prescaling
 Superimposition options [possible]...

  prescaling: area+1       [ none lambda lambda+1 triarea triarea+1
                             distance distance+1 area area+1
                             perimeter perimeter+1
                             arclength arclength+1 ]
> list super foo
<BEL> ERROR: Unrecognized request. See 'help list superimposition'.
> set super
<BEL> ERROR: Too few parameters. See 'help set superimposition'.
> set super nonsense 3
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable
 items.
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
> x

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

