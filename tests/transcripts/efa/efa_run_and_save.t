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
   1.000 -8.1643248413e-17  1.2246487262e-16  5.5166802990e-01 
 6.0307892369e-02  2.9721460875e-02  7.9066455567e-02 -7.5731057184e-02 
0 0 0 0 
   1.000  1.0205406052e-17 -2.0410812103e-17  5.5166802990e-01 
 6.0307892369e-02  2.9721460875e-02  7.9066455567e-02 -7.5731057184e-02 
0 0 0 0 
   0.000    0.000    0.000    0.000 
   0.000    0.000    0.000    0.000 
--- file objects.txt
DIM 2

COMMAND group 2 1
COMMAND label "g1:2" "g2:1"


OBJ "leaf1 invEFA"
 CURVE "" 
   1.0603078924e+00  7.9066455567e-02 
  -6.0307890468e-02  4.7260157407e-01 
  -9.3969210784e-01  7.9066458091e-02 
  -6.0307897434e-02 -6.3073448629e-01 
ENDOBJ

OBJ "leaf2 invEFA"
 CURVE "" 
   1.0603078924e+00  7.9066455567e-02 
  -6.0307890468e-02  4.7260157407e-01 
  -9.3969210784e-01  7.9066458091e-02 
  -6.0307897434e-02 -6.3073448629e-01 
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
   1.0603078924e+00  7.9066455567e-02 
  -6.0307890468e-02  4.7260157407e-01 
  -9.3969210784e-01  7.9066458091e-02 
  -6.0307897434e-02 -6.3073448629e-01 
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
   1.0603078924e+00  7.9066455567e-02 
  -6.0307890468e-02  4.7260157407e-01 
  -9.3969210784e-01  7.9066458091e-02 
  -6.0307897434e-02 -6.3073448629e-01 
ENDOBJ
