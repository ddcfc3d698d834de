# A data file's embedded commands may group, label and list its own data and change how numbers
# are shown, nothing else: whatever touches a file, lists a directory, runs an analysis, changes
# a limit or ends the session is refused, under abbreviations and synonyms too ("exp", "imp",
# "l"), each refused line named; the allowed ones still run.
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

<BEL> ERROR: Refused in a data file: "set filemode overwrite". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: save as victim.txt

<BEL> ERROR: Refused in a data file: "save as victim.txt". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: exp matrix victim.txt

<BEL> ERROR: Refused in a data file: "exp matrix victim.txt". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: imp tps shared_data.txt

<BEL> ERROR: Refused in a data file: "imp tps shared_data.txt". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: fc victim.txt

<BEL> ERROR: Refused in a data file: "fc victim.txt". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: open shared_data.txt

<BEL> ERROR: Refused in a data file: "open shared_data.txt". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: super save means victim.txt

<BEL> ERROR: Refused in a data file: "super save means victim.txt". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: set ptest nsamples 2000000000

<BEL> ERROR: Refused in a data file: "set ptest nsamples 2000000000". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: ptest manova

<BEL> ERROR: Refused in a data file: "ptest manova". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: sysdir /etc/*

<BEL> ERROR: Refused in a data file: "sysdir /etc/*". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: set DTADIR /etc/

<BEL> ERROR: Refused in a data file: "set DTADIR /etc/". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: exit

<BEL> ERROR: Refused in a data file: "exit". A data file may only group, label and list its own data and change how numbers are shown.

===============================================================================
Embedded CMD: label left right

 Grouped by number.

 left: a

 right: b

===============================================================================
Embedded CMD: set fieldwidth 10

 Field width set to 10.

===============================================================================
Embedded CMD: l groups

 Grouped by number.

 left: a

 right: b

===============================================================================
Embedded CMD: list dirs

<BEL> ERROR: Refused in a data file: "list dirs". A data file may only group, label and list its own data and change how numbers are shown.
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

