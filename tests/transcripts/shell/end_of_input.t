# Input that ends without a quit command ends the program cleanly after one prompt.
--- stdin
rem nothing else follows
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

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

