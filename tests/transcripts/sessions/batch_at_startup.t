# -btc runs its batch file before the first prompt; the first error in a nested batch file
# ends it and the file that called it, each naming its own line.
args: -btc batch_outer.txt
fixture: batch_outer.txt
fixture: batch_inner.txt
--- session
[banner]
Batch processing...

===============================================================================
Command: rem first step


===============================================================================
Command: batch batch_inner.txt

Batch processing...

===============================================================================
Command: rem inner step


===============================================================================
Command: helpstatus please

                      STATUS
            ------------------------------
 FILE       AT STARTUP      RECENT          MESSAGE
 -------------------------------------------------------------------------
 t-gui.hlp  success         success         Help information loaded.
 t-cmd.hlp  success         success         Help information loaded.
 t-sys.hlp  success         success         Help information loaded.
 t-usr.hlp  file error      file error      File not found.

===============================================================================
Command: nosuchcommand

<BEL> ERROR: Unrecognized command. Try 'list commands'.

===============================================================================

Batch error at line 4.
...end batch processing.

===============================================================================

Batch error at line 5.
...end batch processing.
> rem the prompt follows the batch run
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

