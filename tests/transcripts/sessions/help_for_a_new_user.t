# A new user asks for help: the shipped help files answer from any working directory.
--- session
[banner]
> help
 HELP (also ?)                       Talvex command-line help
 help                 this overview
 help TOPIC           a topic from any help file, e.g. help open
 cmdhelp, syshelp, usrhelp TOPIC     a topic from one help file
 list help            every topic of every help file
 helpstatus           whether the help files were loaded
 list commands        every command; list set, list list: the items

 Talvex works on one data set at a time. A typical session:
   open wings.txt          read a Talvex data file (see help open)
   group 10 12             two groups of 10 and 12 specimens
   super gpa               generalized Procrustes superimposition
   save as fitted.txt      keep the fitted coordinates
   pca                     principal components of the fitted shapes
   plot pca space.svg      a figure of them (see help plot)
 Words such as the, and, with, to are ignored; please is polite.
 Start-up, directories, files and formats are system topics:
   syshelp parameters          syshelp directories
   syshelp data file format    syshelp batch files
   syshelp configuration file  syshelp help files
> help open
 OPEN - read a Talvex data file
 Syntax:  open FILENAME
          open              (with data loaded: a summary of the data)
 The file is looked for in the data directory (set dtadir) unless the
 name is a full path; put a name with blanks in double quotes. The new
 data replace the current data set; with askToReplace on you are asked
 first, and analysis results are cleared. Commands embedded in the file
 (COMMAND lines) run after loading. Other formats: help import. The
 file format: syshelp data file format.
 Example:  open wings.txt
           open "my wings.txt"
> help load
 OPEN - read a Talvex data file
 Syntax:  open FILENAME
          open              (with data loaded: a summary of the data)
 The file is looked for in the data directory (set dtadir) unless the
 name is a full path; put a name with blanks in double quotes. The new
 data replace the current data set; with askToReplace on you are asked
 first, and analysis results are cleared. Commands embedded in the file
 (COMMAND lines) run after loading. Other formats: help import. The
 file format: syshelp data file format.
 Example:  open wings.txt
           open "my wings.txt"
> help set superimposition
 SET SUPERIMPOSITION (also set super) - fitting options
 Syntax:  set super OPTION [VALUE]     (no value: show it)
   prescaling    none, lambda, triarea, distance, area, perimeter,
                 arclength, each also with +1
   initialrefi   the object used as first reference (number), or random:
                 drawn from set random seed, which is shown
                 (a number follows its object when objects move)
   initialreftype local
   initialreffilename FILE, or none
   glscritical   convergence criterion of GPA (default 0.001)
   grfcritical   convergence criterion of resistant fitting
   maxiterations iteration limit of GPA (default 4)
   finallsscaling cos(rho), unity (default) or inv(cos(rho))
   finalrfscaling none or unity; booksteinscaling none or unity
   finalorientation none or pca
   strictfit, allowreflections, grpscaleind, grprotateind,
   grptranslateind   on or off
   defaults      every option back to its default
 Changing an option clears existing superimposition results (you are
 asked first). Example:  set super maxiterations 20
> syshelp parameters
 START-UP PARAMETERS
 talvex [-v] [-stealth] [-cfg path+fn] [-btc path+fn]
   -v             verbose start-up: each step is reported, then the
                  status of the help files, and you press Enter
   -stealth       no output except errors and questions
   -cfg path+fn   read the settings of this configuration file
   -btc path+fn   run this batch file before the first prompt (also
                  -batch, -b)
 Letter case does not matter (-V works). An unknown parameter is
 reported with this list and makes start-up verbose; the program
 still starts. If the configuration file cannot be read, start-up is
 verbose too and the built-in settings stay.
 Example:  talvex -cfg /home/me/talvex.cfg -btc nightly.txt
> help nosuchtopic
<BEL> ERROR: Topic not found. Try 'list help'.
> cmdhelp
<BEL> ERROR: You must provide a topic.
> guihelp layout
<BEL> ERROR: Topic not found. Try 'list help'.
> helpstatus
                      STATUS
            ------------------------------
 FILE       AT STARTUP      RECENT          MESSAGE
 -------------------------------------------------------------------------
 t-gui.hlp  success         success         Topic found.
 t-cmd.hlp  success         topic error     Topic not found.
 t-sys.hlp  success         topic error     Topic not found.
 t-usr.hlp  file error      topic error     Nothing in topic list.
> reindex
<BEL> ERROR: You must specify which help to index: gui, cmd, sys, usr, or all
> reindex foo

                      STATUS
            ------------------------------
 FILE       AT STARTUP      RECENT          MESSAGE
 -------------------------------------------------------------------------
 t-gui.hlp  success         success         Topic found.
 t-cmd.hlp  success         topic error     Topic not found.
 t-sys.hlp  success         topic error     Topic not found.
 t-usr.hlp  file error      topic error     Nothing in topic list.
> quit

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

