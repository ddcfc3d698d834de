# The oddities of published outline files, in small copies. Outlines written as landmarks (an
# NTSYS matrix read without "curves") are no outline: EFA is refused with the way out, and
# "curves from points" makes each object's points its curve. A TPS file whose first curve is an
# open arc (and whose SCALE is missing on one specimen, with a "nan" landmark): EFA warns once of
# the open outlines, and "set efa curve 2" analyses the closed second curve instead.
fixture: outlines_as_points.nts
fixture: open_arc.tps
--- session
[banner]
> import ntsys outlines_as_points.nts
  3 2-dimensional objects loaded from ./outlines_as_points.nts.
 
   Points: 24 total. 8 per object.
> set efa computeerror off
 Error computation set to OFF.
> set efa nharmonics 2
 EFA harmonics set to 2.
> set efa ninvpts 4
 Inverse EFA points set to 4.
> efa
<BEL> ERROR: No object has an outline curve: EFA analyses outlines. Read them as curves ('import ntsys ... curves'), make each object's points its outline ('curves from points'), or choose the outline with 'set efa curve N'.
> curves from points
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 3 objects: the points, in order, are now also an outline curve.
> efa
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: off  [on|off]
   nHarmonics: 2   [n]
      nInvPts: 4 [n]
        curve: 1   [n]

Calculating EFA coefficients...
Obj1 EFA
Obj2 EFA
Obj3 EFA
Calculating parameter means...
Mean parameter calculations done.
Calculating inverse EFA objects...
 Obj1 invEFA
 Obj2 invEFA
 Obj3 invEFA
Calculating inverse EFA means...
 Obj1 invEFA
> import tps open_arc.tps
<BEL> QUESTION: Data exists. Replace? (y/n) y
 SCALE on 2 of 3 specimens: no scale applied; coordinates are in the file's units
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  3 2-dimensional objects loaded from ./open_arc.tps.
 
   Points: 6 total. 2 per object.
   Curves: 6 total. 2 per object.
   Images: 3 total. 1 per object.
> efa
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: off  [on|off]
   nHarmonics: 2   [n]
      nInvPts: 4 [n]
        curve: 1   [n]

Calculating EFA coefficients...
Obj1 EFA
Obj2 EFA
Obj3 EFA
 WARNING: 3 objects' outline curve is open (its ends lie more than 3 median steps apart); EFA closes it with a straight line. 'set efa curve N' chooses which curve is the outline.
Calculating parameter means...
Mean parameter calculations done.
Calculating inverse EFA objects...
 Obj1 invEFA
 Obj2 invEFA
 Obj3 invEFA
Calculating inverse EFA means...
 Obj1 invEFA
> set efa curve 2
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Outline curve set to 2.
> efa
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: off  [on|off]
   nHarmonics: 2   [n]
      nInvPts: 4 [n]
        curve: 2   [n]

Calculating EFA coefficients...
Obj1 EFA
Obj2 EFA
Obj3 EFA
Calculating parameter means...
Mean parameter calculations done.
Calculating inverse EFA objects...
 Obj1 invEFA
 Obj2 invEFA
 Obj3 invEFA
Calculating inverse EFA means...
 Obj1 invEFA
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

