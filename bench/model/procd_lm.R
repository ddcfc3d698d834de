# Reads a Talvex native data file (P lines, USERTEXT "species", USERDBL "CSize"), fits
# shape ~ log(CSize) * species with geomorph's procD.lm (RRPP underneath) and with plain lm, and
# prints the table of each with every digit, and the time procD.lm took (inside R).
#   Rscript procd_lm.R FILE ITER
suppressPackageStartupMessages({ library(RRPP); library(geomorph) })
args <- commandArgs(trailingOnly = TRUE)
file <- args[1]
iter <- as.integer(args[2])
lines <- readLines(file)
rows <- list(); species <- character(); csize <- numeric(); current <- numeric()
for (line in lines) {
  t <- trimws(line)
  if (startsWith(t, "OBJ ")) current <- numeric()
  else if (startsWith(t, "P ")) {
    f <- strsplit(t, " +")[[1]]
    current <- c(current, as.numeric(f[3:length(f)]))
  } else if (startsWith(t, "USERTEXT \"species\"")) species <- c(species, sub("^USERTEXT \"species\" ", "", t))
  else if (startsWith(t, "USERDBL \"CSize\"")) csize <- c(csize, as.numeric(sub("^USERDBL \"CSize\" ", "", t)))
  else if (t == "ENDOBJ") rows[[length(rows) + 1]] <- current
}
Y <- do.call(rbind, rows)
species <- factor(species, levels = unique(species))
gdf <- rrpp.data.frame(Y = Y, CSize = csize, species = species)
options(digits = 15, width = 200)

# Sequential sums of squares by ordinary least squares: each term's SS is the drop in the
# residual sum of squares when it joins the terms before it.
x <- log(csize)
designs <- list(matrix(1, nrow(Y), 1), model.matrix(~ x), model.matrix(~ x + species),
                model.matrix(~ x * species))
rss <- sapply(designs, function(X) sum(qr.resid(qr(X), Y)^2))
df <- sapply(designs, function(X) qr(X)$rank)
ss <- -diff(rss)
n <- nrow(Y)
dfTerms <- diff(df)
res <- rss[4]; dfRes <- n - df[4]
cat("OLS\n")
for (i in 1:3) cat(sprintf("%d %.17g %.17g %.17g %.17g\n", dfTerms[i], ss[i], ss[i] / dfTerms[i],
                          ss[i] / rss[1], (ss[i] / dfTerms[i]) / (res / dfRes)))
cat(sprintf("%d %.17g %.17g\n", dfRes, res, rss[1]))

elapsed <- system.time(
  fit <- procD.lm(Y ~ log(CSize) * species, data = gdf, iter = iter, print.progress = FALSE)
)["elapsed"]
cat("RRPP\n")
tab <- fit$aov.table
for (i in 1:3) cat(sprintf("%d %.17g %.17g %.17g %.17g %.6f %.6f\n", tab$Df[i], tab$SS[i],
                          tab$MS[i], tab$Rsq[i], tab$F[i], tab$Z[i], tab[i, "Pr(>F)"]))
cat(sprintf("seconds %.3f\n", elapsed))
