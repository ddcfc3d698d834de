# The superimposition settings: listing, every kind of reply, fall-back values, refusals and
# the return to the defaults.
--- stdin
list super opt
set super prescaling area+1
set super finalorientation baseline
set super initialreftype file
set super finallsscaling Cos
set super initialrefi random
set super maxiterations 10
set super glscritical
list super prescaling
list super foo
set super
set super nonsense 3
set super defaults
x
--- stdout













  TALVEX: geometric morphometrics of landmarks and outlines
  ---------------------------------------------------------------
  Developed by: the Talvex developers
                Procrustes superimposition, elliptic Fourier analysis,
                permutation tests of shape differences and estimation
                of missing landmarks, for researchers of biological form.
                Type 'help' for help and 'list commands' for commands.
                -----------------------
                (revision 1.0, December 2026)


===============================================================================
Command: 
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

===============================================================================
Command: 
 Prescaling set to: area+1

===============================================================================
Command: 
 Final orientation set to: pca

===============================================================================
Command: 
 Reference file type set to: local

===============================================================================
Command: 
 Final least-squares scaling set to: cos(rho)

===============================================================================
Command: 
 Initial reference set to: random

===============================================================================
Command: 
 Max. number of iterations set to 10.

===============================================================================
Command: 
 GLS criterion is currently:  1.0000000000e-03

===============================================================================
Command: 
 Superimposition options [possible]...

  prescaling: area+1       [ none lambda lambda+1 triarea triarea+1
                             distance distance+1 area area+1
                             perimeter perimeter+1
                             arclength arclength+1 ]

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list superimposition'.

===============================================================================
Command: 
<BEL> ERROR: Too few parameters. See 'help set superimposition'.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable
 items.

===============================================================================
Command: 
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

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

