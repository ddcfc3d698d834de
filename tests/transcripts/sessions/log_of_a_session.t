# The log holds each typed command after an empty line and the rule, and every output line,
# errors included; questions and their answers do not appear.
--- stdin
log session.txt
cmdhelp nolog
nosuchcommand
log session.txt
n
nolog
nolog
quit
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
--- stdout













  TALVEX: geometric morphometrics of landmarks and outlines
  ---------------------------------------------------------------
  Developed by: the Talvex developers
                Procrustes superimposition, elliptic Fourier analysis,
                permutation tests of shape differences and estimation
                of missing landmarks, for researchers of biological form.
                Type 'help' for help and 'list commands' for commands.
                -----------------------
                (revision 1.0, December 2026)


===============================================================================
Command: 
 Logging to ./session.txt.

===============================================================================
Command: 
 NOLOG - stop the log file
 Syntax:  nolog
 Closes the log file started with log; the reply names the file.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized command. Try 'list commands'.

===============================================================================
Command: 
<BEL> QUESTION: Already logging to ./session.txt. Change log file? (y/n)  Logging change cancelled.

===============================================================================
Command: 
 Logging stopped to ./session.txt

===============================================================================
Command: 
 Logging is already off.

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

