# Export one data set to the foreign formats: each file whole, the closing message of each
# format, and the refusals that leave a file alone.
fixture: export_wings.txt
--- session
[banner]
> open export_wings.txt
  3 2-dimensional objects loaded from ./export_wings.txt.
 
     Meas: 1 total. 1 distance.
   Points: 9 total. 3 per object.
 UserVars: 6 total. 2 per object.
> export tps wings.tps
 Data exported to tpspline file ./wings.tps.
> export links wings.lnk
 Data exported to kale-xt link file ./wings.lnk.
> exp oldkale wings.kale
 Data exported to kale file ./wings.kale.
> export morphometrika wings.mka
 Data exported to morphometrika file ./wings.mka.
> export mka outline 3 w3.mka
 Data exported to morphometrika outline file ./w3.mka.
> export labels quotes pw=50 mx wings.mx
 Data exported to matrix file ./wings.mx.
> export kale wings.kale
<BEL> QUESTION: ./wings.kale exists! Overwrite? (y/n) o
 Operation cancelled.
> export ntsys
<BEL> ERROR: See 'help export' for command syntax.
> export matrix pw 0 wings.mx
<BEL> ERROR: Invalid pagewidth specification.
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file wings.tps
LM=3
1.500 2.000
3.000 4.250
5.000 2.000
CURVES=0
ID=left wing
COMMENT=torn edge
VARIABLES=north,12
LM=3
1.000 1.000
2.000 3.000
4.000 1.000
CURVES=0
ID=Object2
VARIABLES=south,NA
LM=3
0.000 0.000
1.000 1.000
2.000 0.000
CURVES=0
ID=w3
VARIABLES=North,7
--- file wings.lnk
2
1 2
2 3
--- file wings.kale
left_wing 3 3
   1.500    2.000 
   3.000    4.250 
   5.000    2.000 

Object2 3 
   1.000    1.000 
   2.000    3.000 
   4.000    1.000 

w3 3 
   0.000    0.000 
   1.000    1.000 
   2.000    0.000 

--- file wings.mka
3	3	3	2	1
span	site	count	x1	y1	x2	y2	x3	y3
   3.500	north	12	1.500	2.000	3.000	4.250	5.000	2.000
   3.000	south	NA	1.000	1.000	2.000	3.000	4.000	1.000
   2.000	North	7	0.000	0.000	1.000	1.000	2.000	0.000
--- file w3.mka
0	{No outlines}
3	{Points}
0.000	0.000
1.000	1.000
2.000	0.000
--- file wings.mx
   ObjID     span     site    count       X1 
      Y1       X2       Y2       X3       Y3 
left_wing    3.500  'north'       12    1.500 
   2.000    3.000    4.250    5.000    2.000 
    Obj2    3.000  'south'       NA    1.000 
   1.000    2.000    3.000    4.000    1.000 
      w3    2.000  'North'        7    0.000 
   0.000    1.000    1.000    2.000    0.000 
