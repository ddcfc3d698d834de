# Input that ends without a quit command ends the program cleanly after one prompt.
--- session
[banner]
> rem nothing else follows
> ^D

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

