# Times procGPA on a table "object point x y [z]" and prints "wall cpu distance", the distance
# being the full Procrustes distance between procGPA's mean and the mean Talvex saved.
suppressMessages(library(shapes))
args <- commandArgs(trailingOnly = TRUE)
tab <- as.matrix(read.table(args[1]))
k <- max(tab[, 2]); n <- max(tab[, 1]); m <- ncol(tab) - 2
x <- array(0, c(k, m, n))
for (o in 1:n) x[, , o] <- tab[tab[, 1] == o, 3:(m + 2)]
t0 <- proc.time()
fit <- procGPA(x, scale = TRUE, reflect = FALSE, tol1 = 1e-10)
t1 <- proc.time() - t0
# The Talvex mean: the "Grand Mean" object of the saved means file.
lines <- readLines(args[2])
start <- grep("Grand Mean", lines)
pts <- grep("^ *P ", lines[start:length(lines)], value = TRUE)
coords <- t(sapply(strsplit(trimws(sub("^ *P +\"[^\"]*\"", "", pts)), " +"), as.numeric))
ours <- matrix(coords, ncol = m)
cat(t1[["elapsed"]], t1[["user.self"]] + t1[["sys.self"]], procdist(ours, fit$mshape, type = "full"), "\n")
