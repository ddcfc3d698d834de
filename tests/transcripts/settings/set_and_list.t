# Setting and listing program options: replies, refusals with their empty lines, and the
# one-command precision words.
--- stdin
set fieldwidth 12
set fieldwidth -3
set fieldwidth
list fieldwidth
set realzero 1e-12
set realzero abc
list realzero
set radians on
list degrees
list radians
set dtadir /data/wings
set filemode Apple
list filemode
set filemode x
set filemode
set missing = -999
set verboseoutput maybe
set verboseoutput yes
list verbose
list fullprecision
list +fp fullprecision
set fullprecision on
list fullprecision
list decplaces
list dirs
list config
set config my.cfg
list config
set case on
list case
set savegroups off
list savegroups
set quiet on
please list foo
list
list asktoreplace
set infinity 1e12
list infinity
set superimposition
list efa
set stealth on
list silentrunning
x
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
 Field width set to 12.

===============================================================================
Command: 
<BEL> ERROR: Only positive integers allowed.

 Field width unchanged at 12.

===============================================================================
Command: 
 Field width is currently 12.

===============================================================================
Command: 
 Field width: 12
 Full precision is OFF.

===============================================================================
Command: 
 Test value for zero set to 1e-12.

===============================================================================
Command: 
 Test value for zero unchanged at 1e-12.

===============================================================================
Command: 
 realzero = 1e-12

===============================================================================
Command: 
 Reporting of angles in radians set to ON.

===============================================================================
Command: 
 Reporting of angles in degrees is OFF. Angles reported in radians.

===============================================================================
Command: 
 Reporting of angles in radians is ON.

===============================================================================
Command: 
 Data directory set to: /data/wings/

===============================================================================
Command: 
 Filemode set to: APPEND

===============================================================================
Command: 
 Filemode is currently APPEND.

===============================================================================
Command: 
 Filemode set to: INQUIRE

===============================================================================
Command: 
 Filemode is currently: INQUIRE

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable items.

===============================================================================
Command: 
<BEL> ERROR: Valid values are true/false, yes/no, on/off, +/-

 Verbose output is still OFF.

===============================================================================
Command: 
 Verbose output set to ON.

===============================================================================
Command: 
 Verbose output is ON.

===============================================================================
Command: 
 Full precision is OFF.
 Field width and decimal places are 12 and 3.

===============================================================================
Command: 
<BEL> ERROR: Unrecognized request. Use "list list" to view a list of listable items.

===============================================================================
Command: 
 Full precision set to ON.

===============================================================================
Command: 
 Full precision is ON.

===============================================================================
Command: 
 Decimal places: 3
 But, fullprecision is ON.

===============================================================================
Command: 
   Program (prgDir): ./
      User (usrDir): ./
 Temporary (tmpDir): ./
   Working (wrkDir): ./
      Data (dtaDir): /data/wings/

===============================================================================
Command: 
 Configuration file: 

===============================================================================
Command: 
 Configuration file set to: my.cfg

===============================================================================
Command: 
 Configuration file: my.cfg

===============================================================================
Command: 
 Use of case-sensitive text/char variables set to ON.

===============================================================================
Command: 
 Use of case-sensitive text/char is ON.

===============================================================================
Command: 
 Saving group membership and labeling set to OFF.

===============================================================================
Command: 
 Saving group membership and labeling OFF.

===============================================================================
Command: 
 Silent running set to ON.

===============================================================================
Command: 
 I'm sorry. Unrecognized request. Use "list list" to view a list of listable items.

===============================================================================
Command: 
 ERROR: Unrecognized request. Use "list list" to view a list of listable items.

===============================================================================
Command: 
 Asking to replace data is ON.

===============================================================================
Command: 
 Test value for infinity set to 1e+12.

===============================================================================
Command: 
 infinity = 1e+12

===============================================================================
Command: 
 ERROR: Unrecognized request. Use "list set" to view a list of setable items.

===============================================================================
Command: 
 ERROR: Unrecognized request. Use "list list" to view a list of listable items.

===============================================================================
Command: 
