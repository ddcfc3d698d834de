# The editing commands: their syntax errors, one object or all, secondary lists, the missing
# value they need, and a save whose reopened listing shows every edit in place.
fixture: edit_points.txt
--- session
[banner]
> delete points 1
<BEL> ERROR: No data.
> open edit_points.txt
  3 2-dimensional objects loaded from ./edit_points.txt.
 
   Points: 7 total. 1-3 per object.
   SecPts: 1 total. 0-1 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
> delete
<BEL> ERROR: Syntax error. See help for command syntax.
> delete foo 1
<BEL> ERROR: Syntax error. See help for command syntax.
> delete Points 1
<BEL> ERROR: Syntax error. See help for command syntax.
> delete points
<BEL> ERROR: Syntax error. See help for command syntax.
> delete points x
<BEL> ERROR: Syntax error. See help for command syntax.
> swap points 1
<BEL> ERROR: Syntax error. See help for command syntax.
> swap points 1 x
<BEL> ERROR: Syntax error. See help for command syntax.
> delete points 4 0
<BEL> ERROR: Object index out of range.
> delete points 1 abc
<BEL> ERROR: Object index out of range.
> delete points 1 -2
<BEL> ERROR: Object index out of range.
> makemissing points 1
<BEL> ERROR: Missing-data string not set.
> addmissing p 1
<BEL> ERROR: Missing-data string not set.
> please delete points 1 5
<BEL> I'm sorry. Object index 5 out of range: 1-3.
> delete points 9 2
 Deleting primary point 9 in object 2...
<BEL> ERROR: Index 9 out of range: 1-3.
> demote spoints 1 1
 Promoting secondary point 1 in object 1...
> demote p 2
 Demoting primary point 2 in all objects...
<BEL> ERROR: Index 2 out of range: 1-1.
> swap pts 3 1 2
 Swapping primary points 3 and 1 in object 2...
<BEL> ERROR: Index 3 out of range: 1-2.
> addmissing c 1
<BEL> ERROR: Missing-data string not set.
> list object 1
 Object 1:"a"
 
  Point1:"1"
  SecPt1:"2"
  Point2:"3"
  Point3:"s1"
  Curve1:"c1" 2 pts.
 SecCrv1:"e1" 1 pts.
> set missing -999
 Missing-data string set to: -999
> makemissing curve 1 1
 Making primary curve 1 in object 1 missing...
> addmissing p 1 3
 Adding missing point 1 in object 3...
> addmissing sp 2 2
 Adding missing secondary point 2 in object 2...
> addmissing sp 1 2
 Adding missing secondary point 1 in object 2...
> demote points 3 1 2
 Demoting primary point 3 in object 2...
<BEL> ERROR: Index 3 out of range: 1-2.
> save as edited.txt
 Data saved to ./edited.txt.
> open edited.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
  3 2-dimensional objects loaded from ./edited.txt.
 
   Points: 7 total. 2-3 per object.
   SecPts: 4 total. 0-3 per object.
   Curves: 1 total. 0-1 per object.
  SecCrvs: 1 total. 0-1 per object.
> list object 1 verbosely
 Object 1:"a"
 
  Point1:"1"
           1.000,    1.000
  SecPt1:"2"
           2.000,    2.000
    Rem1: after two points
  Point2:"3"
           3.000,    3.000
  Point3:"s1"
           9.000,    9.000
  Curve1:"c1" 0 pts.
 SecCrv1:"e1" 1 pts.
           5.000,    5.000
             ...
           5.000,    5.000
> list object 2 verbosely
 Object 2:"b"
 
  Point1:"1"
           1.000,    2.000
  SecPt1:""
        *MISSING*, *MISSING*
  SecPt2:"2"
           2.000,    3.000
  Point2:"3"
           3.000,    4.000
  SecPt3:""
        *MISSING*, *MISSING*
> list object 3 verbosely
 Object 3:"c"
 
  Point1:""
        *MISSING*, *MISSING*
  Point2:"1"
           5.000,    5.000
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

