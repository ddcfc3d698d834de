# An unknown parameter is reported once with the usage lines, start-up turns verbose and
# waits for Enter; the batch command prepared by -btc runs before the first prompt.
args: -btc run.txt -x -y -v
--- session
===============================================================================
Verbose program initialization...

 Command line:  -btc run.txt -x -y -v
 Configuration filename: 
<BEL> ERROR: Unrecognized command-line parameter.
 Available parameters: -v (verbose startup)
                       -cfg path+fn (configuration file)
                       -btc path+fn (batch file)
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

<BEL> ERROR: Unable to open batch file - run.txt
> exit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

