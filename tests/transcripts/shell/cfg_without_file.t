# -cfg followed by another option takes no file name; -v is still recognized.
args: -cfg -v
--- session
===============================================================================
Verbose program initialization...

 Command line:  -cfg -v
 Configuration filename: 
 Loading help files...
                      STATUS
            ------------------------------
 FILE       AT STARTUP      RECENT          MESSAGE
 -------------------------------------------------------------------------
 t-gui.hlp  success         success         Help information loaded.
 t-cmd.hlp  success         success         Help information loaded.
 t-sys.hlp  success         success         Help information loaded.
 t-usr.hlp  file error      file error      File not found.














  TALVEX: geometric morphometrics of landmarks and outlines
  ---------------------------------------------------------------
  Developed by: the Talvex developers
                Procrustes superimposition, elliptic Fourier analysis,
                permutation tests of shape differences and estimation
                of missing landmarks, for researchers of biological form.
                Type 'help' for help and 'list commands' for commands.
                -----------------------
                (revision 1.0, December 2026)

> bye

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

