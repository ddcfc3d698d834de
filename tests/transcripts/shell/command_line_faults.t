# Lines that cannot be run: unmatched quotes, too many pieces, an over-long line, and a
# remark whose quote is never checked. None of them may disturb the next command.
--- session
[banner]
> open "my data.txt
<BEL> ERROR: Unmatched quote!
> a b c d e f g h i j k l m n o p q r s t u
<BEL> ERROR: Too many command line parameters!
> rem "unclosed
> open aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.txt
<BEL> ERROR: Command line too long: at most 79 characters. Nothing was run.
> OPEN
<BEL> ERROR: File not specified and no data files open.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

