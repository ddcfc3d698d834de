# A MANOVA on nine one-landmark specimens in unequal groups without permutations: the
# statistics are the one-way MANOVA matrices (between groups, within groups, total), every P
# is 1; the command words and the refusals before the data are grouped.
fixture: ptest_one_landmark.txt
--- session
[banner]
> open ptest_one_landmark.txt
  9 2-dimensional objects loaded from ./ptest_one_landmark.txt.
 
   Points: 9 total. 1 per object.
> set ptest nsamples 0
 Number of samples set to 0.
> ptest manova
<BEL> ERROR: No groups.
> group 4 3
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:4: s1, s2, s3, s4

 g2:3: s5, s6, s7

 g3:2: s8, s9
> label small b eightchr
 Grouped by number.

 small: s1, s2, s3, s4

 b: s5, s6, s7

 eightchr: s8, s9
> ptest
<BEL> ERROR: Unrecognized request. See 'help list ptest'.
> ptest limited
<BEL> ERROR: Unrecognized request. See 'help list ptest'.
> list ptest
<BEL> ERROR: Unrecognized request. See 'help list ptest'.
> ptest power
mPTestClass::power()
> ptest statsize manova
 Single classification MANOVA...

 pTest options [possible]...

     nSamples: 0
        alpha:    0.050

 Data file: ./ptest_one_landmark.txt
      nObj: 9
      nDim: 2
      nPts: 1

    Effect: Group
    Groups:    small n=4
                   b n=3
            eightchr n=2

 Randomized samples: 0

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS: 2338.667     97.111     52.912
   Unexplained_SS:   80.000     18.000     10.000
     Explained_SS: 1536.000     79.111     44.907
 -------------------------------------------------
 P > Explained_SS:    1.000      1.000      1.000
> ptest manova +fp
 Single classification MANOVA...

 pTest options [possible]...

     nSamples: 0
        alpha:  5.0000000000e-02

 Data file: ./ptest_one_landmark.txt
      nObj: 9
      nDim: 2
      nPts: 1

    Effect: Group
    Groups:    small n=4
                   b n=3
            eightchr n=2

 Randomized samples: 0

            Stats:               det               trace             maxRoot
 ----------------------------------------------------------------------------
         Total_SS:  2.3386666667e+03    9.7111111111e+01    5.2911621285e+01
   Unexplained_SS:  8.0000000000e+01    1.8000000000e+01    1.0000000000e+01
     Explained_SS:  1.5360000000e+03    7.9111111111e+01    4.4907375368e+01
 ----------------------------------------------------------------------------
 P > Explained_SS:  1.0000000000e+00    1.0000000000e+00    1.0000000000e+00
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

