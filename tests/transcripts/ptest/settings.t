# The permutation tests' settings: shown, set, refused; the command without data; the list
# item without an options word.
--- session
[banner]
> ptest manova
<BEL> ERROR: No data.
> set ptest
<BEL> ERROR: Too few parameters. See 'help set ptest'.
> set ptest nsamples
 Number of samples: 999
> set ptest NSAMPLES 250
 Number of samples set to 250.
> set ptest nsamples -5
<BEL> ERROR: Only positive integers allowed.

 Number of samples unchanged at 250.
> set ptest nsamples 5.0
<BEL> ERROR: Only positive integers allowed.

 Number of samples unchanged at 250.
> set ptest nsamples 0
 Number of samples set to 0.
> set ptest ntests
 Number of tests: 10
> set ptest ntests 3
 Number of tests set to 3.
> set ptest alpha
 pTest alpha is currently:    0.050
> set ptest alpha 1
 pTest alpha set to 1.
> set ptest alpha 0
 pTest alpha set to 0.
> set ptest alpha 1.5
<BEL> ERROR: Out of Range: 0.0 - 1.0
 pTest alpha unchanged at 0.
> set ptest alpha abc
 pTest alpha unchanged at 0.
> set ptest alpha 0.01
 pTest alpha set to 0.01.
> set ptest projection
 Projection is currently: none
> set ptest projection ortho
 Projection set to: none
> set ptest colour
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable
 items.
> list ptest
<BEL> ERROR: Unrecognized request. See 'help list ptest'.
> list ptest options
 pTest options [possible]...

     nSamples: 0
        alpha:    0.010
> list ptest OPT
<BEL> ERROR: Unrecognized request. See 'help list ptest'.
> x

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

