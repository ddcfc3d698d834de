# Lines that cannot be run: unmatched quotes, too many pieces, an over-long line, and a
# remark whose quote is never checked. None of them may disturb the next command.
--- stdin
open "my data.txt
a b c d e f g h i j k l m n o p q r s t u
rem "unclosed
open aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.txt
OPEN
quit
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
<BEL> ERROR: Unmatched quote!

===============================================================================
Command: 
<BEL> ERROR: Too many command line parameters!

===============================================================================
Command: 

===============================================================================
Command: 
<BEL> ERROR: Command line too long: at most 79 characters. Nothing was run.

===============================================================================
Command: 
<BEL> ERROR: File not specified and no data files open.

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

