# Two quadrilateral leaves, the second the first turned a quarter, halved and moved, and a bud
# without an outline, grouped: the save requests before a run, the run with its error
# estimates, and the coefficient, outline and mean files it leaves.
fixture: efa_outlines.txt
--- session
[banner]
> open efa_outlines.txt
  3 2-dimensional objects loaded from ./efa_outlines.txt.
 
   Points: 1 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.
> group 2
 Grouped by number.

 g1:2: leaf1, leaf2

 g2:1: bud
> set efa nharmonics 2
 EFA harmonics set to 2.
> set efa ninvpts 4
 Inverse EFA points set to 4.
> efa save coefficients
<BEL> ERROR: Can't find filename.
> efa save wings.txt
<BEL> ERROR: Unrecognized EFA request.
> efa save coefficients coeffs.txt
<BEL> ERROR: No coefficients to save.
> efa
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 2   [n]
      nInvPts: 4 [n]
        curve: 1   [n]

Calculating EFA coefficients...
Obj1 EFA
Obj2 EFA
Obj3 EFA
Calculating parameter means...
Calculating means for group 1.
Calculating means for group 2.
Mean parameter calculations done.
Calculating inverse EFA objects...
 Obj1 invEFA
  Harmonic error estimates...
   1.    1.060
   2.    1.086
 Obj2 invEFA
  Harmonic error estimates...
   1.    1.060
   2.    1.086
 Obj3 invEFA
Calculating inverse EFA means...
 Obj1 invEFA
 Obj2 invEFA
 Obj3 invEFA
> efa save coefficients coeffs.txt
> save efa objects objects.txt
> efa save means means.txt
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

--- file coeffs.txt
" ****** TALVEX EFA COEFFICIENTS ******
" Original data file: ./efa_outlines.txt
" Size standardization: ON
" Location standardization: ON
" Starting point standardization: ON
" Orientation standardization: ON
" Harmonics: 2
1 3 12 0
0 0 0 0 
   1.000 -4.082162420636933e-17 1.4287568472229264e-16 0.5516680299045319 
0.06030789236947444 0.029721460875396424 0.07906645556726993 -0.07573105718446455 
0 0 0 0 
   1.000 5.102703025796166e-17    0.000 0.5516680299045319 
0.06030789236947446 0.029721460875396406 0.07906645556726993 -0.07573105718446455 
0 0 0 0 
   0.000    0.000    0.000    0.000 
   0.000    0.000    0.000    0.000 
--- file objects.txt
DIM 2

COMMAND group 2 1
COMMAND label "g1:2" "g2:1"


OBJ "leaf1 invEFA"
 CURVE "" 
  1.0603078923694744 0.07906645556727007 
  -0.060307890467884075 0.47260157406540315 
  -0.9396921078439133 0.07906645809136148 
  -0.06030789743408205 -0.6307344862873783 
ENDOBJ

OBJ "leaf2 invEFA"
 CURVE "" 
  1.0603078923694744 0.07906645556726993 
  -0.060307890467884005 0.47260157406540315 
  -0.9396921078439133 0.07906645809136162 
  -0.06030789743408216 -0.6307344862873783 
ENDOBJ

OBJ "bud invEFA"
 CURVE "" 
     0.000    0.000 
     0.000    0.000 
     0.000    0.000 
     0.000    0.000 
ENDOBJ
--- file means.txt
DIM 2

COMMAND group 1 1 1
COMMAND label "g1:2" "g2:1" "Grand Mean"


OBJ "Group 1 Mean"
 CURVE "" 
  1.0603078923694744 0.07906645556727 
  -0.06030789046788404 0.47260157406540315 
  -0.9396921078439133 0.07906645809136155 
  -0.0603078974340821 -0.6307344862873783 
ENDOBJ

OBJ "Group 2 Mean"
 CURVE "" 
     0.000    0.000 
     0.000    0.000 
     0.000    0.000 
     0.000    0.000 
ENDOBJ

OBJ "Grand Mean"
 CURVE "" 
  1.0603078923694744 0.07906645556727 
  -0.06030789046788404 0.47260157406540315 
  -0.9396921078439133 0.07906645809136155 
  -0.0603078974340821 -0.6307344862873783 
ENDOBJ
