# Pair-wise tests without permutations (every P is 1, nothing marked), and both test-size
# analyses on identical specimens, where every statistic is 0 and nothing is rejected; the
# data with gaps are refused.
fixture: ptest_one_landmark.txt
fixture: ptest_identical.txt
fixture: ptest_gaps.txt
--- session
[banner]
> open ptest_one_landmark.txt
  9 2-dimensional objects loaded from ./ptest_one_landmark.txt.
 
   Points: 9 total. 1 per object.
> group 4 3
 Grouped by number.

 g1:4: s1, s2, s3, s4

 g2:3: s5, s6, s7

 g3:2: s8, s9
> label small b juvenile_females
 Grouped by number.

 small: s1, s2, s3, s4

 b: s5, s6, s7

 juvenile_females: s8, s9
> set ptest nsamples 0
 Number of samples set to 0.
> ptest pairwise
 Pair-wise Analysis...

 b - small    n: 3, 4

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:  498.857     60.571     50.740
   Unexplained_SS:   60.000     16.000     10.000
     Explained_SS:      n/a     44.571     44.571
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000

 juvenile_females - small    n: 2, 4

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:  229.333     44.667     38.748
   Unexplained_SS:   24.000     10.000      6.000
     Explained_SS:      n/a     34.667     34.667
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000

 juvenile_females - b    n: 2, 3

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:  216.000     48.400     43.426
   Unexplained_SS:   24.000     10.000      6.000
     Explained_SS:      n/a     38.400     38.400
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000

 Pair-wise test summary...
 -------------------------

 pTest options [possible]...

     nSamples: 0
        alpha:    0.050

 Data file: ./ptest_one_landmark.txt
      nObj: 9
      nDim: 2
      nPts: 1

    Effect: Group
    Groups:            small n=4
                           b n=3
            juvenile_females n=2

       alpha:    0.050
      nPairs: 3
 alpha_prime:    0.017

                             small                 b  juvenile_females 
                 ------------------------------------------------------
           small|                -
               b|            1.000                 -
juvenile_females|            1.000             1.000                 -

 Note: n/a marks the determinant of a singular SSCP matrix: its rank is below
       the 2 variables (as with more variables than objects or groups, or
       an eigenvalue at most realzero times the largest). That determinant is
       zero and its computed value rounding noise, so neither it nor its
       P-value is shown; trace and maxRoot are unaffected.
> ptest statsize limited
<BEL> ERROR: Invalid number of samples.
> open ptest_identical.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  6 2-dimensional objects loaded from ./ptest_identical.txt.
 
   Points: 12 total. 2 per object.
> ptest statsize
<BEL> ERROR: No groups.
> group 3
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Grouped by number.

 g1:3: r1, r2, r3

 g2:3: r4, r5, r6
> set ptest nsamples 4
 Number of samples set to 4.
> set ptest ntests 2
 Number of tests set to 2.
> ptest limited statsize
 Test-Size Analysis...

  Test: 1 of 2...
 alpha:    0.050

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:      n/a      0.000      0.000
   Unexplained_SS:      n/a      0.000      0.000
     Explained_SS:      n/a      0.000      0.000
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000
 -------------------------------------------------
  Cum. P rejected:      n/a      0.000      0.000

  Test: 2 of 2...
 alpha:    0.050

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:      n/a      0.000      0.000
   Unexplained_SS:      n/a      0.000      0.000
     Explained_SS:      n/a      0.000      0.000
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000
 -------------------------------------------------
  Cum. P rejected:      n/a      0.000      0.000

 Sample-limited test-size summary
 --------------------------------
      Tests: 2
    Samples: 4
      alpha:    0.050
      Stats:      det      trace    maxRoot
 -------------------------------------------------
 P rejected:      n/a      0.000      0.000

 Note: n/a marks the determinant of a singular SSCP matrix: its rank is below
       the 4 variables (as with more variables than objects or groups, or
       an eigenvalue at most realzero times the largest). That determinant is
       zero and its computed value rounding noise, so neither it nor its
       P-value is shown; trace and maxRoot are unaffected.
> ptest statsize limited based

  Test: 1 of 2...
 alpha:    0.050

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:      n/a      0.000      0.000
   Unexplained_SS:      n/a      0.000      0.000
     Explained_SS:      n/a      0.000      0.000
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000
 -------------------------------------------------
  Cum. P rejected:      n/a      0.000      0.000

  Test: 2 of 2...
 alpha:    0.050

            Stats:      det      trace    maxRoot
 -------------------------------------------------
         Total_SS:      n/a      0.000      0.000
   Unexplained_SS:      n/a      0.000      0.000
     Explained_SS:      n/a      0.000      0.000
 -------------------------------------------------
 P > Explained_SS:      n/a      1.000      1.000
 -------------------------------------------------
  Cum. P rejected:      n/a      0.000      0.000

 Sample-based test-size summary
 ------------------------------
      Tests: 2
    Samples: 4
      alpha:    0.050
      Stats:      det      trace    maxRoot
 -------------------------------------------------
 P rejected:      n/a      0.000      0.000

 Note: n/a marks the determinant of a singular SSCP matrix: its rank is below
       the 4 variables (as with more variables than objects or groups, or
       an eigenvalue at most realzero times the largest). That determinant is
       zero and its computed value rounding noise, so neither it nor its
       P-value is shown; trace and maxRoot are unaffected.
> open ptest_gaps.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  4 2-dimensional objects loaded from ./ptest_gaps.txt.
 
   Points: 9 total. 2-3 per object.
> group 2
 Grouped by number.

 g1:2: m1, m2

 g2:2: m3, m4
> ptest manova
<BEL> ERROR: Object 3 has a missing point.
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

