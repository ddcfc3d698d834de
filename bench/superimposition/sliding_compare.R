# Compares Talvex's sliding fit with geomorph's gpagen on the same data:
#   Rscript sliding_compare.R INPUT.txt FITTED.txt procd|bending K none|tangent [TOL]
# INPUT is the Talvex data file the fit started from, FITTED the file Talvex saved after
# "super gpa" with at most K sliding iterations and slidecritical TOL (default 0). The same landmarks and curve points
# (a closed curve without its repeated end point) go to gpagen with the same sliders,
# Proj = FALSE (or TRUE), PrinAxes = FALSE, max.iter = K + 1, tol = TOL; each of gpagen's
# configurations is then centred and scaled to unit centroid size, as Talvex ends. Prints the
# largest difference of any coordinate and gpagen's time.
suppressMessages(library(geomorph))
args <- commandArgs(trailingOnly = TRUE)
criterion <- args[3]; K <- as.integer(args[4]); projection <- args[5]
tol <- if (length(args) >= 6) as.numeric(args[6]) else 0

# Objects of a Talvex data file: landmarks (P lines) and primary curves (CURVE blocks).
read_talvex <- function(file) {
  lines <- trimws(readLines(file))
  d <- as.integer(sub("DIM *", "", grep("^DIM", lines, value = TRUE)[1]))
  objects <- list(); current <- NULL; curve <- 0
  for (line in lines) {
    if (grepl("^OBJ", line)) {
      current <- list(points = list(), curves = list()); curve <- 0
    } else if (grepl("^ENDOBJ", line)) {
      objects[[length(objects) + 1]] <- current
    } else if (grepl("^P ", line)) {
      v <- as.numeric(strsplit(trimws(sub("^P +\"[^\"]*\"", "", line)), " +")[[1]])
      current$points[[length(current$points) + 1]] <- v
    } else if (grepl("^CURVE", line)) {
      curve <- curve + 1; current$curves[[curve]] <- numeric(0)
    } else if (curve > 0 && grepl("^[-0-9.]", line)) {
      v <- as.numeric(strsplit(line, " +")[[1]])
      current$curves[[curve]] <- c(current$curves[[curve]], v)
    } else if (nchar(line) > 0) {
      curve <- 0
    }
  }
  list(d = d, objects = objects)
}

# One p x d configuration per object, and the curve layout of the first.
configurations <- function(data) {
  d <- data$d
  layout <- list()
  shapes <- lapply(data$objects, function(o) {
    lm <- do.call(rbind, o$points)
    cv <- lapply(o$curves, function(v) {
      m <- matrix(v, ncol = d, byrow = TRUE)
      closed <- nrow(m) > 1 && all(m[1, ] == m[nrow(m), ])
      if (closed) m <- m[-nrow(m), , drop = FALSE]
      attr(m, "closed") <- closed
      m
    })
    rbind(lm, do.call(rbind, cv))
  })
  first <- data$objects[[1]]
  start <- length(first$points)
  sliders <- NULL
  for (v in first$curves) {
    m <- matrix(v, ncol = d, byrow = TRUE)
    closed <- nrow(m) > 1 && all(m[1, ] == m[nrow(m), ])
    np <- nrow(m) - closed
    idx <- start + seq_len(np)
    if (closed) {
      sliders <- rbind(sliders, cbind(idx[c(np, 1:(np - 1))], idx, idx[c(2:np, 1)]))
    } else if (np > 2) {
      sliders <- rbind(sliders, cbind(idx[1:(np - 2)], idx[2:(np - 1)], idx[3:np]))
    }
    start <- start + np
  }
  list(shapes = shapes, sliders = sliders, d = d)
}

unit <- function(x) {
  x <- sweep(x, 2, colMeans(x))
  x / sqrt(sum(x^2))
}

input <- configurations(read_talvex(args[1]))
fitted <- configurations(read_talvex(args[2]))
p <- nrow(input$shapes[[1]]); d <- input$d; n <- length(input$shapes)
A <- array(unlist(input$shapes), c(p, d, n))
t0 <- proc.time()
# "off": a plain GPA of landmarks only, run to convergence on both sides.
if (criterion == "off") {
  fit <- gpagen(A, PrinAxes = FALSE, Proj = projection == "tangent", max.iter = 1000,
                tol = 1e-14, print.progress = FALSE)
} else {
  fit <- gpagen(A, curves = input$sliders, ProcD = criterion == "procd", PrinAxes = FALSE,
                Proj = projection == "tangent", max.iter = K + 1, tol = tol,
                print.progress = FALSE)
}
elapsed <- proc.time() - t0
worst <- 0
for (i in seq_len(n)) {
  ours <- fitted$shapes[[i]]
  # With sliding, gpagen projects its configurations before they are centred and scaled
  # again, so only a fit without sliding compares with the projection.
  theirs <- if (projection == "tangent") fit$coords[, , i] else unit(fit$coords[, , i])
  worst <- max(worst, abs(ours - theirs))
}
cat(sprintf("objects %d, points %d (%d sliding), dimension %d, %s, K %d, tol %g, projection %s\n",
            n, p, NROW(input$sliders), d, criterion, K, tol, projection))
cat(sprintf("largest coordinate difference from gpagen: %.3g\n", worst))
cat(sprintf("gpagen iterations reported: %s; time inside R: wall %.3f s, cpu %.3f s\n",
            paste(fit$iter, collapse = " "), elapsed[["elapsed"]],
            elapsed[["user.self"]] + elapsed[["sys.self"]]))
