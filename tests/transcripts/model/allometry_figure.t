# plot allometry needs a model with a size covariate; after shape ~ log(CSize) * species it
# writes the figure (regression scores against log size by species, the shapes predicted at
# the smallest and largest size) and names it; extra words are refused.
fixture: model_snails.txt
--- session
[banner]
> open model_snails.txt
  11 2-dimensional objects loaded from ./model_snails.txt.
 
   Points: 44 total. 4 per object.
 UserVars: 22 total. 2 per object.
> delete objects 10-11
 Deleted 2 objects: 10 (s10), 11 (s11).
 9 objects remain.
> plot allometry allometry.svg
<BEL> ERROR: No model results: fit one first, e.g. model shape ~ log(CSize) * species.
> csize
 CSize added to 9 objects: the centroid size of the primary landmarks.
 Sizes are in the units of the file.
> set model permutations 9
 Model permutations: 9
> set model seed 1
 Model seed set to: 1
> model shape ~ species
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 1
 Procrustes ANOVA: shape ~ species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 9 permutations, seed 1.

            Df       SS       MS      Rsq         F        Z  Pr(>F)
 species     1  0.56715  0.56715  0.02537  0.182235  -0.9276  0.9000
 Residuals   7  21.7853  3.11218  0.97463
 Total       8  22.3524
> plot allometry allometry.svg
<BEL> ERROR: The model has no size covariate: plot allometry needs one, e.g. model shape ~
 log(CSize) * species.
> model shape ~ log(CSize) * species
 No superimposition results: the coordinates are fitted as they stand
 (super gpa first gives a model of shape).
 Random seed: 1
 Procrustes ANOVA: shape ~ log(CSize) + species + log(CSize):species
 9 objects, 4 landmarks in 2 dimensions; type I (sequential) sums of squares.
 Residual randomization: 9 permutations, seed 1.

                     Df        SS        MS      Rsq        F       Z  Pr(>F)
 log(CSize)           1    19.455    19.455  0.87038  59.1517  2.4705  0.1000
 species              1  0.551309  0.551309  0.02466  1.67622  1.0145  0.2000
 log(CSize):species   1  0.701547  0.701547  0.03139    2.133  1.1709  0.2000
 Residuals            5    1.6445  0.328901  0.07357
 Total                8   22.3524
> plot allometry allometry.svg wide
<BEL> ERROR: Plot what? plot data|pca|cva|shapes|grid|outlines|allometry FILE.svg ... (see 'help plot').
> plot allometry allometry.svg
 Figure saved to ./allometry.svg.
> q
<BEL> QUESTION: Data exists! Quit anyway? (y/n) y
<BEL> QUESTION: Operation may invalidate results. Clear results and proceed? (y/n) y

===============================================================================

 ACKNOWLEDGMENTS

  Talvex stands on the published methods of geometric morphometrics and on
  the researchers who test it with their data and report what they find.
  Results belong to the scientists who produce them: cite the methods you
  use, and check every analysis against your own expectations.

===============================================================================

