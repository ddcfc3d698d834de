# Setting and listing program options: replies, refusals with their empty lines, and the
# one-command precision words.
--- session
[banner]
> set fieldwidth 12
 Field width set to 12.
> set fieldwidth -3
<BEL> ERROR: Only positive integers allowed.

 Field width unchanged at 12.
> set fieldwidth
 Field width is currently 12.
> list fieldwidth
 Field width: 12
 Full precision is OFF.
> set realzero 1e-12
 Test value for zero set to 1e-12.
> set realzero abc
 Test value for zero unchanged at 1e-12.
> list realzero
 realzero = 1e-12
> set radians on
 Reporting of angles in radians set to ON.
> list degrees
 Reporting of angles in degrees is OFF. Angles reported in radians.
> list radians
 Reporting of angles in radians is ON.
> set dtadir /data/wings
 Data directory set to: /data/wings/
> set filemode Apple
 Filemode set to: APPEND
> list filemode
 Filemode is currently APPEND.
> set filemode x
 Filemode set to: INQUIRE
> set filemode
 Filemode is currently: INQUIRE
> set missing = -999
<BEL> ERROR: Unrecognized request. Use "list set" to view a list of setable items.
> set verboseoutput maybe
<BEL> ERROR: Valid values are true/false, yes/no, on/off, +/-

 Verbose output is still OFF.
> set verboseoutput yes
 Verbose output set to ON.
> list verbose
 Verbose output is ON.
> list fullprecision
 Full precision is OFF.
 Field width and decimal places are 12 and 3.
> list +fp fullprecision
<BEL> ERROR: Unrecognized request. Use "list list" to view a list of listable items.
> set fullprecision on
 Full precision set to ON.
> list fullprecision
 Full precision is ON.
> list decplaces
 Decimal places: 3
 But, fullprecision is ON.
> list dirs
   Program (prgDir): ./
      User (usrDir): ./
 Temporary (tmpDir): ./
   Working (wrkDir): ./
      Data (dtaDir): /data/wings/
> list config
 Configuration file: 
> set config my.cfg
 Configuration file set to: my.cfg
> list config
 Configuration file: my.cfg
> set case on
 Use of case-sensitive text/char variables set to ON.
> list case
 Use of case-sensitive text/char is ON.
> set savegroups off
 Saving group membership and labeling set to OFF.
> list savegroups
 Saving group membership and labeling OFF.
> set quiet on
 Silent running set to ON.
> please list foo
 I'm sorry. Unrecognized request. Use "list list" to view a list of listable items.
> list
 ERROR: Unrecognized request. Use "list list" to view a list of listable items.
> list asktoreplace
 Asking to replace data is ON.
> set infinity 1e12
 Test value for infinity set to 1e+12.
> list infinity
 infinity = 1e+12
> set superimposition
 ERROR: Too few parameters. See 'help set superimposition'.
> list efa
 ERROR: Unrecognized request. See 'help list EFA'.
> set stealth on
> list silentrunning
> x
