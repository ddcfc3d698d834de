# The figures: each needs what it draws (data, components, EFA outlines), reports the file it
# saved, refuses components it does not have, and asks before replacing a file.
fixture: pca_quads.txt
--- session
[banner]
> plot data d.svg
<BEL> ERROR: No data.
> open pca_quads.txt
  6 2-dimensional objects loaded from ./pca_quads.txt.
 
   Points: 24 total. 4 per object.
> plot
<BEL> ERROR: Plot what? plot data|pca|cva|shapes|grid|outlines|allometry FILE.svg ... (see 'help plot').
> plot data
<BEL> ERROR: No filename.
> plot data d.svg
 Figure saved to ./d.svg.
> plot pca p.svg
<BEL> ERROR: No PCA data. Run pca first.
> pca
 Principal components of 6 objects: 4 landmarks in 2 dimensions (8 variables).

  PC         Eigenvalue  % variance  Cumulative %
   1   9.5513075113e-01      89.376        89.376
   2   6.1524491640e-02       5.757        95.133
   3   3.6628640857e-02       3.428        98.561
   4   1.4441352653e-02       1.351        99.912
   5   9.4143038832e-04       0.088       100.000

 Total variance: 1.0686666667e+00; 5 components carry variance.
> plot pca p.svg 1 3 backdrop
 Figure saved to ./p.svg.
> plot pca p.svg 2 2
<BEL> ERROR: Choose two different components.
> plot pca p.svg 1 9
<BEL> ERROR: Component 9 is beyond the 5 computed.
> plot pca p.svg 1
<BEL> ERROR: Give two components, as in plot pca pca.svg 1 3.
> plot shapes s.svg 2
 Figure saved to ./s.svg.
> plot grid g.svg
 Figure saved to ./g.svg.
> plot outlines o.svg
<BEL> ERROR: No EFA outlines. Run efa first.
> plot data d.svg
<BEL> QUESTION: ./d.svg exists! Overwrite? (y/n) n
 Operation cancelled.
> x
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

