# The EFA settings: listed, set, refused when a count would be 0, and guarded by the results
# question once an analysis exists; the efa command needs data.
fixture: efa_outlines.txt
--- session
[banner]
> list efa options
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 8   [n]
      nInvPts: 100 [n]
        curve: 1   [n]
> list efa
<BEL> ERROR: Unrecognized request. See 'help list EFA'.
> set efa
<BEL> ERROR: Too few parameters. See 'help set EFA'.
> set efa nharmonics 12
 EFA harmonics set to 12.
> list efa opt
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: on  [on|off]
     location: on  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 12   [n]
      nInvPts: 100 [n]
        curve: 1   [n]
> set efa nharmonics 0
<BEL> ERROR: Only positive integers allowed.

 EFA harmonics unchanged at 12.
> set efa ninvpts 0
<BEL> ERROR: Only positive integers allowed.

 Inverse EFA points unchanged at 100.
> set efa harmonics 3
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable
 items.
> set efa scale off
 Scale standardization set to OFF.
> set efa scale
 Scale standardization is currently OFF.
> efa
<BEL> ERROR: No data.
> open efa_outlines.txt
  3 2-dimensional objects loaded from ./efa_outlines.txt.
 
   Points: 1 total. 0-1 per object.
   Curves: 2 total. 0-1 per object.
> efa save objects out.txt
<BEL> ERROR: No objects to save.
> set efa location off
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) n
 Operation cancelled. Results retained.
> set efa location off
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Location standardization set to OFF.
> list efa options
 Elliptic Fourier Analysis (EFA) options [possible]...

        scale: off  [on|off]
     location: off  [on|off]
   startingPt: on  [on|off]
  orientation: on  [on|off]
 computeError: on  [on|off]
   nHarmonics: 12   [n]
      nInvPts: 100 [n]
        curve: 1   [n]
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

