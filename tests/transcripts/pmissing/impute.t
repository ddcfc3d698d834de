# Imputation sessions: the command needs data; the default mean estimate of q2's landmark 1
# is the mean of the others' (1, 0); regression keeping the variables prints its flags;
# iterations under GPA stop on convergence and report it; a spline with two known landmarks
# leaves the landmark missing; reflection without a fit warns, and a midline landmark has
# no mirror partner.
fixture: pmissing_quads.txt
fixture: pmissing_symmetric.txt
--- session
[banner]
> pmissing impute
<BEL> ERROR: No data.
> open pmissing_quads.txt
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> pmissing report convergence
<BEL> ERROR: No current convergence values.
> pmissing
<BEL> ERROR: Unrecognized request. See 'help list pmissing'.
> pmiss impute report
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 2.
<BEL> ERROR: No current test results.
> export tps quads.tps
 Data exported to tpspline file ./quads.tps.
> set pmissing imputation regression
 Imputation method set to: regression
> set pmissing maximize vars
 Regression maximization set to: vars
> open pmissing_quads.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> pmissing impute
 pMissing options [possible]...

      imputation: regression  [regression|spline|reflect|mean]
        maximize: vars  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 2.
 0 1 1 1 3
**************************************************
 1 0 0 0 1
**************************************************
 1 0 1 2
**************************************************
  Regression: 100% explained
> set pmissing imputation mean
 Imputation method set to: mean
> set pmissing maxiterations 5
 Max. number of iterations set to 5.
> set pmissing super gpa
 Superimposition set to: gpa
> open pmissing_quads.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> pmissing impute report convergence
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: vars  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 5
   reflectionmap: NULL  [e.g., 3,2,1,4]

 Iteration 1
 Imputing values of 1 point(s) for object 2.
  Criterion:   -1.000
 Iteration 2
 Imputing values of 1 point(s) for object 2.
  Criterion:    0.000
 Stopping upon convergence.
 Iter. 1: . 
 Iter. 2:    0.000
> set pmissing imputation spline
 Imputation method set to: spline
> set pmissing maxiterations 1
 Max. number of iterations set to 1.
> open pmissing_quads.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> makemissing points 2 2
 Making primary point 2 in object 2 missing...
> pmissing impute
 pMissing options [possible]...

      imputation: spline  [regression|spline|reflect|mean]
        maximize: vars  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]

 Imputing values of 2 point(s) for object 2.
<BEL> ERROR: Insufficient points.
<BEL> ERROR: imputeLevel2 getSplineImputation error.
 Point 1 of object 2 has no estimate; it stays missing.
 Point 2 of object 2 has no estimate; it stays missing.
> open pmissing_symmetric.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  1 2-dimensional object loaded from ./pmissing_symmetric.txt.
 
   Points: 4 total. 4 per object.
> set pmissing imputation reflect
 Imputation method set to: reflection
> pmissing impute
<BEL> ERROR: Invalid reflection map.
> set pmissing rmap 3,2,1,4
 Reflectionmap set to: 3,2,1,4
> set pmissing super none
 Superimposition set to: none
> pmissing impute
/************************************************\
|*  WARNING: Superimposition method is 'none'.  *|
\************************************************/
 pMissing options [possible]...

      imputation: reflect  [regression|spline|reflect|mean]
        maximize: vars  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: 3,2,1,4  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 1.
> makemissing points 1 1
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Making primary point 1 in object 1 missing...
> set pmissing super gpa
 Superimposition set to: gpa
> set pmissing rmap 3,2,1,4
 Reflectionmap set to: 3,2,1,4
> pmissing impute
 pMissing options [possible]...

      imputation: reflect  [regression|spline|reflect|mean]
        maximize: vars  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: 3,2,1,4  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 1.
> makemissing points 2 1
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Making primary point 2 in object 1 missing...
> set pmissing rmap 3,2,1,4
 Reflectionmap set to: 3,2,1,4
> pmissing impute
 pMissing options [possible]...

      imputation: reflect  [regression|spline|reflect|mean]
        maximize: vars  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: 3,2,1,4  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 1.
 Point 2 of object 1 has no estimate; it stays missing.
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

--- file quads.tps
LM=4
0.000 0.000
4.000 0.000
4.000 2.000
0.000 2.000
CURVES=0
ID=q1
LM=4
1.000 0.000
5.000 1.000
5.000 3.000
1.000 3.000
CURVES=0
ID=q2
LM=4
2.000 0.000
6.000 0.000
6.000 2.000
2.000 2.000
CURVES=0
ID=q3
