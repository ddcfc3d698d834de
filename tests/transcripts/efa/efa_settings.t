# The EFA settings: listed, set, refused when a count would be 0, and guarded by the results
# question once an analysis exists; the efa command needs data.
fixture: efa_outlines.txt
--- stdin
list efa options
list efa
set efa
set efa nharmonics 12
list efa opt
set efa nharmonics 0
set efa ninvpts 0
set efa harmonics 3
set efa scale off
set efa scale
efa
open efa_outlines.txt
efa save objects out.txt
set efa location off
n
set efa location off
y
list efa options
quit
y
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
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 8   [n]
      nInvPts: 100 [n]

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list EFA'.

===============================================================================
Command: 
<BEL> ERROR: Too few parameters. See 'help set EFA'.

===============================================================================
Command: 
 EFA harmonics set to 12.

===============================================================================
Command: 
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 12   [n]
      nInvPts: 100 [n]

===============================================================================
Command: 
<BEL> ERROR: Only positive integers allowed.

 EFA harmonics unchanged at 12.

===============================================================================
Command: 
<BEL> ERROR: Only positive integers allowed.

 Inverse EFA points unchanged at 100.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable
 items.

===============================================================================
Command: 
 Scale standardization set to OFF.

===============================================================================
Command: 
 Scale standardization is currently OFF.

===============================================================================
Command: 
<BEL> ERROR: No data.

===============================================================================
Command: 
  3 2-dimensional objects loaded from ./efa_outlines.txt.
 
   Points: 1 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.

===============================================================================
Command: 
<BEL> ERROR: No objects to save.

===============================================================================
Command: 
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n)  Operation cancelled. Results retained.

===============================================================================
Command: 
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n)  Location standardization set to OFF.

===============================================================================
Command: 
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: off  [on|off]
     location: off  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 12   [n]
      nInvPts: 100 [n]

===============================================================================
Command: 
<BEL> QUESTION: Data exists! Quit anyway? (y/n) 
===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

