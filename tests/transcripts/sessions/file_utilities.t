# Directory listings with a mask, and line-end conversion in place and into a new file.
fixture: crlf_lines.txt
--- session
[banner]
> dir
<BEL> ERROR: Use 'help dir' for information on directory listings.
> dtadir *.txt
Data directory is: ./
Search mask: *.txt

directories...

files...
 crlf_lines.txt
> fileconvert crlf_lines.txt to unix format
 crlf_lines.txt converted to Unix format.
> fc crlf_lines.txt mac.txt mac
 Mac-format file mac.txt created from crlf_lines.txt.
> fileconvert format unix
<BEL> ERROR: No input filename found.
> dtadir *.~tx
Data directory is: ./
Search mask: *.~tx

directories...

files...
 crlf_lines.~tx
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file crlf_lines.txt
first
second

last
