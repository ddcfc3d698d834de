# The log holds each typed command after an empty line and the rule, and every output line,
# errors included; questions and their answers do not appear.
--- session
[banner]
> log session.txt
 Logging to ./session.txt.
> cmdhelp nolog
 NOLOG - stop the log file
 Syntax:  nolog
 Closes the log file started with log; the reply names the file.
> nosuchcommand
<BEL> ERROR: Unrecognized command. Try 'list commands'.
> log session.txt
<BEL> QUESTION: Already logging to ./session.txt. Change log file? (y/n) n
 Logging change cancelled.
> nolog
 Logging stopped to ./session.txt
> nolog
 Logging is already off.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file session.txt
 Logging to ./session.txt.

===============================================================================
Command: cmdhelp nolog
 NOLOG - stop the log file
 Syntax:  nolog
 Closes the log file started with log; the reply names the file.

===============================================================================
Command: nosuchcommand
 ERROR: Unrecognized command. Try 'list commands'.

===============================================================================
Command: log session.txt
 Logging change cancelled.

===============================================================================
Command: nolog
