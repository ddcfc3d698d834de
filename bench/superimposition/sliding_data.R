# Writes a generated data set with sliding semilandmarks as a Talvex data file:
#   Rscript sliding_data.R OUT.txt OBJECTS LANDMARKS CURVES POINTS DIMENSION SEED
# Every object: LANDMARKS landmarks, then CURVES curves of POINTS points; in two dimensions
# the last curve is closed (its first point repeated at the end), the others open. A random
# mean shape (landmarks on a circle, curves as arcs between them, so no two points coincide)
# plus independent noise, then a random size, rotation and translation per object.
args <- commandArgs(trailingOnly = TRUE)
out <- args[1]
n <- as.integer(args[2]); k <- as.integer(args[3]); nc <- as.integer(args[4])
np <- as.integer(args[5]); d <- as.integer(args[6]); set.seed(as.integer(args[7]))
angle <- sort(runif(k, 0, 2 * pi))
lm <- cbind(cos(angle), sin(angle))
if (d == 3) lm <- cbind(lm, rnorm(k, 0, 0.3))
curve_mean <- function(c) {
  t <- seq(0, 1, length.out = np)
  centre <- runif(d, -0.4, 0.4)
  radius <- 0.15 + 0.1 * c
  closed <- d == 2 && c == nc
  phase <- if (closed) 2 * pi * (0:(np - 1)) / np else pi * t
  pts <- cbind(centre[1] + radius * cos(phase), centre[2] + radius * 0.6 * sin(phase))
  if (d == 3) pts <- cbind(pts, centre[3] + 0.2 * t)
  list(pts = pts, closed = closed)
}
curves <- lapply(seq_len(nc), curve_mean)
random_rotation <- function() {
  q <- qr.Q(qr(matrix(rnorm(d * d), d)))
  if (det(q) < 0) q[, 1] <- -q[, 1]
  q
}
con <- file(out, "w")
writeLines(paste("DIM", d), con)
fmt <- function(v) paste(sprintf("%.12f", v), collapse = " ")
for (o in seq_len(n)) {
  r <- random_rotation(); s <- runif(1, 0.5, 3.5); shift <- rnorm(d, 0, 10)
  move <- function(x) sweep(s * x %*% r, 2, shift, "+")
  writeLines(sprintf("OBJ \"o%d\"", o), con)
  pts <- move(lm + matrix(rnorm(k * d, 0, 0.04), k))
  for (p in seq_len(k)) writeLines(sprintf(" P \"%d\" %s", p, fmt(pts[p, ])), con)
  for (c in seq_len(nc)) {
    cv <- curves[[c]]
    x <- move(cv$pts + matrix(rnorm(np * d, 0, 0.01), np))
    if (cv$closed) x <- rbind(x, x[1, ])
    writeLines(sprintf(" CURVE \"c%d\"", c), con)
    for (i in seq_len(nrow(x))) writeLines(paste0("  ", fmt(x[i, ])), con)
  }
  writeLines("ENDOBJ", con)
}
close(con)
