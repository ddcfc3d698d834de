# The three built-in item lists. Input from a pipe never pauses at a full page, so every typed
# command runs as typed (the pager once read the next command as its key press).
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
 model         - linear model options and results.
 cva           - canonical variate options and results.
 object i      - information on the ith object.
 objects       - currently loaded objects.
 pause         - wait for <Enter> after a full page?
 radians       - report/interpret angles in radians?
 random seed   - seed of the randomized commands.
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
 pause         - wait for <Enter> after a full page (typed input only)?
 ptest         - set various point testing options.
 pmissing      - set various missing point options.
 model         - set linear model options.
 cva           - set canonical variate options.
 prgdir        - location of program and non-user help files.
 radians       - report/interpret angles in radians?
 random seed   - seed of the randomized commands (a number, or off).
 realzero      - test for zero: x < realzero = 0.0
 savegroups    - save group membership and labeling?
 silentRunning - be quiet?
 superimposition - set various superimposition options.
 tmpdir        - location for temporary or scratch files.
 usrdir        - location of user-help file, t-usr.hlp.
 verboseoutput - maximum information in output?
 wrkdir        - working directory for saving output.
> list commands
Alphabetical list of command-line commands...

 addmissing      - insert a missing point
 append          - append a data file to the loaded data
 batch           - run the commands of a batch file
 close           - close the loaded data set
 cmdhelp         - show a help topic from t-cmd.hlp
 csize           - add each object's centroid size as variable CSize
 curves          - make outline curves from points, or resample the curves
 cva             - canonical variates and discriminant analysis of the groups
 delete          - delete objects, or a point or curve
 demote          - make a primary point or curve secondary
 dir             - point to the directory-listing commands
 dtadir          - list the data directory
 efa             - elliptic Fourier analysis of outlines
 export          - write the data in another program's format (also exp)
 fileconvert     - convert the line ends of a text file (also fc)
 group           - divide the objects into groups (by sizes, or by a variable)
 guihelp         - show a help topic from t-gui.hlp
 help            - show a help topic (also ?)
 helpstatus      - show the status of the help files
 import          - import a file of another program (also imp)
 keep            - keep only the listed or matching objects
 label           - set group labels
 links           - add or clear the links drawn between landmarks
 list            - list settings, data or results (also l)
 loadconfig      - load the settings of the configuration file
 log             - copy the session to a log file
 makemissing     - mark a point or curve missing
 merge           - join a specimen table to the objects by their labels
 model           - linear models of shape: Procrustes ANOVA
 nolog           - stop the log file
 open            - open a data file
 pca             - principal components of the landmark coordinates
 plot            - draw data, components, shapes or outlines to an SVG file
 pmissing        - estimate missing landmarks (also pmiss)
 prgdir          - list the program directory
 promote         - make a secondary point or curve primary
 ptest           - permutation tests of group differences in shape
 quit            - end the program (also bye, done, exit, q, x)
 reflect         - reflect a data axis
 reindex         - regenerate the index of help files
 reinit          - load the help files again
 rem             - a remark; nothing happens
 rotate          - rotate the data in coordinate planes
 save            - save the data to its file
 saveas          - save the data to another file
 saveconfig      - save the settings to the configuration file
 set             - change a setting
 superimposition - Procrustes superimposition (also super)
 swap            - exchange two points or curves
 sysdir          - list a directory named by a path mask
 syshelp         - show a help topic from t-sys.hlp
 tmpdir          - list the temporary directory
 ungroup         - ungroup the objects
 usrdir          - list the user directory
 usrhelp         - show a help topic from t-usr.hlp
 wrkdir          - list the working directory
> x

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

