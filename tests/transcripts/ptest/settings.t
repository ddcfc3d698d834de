# The permutation tests' settings: shown, set, refused; the command without data; the list
# item without an options word.
--- stdin
ptest manova
set ptest
set ptest nsamples
set ptest NSAMPLES 250
set ptest nsamples -5
set ptest nsamples 5.0
set ptest nsamples 0
set ptest ntests
set ptest ntests 3
set ptest alpha
set ptest alpha 1
set ptest alpha 0
set ptest alpha 1.5
set ptest alpha abc
set ptest alpha 0.01
set ptest projection
set ptest projection ortho
set ptest colour
list ptest
list ptest options
list ptest OPT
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
<BEL> ERROR: No data.

===============================================================================
Command: 
<BEL> ERROR: Too few parameters. See 'help set ptest'.

===============================================================================
Command: 
 Number of samples: 999

===============================================================================
Command: 
 Number of samples set to 250.

===============================================================================
Command: 
<BEL> ERROR: Only positive integers allowed.

 Number of samples unchanged at 250.

===============================================================================
Command: 
<BEL> ERROR: Only positive integers allowed.

 Number of samples unchanged at 250.

===============================================================================
Command: 
 Number of samples set to 0.

===============================================================================
Command: 
 Number of tests: 10

===============================================================================
Command: 
 Number of tests set to 3.

===============================================================================
Command: 
 pTest alpha is currently:    0.050

===============================================================================
Command: 
 pTest alpha set to 1.

===============================================================================
Command: 
 pTest alpha set to 0.

===============================================================================
Command: 
<BEL> ERROR: Out of Range: 0.0 - 1.0
 pTest alpha unchanged at 0.

===============================================================================
Command: 
 pTest alpha unchanged at 0.

===============================================================================
Command: 
 pTest alpha set to 0.01.

===============================================================================
Command: 
 Projection is currently: none

===============================================================================
Command: 
 Projection set to: none

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable
 items.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list ptest'.

===============================================================================
Command: 
 pTest options [possible]...

     nSamples: 0
        alpha:    0.010

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list ptest'.

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

