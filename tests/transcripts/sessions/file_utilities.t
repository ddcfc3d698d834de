# Directory listings with a mask, and line-end conversion in place and into a new file.
fixture: crlf_lines.txt
--- stdin
dir
dtadir *.txt
fileconvert crlf_lines.txt to unix format
fc crlf_lines.txt mac.txt mac
fileconvert format unix
dtadir *.~tx
quit
--- file crlf_lines.txt
first
second

last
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
<BEL> ERROR: Use 'help dir' for information on directory listings.

===============================================================================
Command: 
Data directory is: ./
Search mask: *.txt

directories...

files...
 crlf_lines.txt

===============================================================================
Command: 
 crlf_lines.txt converted to Unix format.

===============================================================================
Command: 
 Mac-format file mac.txt created from crlf_lines.txt.

===============================================================================
Command: 
<BEL> ERROR: No input filename found.

===============================================================================
Command: 
Data directory is: ./
Search mask: *.~tx

directories...

files...
 crlf_lines.~tx

===============================================================================
Command: 

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

