# A new user groups 59 specimens as 30 and 29, labels the groups, demotes a landmark in every
# object, saves and reopens: the groups come back through the file's COMMAND lines and the
# demoted landmark is still secondary.
fixture: specimens59.txt
--- session
[banner]
> list groups
<BEL> ERROR: No data loaded.
> open specimens59.txt
  59 2-dimensional objects loaded from ./specimens59.txt.
 
   Points: 177 total. 3 per object.
> list groups
 Objects are ungrouped.

> group 30 29
 Grouped by number.

 g1:30: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14,
   s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25, s26, s27,
   s28, s29, s30

 g2:29: s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
   s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55,
   s56, s57, s58, s59
> label "Lake population" River
 Grouped by number.

 Lake population: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12,
   s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25,
   s26, s27, s28, s29, s30

 River: s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
   s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55,
   s56, s57, s58, s59
> list groups
 Grouped by number.

 Lake population: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12,
   s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25,
   s26, s27, s28, s29, s30

 River: s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
   s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55,
   s56, s57, s58, s59
> demote point 2
 Demoting primary point 2 in all objects...
> save as grouped.txt
 Data saved to ./grouped.txt.
> close
<BEL> QUESTION: Close! Are you sure? (y/n) y
 Data set closed.
> open grouped.txt
  59 2-dimensional objects loaded from ./grouped.txt.
 
   Points: 118 total. 2 per object.
   SecPts: 59 total. 1 per object.

===============================================================================
Embedded CMD: group 30 29

 Grouped by number.

 g1:30: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14,
   s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25, s26, s27,
   s28, s29, s30

 g2:29: s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
   s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55,
   s56, s57, s58, s59

===============================================================================
Embedded CMD: label "Lake population" "River"

 Grouped by number.

 Lake population: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12,
   s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25,
   s26, s27, s28, s29, s30

 River: s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
   s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55,
   s56, s57, s58, s59
> list groups
 Grouped by number.

 Lake population: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12,
   s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25,
   s26, s27, s28, s29, s30

 River: s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
   s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55,
   s56, s57, s58, s59
> list object 59
 Object 59:"s59"
 
  Point1:"1"
  SecPt1:"2"
  Point2:"3"
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

