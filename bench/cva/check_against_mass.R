# Checks a cva run against MASS::lda on the same principal component scores.
#   Rscript check_against_mass.R PC_SCORES.csv CVA_SCORES.csv CLASSIFICATION.csv DISTANCES.csv Q \
#       [equal|proportional]
# PC_SCORES.csv is "pca save scores" of the same data (object, group, PC1, ...), Q the number of
# components cva used (its reply says it). Compares, and stops with an error beyond 1e-8:
#   - the canonical scores with predict(lda(X, g))$x (default priors, the group proportions),
#     each axis up to its sign and a common scale;
#   - the resubstitution posteriors with predict(lda(X, g, prior = equal))$posterior and the
#     cross-validated ones with lda(X, g, prior = equal, CV = TRUE)$posterior;
#   - the Mahalanobis D with sqrt(mahalanobis()) of the group means under the pooled
#     covariance (divisor n - G).
# The priors of the posteriors are those of "set cva priors" (equal unless told). lda runs with
# tol = 1e-12: its default (1e-4) takes a component of Procrustes coordinates, whose standard
# deviations are of that order, for a constant.
suppressMessages(library(MASS))
args <- commandArgs(TRUE)
pcs <- read.csv(args[1], check.names = FALSE, stringsAsFactors = FALSE)
cv <- read.csv(args[2], check.names = FALSE, stringsAsFactors = FALSE)
cl <- read.csv(args[3], check.names = FALSE, stringsAsFactors = FALSE)
dist <- read.csv(args[4], check.names = FALSE, stringsAsFactors = FALSE)
q <- as.integer(args[5])
priors <- if (length(args) >= 6) args[6] else "equal"

X <- as.matrix(pcs[, 2 + seq_len(q)])
g <- factor(pcs$group, levels = unique(pcs$group))
G <- nlevels(g)
n <- nrow(X)
stopifnot(identical(cv$label, pcs$object), identical(cl$group, as.character(g)))
report <- function(what, error) {
  cat(sprintf("%-52s max difference %.3e\n", what, error))
  if (!(error <= 1e-8)) stop(what, ": beyond 1e-8")
}

# Canonical scores, up to sign and a common scale per axis.
fit <- lda(X, g, tol = 1e-12)
ld <- predict(fit, dimen = ncol(fit$scaling))$x
ours <- as.matrix(cv[, grep("^CV", names(cv))])
stopifnot(ncol(ours) == ncol(ld))
worst <- 0
for (j in seq_len(ncol(ld))) {
  scale <- sum(ours[, j] * ld[, j]) / sum(ld[, j]^2)
  worst <- max(worst, max(abs(ours[, j] - scale * ld[, j])) / max(abs(ours[, j])))
}
report("canonical scores (relative, per axis)", worst)

prior <- if (priors == "equal") rep(1 / G, G) else as.vector(table(g)) / n
levels_p <- paste0("p_", levels(g))
levels_cvp <- paste0("cvp_", levels(g))
resub <- predict(lda(X, g, prior = prior, tol = 1e-12), dimen = G - 1)$posterior
report("resubstitution posteriors", max(abs(as.matrix(cl[, levels_p]) - resub)))
loo <- lda(X, g, prior = prior, CV = TRUE, tol = 1e-12)$posterior
report("cross-validated posteriors (CV = TRUE)", max(abs(as.matrix(cl[, levels_cvp]) - loo)))
report("cross-validated assignments (mismatches)",
       sum(cl$cv_assigned != levels(g)[max.col(loo, ties.method = "first")]))

means <- rowsum(X, g) / as.vector(table(g))
W <- crossprod(X - means[as.integer(g), ]) / (n - G)
worst <- 0
for (r in seq_len(nrow(dist))) {
  d <- sqrt(mahalanobis(means[dist$group1[r], ], means[dist$group2[r], ], W))
  worst <- max(worst, abs(dist$mahalanobis[r] - d) / d)
}
report("Mahalanobis D (relative)", worst)
