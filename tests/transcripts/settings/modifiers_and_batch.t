# A precision or verbosity word holds for its own command only and never changes the setting;
# a setting made inside a batch file outlasts the batch run.
fixture: batch_settings.txt
--- session
[banner]
> list +fp fieldwidth
 Field width: 8
 But, fullprecision is ON.
> list fullprecision
 Full precision is OFF.
 Field width and decimal places are 8 and 3.
> batch batch_settings.txt
Batch processing...

===============================================================================
Command: rem settings made in a batch file outlast it


===============================================================================
Command: set fullprecision on

 Full precision set to ON.

===============================================================================
Command: list -fp fieldwidth

 Field width: 8
 Full precision is OFF.

===============================================================================

...end batch processing.
> list fullprecision
 Full precision is ON.
> list -fp verbosely fieldwidth
 Field width: 8
 Full precision is OFF.
> list fullprecision
 Full precision is ON.
> list verboseoutput
 Verbose output is OFF.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

