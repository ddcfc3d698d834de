# The three built-in item lists, each pausing once after its 22nd line.
--- session
[banner]
> list list
Alphabetical list of things you can list...

 asktoreplace  - ask when replacing data or exiting program?
 case          - use case-sensitive text/char variables?
 commands      - list of command-line commands.
 config        - name of configuration file.
 data          - summary of currently loaded data.
 decplaces     - decimal places to use when displaying numbers.
 degrees       - report/interpret angles in degrees?
 dirs          - names of various program directories.
 efa           - list Elliptic Fourier options, results, etc.
 fieldwidth    - number of spaces for number and text output.
 filemode      - what to do when writing to existing files.
 fullprecision - numbers with maximum precision?
 groups        - object grouping information.
 help          - currently loaded help topics.
 infinity      - test for infinity: x > infinity = infinity
 links         - currently loaded plot links.
 list          - this list of listable items.
 measurements  - currently loaded measurement variables.
 missing       - missing-data string/value.
 ptest         - point statistical testing options, results, etc.
 pmissing      - point missing-data options, results, etc.
 object i      - information on the ith object.
<BEL> ! Press <Enter> to continue...

 objects       - currently loaded objects.
 radians       - report/interpret angles in radians?
 realzero      - test for zero: x < realzero = 0.0
 savegroups    - save group membership and labeling?
 set           - list of things you can set.
 silentRunning - be quiet?
 superimposition - list superimposition options, results, etc.
 verboseoutput - maximum information in output?
> list set
Alphabetical list of things you can set...

 asktoreplace  - ask when replacing data or exiting program?
 case          - use case-sensitive text/char variables?
 config        - name of configuration file.
 decplaces     - decimal places to use when displaying numbers.
 degrees       - report/interpret angles in degrees?
 dtadir        - location to look for data.
 efa           - set various Elliptic Fourier Analysis options.
 fieldwidth    - number of spaces for number and text output.
 filemode      - what to do when writing to existing files.
 fullprecision - numbers with maximum precision?
 infinity      - test for infinity: x > infinity = infinity
 missing       - missing-data string/value.
 ptest         - set various point testing options.
 pmissing      - set various missing point options.
 prgdir        - location of program and non-user help files.
 radians       - report/interpret angles in radians?
 realzero      - test for zero: x < realzero = 0.0
 savegroups    - save group membership and labeling?
 silentRunning - be quiet?
 superimposition - set various superimposition options.
 tmpdir        - location for temporary or scratch files.
 usrdir        - location of user-help file, t-usr.hlp.
<BEL> ! Press <Enter> to continue...

 verboseoutput - maximum information in output?
 wrkdir        - working directory for saving output.
> list commands
Alphabetical list of command-line commands...

 append     - append data from a Talvex data file
              to the current data list.
 batch      - execute commands in a batch file.
 close      - close the current data set.
 cmdhelp    - help specifically from the file t-cmd.hlp.
 csize      - centroid size of each object as variable CSize.
 delete     - delete objects (by number, empty, or by a variable),
              or a point or curve.
 fileconvert- convert text files to/from MAC/DOS/UNIX formats.
 dtadir     - get listing of data directory.
 exit       - end the program.
 export     - save current data in a different format.
 group      - group objects.
 group by   - group objects by the values of a user variable.
 guihelp    - help specifically from the file t-gui.hlp.
 help       - get command-line help on a topic.
 helpstatus - current status of the help system.
 import     - load data from a non-Talvex data file.
 keep       - keep only the listed objects, or those with given values.
 label      - set group labels.
 list       - list many, many things.
 loadconfig - load the parameters from the current configuration file.
<BEL> ! Press <Enter> to continue...

 open       - open a Talvex data file.
 pca        - principal components of the landmark coordinates.
 plot       - draw data, components, shapes or outlines as SVG.
 prgdir     - get listing of program directory.
 reflect    - reflect a data axis.
 reindex    - reindex one or more of the help files.
 rotate     - rotate data in specific planes.
 save       - save the current data to the original data file.
 save as    - save the current data to a different file.
 saveconfig - save parameters to the current configuration file.
 set        - set various program options and parameters.
 sysdir     - get direct listing system directory.
 syshelp    - help specifically from the file t-sys.hlp.
 tmpdir     - get listing of temporary directory.
 ungroup    - ungroup objects.
 usrdir     - get listing of user directory.
 usrhelp    - help specifically from the file t-usr.hlp.
 wkrdir     - get listing of working directory.
> x

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

