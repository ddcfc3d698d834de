# What the imputation refuses or cannot do: objects with different numbers of landmarks;
# identical objects leave the regression nothing to explain; a superimposition that fails
# (a single remaining landmark has no extent) ends the object's estimate.
fixture: ptest_gaps.txt
fixture: ptest_identical.txt
--- session
[banner]
> open ptest_gaps.txt
  4 2-dimensional objects loaded from ./ptest_gaps.txt.
 
   Points: 9 total. 2-3 per object.
> pmissing impute
<BEL> ERROR: Inconsistency in number of points found in object 4.
 All objects must have the same number of points.
> pmissing test
<BEL> ERROR: Inconsistency in number of points found in object 4.
 All objects must have the same number of points.
> open ptest_identical.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
  6 2-dimensional objects loaded from ./ptest_identical.txt.
 
   Points: 12 total. 2 per object.
> set missing -999
 Missing-data string set to: -999
> makemissing points 2 1
 Making primary point 2 in object 1 missing...
> set pmissing imputation regression
 Imputation method set to: regression
> pmissing impute
 pMissing options [possible]...

      imputation: regression  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 1.
 Regre. % Expl: *undefined*
> makemissing points 2 2
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y
 Making primary point 2 in object 2 missing...
> set pmissing imputation mean
 Imputation method set to: mean
> set pmissing super gpa
 Superimposition set to: gpa
> pmissing impute
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: gpa  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]

 Imputing values of 1 point(s) for object 2.
<BEL> ERROR: Object 1 cannot be normalized: its landmarks have no extent.
<BEL> ERROR: imputeLevel2 doSuper error.
 Point 2 of object 2 has no estimate; it stays missing.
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

