# A configuration file with invalid values: each is reported, start-up turns verbose, the
# valid lines are applied; saveconfig writes the settings in force, loadconfig reads them.
args: -cfg settings_bad.cfg
fixture: settings_bad.cfg
--- session
===============================================================================
<BEL> ERROR: Invalid configuration value for fieldWidth. Using current value.
===============================================================================
<BEL> ERROR: Invalid configuration value for askToReplace. Using current value.
===============================================================================
<BEL> ERROR: Problem loading options.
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

> saveconfig
Configuration data saved to - settings_bad.cfg
> loadconfig
 Configuration data loaded from - settings_bad.cfg
 Reinitializing help system...

                      STATUS
            ------------------------------
 FILE       AT STARTUP      RECENT          MESSAGE
 -------------------------------------------------------------------------
 t-gui.hlp  success         success         Help information loaded.
 t-cmd.hlp  success         success         Help information loaded.
 t-sys.hlp  success         success         Help information loaded.
 t-usr.hlp  file error      file error      File not found.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file settings_bad.cfg
:Talvex configuration file.
:-----------------------------------
:The location and name of this file can be 
:specified on the commandline by: -cfg path+fn

:Location of the main program files.
:These include the program's executable file,
:and the gui, cmd, and sys help files.
prgDir=./

:Location of the user's program directory.
:This is usually the place where the user's 
:personal configuration file and t-usr.hlp reside. 
usrDir=./

:Directory for the storage of temporary or scratch files.
tmpDir=./

:The current directory.
wrkDir=./

:The data directory.
dtaDir=data/

:Number formatting options.
fieldWidth=8
decPlaces=5
fullPrecision=FALSE

:Verbose output.
verboseOutput=TRUE
askToReplace=TRUE

:Wait for <Enter> after a full page (typed input only).
pause=TRUE
