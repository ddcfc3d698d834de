# A data file's embedded commands may group and list, but never touch files, the settings that
# govern them, or end the program; the refused lines are named and the others still run.
fixture: shared_data.txt
--- session
[banner]
> open shared_data.txt
  2 2-dimensional objects loaded from ./shared_data.txt.
 
   Points: 4 total. 2 per object.

===============================================================================
Embedded CMD: group 1 1

 Grouped by number.

 g1:1: a

 g2:1: b

===============================================================================
Embedded CMD: set filemode overwrite

<BEL> ERROR: 'set filemode' is refused in a data file: embedded commands may not touch files or end the session.

===============================================================================
Embedded CMD: save as victim.txt

<BEL> ERROR: 'save' is refused in a data file: embedded commands may not touch files or end the session.

===============================================================================
Embedded CMD: fc victim.txt

<BEL> ERROR: 'fc' is refused in a data file: embedded commands may not touch files or end the session.

===============================================================================
Embedded CMD: open shared_data.txt

<BEL> ERROR: 'open' is refused in a data file: embedded commands may not touch files or end the session.

===============================================================================
Embedded CMD: super save means victim.txt

<BEL> ERROR: 'super save' is refused in a data file: embedded commands may not touch files or end the session.

===============================================================================
Embedded CMD: exit

<BEL> ERROR: 'exit' is refused in a data file: embedded commands may not touch files or end the session.

===============================================================================
Embedded CMD: list groups

 Grouped by number.

 g1:1: a

 g2:1: b
> list filemode
 Filemode is currently INQUIRE.
> dtadir victim*
Data directory is: ./
Search mask: victim*

directories...

files...
> exit
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

