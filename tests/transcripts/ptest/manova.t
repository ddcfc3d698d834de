# A MANOVA on nine one-landmark specimens in unequal groups without permutations: the
# statistics are the one-way MANOVA matrices (between groups, within groups, total), every P
# is 1; the command words and the refusals before the data are grouped.
fixture: ptest_one_landmark.txt
--- stdin
open ptest_one_landmark.txt
set ptest nsamples 0
ptest manova
group 4 3
y
label small b eightchr
ptest
ptest limited
list ptest
ptest power
ptest statsize manova
ptest manova +fp
x
y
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
  9 2-dimensional objects loaded from ./ptest_one_landmark.txt.
 
   Points: 9 total. 1 per object.

===============================================================================
Command: 
 Number of samples set to 0.

===============================================================================
Command: 
<BEL> ERROR: No groups.

===============================================================================
Command: 
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n)  Grouped by number.

 g1:4: s1, s2, s3, s4

 g2:3: s5, s6, s7

 g3:2: s8, s9

===============================================================================
Command: 
 Grouped by number.

 small: s1, s2, s3, s4

 b: s5, s6, s7

 eightchr: s8, s9

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list ptest'.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list ptest'.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. See 'help list ptest'.

===============================================================================
Command: 
mPTestClass::power()

===============================================================================
Command: 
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

===============================================================================
Command: 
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

===============================================================================
Command: 
<BEL> QUESTION: Data exists! Quit anyway? (y/n) <BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) 
===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