--- file allometry.svg
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="100.38mm" height="85.00mm" viewBox="0 0 496.00 420.00">
<rect x="0" y="0" width="496.00" height="420.00" fill="#ffffff"/>
<rect x="64.00" y="20.00" width="316.00" height="316.00" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<line x1="164.62" y1="336.00" x2="164.62" y2="340.00" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<text x="164.62" y="352.00" font-family="Helvetica, Arial, sans-serif" font-size="11.00" text-anchor="middle" fill="#000000">1.6</text>
<line x1="283.08" y1="336.00" x2="283.08" y2="340.00" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<text x="283.08" y="352.00" font-family="Helvetica, Arial, sans-serif" font-size="11.00" text-anchor="middle" fill="#000000">1.8</text>
<line x1="60.00" y1="280.69" x2="64.00" y2="280.69" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<text x="58.00" y="284.69" font-family="Helvetica, Arial, sans-serif" font-size="11.00" text-anchor="end" fill="#000000">-1</text>
<line x1="60.00" y1="208.40" x2="64.00" y2="208.40" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<text x="58.00" y="212.40" font-family="Helvetica, Arial, sans-serif" font-size="11.00" text-anchor="end" fill="#000000">0</text>
<line x1="60.00" y1="136.11" x2="64.00" y2="136.11" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<text x="58.00" y="140.11" font-family="Helvetica, Arial, sans-serif" font-size="11.00" text-anchor="end" fill="#000000">1</text>
<line x1="60.00" y1="63.81" x2="64.00" y2="63.81" fill="none" stroke="#000000" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<text x="58.00" y="67.81" font-family="Helvetica, Arial, sans-serif" font-size="11.00" text-anchor="end" fill="#000000">2</text>
<text x="222.00" y="372.00" font-family="Helvetica, Arial, sans-serif" font-size="13.00" text-anchor="middle" fill="#000000">log(CSize)</text>
<text x="16.00" y="178.00" font-family="Helvetica, Arial, sans-serif" font-size="13.00" text-anchor="middle" fill="#000000" transform="rotate(-90 16.00 178.00)">Regression score (common slope)</text>
<circle cx="326.14" cy="70.29" r="3.00" fill="#0072b2"/>
<circle cx="180.69" cy="259.37" r="3.00" fill="#0072b2"/>
<circle cx="119.45" cy="301.86" r="3.00" fill="#d55e00"/>
<circle cx="150.17" cy="298.03" r="3.00" fill="#0072b2"/>
<circle cx="247.43" cy="171.33" r="3.00" fill="#d55e00"/>
<circle cx="127.03" cy="312.17" r="3.00" fill="#d55e00"/>
<circle cx="78.36" cy="321.64" r="3.00" fill="#0072b2"/>
<circle cx="365.64" cy="34.36" r="3.00" fill="#d55e00"/>
<circle cx="317.22" cy="106.54" r="3.00" fill="#0072b2"/>
<rect x="70.00" y="26.00" width="78.00" height="78.00" fill="none" stroke="#b0b0b0" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<circle cx="76.00" cy="82.31" r="1.60" fill="#000000"/>
<circle cx="141.93" cy="83.74" r="1.60" fill="#000000"/>
<circle cx="142.00" cy="46.26" r="1.60" fill="#000000"/>
<circle cx="79.44" cy="48.30" r="1.60" fill="#000000"/>
<text x="109.00" y="116.00" font-family="Helvetica, Arial, sans-serif" font-size="10.00" text-anchor="middle" fill="#000000">smallest</text>
<rect x="296.00" y="238.00" width="78.00" height="78.00" fill="none" stroke="#b0b0b0" stroke-width="1.00" stroke-linejoin="round" stroke-linecap="round"/>
<circle cx="302.00" cy="295.42" r="1.60" fill="#000000"/>
<circle cx="368.00" cy="295.21" r="1.60" fill="#000000"/>
<circle cx="365.04" cy="258.58" r="1.60" fill="#000000"/>
<circle cx="302.55" cy="265.21" r="1.60" fill="#000000"/>
<text x="335.00" y="328.00" font-family="Helvetica, Arial, sans-serif" font-size="10.00" text-anchor="middle" fill="#000000">largest</text>
<circle cx="432.00" cy="36.00" r="4.00" fill="#0072b2"/>
<text x="446.00" y="40.00" font-family="Helvetica, Arial, sans-serif" font-size="12.00" text-anchor="start" fill="#000000">Helix</text>
<circle cx="432.00" cy="52.00" r="4.00" fill="#d55e00"/>
<text x="446.00" y="56.00" font-family="Helvetica, Arial, sans-serif" font-size="12.00" text-anchor="start" fill="#000000">Cepaea</text>
</svg>
