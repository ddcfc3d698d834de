# Times procGPA on a table "object point x y [z]" and prints, on one line: wall and CPU seconds,
# the full Procrustes distances from procGPA's mean to the two means Talvex saved (the timed
# run's and the run with a tight criterion), and in two dimensions the distances of the tight
# Talvex mean and of procGPA's mean to the closed-form mean ("NA" in three dimensions).
suppressMessages(library(shapes))
args <- commandArgs(trailingOnly = TRUE)
tab <- as.matrix(read.table(args[1]))
k <- max(tab[, 2]); n <- max(tab[, 1]); m <- ncol(tab) - 2
x <- array(0, c(k, m, n))
for (o in 1:n) x[, , o] <- tab[tab[, 1] == o, 3:(m + 2)]
t0 <- proc.time()
fit <- procGPA(x, scale = TRUE, reflect = FALSE, tol1 = 1e-10)
t1 <- proc.time() - t0
# A Talvex mean: the "Grand Mean" object of a saved means file.
grand_mean <- function(file) {
  lines <- readLines(file)
  start <- grep("Grand Mean", lines)
  pts <- grep("^ *P ", lines[start:length(lines)], value = TRUE)
  coords <- t(sapply(strsplit(trimws(sub("^ *P +\"[^\"]*\"", "", pts)), " +"), as.numeric))
  matrix(coords, ncol = m)
}
# Full Procrustes distance sin(rho), computed from the residual of the full fit of b onto a
# (both centred and of unit size) so that it keeps its digits below 1e-8.
full_distance <- function(a, b) {
  unit <- function(x) {
    x <- sweep(x, 2, colMeans(x))
    x / sqrt(sum(x^2))
  }
  a <- unit(a)
  b <- unit(b)
  s <- svd(t(a) %*% b)
  r <- s$v %*% t(s$u)
  if (det(r) < 0) {
    v <- s$v
    v[, ncol(v)] <- -v[, ncol(v)]
    r <- v %*% t(s$u)
  }
  fitted <- b %*% r
  fitted <- fitted * sum(a * fitted) / sum(fitted^2)
  sqrt(sum((a - fitted)^2))
}
timed <- grand_mean(args[2])
ours <- grand_mean(args[3])
# In two dimensions the full Procrustes mean has a closed form: the dominant eigenvector of
# sum z z* / (z* z) over the centred complex configurations z. Both means are measured
# against it ("NA" in three dimensions).
exact_ours <- NA
exact_r <- NA
if (m == 2) {
  h <- matrix(0 + 0i, k, k)
  for (o in 1:n) {
    z <- complex(real = x[, 1, o], imaginary = x[, 2, o])
    z <- z - mean(z)
    h <- h + (z %*% Conj(t(z))) / sum(Mod(z)^2)
  }
  top <- eigen(h, symmetric = TRUE)$vectors[, 1]
  exact <- cbind(Re(top), Im(top))
  exact_ours <- full_distance(ours, exact)
  exact_r <- full_distance(fit$mshape, exact)
}
cat(t1[["elapsed"]], t1[["user.self"]] + t1[["sys.self"]],
    full_distance(timed, fit$mshape), full_distance(ours, fit$mshape),
    exact_ours, exact_r, "\n")
