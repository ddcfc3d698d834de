# The imputation test: with one iteration only the final error matrix, whose row 4 column 5
# is the mean of the errors and whose q2 landmark 1 (missing to begin with) is marked -1 and
# left out; with three iterations the convergence reports, the initial error matrix and the
# iteration matrix; a limited test of landmark 2 covers object 1 only; reflection skips the
# midline landmarks; the data come out of every test as they went in (q2's landmark 1 is
# still missing for the imputation at the end).
fixture: pmissing_quads.txt
--- session
[banner]
> open pmissing_quads.txt
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> pmissing limited
<BEL> ERROR: Limited test error.
> pmissing limited x
<BEL> ERROR: Only positive integers allowed.

  unchanged at -1.
<BEL> ERROR: Limited test error.
> pmissing report
<BEL> ERROR: No current test results.
> pmissing test
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]
 Object 2, point 1 is missing: not tested.

Imputation test results
-----------------------
   2.000   1.581   1.581   1.581   1.686   0.132
  -1.000   1.000   1.000   1.000   1.000   0.000
   2.000   1.581   1.581   1.581   1.686   0.132
   2.000   1.387   1.387   1.387   1.499   0.000
   0.000   0.225   0.225   0.225   0.000   1.289
> set pmissing maxiterations 3
 Max. number of iterations set to 3.
> pmissing test
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 3
   reflectionmap: NULL  [e.g., 3,2,1,4]
 Object 2, point 1 is missing: not tested.

Imputation test results
-----------------------
Initial error matrix...
   2.000   1.581   1.581   1.581   0.000   0.000
  -1.000   1.000   1.000   1.000   0.000   0.000
   2.000   1.581   1.581   1.581   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000

Iteration matrix...
 2 2 2 2
 -1 2 2 2
 2 2 2 2

Final error matrix...
   2.000   1.581   1.581   1.581   1.686   0.132
  -1.000   1.000   1.000   1.000   1.000   0.000
   2.000   1.581   1.581   1.581   1.686   0.132
   2.000   1.387   1.387   1.387   1.499   0.000
   0.000   0.225   0.225   0.225   0.000   1.289
> pmissing report convergence
 Iter. 1: . 
 Iter. 2:    0.000
> pmissing limited 2
  set to 2.
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 3
   reflectionmap: NULL  [e.g., 3,2,1,4]
mPMissingClass::initGraphics

 Testing object 1, point 2...
 Iteration 1
mPMissingClass::graphics
mPMissingClass::graphics
  Criterion:   -1.000
 Iteration 2
mPMissingClass::graphics
mPMissingClass::graphics
  Criterion:    0.000
 Stopping upon convergence.
 Convergence report...
 Iter. 1: . 
 Iter. 2:    0.000

Imputation test results
-----------------------
Initial error matrix...
   0.000   1.581   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000

Iteration matrix...
 0 2 0 0
 0 0 0 0
 0 0 0 0

Final error matrix...
   0.000   1.581   0.000   0.000   0.395   1.875
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.527   0.000   0.000   0.132   0.000
   0.000   1.667   0.000   0.000   0.000   2.292
> pmissing limited 0
  set to 0.
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 3
   reflectionmap: NULL  [e.g., 3,2,1,4]

Imputation test results
-----------------------
Initial error matrix...
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000

Iteration matrix...
 0 0 0 0
 0 0 0 0
 0 0 0 0

Final error matrix...
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
   0.000   0.000   0.000   0.000   0.000   0.000
> set pmissing imputation reflect
 Imputation method set to: reflection
> pmissing test
<BEL> ERROR: No reflection map to use for testing.
> set pmissing rmap 3,2,1,4
 Reflectionmap set to: 3,2,1,4
> set pmissing super gpa
 Superimposition set to: gpa
> set pmissing maxiterations 1
 Max. number of iterations set to 1.
> pmissing test report
 pMissing options [possible]...

      imputation: reflect  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: 3,2,1,4  [e.g., 3,2,1,4]
 Object 2, point 1 is missing: not tested.

Imputation test results
-----------------------
   2.683   0.000   2.683   0.000   1.342   7.200
  -1.000   0.000  -1.000   0.000   0.000   0.000
   2.683   0.000   2.683   0.000   1.342   7.200
   2.683   0.000   2.683   0.000   1.073   0.000
   0.000   0.000   0.000   0.000   0.000  17.280
   2.683   0.000   2.683   0.000   1.342   7.200
  -1.000   0.000  -1.000   0.000   0.000   0.000
   2.683   0.000   2.683   0.000   1.342   7.200
   2.683   0.000   2.683   0.000   1.073   0.000
   0.000   0.000   0.000   0.000   0.000  17.280
> set pmissing imputation mean
 Imputation method set to: mean
> pmissing impute
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: 3,2,1,4  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 2.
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

