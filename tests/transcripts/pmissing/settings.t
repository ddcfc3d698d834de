# The missing-landmark settings: shown, set, refused (no iterations, an unknown method, a
# capitalized prefix, a map that does not name every point), the map that needs data, the
# listing and the defaults.
fixture: pmissing_quads.txt
--- session
[banner]
> set pmissing
<BEL> ERROR: Too few parameters. See 'help set pmissing'.
> list pmissing
<BEL> ERROR: Unrecognized request. See 'help list pmissing'.
> list pmissing options
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]
> set pmissing imputation
 Imputation method is currently: mean
> set pmissing imputation Spline
 Imputation method set to: spline
> set pmissing imputation rx
<BEL> ERROR: Invalid imputation specification. See 'help set pmissing'.
> set pmissing imputation Reflect
<BEL> ERROR: Invalid imputation specification. See 'help set pmissing'.
> set pmissing imputation reflect
 Imputation method set to: reflection
> set pmissing imputation
 Imputation method is currently: reflection
> set pmissing imputation p
 Imputation method set to: regression
> set pmissing imputation regr
 Imputation method set to: regression
> set pmissing IMPUTATION m
 Imputation method set to: mean
> set pmissing maximize
 Regression maximization is currently: objs
> set pmissing maximize Vars
 Regression maximization set to: vars
> set pmissing maximize x
 Regression maximization set to: objs
> set pmissing super
 Superimposition is currently: none
> set pmissing superimposition o
 Superimposition set to: opa
> set pmissing super Gpa
 Superimposition set to: gpa
> set pmissing super none
 Superimposition set to: none
> set pmissing inclusion
 Inclusion is currently: partial
> set pmissing inclusion FULL
 Inclusion set to: full
> set pmissing inclusion p
 Inclusion set to: partial
> set pmissing maxiterations
 Max. number of iterations: 1
> set pmissing maxiterations 0
<BEL> ERROR: Only positive integers allowed.

 Max. number of iterations unchanged at 1.
> set pmissing maxiterations -2
<BEL> ERROR: Only positive integers allowed.

 Max. number of iterations unchanged at 1.
> set pmissing maxiterations 5
 Max. number of iterations set to 5.
> set pmissing convergencelimit 1
<BEL> ERROR: Unrecognized request. Use "list pmissing options" to view a list of setable items.
> set pmissing rmap 3,2,1,4
<BEL> ERROR: No data loaded.
> set pmissing rmap
 Current reflectionmap: NULL
> open pmissing_quads.txt
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> set pmissing reflectionmap 3,2,1,4
 Reflectionmap set to: 3,2,1,4
> list pmiss opt
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 5
   reflectionmap: 3,2,1,4  [e.g., 3,2,1,4]
> set pmissing rmap 1-5
<BEL> ERROR: Index 5 out of range in 1-5.
<BEL> ERROR: Must explicitly map ALL points.
> set pmissing rmap 3,2,1,4,5
<BEL> ERROR: Index 5 out of range in 3,2,1,4,5.
<BEL> ERROR: Must explicitly map ALL points.
> list pmissing options
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 5
   reflectionmap: NULL  [e.g., 3,2,1,4]
> set pmissing rmap 4-1
 Reflectionmap set to: 1,2,3,4
> set pmissing rmap 2,1
<BEL> ERROR: Must explicitly map ALL points.
> set pmissing defaults
 Resetting to defaults.
 pMissing options [possible]...

      imputation: mean  [regression|spline|reflect|mean]
        maximize: objs  [objs|vars]
 superimposition: none  [gpa|opa|none]
       inclusion: partial  [partial|full]
   maxiterations: 1
   reflectionmap: NULL  [e.g., 3,2,1,4]
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

