# A new user's first minutes: the banner, an empty line, a polite request, exit.
--- session
[banner]
> 
<BEL> ERROR: Unrecognized command. Try 'list commands'.
> please foo
<BEL> I'm sorry. Unrecognized command. Try 'list commands'.
> exit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

