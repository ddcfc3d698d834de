# RRPP's pair-wise comparisons of the species for shape ~ log(CSize) * species on a Talvex
# native file (as procd_lm.R reads it): distances between least-squares means, and the angles
# and length differences of the slopes on log(CSize), with every digit.
#   Rscript pairwise.R FILE ITER
suppressPackageStartupMessages(library(RRPP))
args <- commandArgs(trailingOnly = TRUE)
lines <- trimws(readLines(args[1]))
rows <- list(); species <- character(); csize <- numeric(); current <- numeric()
for (t in lines) {
  if (startsWith(t, "OBJ ")) current <- numeric()
  else if (startsWith(t, "P ")) { f <- strsplit(t, " +")[[1]]; current <- c(current, as.numeric(f[3:length(f)])) }
  else if (startsWith(t, "USERTEXT \"species\"")) species <- c(species, sub("^USERTEXT \"species\" ", "", t))
  else if (startsWith(t, "USERDBL \"CSize\"")) csize <- c(csize, as.numeric(sub("^USERDBL \"CSize\" ", "", t)))
  else if (t == "ENDOBJ") rows[[length(rows) + 1]] <- current
}
Y <- do.call(rbind, rows)
species <- factor(species, levels = unique(species))
d <- rrpp.data.frame(Y = Y, CSize = csize, species = species)
fit <- lm.rrpp(Y ~ log(CSize) * species, data = d, iter = as.integer(args[2]), print.progress = FALSE)
options(digits = 15, width = 200)
pw <- pairwise(fit, groups = species)
print(summary(pw, test.type = "dist"))
pws <- pairwise(fit, groups = species, covariate = log(csize))
print(summary(pws, test.type = "VC", angle.type = "deg"))
print(summary(pws, test.type = "DL"))
