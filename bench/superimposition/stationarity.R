# How close a mean is to the stationary point of generalized Procrustes analysis: every object
# is fitted (rotation and scale) onto the mean, the fitted objects are averaged, and the full
# Procrustes distance from the mean to that average is printed. At the full Procrustes mean
# it is 0. Prints the figure for the Talvex mean given and for procGPA's mean.
#   Rscript stationarity.R table.tab talvex_means.txt
suppressMessages(library(shapes))
args <- commandArgs(trailingOnly = TRUE)
tab <- as.matrix(read.table(args[1]))
k <- max(tab[, 2]); n <- max(tab[, 1]); m <- ncol(tab) - 2
x <- array(0, c(k, m, n))
for (o in 1:n) x[, , o] <- tab[tab[, 1] == o, 3:(m + 2)]
unit <- function(a) {
  a <- sweep(a, 2, colMeans(a))
  a / sqrt(sum(a^2))
}
rotation <- function(a, b) {  # the proper rotation r with b %*% r closest to a
  s <- svd(t(a) %*% b)
  r <- s$v %*% t(s$u)
  if (det(r) < 0) {
    v <- s$v
    v[, ncol(v)] <- -v[, ncol(v)]
    r <- v %*% t(s$u)
  }
  r
}
full_distance <- function(a, b) {
  a <- unit(a)
  b <- unit(b)
  fitted <- b %*% rotation(a, b)
  fitted <- fitted * sum(a * fitted) / sum(fitted^2)
  sqrt(sum((a - fitted)^2))
}
stationarity <- function(mu) {
  mu <- unit(mu)
  total <- matrix(0, k, m)
  for (o in 1:n) {
    y <- unit(x[, , o])
    fitted <- y %*% rotation(mu, y)
    total <- total + fitted * sum(mu * fitted)
  }
  full_distance(mu, total)
}
lines <- readLines(args[2])
start <- grep("Grand Mean", lines)
pts <- grep("^ *P ", lines[start:length(lines)], value = TRUE)
ours <- matrix(t(sapply(strsplit(trimws(sub("^ *P +\"[^\"]*\"", "", pts)), " +"), as.numeric)), ncol = m)
fit <- procGPA(x, scale = TRUE, reflect = FALSE, tol1 = 1e-10)
cat("talvex", stationarity(ours), "procGPA", stationarity(fit$mshape), "between", full_distance(ours, fit$mshape), "\n")
