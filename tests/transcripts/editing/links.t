# Plot links typed at the prompt: they add to those loaded (a link given twice is kept once),
# a line with one bad link adds none, "links clear" removes them all, and a saved file keeps
# them (its LINK lines read back).
fixture: pmissing_quads.txt
--- session
[banner]
> links 1-2
<BEL> ERROR: No data.
> open pmissing_quads.txt
  3 2-dimensional objects loaded from ./pmissing_quads.txt.
 
   Points: 12 total. 4 per object.
> links
 No links currently loaded
> links 1-2 2-3
 2 links added; 2 links loaded.
> links 3-4,4-1 2-1
 2 links added; 4 links loaded.
> list links
 4 links currently loaded:
 
 1-2,2-3,3-4,1-4
> links 1-5
<BEL> ERROR: Link 1-5: landmarks are numbered 1 to 4. No links added.
> links 2-2
<BEL> ERROR: Link 2-2 joins a landmark to itself. No links added.
> links 1-x
<BEL> ERROR: '1-x' is not a link. Syntax: links 1-2 2-3 ... or links clear. No links added.
> list links
 4 links currently loaded:
 
 1-2,2-3,3-4,1-4
> save as linked.txt
 Data saved to ./linked.txt.
> links clear
 4 links cleared.
> list links
 No links currently loaded
> open linked.txt
<BEL> QUESTION: Data exists. Replace? (y/n) y
  3 2-dimensional objects loaded from ./linked.txt.
 
   Points: 12 total. 4 per object.
> list links
 4 links currently loaded:
 
 1-2,1-4,2-3,3-4
> quit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

